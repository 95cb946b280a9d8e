/*
 * Finds the asset folder by listing candidate paths and taking the first that contains the marker
 * folder. Path does this once, starting from the running binary's folder, and keeps the result for
 * the rest of the process, so later changes to the environment or disk do not affect it.
 */
#include "platform/core/AssetFolder.hpp"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// The install's asset folder relative to its binary folder; the build sets it
// from its install directories.
#ifndef SNW_INSTALLED_ASSETS
#define SNW_INSTALLED_ASSETS "../share/snarewood/assets"
#endif
constexpr const char* kBesideBinary = "assets";
constexpr const char* kMarker = "scenes"; // every asset folder has it
} // namespace

std::vector<std::string> AssetFolder::Candidates(const std::string& binaryFolder)
{
    std::vector<std::string> places;
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env) places.emplace_back(env);
    if (!binaryFolder.empty()) {
        places.push_back((fs::path(binaryFolder) / kBesideBinary).string());
        // Normalising is purely textual: with the default setting, /opt/game/bin becomes
        // /opt/game/share/snarewood/assets.
        places.push_back((fs::path(binaryFolder) / SNW_INSTALLED_ASSETS).lexically_normal().string());
    }
    return places;
}

std::string AssetFolder::Find(const std::string& binaryFolder)
{
    for (const std::string& place : Candidates(binaryFolder)) {
        std::error_code ec;
        // With an error_code, an unreadable or absent place counts as false instead of throwing,
        // and the search moves on.
        if (fs::is_directory(fs::path(place) / kMarker, ec)) {
            const fs::path full = fs::weakly_canonical(place, ec);
            return ec ? place : full.string();
        }
    }
    return {};
}

std::string AssetFolder::EnvironmentProblem()
{
    const char* env = std::getenv(kEnvironmentVariable);
    if (!env || !*env) return {};
    std::error_code ec;
    if (fs::is_directory(fs::path(env) / kMarker, ec)) return {};
    return std::string(kEnvironmentVariable) + " is '" + env + "', which holds no " + kMarker +
           "/ folder; point it at the game's assets folder or unset it";
}

std::string AssetFolder::BinaryFolder()
{
    std::error_code ec;
    // This link exists on Linux; where it cannot be read the result is empty, and Candidates then
    // offers only the environment's folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

const std::string& AssetFolder::Path()
{
    static const std::string found = Find(BinaryFolder());
    return found;
}
