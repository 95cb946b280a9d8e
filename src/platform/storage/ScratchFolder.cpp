/*
 * Makes a uniquely named folder in the constructor and deletes it in the destructor; an empty
 * path_ marks that none was made.
 */
#include "platform/storage/ScratchFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix)
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    name.push_back('\0');
    if (::mkdtemp(name.data())) path_ = name.data();
    else Log::Error("Could not make a temporary data folder under " + base.string());
}

ScratchFolder::~ScratchFolder()
{
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}
