#include "platform/storage/LinkOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/Log.hpp"

extern char** environ;

namespace {
bool enabled_ = false;
LinkOpener::Hook hook_;
constexpr const char* kOpener = "xdg-open";
} // namespace

void LinkOpener::SetEnabled(bool enabled) { enabled_ = enabled; }
void LinkOpener::SetHook(Hook hook) { hook_ = std::move(hook); }

void LinkOpener::Open(const std::string& url)
{
    Log::Info("Opening link: " + url);
    if (hook_) {
        hook_(url);
        return;
    }
    if (!enabled_) return;
    // The address is one argument of its own: nothing in it is read by a shell.
    const char* argv[] = {kOpener, url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, kOpener, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("Cannot start " + std::string(kOpener) + " to open " + url);
        return;
    }
    // xdg-open hands the address to the browser and exits; do not leave it a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
