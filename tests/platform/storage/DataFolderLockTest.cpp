#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDataFolder.hpp"

// A second game on a data folder another one holds says so once and saves
// nothing; the first one's files stay as it wrote them.
TEST(DataFolderLockTest, ASecondGameOnTheSameFolderSaysSoOnceAndDoesNotSave)
{
    TempDataFolder folder;
    // The other game: its own open file holds the lock, as another process would.
    const int other = ::open(folder.File(DataFolderLock::kFileName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    LogCapture log;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path()));
    EXPECT_FALSE(DataFolderLock::MaySave());
    Preferences prefs(folder.File(Preferences::kFileName));
    prefs.SetInt("result_gdpr_sdk", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(folder.File(Preferences::kFileName)));
    EXPECT_EQ(log.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(log.Has(Log::Level::Error, {"Another Snarewood", folder.Path()}));

    // Once the other game has gone, a new start takes the folder and saves.
    ::close(other);
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path()));
    EXPECT_TRUE(prefs.Save());
    DataFolderLock::Release();
}
