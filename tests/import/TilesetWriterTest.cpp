// The tileset the level maps use is drawn from the game's sprites; the copy
// in assets/levels must be what the sprites give today, or the editor shows
// pictures the game no longer draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TilesetWriter.hpp"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(TilesetWriter, TheShippedTilesetIsWhatTheSpritesDraw)
{
    const fs::path written = fs::path(testing::TempDir()) / "tileset_check";
    fs::remove_all(written);
    std::string error;
    ASSERT_TRUE(TilesetWriter::Write(written.string(), error)) << error;
    const fs::path shipped = fs::path(SNW_SOURCE_DIR) / "assets/levels";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(written)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), written);
        ++files;
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(shipped / relative))
            << relative.string() << " is stale: run snarewood-import --tileset assets/levels";
    }
    EXPECT_GT(files, 1);
    fs::remove_all(written);
}
