#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A whole file as it is on disk, byte for byte; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
