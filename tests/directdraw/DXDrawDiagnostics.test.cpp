// What the display control tells a program about its mistakes, and the helpers that spare it
// the usual ones: a Flip while the back surface's canvas holds its DC, a surface asked for before
// the control is initialised, mouse points under doStretch, and a resizable window.
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/platform/host/Warnings.h>
#include <flipbook/platform/vcl/FormStreaming.h>

#include <string>

using namespace DXDraws;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

class DXDrawDiagnostics : public DXDrawFixture {
protected:
    void SetUp() override {
        DXDrawFixture::SetUp();
        Host::ForgetWarnings();
        DXDraw->SetName("Screen");
    }

    void InitializeShown() {
        DXDraw->SetAutoInitialize(false);
        Form->Show();
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
    }
};

TEST_F(DXDrawDiagnostics, AFlipWithTheCanvasHeldIsCountedAndSaidOnce) {
    InitializeShown();
    CaptureStderr();
    for (int Frame = 0; Frame < 3; ++Frame) {
        DXDraw->Surface()->Canvas()->FillRect(Win::Rect(0, 0, 4, 4)); // takes the DC
        DXDraw->Flip();
        // The frame is dropped as before, with the same result.
        EXPECT_EQ(DXDraw->Primary()->ResultCode(), DirectX::DDERR_SURFACEBUSY);
    }
    EXPECT_EQ(GetCapturedStderr(),
              "Flip: the back surface's canvas of Screen is still held, so the frame is not "
              "shown; call Canvas()->Release() before Flip\n");
    EXPECT_EQ(DXDraw->HeldCanvasFlips(), 3);
}

TEST_F(DXDrawDiagnostics, AFlipAfterReleaseSaysNothing) {
    InitializeShown();
    CaptureStderr();
    for (int Frame = 0; Frame < 2; ++Frame) {
        DXDraw->Surface()->Canvas()->FillRect(Win::Rect(0, 0, 4, 4));
        DXDraw->Surface()->Canvas()->Release();
        DXDraw->Flip();
        EXPECT_EQ(DXDraw->Primary()->ResultCode(), DirectX::DD_OK);
    }
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(DXDraw->HeldCanvasFlips(), 0);
}

TEST_F(DXDrawDiagnostics, TheCheckedSurfacesRaiseUntilTheControlIsInitialised) {
    EXPECT_EQ(DXDraw->Surface(), nullptr);
    EXPECT_EQ(DXDraw->Primary(), nullptr);
    const auto Raised = [](auto Ask) {
        try {
            Ask();
        } catch (const EDXDrawNotInitialized& E) {
            return E.Message();
        }
        return std::string("nothing raised");
    };
    EXPECT_EQ(Raised([&] { DXDraw->CheckedSurface(); }),
              "Screen.Surface is not initialized yet: draw from OnInitialize or after Initialize");
    EXPECT_EQ(Raised([&] { DXDraw->CheckedPrimary(); }),
              "Screen.Primary is not initialized yet: draw from OnInitialize or after Initialize");
    InitializeShown();
    EXPECT_EQ(&DXDraw->CheckedSurface(), DXDraw->Surface());
    EXPECT_EQ(&DXDraw->CheckedPrimary(), DXDraw->Primary());
    DXDraw->Finalize();
    EXPECT_THROW(DXDraw->CheckedSurface(), EDXDrawError) << "nil again after Finalize";
}

TEST_F(DXDrawDiagnostics, AutoSizeStartsTrue) {
    TDXDraw Fresh(nullptr);
    EXPECT_TRUE(Fresh.AutoSize());
    EXPECT_TRUE(Fresh.AutoInitialize());
    EXPECT_EQ(Fresh.SurfaceWidth(), 100) << "the surface follows the control's 100 x 100";
}

// Each case: the control's size, the surface's, the options, a client point and its surface
// point, worked out by hand from where the presentation puts the frame.
struct TMapping {
    int32_t ControlW, ControlH, SurfaceW, SurfaceH;
    TDXDrawOptions Options;
    Win::TPoint Client, Surface;
};

void PrintTo(const TMapping& M, std::ostream* Out) {
    *Out << M.ControlW << "x" << M.ControlH << " showing " << M.SurfaceW << "x" << M.SurfaceH
         << ", client (" << M.Client.X << ", " << M.Client.Y << ")";
}

class DXDrawPointMapping : public DXDrawDiagnostics,
                           public ::testing::WithParamInterface<TMapping> {};

TEST_P(DXDrawPointMapping, ClientToSurfaceFollowsThePresentation) {
    const TMapping& M = GetParam();
    DXDraw->SetAutoSize(false);
    DXDraw->SetOptions(M.Options);
    DXDraw->SetBounds(8, 8, M.ControlW, M.ControlH);
    DXDraw->SetSize(M.SurfaceW, M.SurfaceH);
    EXPECT_EQ(DXDraw->ClientToSurface(M.Client), M.Surface);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DXDrawPointMapping,
    ::testing::Values(
        // Stretched twice as wide and high: two client pixels a surface pixel.
        TMapping{200, 100, 100, 50, {doStretch}, Win::Point(0, 0), Win::Point(0, 0)},
        TMapping{200, 100, 100, 50, {doStretch}, Win::Point(1, 1), Win::Point(0, 0)},
        TMapping{200, 100, 100, 50, {doStretch}, Win::Point(2, 3), Win::Point(1, 1)},
        TMapping{200, 100, 100, 50, {doStretch}, Win::Point(199, 99), Win::Point(99, 49)},
        TMapping{200, 100, 100, 50, {doStretch}, Win::Point(200, 100), Win::Point(100, 50)},
        TMapping{200, 100, 100, 50, {doStretch}, Win::Point(-1, -2), Win::Point(-1, -1)},
        // Shrunk: 640 x 480 shown in 320 x 240.
        TMapping{320, 240, 640, 480, {doStretch}, Win::Point(100, 50), Win::Point(201, 101)},
        // Stretch wins over centring, as in the presentation.
        TMapping{200, 100, 100, 50, {doStretch, doCenter}, Win::Point(2, 3), Win::Point(1, 1)},
        // Centred: 50 x 40 in 100 x 100 sits at (25, 30).
        TMapping{100, 100, 50, 40, {doCenter}, Win::Point(25, 30), Win::Point(0, 0)},
        TMapping{100, 100, 50, 40, {doCenter}, Win::Point(24, 69), Win::Point(-1, 39)},
        // Neither: at the top-left, one to one.
        TMapping{100, 100, 50, 40, {}, Win::Point(7, 9), Win::Point(7, 9)}));

TEST_F(DXDrawDiagnostics, SurfaceToClientFindsTheClientPixelThatShowsASurfacePixel) {
    DXDraw->SetAutoSize(false);
    DXDraw->SetOptions({doStretch});
    DXDraw->SetBounds(8, 8, 300, 200);
    DXDraw->SetSize(100, 50);
    // Three client pixels across and four down to each surface pixel: the one in the middle.
    EXPECT_EQ(DXDraw->SurfaceToClient(Win::Point(0, 0)), Win::Point(1, 2));
    EXPECT_EQ(DXDraw->SurfaceToClient(Win::Point(99, 49)), Win::Point(298, 198));
    for (int32_t X = 0; X < 100; X += 9)
        for (int32_t Y = 0; Y < 50; Y += 7)
            EXPECT_EQ(DXDraw->ClientToSurface(DXDraw->SurfaceToClient(Win::Point(X, Y))),
                      Win::Point(X, Y));
    DXDraw->SetOptions({doCenter});
    EXPECT_EQ(DXDraw->SurfaceToClient(Win::Point(0, 0)), Win::Point(100, 75));
}

// What the presentation really shows where SurfaceToClient says.
TEST_F(DXDrawDiagnostics, TheMappedPointShowsTheSurfacePixel) {
    DXDraw->SetAutoSize(false);
    DXDraw->SetOptions({doStretch});
    DXDraw->SetBounds(8, 8, 300, 200);
    DXDraw->SetSize(100, 50);
    InitializeShown();
    DXDraw->Surface()->Fill(0x102030);
    DXDraw->Surface()->SetPixels(37, 21, 0xFF8040);
    DXDraw->Flip();
    const Win::TPoint P = DXDraw->SurfaceToClient(Win::Point(37, 21));
    EXPECT_EQ(ScreenPixel(ControlLeft + P.X, ControlTop + P.Y), 0xFF8040u);
    EXPECT_EQ(DXDraw->ClientToSurface(P), Win::Point(37, 21));
}

// The guide's resizable-window recipe, its lines in another order (which must not matter): the
// frame keeps its size and is scaled over whatever the window becomes.
TEST_F(DXDrawDiagnostics, TheResizableWindowRecipeKeepsTheSurfaceAndStretchesIt) {
    delete Form;
    Form = new Vcl::TForm(nullptr);
    CaptureStderr();
    Vcl::ReadComponentText(R"(object Game: TForm
  Left = 100
  Top = 50
  Width = 400
  Height = 300
  object Screen: TDXDraw
    SurfaceWidth = 320
    SurfaceHeight = 240
    Align = alClient
    Options = [doAllowReboot, doWaitVBlank, doStretch, doDirectX7Mode, doHardware]
    AutoSize = False
  end
end
)",
                           Form);
    auto* Screen = static_cast<TDXDraw*>(Form->FindComponent("Screen"));
    ASSERT_NE(Screen, nullptr);
    Form->Show(); // initialises the control
    ASSERT_TRUE(Screen->Initialized());
    EXPECT_EQ(Screen->Width(), 400);
    EXPECT_EQ(Screen->SurfaceWidth(), 320);
    EXPECT_EQ(Screen->SurfaceHeight(), 240);
    Form->SetBounds(100, 50, 640, 480); // the window is resized
    EXPECT_EQ(Screen->Width(), 640);
    EXPECT_EQ(Screen->SurfaceWidth(), 320);
    EXPECT_EQ(Screen->SurfaceHeight(), 240);
    Screen->CheckedSurface().FillColor(Vcl::clRed);
    Screen->Flip();
    // Red over the whole client area, edge to edge.
    const Win::TPoint Origin = Screen->ClientToScreen(Win::Point(0, 0));
    EXPECT_EQ(ScreenPixel(Origin.X, Origin.Y), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(Origin.X + 639, Origin.Y + 479), 0xFF0000u);
    EXPECT_EQ(Screen->ClientToSurface(Win::Point(639, 479)), Win::Point(319, 239));
    EXPECT_EQ(GetCapturedStderr(), "");
}

} // namespace
