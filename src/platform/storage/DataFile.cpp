/*
 * Loads one JSON file and sorts the outcome into the states that tell a caller whether it may
 * save. An absent file returns at once, an unreadable one is Held, and other content that gives no
 * object is moved aside. If that move fails the file is Held too.
 */
#include "platform/storage/DataFile.hpp"

#include <cerrno>
#include <mutex>
#include <set>
#include <sys/stat.h>

#include "platform/core/Log.hpp"
#include "platform/storage/AtomicFile.hpp"

namespace {
// Store-review records are read on a service thread.
std::mutex reportedMutex;
std::set<std::string> reported;

void ReportOnce(const std::string& path, const std::string& line)
{
    {
        std::lock_guard lock(reportedMutex);
        // The message is part of the key, so the same file failing for another reason is logged
        // again.
        if (!reported.insert(path + "\n" + line).second) return;
    }
    Log::Error(line);
}

bool Exists(const std::string& path)
{
    // A dangling link or an unreadable folder entry is there too: writing would replace it.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}
} // namespace

DataFile::Loaded DataFile::Load(const std::string& path, const std::string& what, size_t maxBytes)
{
    Loaded out;
    if (!Exists(path)) return out;
    std::string error;
    AtomicFile::ReadFailure failure{};
    const auto text = AtomicFile::Read(path, error, maxBytes, &failure);
    // NotAFile and TooLarge pass this test without text, so doc stays empty and the file is kept
    // aside, with the read's error as the reason.
    if (!text && failure == AtomicFile::ReadFailure::CannotRead) {
        out.state = State::Held;
        ReportOnce(path, path + " cannot be read (" + error + "); " + what +
                             " start from the defaults, and the file is left as it is and not saved over in this run");
        return out;
    }
    std::optional<JsonFieldReader::Json> doc;
    if (text) doc = JsonFieldReader::ParseObject(*text, error);
    if (doc) {
        out.state = State::Read;
        out.doc = std::move(doc);
        return out;
    }
    std::string asideError;
    const auto aside = AtomicFile::KeepAside(path, kDamagedSuffix, asideError);
    const std::string damaged = path + " is damaged (" + error + "); " + what + " start from the defaults";
    if (aside) {
        out.state = State::Damaged;
        // Needs no once-only guard: the file has been moved away, so the next Load normally finds
        // it Missing.
        Log::Error(damaged + ", and the damaged file is kept as " + *aside);
    } else {
        out.state = State::Held;
        ReportOnce(path, damaged + ". It could not be kept aside (" + asideError + "), so it is not saved over in this run");
    }
    return out;
}
