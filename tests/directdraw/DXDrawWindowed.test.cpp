// The display control among other windows on the headless screen: a form on top keeps its
// pixels while frames run, a resized form re-lays-out the control and its surface follows, and
// full screen covers the screen with the form (unless told not to) and gives everything back.
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/platform/windows/Windows.h>

#include <memory>

using namespace DXDraws;

namespace {

// All three channels of this value differ from each other, and it differs from RedRaw, so a read
// pixel shows whether the frame or the covering form owns that spot.
constexpr uint32_t FrameRaw = 0x00FF8040;
constexpr uint32_t RedRaw = 0x00FF0000; // clRed on the 8-8-8 screen

class DXDrawWindowed : public DXDrawFixture {
protected:
    static void Pump() { Vcl::Application->ProcessMessages(); }
    void Frame() {
        DXDraw->Surface()->Fill(FrameRaw);
        DXDraw->Flip();
    }
    // The control fills the form, which shows; full screen would ask for 640 x 480 x 32.
    void ShowForAFullScreenOf640x480() {
        DXDraw->SetAlign(Vcl::alClient);
        DXDraw->Display()->SetWidth(640);
        DXDraw->Display()->SetHeight(480);
        DXDraw->Display()->SetBitCount(32);
        Form->Show();
    }
};

TEST_F(DXDrawWindowed, AFormOnTopKeepsItsPixelsWhileFramesRun) {
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    // Over the control's middle: (200, 100)-(260, 140) on the screen.
    auto Cover = std::make_unique<Vcl::TForm>(nullptr);
    Cover->SetBounds(200, 100, 60, 40);
    Cover->SetColor(Vcl::clRed);
    Cover->Show();
    // Several frames run, because a present that ignored the form on top could spoil it on any of
    // them.
    for (int I = 0; I < 3; ++I) {
        Pump();
        Frame();
    }
    EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), FrameRaw);
    // The form covers x 200 to 259 (200 + 60 - 1), so 199 and 260 are the nearest columns that
    // must still show the frame.
    EXPECT_EQ(ScreenPixel(199, 120), FrameRaw);
    EXPECT_EQ(ScreenPixel(260, 120), FrameRaw);
    // First and last covered pixels, then the middle; the last is (200 + 60 - 1, 100 + 40 - 1) =
    // (259, 139).
    for (auto [X, Y] : {std::pair{200, 100}, {259, 139}, {230, 120}})
        EXPECT_EQ(ScreenPixel(X, Y), RedRaw) << X << ", " << Y;

    // Gone again, what it covered is painted and presented anew.
    Cover.reset();
    Pump();
    Frame();
    EXPECT_EQ(ScreenPixel(230, 120), FrameRaw);
}

TEST_F(DXDrawWindowed, AResizedFormReLaysOutTheControlAndItsSurfaceFollows) {
    EXPECT_EQ(Form->BorderStyle(), Vcl::bsSizeable);
    // Client alignment ties the control's size to the form's, which is what lets the resize below
    // reach the surface.
    DXDraw->SetAlign(Vcl::alClient);
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    // As the backend does when the person drags the window's edge.
    Win::SetWindowPos(Form->Handle(), nullptr, 0, 0, 500, 360,
                      Win::SWP_NOMOVE | Win::SWP_NOZORDER | Win::SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(DXDraw->Width(), 500);
    EXPECT_EQ(DXDraw->Height(), 360);
    EXPECT_EQ(DXDraw->SurfaceWidth(), 500);
    EXPECT_EQ(DXDraw->SurfaceHeight(), 360);
    Frame();
    // SWP_NOMOVE makes the call ignore its 0, 0 position, so the form's corner stays put and the
    // last pixel is at offset (499, 359).
    EXPECT_EQ(ScreenPixel(FormLeft + 499, FormTop + 359), FrameRaw);
}

TEST_F(DXDrawWindowed, FullScreenCoversTheScreenUnlessToldNotToAndFinalizeGivesItBack) {
    ShowForAFullScreenOf640x480();
    ASSERT_TRUE(DXDraw->Initialized());
    const Win::TRect Before = Form->BoundsRect();
    const auto StyleBefore = Win::GetWindowLongPtrA(Form->Handle(), Win::GWL_STYLE);
    for (const bool NoWindowChange : {false, true}) {
        SCOPED_TRACE(NoWindowChange ? "doNoWindowChange" : "window changes");
        DXDraw->Finalize();
        TDXDrawOptions Options = DXDraw->Options();
        Options.Include(doFullScreen);
        if (NoWindowChange) Options.Include(doNoWindowChange);
        DXDraw->SetOptions(Options);
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
        EXPECT_EQ(Host::Screen().Width(), 640);
        EXPECT_EQ(Host::Screen().Height(), 480);
        if (NoWindowChange) {
            EXPECT_EQ(Form->BoundsRect(), Before);
        } else {
            EXPECT_EQ(Form->BoundsRect(), (Win::TRect{0, 0, 640, 480}));
            EXPECT_EQ(Win::TopLevelWindow(0), Form->Handle());
            EXPECT_EQ(Win::GetWindowLongPtrA(Form->Handle(), Win::GWL_STYLE) &
                          static_cast<Win::LONG_PTR>(Win::WS_CAPTION),
                      0);
        }
        Pump();
        Frame();
        if (!NoWindowChange) {
            EXPECT_EQ(ScreenPixel(639, 479), FrameRaw);
        }

        DXDraw->Finalize();
        Options.Exclude(doFullScreen);
        Options.Exclude(doNoWindowChange);
        DXDraw->SetOptions(Options);
        DXDraw->Initialize();
        EXPECT_EQ(Host::Screen().Width(), Host::TVirtualScreen::DefaultWidth);
        EXPECT_EQ(Host::Screen().Height(), Host::TVirtualScreen::DefaultHeight);
        EXPECT_EQ(Form->BoundsRect(), Before);
        EXPECT_EQ(Win::GetWindowLongPtrA(Form->Handle(), Win::GWL_STYLE), StyleBefore);
        EXPECT_EQ(DXDraw->SurfaceWidth(), DXDraw->Width());
        Pump();
        Frame();
        EXPECT_EQ(ScreenPixel(ControlLeft, ControlTop), FrameRaw);
        EXPECT_NE(ScreenPixel(FormLeft + 400, FormTop + 320), FrameRaw);
    }
}

// A second mode change in exclusive full screen covers the new screen; leaving gives the window
// the frame, style and place it had before the first.
TEST_F(DXDrawWindowed, ASecondModeChangeInFullScreenStillGivesTheWindowBack) {
    ShowForAFullScreenOf640x480();
    const Win::TRect Before = Form->BoundsRect();
    const auto StyleBefore = Win::GetWindowLongPtrA(Form->Handle(), Win::GWL_STYLE);
    ASSERT_NE(StyleBefore & static_cast<Win::LONG_PTR>(Win::WS_CAPTION), 0);
    DXDraw->Finalize();
    TDXDrawOptions Options = DXDraw->Options();
    Options.Include(doFullScreen);
    DXDraw->SetOptions(Options);
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    ASSERT_EQ(Form->BoundsRect(), (Win::TRect{0, 0, 640, 480}));
    ASSERT_TRUE(DXDraw->Display()->SetDisplayMode(800, 600, 16));
    EXPECT_EQ(Form->BoundsRect(), (Win::TRect{0, 0, 800, 600}));
    EXPECT_EQ(Win::GetWindowLongPtrA(Form->Handle(), Win::GWL_STYLE) &
                  static_cast<Win::LONG_PTR>(Win::WS_CAPTION),
              0);
    DXDraw->Finalize();
    EXPECT_EQ(Host::Screen().Width(), Host::TVirtualScreen::DefaultWidth);
    EXPECT_EQ(Form->BoundsRect(), Before);
    EXPECT_EQ(Win::GetWindowLongPtrA(Form->Handle(), Win::GWL_STYLE), StyleBefore);
}

} // namespace
