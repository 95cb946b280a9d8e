#pragma once
// What every fuzz target needs: the game's assets, a scratch folder for the
// files the loaders read, and a quiet log.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/storage/DataFolder.hpp"

namespace fuzz {

inline const std::string& Scratch()
{
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "snw-fuzz-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern.c_str() : "/tmp");
    }();
    return dir;
}

// Before anything asks where the assets are: the source tree's, unless the
// environment names others.
inline void Init()
{
    setenv("SNAREWOOD_ASSETS", SNW_SOURCE_ASSETS, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetEcho(false);
    DataFolder::SetOverride(Scratch() + "/data");
    std::filesystem::create_directories(Scratch() + "/data");
}

// The input as a file in the scratch folder; its path.
inline std::string WriteInput(const std::string& relative, const uint8_t* data, size_t size)
{
    std::string path = Scratch() + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// A file of the data folder, as the game would find it there; its path.
inline std::string DataPath(const std::string& name) { return Scratch() + "/data/" + name; }
inline std::string WriteData(const std::string& name, const uint8_t* data, size_t size)
{
    return WriteInput("data/" + name, data, size);
}

// An empty data folder: kept-aside copies of earlier inputs do not pile up.
inline void ClearData()
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Scratch() + "/data", ec)) std::filesystem::remove_all(e.path(), ec);
}

} // namespace fuzz
