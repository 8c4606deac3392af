// The display control's reactions to its form: the first showing initialises, the destruction
// of the form's window finalises; the flip driver presents only for the active form; the
// design-time picture.
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/platform/windows/Windows.h>

using namespace DXDraws;

// Drives the form through showing, hiding, activation, reparenting and the loss of its window, and
// then reads the control's state, its notifications and the pixels on the headless screen. The
// first group starts from the fixture's uninitialised control, so showing the form is what sets
// things going. DXDrawFlipDriver, further down, switches AutoInitialize off and enters full-screen
// flipping itself before its tests begin.
class DXDrawFormHook : public DXDrawFixture {};

TEST_F(DXDrawFormHook, OnlyTheFirstShowingInitializes) {
    EXPECT_FALSE(DXDraw->Initialized());
    Form->Show();
    EXPECT_TRUE(DXDraw->Initialized());
    DXDraw->Finalize();
    Form->Hide();
    Form->Show();
    // The first showing has used up the automatic start, so a control finalised by hand stays that
    // way.
    EXPECT_FALSE(DXDraw->Initialized());
}

TEST_F(DXDrawFormHook, WithoutAutoInitializeShowingNeverInitializes) {
    DXDraw->SetAutoInitialize(false);
    Form->Show();
    EXPECT_FALSE(DXDraw->Initialized());
    // Entered by hand, so a later showing does nothing either (with AutoInitialize back on).
    DXDraw->Initialize();
    DXDraw->Finalize();
    DXDraw->SetAutoInitialize(true);
    Form->Hide();
    Form->Show();
    EXPECT_FALSE(DXDraw->Initialized());
}

TEST_F(DXDrawFormHook, DestroyingTheFormsWindowFinalizesFirst) {
    Form->Show();
    TDXDrawRecorder Recorder(DXDraw);
    Recorder.Clear();
    bool SurfacesAliveOnFinalize = false;
    // Surface is read inside the handler because it is gone by the time DestroyHandle returns.
    // Handlers may still use the surfaces while the control finalises.
    DXDraw->SetOnFinalize(
        [&](Vcl::TObject*) { SurfacesAliveOnFinalize = DXDraw->Surface() != nullptr; });
    Form->DestroyHandle();
    EXPECT_FALSE(DXDraw->Initialized());
    EXPECT_TRUE(SurfacesAliveOnFinalize);
    EXPECT_EQ(Recorder.Heard, (TDXDrawNotifications{dnFinalizeSurface, dnFinalize}));
}

// Destroyed with its form, the control finalises but calls none of the form's handlers: the
// program's class derived from the form is gone by then.
TEST_F(DXDrawFormHook, DestroyingTheFormCallsNoneOfItsHandlers) {
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    TDXDrawRecorder Recorder(DXDraw);
    Recorder.Clear();
    int Heard = 0;
    DXDraw->SetOnFinalize([&](Vcl::TObject*) { ++Heard; });
    DXDraw->SetOnFinalizeSurface([&](Vcl::TObject*) { ++Heard; });
    delete Form;
    Form = nullptr;
    EXPECT_EQ(Heard, 0);
    EXPECT_EQ(Recorder.Heard, (TDXDrawNotifications{dnFinalizeSurface, dnFinalize, dnDestroying}));
}

TEST_F(DXDrawFormHook, PaintingSettlesSoTheQueueRunsEmpty) {
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    DXDraw->Surface()->Fill(0x00FF8040);
    Vcl::Application->ProcessMessages();
    EXPECT_EQ(ScreenPixel(ControlLeft + 5, ControlTop + 5), 0x00FF8040u);
    Win::MSG Msg;
    // A zero flag looks without removing. A paint handler that invalidated the control again would
    // keep a message waiting here forever.
    EXPECT_FALSE(Win::PeekMessageA(&Msg, nullptr, 0, 0, 0));
}

TEST_F(DXDrawFormHook, ReparentingMovesTheHookToTheNewForm) {
    Vcl::TForm Other(nullptr);
    DXDraw->SetParent(&Other);
    Form->Show();
    EXPECT_FALSE(DXDraw->Initialized());
    Other.Show();
    EXPECT_TRUE(DXDraw->Initialized());
    // Other is destroyed at the end of the test, so the control first goes back to the form that
    // owns it.
    DXDraw->SetParent(Form);
}

TEST_F(DXDrawFormHook, RecreatedWindowGetsTheClipper) {
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    Win::HWND Old = DXDraw->Handle();
    DXDraw->DestroyHandle();
    // Asking for the handle makes a new window. The clipper must follow it, or presentation would
    // be clipped to a window that no longer exists.
    Win::HWND New = DXDraw->Handle();
    ASSERT_NE(New, Old);
    Win::HWND Clipped = nullptr;
    DXDraw->Clipper()->ClipperInterface()->GetHWnd(&Clipped);
    EXPECT_EQ(Clipped, New);
}

TEST_F(DXDrawFormHook, DesignTimePictureShowsFrameDiagonalsAndClassName) {
    DXDraw->SetDesigning(true);
    // The fixture attached the control before it was designing; detaching and attaching again lets
    // it join the form in design mode.
    DXDraw->SetParent(nullptr);
    DXDraw->SetParent(Form);
    DXDraw->SetBounds(8, 8, 100, 100);
    Form->Show();
    EXPECT_FALSE(DXDraw->Initialized());
    DXDraw->Repaint();
    // The gray diagonals run corner to corner; the middle holds the caption on clBtnFace.
    const uint32_t Gray = 0x808080;
    EXPECT_EQ(ScreenPixel(ControlLeft + 20, ControlTop + 20), Gray);
    EXPECT_EQ(ScreenPixel(ControlLeft + 20, ControlTop + 80), Gray);
    // The frame is dashed: black and gaps along the left edge.
    int Black = 0;
    for (int32_t Y = ControlTop; Y < ControlTop + 100; ++Y)
        Black += ScreenPixel(ControlLeft, Y) == 0u;
    // A solid edge would give 100 black pixels and a missing one none.
    EXPECT_GT(Black, 10);
    EXPECT_LT(Black, 90);
    bool CaptionInk = false;
    // The diagonals are gray, so a black pixel in the middle row can only come from the caption.
    for (int32_t X = ControlLeft + 30; X < ControlLeft + 70; ++X)
        CaptionInk |= ScreenPixel(X, ControlTop + 50) == 0u;
    EXPECT_TRUE(CaptionInk);
}

class DXDrawFlipDriver : public DXDrawFixture {
protected:
    void SetUp() override {
        DXDrawFixture::SetUp();
        // Must precede Show, which would otherwise initialise the control before the explicit call
        // below.
        DXDraw->SetAutoInitialize(false);
        DXDraw->SetOptions({doFullScreen, doFlip});
        DXDraw->Display()->SetBitCount(32);
        Form->Show();
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
    }
};

TEST_F(DXDrawFlipDriver, FlipsOnlyForTheActiveForm) {
    constexpr uint32_t Marker = 0x00FF8040;
    // Activation changes may lose the surfaces; each frame is drawn once they are ready.
    Win::SetActiveWindow(nullptr);
    ASSERT_FALSE(Form->Active());
    ASSERT_TRUE(DXDraw->ReadyToDraw());
    DXDraw->Surface()->Fill(Marker);
    // A made-up code: finding DD_OK afterwards proves that Flip set the result although it
    // presented nothing.
    DXDraw->Primary()->SetResultCode(12345);
    DXDraw->Flip();
    EXPECT_EQ(DXDraw->Primary()->ResultCode(), DirectX::DD_OK);
    EXPECT_NE(ScreenPixel(10, 10), Marker);
    Win::SetActiveWindow(Form->Handle());
    ASSERT_TRUE(Form->Active());
    ASSERT_TRUE(DXDraw->ReadyToDraw());
    DXDraw->Surface()->Fill(Marker);
    DXDraw->Flip();
    EXPECT_EQ(ScreenPixel(10, 10), Marker);
}

TEST_F(DXDrawFlipDriver, SurfaceSizeIsTheDisplayModesAndCannotChange) {
    EXPECT_EQ(DXDraw->SurfaceWidth(), 640);
    TDXDrawRecorder Recorder(DXDraw);
    Recorder.Clear();
    // In full screen the width comes from the display mode, 640, not from the 313-pixel control.
    // The request is dropped without an error or a notification.
    DXDraw->SetSurfaceWidth(320);
    EXPECT_EQ(DXDraw->SurfaceWidth(), 640);
    EXPECT_TRUE(Recorder.Heard.empty());
}
