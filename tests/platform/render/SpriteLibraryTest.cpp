/*
 * Checks loading a folder of art, through a library object and through the static Sprite functions
 * that share one cached library. Each test gets its own folder with a palette and one good sprite
 * file, then adds, breaks or removes files before anything is loaded. The log is captured
 * throughout, since load problems are reported there while lookups just give null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/LogCapture.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteLibrary.hpp"

namespace {
// A throwaway art folder per test.
class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::path(testing::TempDir()) /
              ("snw_sprites_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files behind, and stray sprites would change the
        // names and errors the tests expect.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Write("palette.txt", ". #00000000\nR #ff0000\n");
        Write("a.sprites", "sprite dot 1x1\nR\nsprite bar 2x1\nRR\n");
    }
    void TearDown() override
    {
        // The asset folder is static, so without this later tests in the same process would look
        // for art in a deleted folder.
        Sprite::SetAssetDir(SpriteLibrary::DefaultDir());
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // library reads it. An existing file is replaced.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    std::filesystem::path dir;
    LogCapture log;
};
} // namespace

TEST_F(SpriteLibraryTest, LoadsByNameAndSharesOneCopy)
{
    Sprite::SetAssetDir(dir.string());
    auto first = Sprite::Load("bar");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 2);
    // Compares pointers, not contents: both calls must hand out the same object.
    EXPECT_EQ(Sprite::Load("bar"), first);
    // Sorted by name, since the file defines dot before bar.
    EXPECT_EQ(Sprite::Names(), (std::vector<std::string>{"bar", "dot"}));
    EXPECT_TRUE(log.Texts(Log::Level::Error).empty());
}

TEST_F(SpriteLibraryTest, UnknownNameLogsOnceAndGivesNull)
{
    Sprite::SetAssetDir(dir.string());
    EXPECT_EQ(Sprite::Load("ghost"), nullptr);
    // The second lookup still gives null but must not add another log line, or a sprite asked for
    // every frame would flood the log.
    EXPECT_EQ(Sprite::Load("ghost"), nullptr);
    const auto errors = log.Texts(Log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'ghost'"), std::string::npos);
}

TEST_F(SpriteLibraryTest, BrokenFilesAreReportedAndTheRestStillLoads)
{
    // X is not in the palette, and dot already exists in a.sprites. The duplicate is blamed on
    // b.sprites, so the files have to be read in name order.
    Write("b.sprites", "sprite bad 2x1\nRX\nsprite dot 1x1\nR\n");
    Write("notes.txt", "not art");
    SpriteLibrary library(dir.string());
    EXPECT_NE(library.Find("dot"), nullptr);
    EXPECT_EQ(library.Find("bad"), nullptr);
    const auto errors = log.Texts(Log::Level::Error);
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].find("b.sprites:2: unknown palette character 'X'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("b.sprites: sprite 'dot' is defined more than once"), std::string::npos) << errors[1];
}

TEST_F(SpriteLibraryTest, MissingPaletteNamesTheFile)
{
    // Without a palette no character has a colour, so even the good sprite file yields nothing.
    std::filesystem::remove(dir / "palette.txt");
    SpriteLibrary library(dir.string());
    EXPECT_EQ(library.Find("dot"), nullptr);
    const auto errors = log.Texts(Log::Level::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("palette.txt: cannot read"), std::string::npos) << errors[0];
}

TEST_F(SpriteLibraryTest, ChangingTheFolderDropsTheCache)
{
    Sprite::SetAssetDir(dir.string());
    ASSERT_NE(Sprite::Load("dot"), nullptr);
    Write("a.sprites", "sprite dot 3x1\nRRR\n");
    // Setting the same path again must still drop the cache. A width of 1 below would mean that
    // the old sprite was kept.
    Sprite::SetAssetDir(dir.string());
    auto reloaded = Sprite::Load("dot");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->width, 3);
    EXPECT_EQ(Sprite::AssetDir(), dir.string());
}
