// The clipboard through the sdl backend is the desktop's: on a private X server (Xvfb), one
// child program copies a text and keeps running, and another, a process of its own, pastes it
// into an edit.
#include "tests/common/XvfbHarness.h"

#include <flipbook/platform/vcl/Clipboard.h>
#include <flipbook/platform/vcl/StdCtrls.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace XvfbHarness;
namespace fs = std::filesystem;

namespace {

constexpr const char* DirVariable = "FLIPBOOK_CLIPBOARD_XVFB_DIR";

std::string FileText(const fs::path& File) {
    std::ifstream In(File.string(), std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

} // namespace

using SdlClipboardXvfb = TXvfbTest;

TEST_F(SdlClipboardXvfb, WhatOneProgramCopiesAnotherPastes) {
    const fs::path Dir =
        fs::temp_directory_path() / ("flipbook_clipboard_" + std::to_string(getpid()));
    fs::create_directories(Dir);
    const pid_t Owner =
        StartChildTest(Display(), "tests_host", "SdlClipboardXvfbChild.DISABLED_CopiesAndStays",
                       {{DirVariable, Dir.string()}});
    ASSERT_TRUE(AwaitFile(Dir / "copied", std::chrono::seconds(30), [] {}))
        << "the first program copied nothing";
    const pid_t Reader =
        StartChildTest(Display(), "tests_host", "SdlClipboardXvfbChild.DISABLED_PastesIntoAnEdit",
                       {{DirVariable, Dir.string()}});
    EXPECT_EQ(WaitFor(Reader, std::chrono::seconds(30)), 0) << "the second program failed";
    EXPECT_EQ(FileText(Dir / "pasted"), "level 3");
    std::ofstream((Dir / "done").string()) << "done\n";
    EXPECT_EQ(WaitFor(Owner, std::chrono::seconds(20)), 0) << "the first program failed";
    fs::remove_all(Dir);
}

// The children's parts: they run only when the test above starts them.
TEST(SdlClipboardXvfbChild, DISABLED_CopiesAndStays) {
    const char* DirName = std::getenv(DirVariable);
    if (DirName == nullptr) GTEST_SKIP() << "started by SdlClipboardXvfb only";
    const fs::path Dir = DirName;
    TSdlChildApp App;
    ASSERT_TRUE(App.Opened()) << "cannot open a display: " << App.Error();
    auto* Form = new Vcl::TForm(nullptr);
    auto* Edit = new Vcl::TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetText("at level 3");
    Edit->SetSelStart(3);
    Edit->SetSelLength(7);
    Edit->CopyToClipboard();
    EXPECT_EQ(Vcl::Clipboard()->AsText(), "level 3");
    std::ofstream((Dir / "copied").string()) << "copied\n";
    // The selection's owner answers the other program while its loop runs.
    ASSERT_TRUE(AwaitFile(Dir / "done", std::chrono::seconds(60),
                          [] { Vcl::Application->ProcessMessages(); }));
    delete Form;
}

TEST(SdlClipboardXvfbChild, DISABLED_PastesIntoAnEdit) {
    const char* DirName = std::getenv(DirVariable);
    if (DirName == nullptr) GTEST_SKIP() << "started by SdlClipboardXvfb only";
    const fs::path Dir = DirName;
    TSdlChildApp App;
    ASSERT_TRUE(App.Opened()) << "cannot open a display: " << App.Error();
    auto* Form = new Vcl::TForm(nullptr);
    auto* Edit = new Vcl::TEdit(Form);
    Edit->SetParent(Form);
    Edit->PasteFromClipboard();
    std::ofstream((Dir / "pasted").string(), std::ios::binary) << Edit->Text();
    delete Form;
}
