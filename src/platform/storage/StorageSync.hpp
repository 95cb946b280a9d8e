#pragma once

// Makes what was just written to the data folder outlive the page. The
// desktop's files are durable once written (AtomicFile syncs them), so this
// does nothing there; the browser's live in memory until copied to IndexedDB,
// which this starts (one copy at a time, and once more when files changed
// during it). A storage that refuses is said once in the log; play goes on.
class StorageSync {
public:
    static void Persist();
};
