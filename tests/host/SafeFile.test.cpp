#include <flipbook/platform/host/SafeFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
        Host::TSafeFile File((Dir / "target").string());
        ASSERT_TRUE(File.Write("new", 3));
        EXPECT_EQ(Read(Dir / "target"), "the old content");
        // The target, and the file being written beside it unless it has no name yet.
        EXPECT_LE(FileCount(), 2u);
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

namespace {

// Runs Body in a child process and answers how it ended: its exit status, or 128 + the signal.
template <class TBody> int InChild(TBody Body) {
    const pid_t Child = fork();
    if (Child == 0) _exit(Body());
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

// While it is written the new file has no name in the folder: a program killed then (even by
// SIGKILL) leaves nothing behind. Where the folder's file system cannot make unnamed files
// there is nothing to show.
TEST_F(SafeFile, AFileBeingWrittenHasNoNameUntilItIsComplete) {
    Host::TSafeFile File((Dir / "target").string());
    ASSERT_TRUE(File.Write("the new", 7));
    EXPECT_EQ(FileCount(), 1u) << "a temporary name showed while writing";
    const int Status = InChild([&] {
        Host::TSafeFile Other((Dir / "other").string());
        Other.Write("half", 4);
        ::kill(getpid(), SIGKILL);
        return 0;
    });
    EXPECT_EQ(Status, 128 + SIGKILL);
    EXPECT_EQ(FileCount(), 1u) << "the killed writer left a file";
    ASSERT_TRUE(File.Commit()) << File.Error();
    EXPECT_EQ(Read(Dir / "target"), "the new");
    EXPECT_EQ(FileCount(), 1u);
}

// Under a file size limit the write fails with the system's reason and leaves nothing; the
// program goes on (SIGXFSZ would end it).
TEST_F(SafeFile, AFileSizeLimitIsAFailedWriteNotTheEndOfTheProgram) {
    const fs::path Target = Dir / "big";
    const int Status = InChild([&] {
        const rlimit Limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &Limit) != 0) return 3;
        const std::string Bytes(100, 'x');
        std::string Error;
        if (Host::SaveFileSafely(Target.string(), Bytes.data(), Bytes.size(), &Error)) return 4;
        return Error == "cannot write \"" + Target.string() + "\": File too large" ? 0 : 5;
    });
    EXPECT_EQ(Status, 0) << "128 + " << SIGXFSZ << " is SIGXFSZ";
    EXPECT_FALSE(fs::exists(Target));
    EXPECT_EQ(FileCount(), 1u);
}

// An interrupt while a file is written ends the program as it would, and leaves no file.
TEST_F(SafeFile, AnInterruptDuringAWriteLeavesNoFile) {
    for (int Signal : {SIGINT, SIGTERM, SIGHUP}) {
        const int Status = InChild([&] {
            Host::TSafeFile File((Dir / "interrupted").string());
            File.Write("half", 4);
            ::raise(Signal);
            return 0;
        });
        EXPECT_EQ(Status, 128 + Signal);
        EXPECT_EQ(FileCount(), 1u) << "signal " << Signal;
    }
    // Once the files are written the interrupts are as they were, for libraries set up later.
    ASSERT_TRUE(Host::SaveFileSafely((Dir / "written").string(), "x", 1));
    for (int Signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction Now {};
        ASSERT_EQ(::sigaction(Signal, nullptr, &Now), 0);
        EXPECT_EQ(Now.sa_handler, SIG_DFL) << "signal " << Signal;
    }
}

} // namespace
