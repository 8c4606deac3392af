// The executable's folder and the person's folder of a program: where they lie, that the
// person's one is made, and that names cannot lead out of it.
#include <flipbook/platform/host/Folders.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the scope.
class TEnvironment {
public:
    TEnvironment(const char* Name, std::optional<std::string> Value) : FName(Name) {
        // The old value is copied before the variable is changed, because the pointer from getenv
        // may not stay valid after setenv. FOld stays empty only if the variable was unset, which
        // differs from being set to an empty string.
        if (const char* Old = std::getenv(Name)) FOld = Old;
        if (Value)
            ::setenv(Name, Value->c_str(), 1);
        else
            ::unsetenv(Name);
    }
    // Puts back the old value, or unsets the variable if there was none. Scopes for the same
    // variable may nest, as they are undone in reverse order.
    ~TEnvironment() {
        if (FOld)
            ::setenv(FName, FOld->c_str(), 1);
        else
            ::unsetenv(FName);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* FName;
    std::optional<std::string> FOld;
};

class UserFolder : public ::testing::Test {
protected:
    UserFolder() { fs::create_directories(Dir); }
    ~UserFolder() override { fs::remove_all(Dir); }
    // Initialized before the constructor's body uses it. The process id keeps test programs
    // running at the same time out of each other's folder.
    const std::string Dir =
        (fs::temp_directory_path() / ("flipbook-folders-" + std::to_string(::getpid()))).string();
};

TEST(ExecutableFolder, IsTheFolderOfTheRunningTestProgram) {
    std::string Error;
    const std::string Folder = Host::ExecutableFolder(&Error);
    ASSERT_FALSE(Folder.empty()) << Error;
    EXPECT_EQ(Folder.front(), '/');
    // The closing slash is part of the result, so callers can append a file name directly, as the
    // next check does.
    EXPECT_EQ(Folder.back(), '/');
    EXPECT_TRUE(fs::is_regular_file(Folder + "tests_host")) << Folder;
}

TEST_F(UserFolder, LiesInTheDataHomeAndIsMadeForThePersonAlone) {
    TEnvironment DataHome("XDG_DATA_HOME", Dir + "/data");
    std::string Error;
    const std::string Folder = Host::UserFolder("Acme", "Breakout", &Error);
    ASSERT_EQ(Folder, Dir + "/data/Acme/Breakout/") << Error;
    EXPECT_TRUE(fs::is_directory(Folder));
    // The mask keeps the read, write and execute bits of owner, group and others; only the owner's
    // may be set, on the organization's folder too.
    EXPECT_EQ(fs::status(Dir + "/data/Acme").permissions() & fs::perms::all, fs::perms::owner_all);
    // A second call finds it; a file written there stays.
    std::ofstream(Folder + "scores.txt") << "100\n";
    EXPECT_EQ(Host::UserFolder("Acme", "Breakout"), Folder);
    EXPECT_TRUE(fs::exists(Folder + "scores.txt"));
    // Without an organization, the application's folder sits right in the data home.
    EXPECT_EQ(Host::UserFolder("", "Breakout"), Dir + "/data/Breakout/");
}

TEST_F(UserFolder, FallsBackToTheHomeFolderWhenTheDataHomeIsUnsetOrRelative) {
    TEnvironment Home("HOME", Dir);
    for (std::optional<std::string> DataHome : {std::optional<std::string>{}, {"relative/data"}}) {
        TEnvironment Setting("XDG_DATA_HOME", DataHome);
        EXPECT_EQ(Host::UserFolder("Acme", "Breakout"), Dir + "/.local/share/Acme/Breakout/");
    }
    // A relative data home must be ignored, not created under the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(UserFolder, RefusesNamesThatLeaveTheirFolderAndSaysWhy) {
    TEnvironment DataHome("XDG_DATA_HOME", Dir);
    struct TCase {
        std::string Organization, Application, Named;
    } Cases[] = {{"Acme", "", "application"},
                 {"Acme", ".", "application"},
                 {"Acme", "..", "application"},
                 {"Acme", "a/b", "application"},
                 {"..", "Breakout", "organization"},
                 {"/etc", "Breakout", "organization"},
                 {"Acme", std::string("x\0y", 3), "application"}};
    // The last case needs its explicit length of 3: without it the string would stop at the zero
    // byte and be the valid name "x".
    for (const TCase& C : Cases) {
        std::string Error;
        EXPECT_EQ(Host::UserFolder(C.Organization, C.Application, &Error), "")
            << C.Organization << " " << C.Application;
        EXPECT_NE(Error.find(C.Named + " name"), std::string::npos) << Error;
    }
    // Dir is the data home here, so a refusal that came after making a folder in it would show.
    EXPECT_TRUE(fs::is_empty(Dir));
}

TEST_F(UserFolder, SaysWhatIsInTheWayWhenTheFolderCannotBeMade) {
    TEnvironment DataHome("XDG_DATA_HOME", Dir);
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the call.
    std::ofstream(Dir + "/Acme") << "a file, not a folder";
    std::string Error;
    EXPECT_EQ(Host::UserFolder("Acme", "Breakout", &Error), "");
    EXPECT_EQ(Error,
              "cannot make the folder \"" + Dir + "/Acme\": a file of that name is in the way");
    // No home at all.
    TEnvironment NoDataHome("XDG_DATA_HOME", std::nullopt);
    // XDG_DATA_HOME is unset as well, so neither source of a data home is left and the message has
    // to mention HOME.
    TEnvironment NoHome("HOME", std::nullopt);
    EXPECT_EQ(Host::UserFolder("Acme", "Breakout", &Error), "");
    EXPECT_NE(Error.find("HOME"), std::string::npos) << Error;
}

} // namespace
