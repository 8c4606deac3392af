// A form's frame and place: BorderStyle, BorderIcons, WindowState and Position, their stored
// form text and the window styles that tell the desktop what frame to give the window.
#include "common/HeadlessApp.h"

#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vcl;

class FormBordersTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test runs in a scope of its
    // own, and the forms, being locals of the test body, are gone before that scope ends.
    HeadlessApp::TScope App;
};

// Reads the style back from the window, not from the form's properties. Tests call it on forms
// that were not shown, so it relies on Handle() to give them a window.
Win::DWORD StyleOf(TForm& Form) {
    return static_cast<Win::DWORD>(Win::GetWindowLongPtrA(Form.Handle(), Win::GWL_STYLE));
}

TEST_F(FormBordersTest, TheDefaultsAreTheVclsAndAreNotWritten) {
    TForm Form(nullptr);
    EXPECT_EQ(Form.BorderStyle(), bsSizeable);
    EXPECT_EQ(Form.BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize, biMaximize}));
    EXPECT_EQ(Form.WindowState(), wsNormal);
    EXPECT_EQ(Form.Position(), poDefaultPosOnly);
    const std::string Text = WriteComponentText(&Form);
    for (const char* Name : {"BorderStyle", "BorderIcons", "WindowState", "Position"})
        EXPECT_EQ(Text.find(Name), std::string::npos) << Name;

    Form.SetBorderStyle(bsDialog);
    Form.SetBorderIcons(TBorderIcons{biSystemMenu});
    Form.SetPosition(poScreenCenter);
    // The three values set above all differ from the defaults, so a fresh form can only have got
    // them from the text.
    TForm Read(nullptr);
    ReadComponentText(WriteComponentText(&Form), &Read);
    EXPECT_EQ(Read.BorderStyle(), bsDialog);
    EXPECT_EQ(Read.BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(Read.Position(), poScreenCenter);
}

TEST_F(FormBordersTest, EachBorderStyleGivesItsWindowStyle) {
    using namespace Win;
    struct TCase {
        TFormBorderStyle Style;
        // Present bits must all be set and Absent bits all clear. A bit in neither is left open,
        // as WS_MAXIMIZEBOX is for bsToolWindow.
        DWORD Present, Absent;
        bool ToolWindow;
    };
    const TCase Cases[] = {
        {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, false},
        {bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_THICKFRAME | WS_POPUP, false},
        {bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         WS_POPUP, false},
        {bsDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU,
         WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false},
        {bsToolWindow, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX, true},
        {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, WS_MAXIMIZEBOX, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Style));
        TForm Form(nullptr);
        Form.SetBorderStyle(C.Style);
        // WS_CAPTION is made of two bits, so the masked style is compared with the whole mask; a
        // test for non-zero would pass with half a caption.
        EXPECT_EQ(StyleOf(Form) & C.Present, C.Present);
        EXPECT_EQ(StyleOf(Form) & C.Absent, 0u);
        const auto ExStyle = GetWindowLongPtrA(Form.Handle(), GWL_EXSTYLE);
        EXPECT_EQ((ExStyle & static_cast<LONG_PTR>(WS_EX_TOOLWINDOW)) != 0, C.ToolWindow);
    }
    // Changed on a form whose window exists, the window's style follows.
    TForm Form(nullptr);
    Form.HandleNeeded();
    Form.SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    EXPECT_EQ(StyleOf(Form) & WS_MAXIMIZEBOX, 0u);
    Form.SetBorderStyle(bsNone);
    // One comparison checks both halves: the caption bits have to be gone and WS_POPUP has to be
    // set.
    EXPECT_EQ(StyleOf(Form) & (WS_CAPTION | WS_POPUP), WS_POPUP);
}

TEST_F(FormBordersTest, MaximizedCoversTheScreenAndNormalGivesTheBoundsBack) {
    TForm Form(nullptr);
    Form.SetBounds(30, 40, 200, 150);
    Form.SetWindowState(wsMaximized); // before the first show: applied when it shows
    // The state is set but the bounds stay as they were, so the place to return to is not lost
    // before the show.
    EXPECT_EQ(Form.BoundsRect(), Win::Bounds(30, 40, 200, 150));
    Form.Show();
    const int32_t W = Win::GetSystemMetrics(Win::SM_CXSCREEN);
    const int32_t H = Win::GetSystemMetrics(Win::SM_CYSCREEN);
    EXPECT_EQ(Form.BoundsRect(), Win::Bounds(0, 0, W, H));
    EXPECT_NE(StyleOf(Form) & Win::WS_MAXIMIZE, 0u);
    Form.SetWindowState(wsNormal);
    // The screen-sized bounds must not overwrite the normal ones, or there would be nothing to
    // restore here.
    EXPECT_EQ(Form.BoundsRect(), Win::Bounds(30, 40, 200, 150));
    EXPECT_EQ(StyleOf(Form) & Win::WS_MAXIMIZE, 0u);
    Form.SetWindowState(wsMinimized);
    EXPECT_NE(StyleOf(Form) & Win::WS_MINIMIZE, 0u);
}

TEST_F(FormBordersTest, ScreenCenterCentresAtTheFirstShowOnly) {
    TForm Form(nullptr);
    Form.SetBounds(0, 0, 200, 100);
    Form.SetPosition(poScreenCenter);
    Form.Show();
    const int32_t W = Win::GetSystemMetrics(Win::SM_CXSCREEN);
    const int32_t H = Win::GetSystemMetrics(Win::SM_CYSCREEN);
    // On a 1024 by 768 screen, for example, the left edge is (1024 - 200) / 2 = 412 and the top is
    // (768 - 100) / 2 = 334.
    EXPECT_EQ(Form.BoundsRect(), Win::Bounds((W - 200) / 2, (H - 100) / 2, 200, 100));
    Form.Hide();
    // Position is still poScreenCenter here, but the first show has used it up, so the second one
    // must respect the new place.
    Form.SetBounds(5, 6, 200, 100);
    Form.Show();
    EXPECT_EQ(Form.BoundsRect(), Win::Bounds(5, 6, 200, 100));

    TForm Designed(nullptr);
    Designed.SetBounds(7, 8, 50, 50);
    Designed.SetPosition(poDesigned);
    Designed.Show();
    EXPECT_EQ(Designed.BoundsRect(), Win::Bounds(7, 8, 50, 50));
}

} // namespace
