/*
 * Picks the folder for saved data: the override when one is set, otherwise the per-user folder
 * from SDL, or the working folder if SDL has none. Both sources lose their trailing separators, so
 * callers can append "/" and a file name.
 */
#include "platform/storage/DataFolder.hpp"

#include "platform/core/Log.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
constexpr const char* kOrganisation = "Snarewood";
constexpr const char* kApplication = "Snarewood";
// Used only when the system gives no per-user folder, so saving still works.
constexpr const char* kLastResortFolder = ".";

std::string& Override()
{
    static std::string dir;
    return dir;
}

// Stops at one character, so "/" survives while "/data//" becomes "/data".
std::string WithoutTrailingSeparator(std::string dir)
{
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

std::string AskSystem()
{
    // An empty XDG_DATA_HOME means unset, not the filesystem's root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!pref) {
        Log::Error(std::string("No per-user data folder available (") + SDL_GetError() +
                   "); saving to the working folder instead");
        return kLastResortFolder;
    }
    // Copied into a string before SDL_free releases SDL's buffer.
    std::string dir = WithoutTrailingSeparator(pref);
    SDL_free(pref);
    return dir;
}
} // namespace

std::string DataFolder::PersistentDataPath()
{
    if (!Override().empty()) return Override();
    // The system is asked once; later calls reuse the answer, even the fallback, and an override
    // set later still wins.
    static const std::string systemDir = AskSystem();
    return systemDir;
}

std::string DataFolder::CurrentOverride() { return Override(); }

void DataFolder::SetOverride(const std::string& dir)
{
    Override() = dir.empty() ? std::string() : WithoutTrailingSeparator(dir);
    if (Override().empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(Override(), ec);
    // A failed creation is only logged; the override stays in force.
    if (ec) Log::Error("Could not create the data folder " + Override() + ": " + ec.message());
}
