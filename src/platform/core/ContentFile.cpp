#include "platform/core/ContentFile.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ContentFile::Result ContentFile::Read(const std::string& path, std::string& text, std::string& problem)
{
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        problem = "no such file";
        return Result::Missing;
    }
    if (fs::is_directory(st)) {
        problem = "is a folder, not a file";
        return Result::Refused;
    }
    if (!fs::is_regular_file(st)) {
        problem = "is not a regular file";
        return Result::Refused;
    }
    auto size = fs::file_size(path, ec);
    if (ec || size > static_cast<std::uintmax_t>(kMaxBytes)) {
        problem = ec ? "cannot be read" : "is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return Result::Refused;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot be read";
        return Result::Refused;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        problem = "cannot be read";
        return Result::Refused;
    }
    text = std::move(ss).str();
    return Result::Read;
}
