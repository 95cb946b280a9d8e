/*
 * Checks how the data folder path is chosen, from an override or from the per-user location, and
 * that asking for it creates the folder.
 */
#include <gtest/gtest.h>

#include "platform/storage/DataFolder.hpp"
#include "support/TempDataFolder.hpp"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(DataFolderTest, OverrideIsCreatedAndHasNoTrailingSeparator)
{
    TempDataFolder base;
    const std::string nested = base.File("a/b/data");
    // The added slash is what must be gone from the returned path.
    DataFolder::SetOverride(nested + "/");
    EXPECT_EQ(DataFolder::PersistentDataPath(), nested);
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST(DataFolderTest, EmptyOverrideGoesBackToThePerUserFolder)
{
    TempDataFolder home;
    // Keeps the per-user folder of this test inside the temp folder.
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // XDG_DATA_HOME must already be set, since the path asked for next depends on it.
    DataFolder::SetOverride("");
    const std::string path = DataFolder::PersistentDataPath();
    EXPECT_EQ(path, home.Path() + "/Snarewood/Snarewood");
    EXPECT_TRUE(fs::is_directory(path));
    unsetenv("XDG_DATA_HOME");
}
