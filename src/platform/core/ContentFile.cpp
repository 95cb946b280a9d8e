/*
 * Checks a path's type and size before opening it, then reads the file as bytes; text is assigned
 * only on success, so a refused or missing file leaves the caller's string as it was.
 */
#include "platform/core/ContentFile.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ContentFile::Result ContentFile::Read(const std::string& path, std::string& text, std::string& error)
{
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = "no such file";
        return Result::Missing;
    }
    if (fs::is_directory(st)) {
        error = "is a folder, not a file";
        return Result::Refused;
    }
    if (!fs::is_regular_file(st)) {
        error = "is not a regular file";
        return Result::Refused;
    }
    auto size = fs::file_size(path, ec);
    // Exactly 16777216 bytes still passes. ec is tested first because file_size gives no real size
    // on failure.
    if (ec || size > static_cast<std::uintmax_t>(kMaxBytes)) {
        error = ec ? "cannot be read" : "is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return Result::Refused;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return Result::Refused;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return Result::Refused;
    }
    // An empty file also ends here, as Read with empty text.
    text = std::move(ss).str();
    return Result::Read;
}
