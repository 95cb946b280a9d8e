/*
 * Gives a test a folder on disk that lives exactly as long as the object.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A fresh folder under the system temp folder, removed with everything in it.
class ScratchFolder final {
public:
    // The name joins the tag and the process id, so two folders alive at once in one process need
    // different tags, or the second wipes the first.
    explicit ScratchFolder(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() / ("snw-" + tag + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return path_.string(); }
    std::string Write(const std::string& relative, const std::string& text) const
    {
        auto file = path_ / relative;
        // Lets relative name subfolders that do not exist yet.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};
