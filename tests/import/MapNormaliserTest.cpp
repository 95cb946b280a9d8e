/*
 * Runs the map normalising script on a copy of the asset folder, imports the copy again and
 * compares the scene's text with what it was before. A second run with --check must then exit with
 * 0 and leave the map's text as the first run wrote it. The test is skipped where Tiled is not
 * installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelImport.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"
#include "support/FileText.hpp"

// tools/normalise_maps.sh writes a map as Tiled saves it: the level it makes
// stays the same, and Tiled's own open-and-save then changes nothing.
namespace {
namespace fs = std::filesystem;


TEST(MapNormaliserTest, ANormalisedMapMakesTheSameLevelAndTiledSavesItUnchanged)
{
    if (!fs::exists(LevelImport::kTiled)) GTEST_SKIP() << "Tiled is not installed";
    TempDataFolder folder;
    LogCapture log;
    const std::string assets = folder.File("assets");
    fs::copy(SNW_ASSET_DIR, assets, fs::copy_options::recursive);
    const std::string map = assets + "/levels/Level1.tmj";
    const std::string scene = assets + "/scenes/Level1.json";
    const std::string tool = SNW_SOURCE_DIR "/tools/normalise_maps.sh";
    // Read before the script and the import run, because the import writes its scenes into this
    // same folder.
    const std::string before = FileText(scene);

    ASSERT_EQ(std::system((tool + " " + map + " >/dev/null").c_str()), 0);
    std::ostringstream errors;
    ASSERT_EQ(LevelImport::Run(assets + "/levels", assets + "/scenes", assets + "/worlds", false, errors), 0)
        << errors.str();
    EXPECT_EQ(FileText(scene), before) << "normalising changed the level";
    const std::string normalised = FileText(map);
    EXPECT_EQ(std::system((tool + " --check " + map + " 2>/dev/null").c_str()), 0) << "Tiled would rewrite it again";
    EXPECT_EQ(FileText(map), normalised);
    // The scan covers the whole folder, so a dot-file beside any map fails the test.
    for (const auto& entry : fs::directory_iterator(assets + "/levels"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a leftover copy";
}

} // namespace
