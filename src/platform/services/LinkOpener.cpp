/*
 * Records each non-empty address that Open gets and, while launching is switched on, starts the
 * opener on it as a child process. The switch, off at first, and the list are static locals, so
 * they last as long as the process.
 */
#include "platform/services/LinkOpener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/core/Log.hpp"

extern char** environ;

namespace {
bool& Launching()
{
    static bool on = false;
    return on;
}
std::vector<std::string>& OpenedList()
{
    static std::vector<std::string> list;
    return list;
}

// True means only that the opener was started; its exit status is dropped.
bool Spawn(const std::string& address)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // argv takes pointers to writable characters, so both strings are copied and must outlive the
    // spawn call.
    std::string program = LinkOpener::kOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        Log::Warning("Cannot start " + program + " to open " + address);
        return false;
    }
    // Reaped in the background, so the opener leaves no zombie and the game never waits for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
} // namespace

void LinkOpener::SetLaunching(bool on) { Launching() = on; }

bool LinkOpener::Open(const std::string& address)
{
    if (address.empty()) {
        Log::Warning("Open link: no address given");
        return false;
    }
    Log::Info("Open link " + address);
    // Kept before the launch, so the list also holds addresses whose opener failed to start.
    OpenedList().push_back(address);
    return !Launching() || Spawn(address);
}

const std::vector<std::string>& LinkOpener::Opened() { return OpenedList(); }
void LinkOpener::ClearOpened() { OpenedList().clear(); }
