#pragma once
#include <string>

// One game at a time saves into a data folder: the first takes a lock file
// there and holds it for the run; a second one started on the same folder
// says so once and saves nothing (it would overwrite the first one's files).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "snarewood.lock";

    // Takes the lock of `folder`; false, with one log line, when another game
    // holds it. A lock file that cannot be made at all does not stop saving
    // (a read-only folder refuses every save anyway).
    static bool Acquire(const std::string& folder);
    // False only after Acquire found the folder held by another game.
    static bool MaySave();
    // Gives the lock up (tests; the end of the process does it otherwise).
    static void Release();
};
