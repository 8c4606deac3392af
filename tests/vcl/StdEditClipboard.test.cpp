// TEdit and the clipboard: every key that copies, cuts or pastes, and what ReadOnly, MaxLength
// and a PasswordChar forbid; the clipboard kept by the headless backend.
#include "common/CaseName.h"
#include "StdControlsFixture.h"

#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/vcl/Clipboard.h>

namespace {

using CaseName::PrintTo;

using namespace Vcl;
using StdTest::TStdFixture;

// Kept as int so that they fit the Held lists that Press takes.
constexpr int Shift = Win::VK_SHIFT;
constexpr int Ctrl = Win::VK_CONTROL;

// One row of the table below. The rows fill the members by position, so a new member belongs at
// the end with a default, or the rows that are there would shift.
struct TClipCase {
    const char* Name;
    int Key;
    // Modifier keys held while Key is pressed; empty for none.
    std::vector<int> Held;
    const char* Clip; // on the clipboard before
    const char* ExpectedText;
    const char* ExpectedClip;
    // 0 sets no limit: the rows that leave it out still end with eleven characters.
    int32_t MaxLength = 0;
    bool ReadOnly = false;
    char PasswordChar = '\0';
};

class StdEditClipboard : public TStdFixture, public ::testing::WithParamInterface<TClipCase> {};

// "hello world" with "world" selected (6, 5).
TEST_P(StdEditClipboard, KeysCopyCutAndPasteTheSelection) {
    const TClipCase& Case = GetParam();
    auto* E = Add<TEdit>("E", 10, 10, 200, 21);
    // The text goes in before the limit and ReadOnly, since the row with MaxLength 6 needs all
    // eleven characters to stand although they exceed it.
    E->SetText("hello world");
    E->SetMaxLength(Case.MaxLength);
    E->SetReadOnly(Case.ReadOnly);
    E->SetPasswordChar(Case.PasswordChar);
    // Each row begins with its own clipboard text, so an expected "old" proves that the key wrote
    // nothing.
    Clipboard()->SetAsText(Case.Clip);
    Show();
    // Selected after Show, because an edit that gains the focus selects its whole text and would
    // undo an earlier selection.
    E->SetSelStart(6);
    E->SetSelLength(5);
    Press(Case.Key, Case.Held);
    EXPECT_EQ(E->Text(), Case.ExpectedText);
    EXPECT_EQ(Clipboard()->AsText(), Case.ExpectedClip);
}

// With MaxLength 9, "hello world" less its five selected characters leaves 6, so 3 of "everyone"
// fit: "eve". With MaxLength 6 the room is 6 - 6 = 0, and the refused paste must also leave the
// selected "world" in place. The lambda turns Name into the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StdEditClipboard,
    ::testing::Values(
        TClipCase{"CtrlCCopies", 'C', {Ctrl}, "old", "hello world", "world"},
        TClipCase{"CtrlInsCopies", Win::VK_INSERT, {Ctrl}, "old", "hello world", "world"},
        TClipCase{"CtrlXCuts", 'X', {Ctrl}, "old", "hello ", "world"},
        TClipCase{"ShiftDelCuts", Win::VK_DELETE, {Shift}, "old", "hello ", "world"},
        TClipCase{"CtrlVPastesOverTheSelection", 'V', {Ctrl}, "there", "hello there", "there"},
        TClipCase{"ShiftInsPastes", Win::VK_INSERT, {Shift}, "you", "hello you", "you"},
        TClipCase{
            "APasteStopsAtTheFirstLineBreak", 'V', {Ctrl}, "one\r\ntwo", "hello one", "one\r\ntwo"},
        TClipCase{"APasteIsCutToMaxLength", 'V', {Ctrl}, "everyone", "hello eve", "everyone", 9},
        TClipCase{"APasteWithNoRoomLeftIsRefused", 'V', {Ctrl}, "x", "hello world", "x", 6},
        TClipCase{"ReadOnlyCopies", 'C', {Ctrl}, "old", "hello world", "world", 0, true},
        TClipCase{"ReadOnlyRefusesCutting", 'X', {Ctrl}, "old", "hello world", "old", 0, true},
        TClipCase{"ReadOnlyRefusesPasting", 'V', {Ctrl}, "old", "hello world", "old", 0, true},
        TClipCase{"APasswordIsNotCopied", 'C', {Ctrl}, "old", "hello world", "old", 0, false, '*'},
        TClipCase{"APasswordIsNotCut", 'X', {Ctrl}, "old", "hello world", "old", 0, false, '*'},
        TClipCase{"CtrlShiftCIsNotCopy", 'C', {Ctrl, Shift}, "old", "hello world", "old"},
        TClipCase{"DelAloneDeletesWithoutCopying", Win::VK_DELETE, {}, "old", "hello ", "old"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TStdFixture, AnEditsPasteFiresOneOnChangeAndCodeCallsTheSame) {
    auto* E = Add<TEdit>("E", 10, 10, 200, 21);
    int Changes = 0;
    E->SetOnChange([&](TObject*) { ++Changes; });
    Show();
    Clipboard()->SetAsText("abc");
    Press('V', {Ctrl});
    EXPECT_EQ(E->Text(), "abc");
    EXPECT_EQ(Changes, 1);
    // The cut puts "abc" back on the clipboard and empties the edit, so the two pastes that follow
    // append to each other, each leaving the caret behind what it inserted.
    E->SelectAll();
    E->CutToClipboard();
    EXPECT_EQ(E->Text(), "");
    E->PasteFromClipboard();
    E->PasteFromClipboard();
    EXPECT_EQ(E->Text(), "abcabc");
    EXPECT_EQ(E->CaretPos(), 6);
    E->SetSelStart(0);
    E->CutToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "abc") << "nothing selected, nothing cut";
}

// Goes both ways, through Vcl first and then through the backend. A copy kept on the Vcl side
// would still answer "level 3" after the backend's text has changed.
TEST(StdClipboard, IsTheBackendsClipboard) {
    Clipboard()->SetAsText("level 3");
    EXPECT_EQ(Host::Headless().ClipboardText(), "level 3");
    EXPECT_TRUE(Clipboard()->HasFormat(Win::CF_TEXT));
    Host::Headless().SetClipboardText("from the desktop");
    EXPECT_EQ(Clipboard()->AsText(), "from the desktop");
    // After clearing, the text format is gone, and AsText answers with an empty string instead of
    // failing.
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(Win::CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "");
}

} // namespace
