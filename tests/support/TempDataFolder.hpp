/*
 * Creates a uniquely named directory, points DataFolder at it for the object's lifetime and
 * deletes it at the end.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/DataFolder.hpp"

// A fresh, empty data folder for one test, removed again afterwards.
class TempDataFolder {
public:
    TempDataFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "snw-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so pattern then holds the real path.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        DataFolder::SetOverride(path_);
    }
    ~TempDataFolder()
    {
        DataFolder::SetOverride("");
        // With an error code, remove_all reports a failed delete without throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
