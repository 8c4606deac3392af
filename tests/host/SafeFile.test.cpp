/*
 * Checks file saving that leaves the old content in place until the new content is complete. Each
 * test works in its own folder, which starts with one file named target. The tests write through
 * Host::TSafeFile or the one-call Host::SaveFileSafely, then look at the content, the permissions
 * and the number of files left.
 */
#include <flipbook/platform/host/SafeFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        Dir = fs::temp_directory_path() / ("flipbook-safe-file-" + std::to_string(getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Write(Dir / "target", "the old content");
    }
    void TearDown() override { fs::remove_all(Dir); }

    static void Write(const fs::path& Path, const std::string& Bytes) {
        std::ofstream(Path, std::ios::binary) << Bytes;
    }
    static std::string Read(const fs::path& Path) {
        std::ifstream In(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }
    size_t FileCount() const {
        return size_t(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
    }

    fs::path Dir;
};

// Until Commit the target is untouched; a file given up before it (an error on the way, an
// exception) leaves neither a changed target nor a temporary file.
TEST_F(SafeFile, TheTargetChangesOnlyOnCommit) {
    {
        // The inner block ends without Commit, so the destructor has to give the file up and
        // remove the temporary one.
        Host::TSafeFile File((Dir / "target").string());
        ASSERT_TRUE(File.Write("new", 3));
        EXPECT_EQ(Read(Dir / "target"), "the old content");
        EXPECT_EQ(FileCount(), 2u); // the target and the file being written beside it
    }
    EXPECT_EQ(Read(Dir / "target"), "the old content");
    EXPECT_EQ(FileCount(), 1u);

    Host::TSafeFile File((Dir / "target").string());
    ASSERT_TRUE(File.Write("new", 3));
    ASSERT_TRUE(File.Commit()) << File.Error();
    EXPECT_EQ(Read(Dir / "target"), "new");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(SafeFile, ANewFileGetsTheUsualPermissionsAnOldOneKeepsItsOwn) {
    // A new file starts from 0666, and a mask of 027 leaves 0640. The mask belongs to the whole
    // process, so it is put back straight after the save.
    const mode_t Mask = umask(027);
    ASSERT_TRUE(Host::SaveFileSafely((Dir / "new").string(), "x", 1));
    umask(Mask);
    EXPECT_EQ(fs::status(Dir / "new").permissions(), fs::perms(0640));

    fs::permissions(Dir / "target", fs::perms(0604));
    ASSERT_TRUE(Host::SaveFileSafely((Dir / "target").string(), "x", 1));
    EXPECT_EQ(fs::status(Dir / "target").permissions(), fs::perms(0604));
}

// After a failure every later call fails too and keeps the first reason.
TEST_F(SafeFile, AFailureStaysAFailure) {
    Host::TSafeFile File("/dev/full");
    // The device reports that it is full only when bytes reach it, which buffering may delay until
    // Commit, so either call may be the one to fail.
    EXPECT_FALSE(File.Write("x", 1) && File.Commit());
    EXPECT_EQ(File.Error(), "cannot write \"/dev/full\": No space left on device");
    EXPECT_FALSE(File.Write("x", 1));
    EXPECT_FALSE(File.Commit());
    EXPECT_EQ(File.Error(), "cannot write \"/dev/full\": No space left on device");

    std::string Error;
    EXPECT_FALSE(Host::SaveFileSafely("", "x", 1, &Error));
    EXPECT_EQ(Error, "cannot write \"\": No such file or directory");
}

} // namespace
