#include "platform/services/LinkLauncher.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/core/Log.hpp"

extern char** environ;

bool LinkLauncher::Launch(const std::string& address)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = kOpener;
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
