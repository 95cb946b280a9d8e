/*
 * Tests AtomicFile's promise that a file is replaced whole or not at all, and that reading odd
 * files fails with a reason. The fixture gives each test its own folder, a target path and helpers
 * that make the folder refuse writes or count leftover temp files. Two parameterised suites run
 * one test body over a table of causes, each row carrying a function that sets up the trouble and
 * returns false where the machine cannot, which skips the test. The last test runs two writers
 * against a reader to check replacement under concurrency.
 */
#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.hpp"
#include "support/TempDataFolder.hpp"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <functional>
#include <thread>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
void WritePlain(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tries a real create instead of looking at mode bits, since only the attempt shows what this
// process may do. The probe is removed so that it does not stay in the folder.
bool CanCreateIn(const std::string& dir)
{
    const std::string probe = dir + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Root ignores permission bits, so a folder that must refuse writes gets the
// immutable flag too where the file system and the process allow it.
bool SetImmutable(const std::string& dir, bool on)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // Reads the flags, changes one bit and writes them back, so the folder's other flags survive.
    // Either call may fail, for lack of support or privilege, and the caller then gets false.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}
} // namespace

// The members are public because the Sabotage functions, which are not part of the class, call
// MakeFolderUnwritable() on the running test.
class AtomicFileTest : public ::testing::Test {
public:
    void TearDown() override
    {
        // This limit is shared by the whole process and would make writes in later tests fail if
        // it stayed set.
        AtomicFile::failWritesAfterForTests = -1;
        // The immutable flag has to go first: while it is set, chmod on the folder is refused and
        // nothing inside can be deleted.
        SetImmutable(folder.Path(), false);
        ::chmod(folder.Path().c_str(), 0755);
    }
    bool MakeFolderUnwritable()
    {
        ::chmod(folder.Path().c_str(), 0555);
        // For an ordinary user chmod is enough. As root the probe still succeeds, so the immutable
        // flag is tried next, and the probe is repeated to confirm it works.
        if (!CanCreateIn(folder.Path())) return true;
        return SetImmutable(folder.Path(), true) && !CanCreateIn(folder.Path());
    }

    // Temp files a write left beside the target, other than `except`.
    int TempsLeft(const std::string& except = "") const
    {
        // Compares the last extension only, so a temp file is counted whatever stands between the
        // target's name and the suffix.
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder.Path()))
            if (e.path().extension() == AtomicFile::kTempSuffix && e.path().string() != except) ++n;
        return n;
    }

    // Must be declared before the two paths, which are initialised from it in declaration order.
    TempDataFolder folder;
    std::string target = folder.File("data.bin");
    std::string temp = target + AtomicFile::kTempSuffix;
};

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOneLeavingNoTemp)
{
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(target, "first", error)) << error;
    EXPECT_EQ(AtomicFile::Read(target), "first");
    // The explicit length of 7 keeps the zero byte and what follows; built from the bare literal,
    // the string would end after "se".
    ASSERT_TRUE(AtomicFile::Write(target, std::string("se\0cond", 7), error)) << error;
    EXPECT_EQ(AtomicFile::Read(target), std::string("se\0cond", 7));
    // Empty content is still a file: Read must give an empty string here, not the empty optional
    // that stands for a failed read.
    ASSERT_TRUE(AtomicFile::Write(target, "", error)) << error;
    EXPECT_EQ(AtomicFile::Read(target), "");
    EXPECT_EQ(TempsLeft(), 0);
}

TEST_F(AtomicFileTest, LeftoverTempFromAnInterruptedWriteIsOverwritten)
{
    WritePlain(target, "old");
    WritePlain(temp, "half-written garbage that is longer than the new content");
    EXPECT_EQ(AtomicFile::Read(target), "old");
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(target, "new", error)) << error;
    EXPECT_EQ(AtomicFile::Read(target), "new");
    // The planted temp file is left out of the count; the check is that this write added none of
    // its own.
    EXPECT_EQ(TempsLeft(temp), 0);
}

TEST_F(AtomicFileTest, ReadOfMissingFileSaysWhy)
{
    std::string error;
    EXPECT_FALSE(AtomicFile::Read(folder.File("absent"), error));
    EXPECT_NE(error.find(folder.File("absent")), std::string::npos) << error;
}

// Each way of failing must leave the old file whole and no temp file behind
// (a temp that was a folder to begin with is not ours to remove).
struct Sabotage {
    const char* name;
    std::function<bool(AtomicFileTest&)> apply;
    bool tempIsOurs;
};
// GoogleTest finds this by argument lookup and prints the name; without it a failing parameter
// would be shown as raw bytes.
void PrintTo(const Sabotage& c, std::ostream* os) { *os << c.name; }


class AtomicFileFailureTest : public AtomicFileTest, public ::testing::WithParamInterface<Sabotage> {};

TEST_P(AtomicFileFailureTest, OldFileStaysWhole)
{
    WritePlain(target, "old save");
    if (!GetParam().apply(*this)) GTEST_SKIP() << "cannot arrange this failure here";
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(target, "new save", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AtomicFile::Read(target), "old save");
    if (GetParam().tempIsOurs) {
        EXPECT_EQ(TempsLeft(), 0);
    }
}

// The comma expressions set the number of bytes that may still be written and then return true.
// With 3, the eight bytes of "new save" are cut part way. The last function turns each row's name
// into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Causes, AtomicFileFailureTest,
    ::testing::Values(
        Sabotage{"UnwritableFolder", [](AtomicFileTest& test) { return test.MakeFolderUnwritable(); }, true},
        Sabotage{"FullDisk", [](AtomicFileTest&) { return (AtomicFile::failWritesAfterForTests = 0), true; }, true},
        Sabotage{"DiskFillsMidWrite", [](AtomicFileTest&) { return (AtomicFile::failWritesAfterForTests = 3), true; },
                 true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AtomicFileTest, FailedRenameRemovesTemp)
{
    // A plain file cannot be renamed over a folder, so writing the temp file can succeed and the
    // failure comes at the final step, when there is a temp file to clean up.
    fs::create_directory(target);
    WritePlain(target + "/inside", "keeps the folder non-empty");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(target, "new", error));
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(TempsLeft(), 0);
    EXPECT_TRUE(fs::is_directory(target));
}

// What Read() makes of things that are not a small regular file: a FIFO would
// hang an ordinary open, /dev/zero would grow memory without end.
struct OddFile {
    const char* name;
    std::function<bool(const std::string& path)> make;
    AtomicFile::ReadFailure failure;
};
void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

class AtomicFileOddReadTest : public AtomicFileTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(AtomicFileOddReadTest, GivesNothingAndSaysWhichKindOfProblem)
{
    if (!GetParam().make(target)) GTEST_SKIP() << "cannot arrange this file here";
    std::string error;
    // Initialised so that the comparison below reads a defined value even if Read never sets it.
    AtomicFile::ReadFailure failure{};
    constexpr size_t kLimit = 64; // bytes
    EXPECT_FALSE(AtomicFile::Read(target, error, kLimit, &failure));
    EXPECT_EQ(failure, GetParam().failure);
    EXPECT_NE(error.find(target), std::string::npos) << error;
}

// The functions that create links use the error_code overload: a failure becomes false and skips
// the case instead of throwing. The TooLarge row writes 65 bytes, one more than the limit in the
// test above.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AtomicFileOddReadTest,
    ::testing::Values(
        OddFile{"Missing", [](const std::string&) { return true; }, AtomicFile::ReadFailure::CannotRead},
        OddFile{"Folder", [](const std::string& p) { return fs::create_directory(p); },
                AtomicFile::ReadFailure::CannotRead},
        // Reading address 0 of one's own memory is an I/O error, even for root.
        OddFile{"IoError",
                [](const std::string& p) {
                    std::error_code ec;
                    fs::create_symlink("/proc/self/mem", p, ec);
                    return !ec;
                },
                AtomicFile::ReadFailure::CannotRead},
        OddFile{"NoPermission",
                [](const std::string& p) {
                    WritePlain(p, "secret");
                    ::chmod(p.c_str(), 0);
                    return ::access(p.c_str(), R_OK) != 0; // root reads it anyway
                },
                AtomicFile::ReadFailure::CannotRead},
        OddFile{"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
                AtomicFile::ReadFailure::NotAFile},
        OddFile{"EndlessDevice",
                [](const std::string& p) {
                    std::error_code ec;
                    fs::create_symlink("/dev/zero", p, ec);
                    return !ec;
                },
                AtomicFile::ReadFailure::NotAFile},
        OddFile{"TooLarge", [](const std::string& p) { WritePlain(p, std::string(65, 'x')); return true; },
                AtomicFile::ReadFailure::TooLarge}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AtomicFileTest, ReadTakesAFileOfExactlyTheLimit)
{
    // 64 bytes against a limit of 64: the limit itself is allowed, and one byte more is the
    // TooLarge case.
    WritePlain(target, std::string(64, 'x'));
    std::string error;
    EXPECT_EQ(AtomicFile::Read(target, error, 64), std::string(64, 'x')) << error;
}

TEST_F(AtomicFileTest, KeepAsideNumbersCopiesAndNeverReplacesAnEarlierOne)
{
    // The first copy carries no number and the second starts at 2.
    const std::vector<std::string> expected = {target + ".bad", target + ".bad.2", target + ".bad.3"};
    std::string error;
    for (size_t i = 0; i < expected.size(); ++i) {
        WritePlain(target, "copy " + std::to_string(i));
        EXPECT_EQ(AtomicFile::KeepAside(target, ".bad", error), expected[i]) << error;
        // KeepAside moves the file and does not copy it, so each round has to write a new target.
        EXPECT_FALSE(fs::exists(target));
    }
    // Checked only after all rounds, so a later copy that replaced an earlier one would show up as
    // the wrong text.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(AtomicFile::Read(expected[i]), "copy " + std::to_string(i));

    EXPECT_FALSE(AtomicFile::KeepAside(folder.File("absent"), ".bad", error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
}

// Two writers of one file (two games on one data folder, or two threads)
// each write through a temp file of their own: every read finds one whole
// version, never a mix or a truncated one.
TEST_F(AtomicFileTest, TwoWritersNeverLeaveADamagedFile)
{
    // Different letters and lengths make damage visible: 3000 times 'b' would be a cut version,
    // and any mix of letters matches neither string.
    const std::string a(3000, 'a'), b(5000, 'b');
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(target, a, error)) << error;
    std::atomic<bool> stop{false};
    std::atomic<int> failed{0};
    auto writer = [&](const std::string& text) {
        std::string why; // each writer its own
        for (int i = 0; i < 200; ++i)
            if (!AtomicFile::Write(target, text, why)) ++failed;
    };
    int damaged = 0, reads = 0;
    // `damaged` and `reads` are plain ints because only this thread touches them until it is
    // joined; `stop` and `failed` are shared between running threads and need to be atomic.
    std::thread reader([&] {
        while (!stop) {
            const auto text = AtomicFile::Read(target);
            ++reads;
            // A failed read counts as damage too: the target was written before the threads
            // started, so it must exist at every moment.
            if (!text || (*text != a && *text != b)) ++damaged;
        }
    });
    std::thread first(writer, a), second(writer, b);
    first.join();
    second.join();
    // Set after both writers are done, so that reading goes on through all their writes, and
    // before the join, which would otherwise wait forever.
    stop = true;
    reader.join();
    EXPECT_EQ(damaged, 0) << "of " << reads << " reads";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(TempsLeft(), 0);
}
