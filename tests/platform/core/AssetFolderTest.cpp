/*
 * Checks where the asset folder is looked for and which place wins. Each case builds a small
 * folder tree under a fresh temp folder and asks Find for the assets as seen from a binary folder
 * in it; the last asks Path for the real ones. The environment variable is cleared before each
 * case, so a value set in the developer's shell cannot decide the result.
 */
#include <gtest/gtest.h>

#include "platform/core/AssetFolder.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Lays out folders the way a build tree and an install have them.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "snw-assets-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X's, so it needs a buffer it may change.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        if (const char* env = std::getenv(AssetFolder::kEnvironmentVariable)) savedEnv = env;
        ::unsetenv(AssetFolder::kEnvironmentVariable);
    }
    void TearDown() override
    {
        if (!savedEnv.empty()) ::setenv(AssetFolder::kEnvironmentVariable, savedEnv.c_str(), 1);
        fs::remove_all(root);
    }
    std::string MakeAssets(const std::string& relative) const
    {
        const fs::path dir = fs::path(root) / relative;
        fs::create_directories(dir / "scenes");
        // Find's answers are compared as text, so links in the temp path must be resolved here for
        // the two to match.
        return fs::canonical(dir).string();
    }

    std::string root;
    std::string savedEnv;
};

TEST_F(AssetFolderTest, FindsTheInstallLayoutFromTheBinaryFolder)
{
    const std::string installed = MakeAssets("usr/share/snarewood/assets");
    fs::create_directories(root + "/usr/bin");
    EXPECT_EQ(AssetFolder::Find(root + "/usr/bin"), installed);
}

TEST_F(AssetFolderTest, AssetsBesideTheBinaryComeBeforeTheInstallAndTheVariableBeforeBoth)
{
    MakeAssets("usr/share/snarewood/assets");
    const std::string beside = MakeAssets("usr/bin/assets");
    EXPECT_EQ(AssetFolder::Find(root + "/usr/bin"), beside);

    const std::string chosen = MakeAssets("elsewhere");
    ::setenv(AssetFolder::kEnvironmentVariable, chosen.c_str(), 1);
    EXPECT_EQ(AssetFolder::Find(root + "/usr/bin"), chosen);
}

TEST_F(AssetFolderTest, AFolderWithoutScenesIsNotTakenAndNothingFoundIsEmpty)
{
    fs::create_directories(root + "/bin/assets"); // no scenes/ inside
    // The scenes folder inside is what makes a folder count as assets, so the name alone is not
    // enough.
    EXPECT_EQ(AssetFolder::Find(root + "/bin"), "");
    ::setenv(AssetFolder::kEnvironmentVariable, (root + "/missing").c_str(), 1);
    EXPECT_EQ(AssetFolder::Find(root + "/bin"), "");
}

TEST_F(AssetFolderTest, TheRunningTestFindsTheBuildTreesAssets)
{
    ASSERT_FALSE(AssetFolder::Path().empty());
    EXPECT_TRUE(fs::exists(AssetFolder::Path() + "/scenes/GameScene.json")) << AssetFolder::Path();
}
