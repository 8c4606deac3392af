// Initialising and finalising the display control: what it makes, what it remembers, the
// options in effect, and the errors that leave it finalised.
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/directdraw/DXDrawDriver.h>

#include <functional>

#include <ostream>

using namespace DXDraws;
using DirectX::TestHooks::TFailPoint;

// The form is never shown in these tests, so nothing initialises the control until a test calls
// Initialize itself. A test may end with the control still initialised, because TearDown deletes
// the form, which owns it.
class DXDrawLifecycle : public DXDrawFixture {
protected:
    // Nothing of the last initialisation is left.
    void ExpectFinalized() {
        EXPECT_FALSE(DXDraw->Initialized());
        EXPECT_EQ(DXDraw->DDraw(), nullptr);
        EXPECT_EQ(DXDraw->Surface(), nullptr);
        EXPECT_EQ(DXDraw->Primary(), nullptr);
        EXPECT_EQ(DXDraw->Palette(), nullptr);
        EXPECT_EQ(DXDraw->Clipper(), nullptr);
        // Null accessors alone would not reveal a surface that was dropped without being released,
        // so the simulated driver's own count must be back at zero as well.
        EXPECT_EQ(DirectX::TestHooks::VideoMemoryUsed(), 0u);
    }
};

// Of the six options the constructor sets, only doWaitVBlank and doCenter are in effect here;
// doAllowReboot, doDirectX7Mode, doHardware and doSelectDriver drop out of a windowed control
// without do3D.
TEST_F(DXDrawLifecycle, DemonstrationSettingsGiveAWindowedVideoMemoryBackSurface) {
    EXPECT_EQ(DXDraw->EffectiveOptions(), (TDXDrawOptions{doWaitVBlank, doCenter}));
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    // The DirectDraw 7 interface is there even though doDirectX7Mode is not among the effective
    // options.
    EXPECT_NE(DXDraw->DDraw()->DD7InterfaceOrNil(), nullptr);
    // AutoSize starts true, so the size comes from the fixture's 313 x 265 bounds and not from the
    // constructor's 100 x 100.
    EXPECT_EQ(DXDraw->SurfaceWidth(), 313);
    EXPECT_EQ(DXDraw->SurfaceHeight(), 265);
    EXPECT_NE(DXDraw->Surface()->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_VIDEOMEMORY, 0u);
    EXPECT_EQ(DXDraw->EffectiveOptions(), (TDXDrawOptions{doWaitVBlank, doCenter}));
    // The back surface starts cleared.
    EXPECT_EQ(DXDraw->Surface()->Pixels(0, 0), 0u);
    DXDraw->Finalize();
    ExpectFinalized();
}

TEST_F(DXDrawLifecycle, BackSurfaceFallsBackToSystemMemory) {
    // The back surface has 313 x 265 = 82,945 pixels, which cannot fit this budget, so the attempt
    // in video memory fails and system memory is taken instead of raising an error.
    DirectX::TestHooks::SetVideoMemoryBudget(1024);
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    EXPECT_NE(DXDraw->Surface()->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_SYSTEMMEMORY, 0u);
    // The fallback appears in the effective options only while the control is initialised.
    // Finalize drops it, so it never turns into something the program seems to have asked for.
    EXPECT_TRUE(DXDraw->EffectiveOptions().Contains(doSystemMemory));
    DXDraw->Finalize();
    EXPECT_FALSE(DXDraw->EffectiveOptions().Contains(doSystemMemory));
}

// doFlip gives a flip chain only together with doFullScreen, and doSystemMemory rules it out
// again. The DDSCAPS_FLIP bit of the primary surface tells which driver was chosen.
TEST_F(DXDrawLifecycle, OptionsChooseTheDriver) {
    struct TCase {
        TDXDrawOptions Options;
        bool Flipping;
    };
    for (const TCase& Case : {TCase{{doFlip}, false}, TCase{{doFullScreen, doFlip}, true},
                              TCase{{doFullScreen, doFlip, doSystemMemory}, false}}) {
        SCOPED_TRACE(Case.Options.Mask());
        DXDraw->SetOptions(Case.Options);
        // The constructor asks for 8 bits with a fixed bit count, so the full-screen cases need
        // this to run at 32.
        DXDraw->Display()->SetBitCount(32);
        DXDraw->Initialize();
        ASSERT_TRUE(DXDraw->Initialized());
        bool IsChain =
            (DXDraw->Primary()->SurfaceDesc().ddsCaps.dwCaps & DirectX::DDSCAPS_FLIP) != 0;
        EXPECT_EQ(IsChain, Case.Flipping);
        DXDraw->Finalize();
        // A full-screen case may leave the screen changed, and the next case has to start from the
        // default one.
        Host::Screen().Reset();
    }
}

// SetOptions stores the whole request at once, but a running control applies only doStretch from
// it; doFullScreen and doSystemMemory wait. After Finalize the effective options equal the stored
// request again.
TEST_F(DXDrawLifecycle, OptionsOfAnInitializedControlChangeOnlyThePresentation) {
    DXDraw->Initialize();
    DXDraw->SetOptions({doFullScreen, doStretch, doSystemMemory});
    EXPECT_EQ(DXDraw->EffectiveOptions(), (TDXDrawOptions{doStretch}));
    EXPECT_EQ(DXDraw->Options(), (TDXDrawOptions{doFullScreen, doStretch, doSystemMemory}));
    DXDraw->Finalize();
    EXPECT_EQ(DXDraw->EffectiveOptions(),
              (TDXDrawOptions{doFullScreen, doStretch, doSystemMemory}));
}

TEST_F(DXDrawLifecycle, FinalizeRemembersTheLastRealSize) {
    // With AutoSize on, the control's width of 313 would compete with the 320 set below.
    DXDraw->SetAutoSize(false);
    DXDraw->Initialize();
    DXDraw->SetSurfaceWidth(320);
    EXPECT_EQ(DXDraw->Surface()->Width(), 320);
    DXDraw->Finalize();
    // The width was set by hand and the height still comes from the control's bounds. Both outlive
    // the surface they described, and the next Initialize builds from them.
    EXPECT_EQ(DXDraw->SurfaceWidth(), 320);
    EXPECT_EQ(DXDraw->SurfaceHeight(), 265);
    DXDraw->Initialize();
    EXPECT_EQ(DXDraw->Surface()->Width(), 320);
    DXDraw->Finalize();
    // With AutoSize the control's size wins again.
    DXDraw->SetAutoSize(true);
    DXDraw->Initialize();
    EXPECT_EQ(DXDraw->Surface()->Width(), 313);
}

TEST_F(DXDrawLifecycle, SizeBelowOnePixelMakesAOnePixelSurface) {
    DXDraw->SetAutoSize(false);
    DXDraw->Initialize();
    // Zero and negative sizes are both raised to 1, and SurfaceWidth then reports the 1 in use and
    // not the 0 that was passed.
    DXDraw->SetSize(0, -5);
    EXPECT_EQ(DXDraw->Surface()->Width(), 1);
    EXPECT_EQ(DXDraw->Surface()->Height(), 1);
    EXPECT_EQ(DXDraw->SurfaceWidth(), 1);
}

TEST_F(DXDrawLifecycle, AutoSizeFollowsTheControlAndStopsWhenCleared) {
    DXDraw->Initialize();
    DXDraw->SetBounds(8, 8, 200, 100);
    EXPECT_EQ(DXDraw->Surface()->Width(), 200);
    // Clearing AutoSize freezes the surface at 200 x 100 while the control goes on to 150 x 90.
    // Setting it again resizes the surface at once, without waiting for another SetBounds.
    DXDraw->SetAutoSize(false);
    DXDraw->SetBounds(8, 8, 150, 90);
    EXPECT_EQ(DXDraw->Surface()->Width(), 200);
    DXDraw->SetAutoSize(true);
    EXPECT_EQ(DXDraw->Surface()->Width(), 150);
    EXPECT_EQ(DXDraw->Surface()->Height(), 90);
}

TEST_F(DXDrawLifecycle, DriverKeepsReadableGuidsAndSpecialValues) {
    DirectX::GUID Guid{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    DXDraw->SetDriver(&Guid);
    // The address differs but the value is equal: the control keeps its own copy, so the caller's
    // GUID need not outlive the call.
    EXPECT_NE(DXDraw->Driver(), &Guid);
    EXPECT_EQ(*DXDraw->Driver(), Guid);
    // DirectDraw's small special values are kept as they are, never read.
    const auto* Special = reinterpret_cast<const DirectX::GUID*>(uintptr_t{2});
    DXDraw->SetDriver(Special);
    EXPECT_EQ(DXDraw->Driver(), Special);
    DXDraw->SetDriver(nullptr);
    EXPECT_EQ(DXDraw->Driver(), nullptr);
}

// Each failure leaves the control finalised with everything released and passes the error on.
struct TFailureCase {
    // Used as the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* Name;
    // Runs before Initialize and sets up the failure, either on the control itself or through the
    // test hooks.
    std::function<void(TDXDraw*)> Arrange;
    std::string Message;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
static void PrintTo(const TFailureCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

const TFailureCase FailureCases[] = {
    {"DisplayModeCannotBeChanged",
     [](TDXDraw* D) {
         D->SetOptions({doFullScreen});
         D->Display()->SetWidth(700);
         D->Display()->SetHeight(500);
         D->Display()->SetBitCount(16);
         // With the size fixed, the mode wanted is exactly 700 x 500, and the message quotes that
         // request.
         D->Display()->SetFixedSize(true);
     },
     "Display mode cannot be changed (700x500 16bit)"},
    {"PrimarySurfaceCannotBeMade",
     [](TDXDraw*) {
         // The primary surface is made before the back surface, so a failing CreateSurface is
         // reported against the primary.
         DirectX::TestHooks::SetFailure(TFailPoint::CreateSurface, DirectX::DDERR_OUTOFMEMORY);
     },
     "Primary Surface cannot be made"},
    {"BackSurfaceCannotBeMade",
     [](TDXDraw* D) {
         D->SetAutoSize(false);
         // The primary surface succeeds here and only the back surface, 100,000 pixels wide,
         // fails. AutoSize is cleared first so that the control's own size does not replace this
         // one.
         D->SetSize(100000, 10);
     },
     "Surface cannot be made"},
    {"DeviceCannotBeMade",
     [](TDXDraw*) {
         DirectX::TestHooks::SetFailure(TFailPoint::DirectDrawCreate, DirectX::DDERR_GENERIC);
     },
     "DirectDraw cannot be initialized"},
};

class DXDrawFailure : public DXDrawLifecycle, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(DXDrawFailure, LeavesTheControlFinalized) {
    GetParam().Arrange(DXDraw);
    TDXDrawRecorder Recorder(DXDraw);
    // EXPECT_THROW would check only the type, while the message has to be compared too, so the
    // exception is caught by hand.
    try {
        DXDraw->Initialize();
        ADD_FAILURE() << "no exception";
    } catch (const Vcl::Exception& E) {
        EXPECT_EQ(E.Message(), GetParam().Message);
    }
    ExpectFinalized();
    // The control can be initialised once the cause is gone.
    DirectX::TestHooks::Reset();
    Host::Screen().Reset();
    // Resetting the hooks and the screen does not undo what a case changed on the control: the
    // full-screen option and the 100000 x 10 size have to be replaced here.
    DXDraw->SetOptions({});
    DXDraw->SetSize(64, 64);
    DXDraw->Initialize();
    EXPECT_TRUE(DXDraw->Initialized());
}

INSTANTIATE_TEST_SUITE_P(Cases, DXDrawFailure, ::testing::ValuesIn(FailureCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The control already has a working surface when the resize fails. It does not go back to that
// surface but finalises completely before the error reaches the caller.
TEST_F(DXDrawLifecycle, ResizeFailureFinalizesAndPassesTheErrorOn) {
    DXDraw->SetAutoSize(false);
    DXDraw->Initialize();
    EXPECT_THROW(DXDraw->SetSize(100000, 10), EDXDrawError);
    ExpectFinalized();
}

TEST_F(DXDrawLifecycle, FinalizeRunsEveryStepWhenHandlersRaise) {
    DXDraw->Initialize();
    TDXDrawRecorder Recorder(DXDraw);
    Recorder.Clear();
    // Both handlers raise, yet the recorder still hears both notifications and everything is
    // released. Only the first exception reaches the caller, after the last step; the second is
    // dropped.
    DXDraw->SetOnFinalizeSurface([](Vcl::TObject*) { throw Vcl::Exception("first"); });
    DXDraw->SetOnFinalize([](Vcl::TObject*) { throw Vcl::Exception("second"); });
    try {
        DXDraw->Finalize();
        ADD_FAILURE() << "no exception";
    } catch (const Vcl::Exception& E) {
        EXPECT_EQ(E.Message(), "first");
    }
    EXPECT_EQ(Recorder.Heard, (TDXDrawNotifications{dnFinalizeSurface, dnFinalize}));
    ExpectFinalized();
    // Nothing is owed any more: the handlers do not run again.
    EXPECT_NO_THROW(DXDraw->Finalize());
}

TEST_F(DXDrawLifecycle, RestoreHandlerMayFinalizeTheControl) {
    DXDraw->Initialize();
    // The handler runs inside Flip, which restores the lost surfaces, so they are gone by the time
    // control returns to Flip. Flip must not touch them after the handler.
    DXDraw->SetOnRestoreSurface([this](Vcl::TObject*) { DXDraw->Finalize(); });
    DirectX::TestHooks::LoseAllSurfaces();
    EXPECT_NO_THROW(DXDraw->Flip());
    ExpectFinalized();
}

TEST(DXDrawWithoutForm, InitializeRaisesFormNotFoundAndChangesNothing) {
    TDXDraw DXDraw(nullptr);
    TDXDrawRecorder Recorder(&DXDraw);
    // Attaching already sends dnSurfaceSize, which would hide whether Initialize sent anything.
    Recorder.Clear();
    try {
        DXDraw.Initialize();
        ADD_FAILURE() << "no exception";
    } catch (const EDXDrawError& E) {
        EXPECT_EQ(E.Message(), "Form not found");
    }
    EXPECT_FALSE(DXDraw.Initialized());
    // Not even dnInitializing goes out, so registered components have nothing to undo.
    EXPECT_TRUE(Recorder.Heard.empty());
}

// Loaded initialises when AutoInitialize is on and the control is not being designed. Without a
// form that attempt raises, which makes the exception a sign that it was made.
TEST(DXDrawWithoutForm, LoadedInitializesAndSoFailsUnlessDesigning) {
    TDXDraw DXDraw(nullptr);
    EXPECT_THROW(DXDraw.Loaded(), EDXDrawError);
    DXDraw.SetDesigning(true);
    EXPECT_NO_THROW(DXDraw.Loaded());
    DXDraw.SetDesigning(false);
    DXDraw.SetAutoInitialize(false);
    EXPECT_NO_THROW(DXDraw.Loaded());
}

TEST(DXDrawWithoutForm, ConstructorDefaults) {
    TDXDraw DXDraw(nullptr);
    EXPECT_TRUE(DXDraw.AutoInitialize());
    EXPECT_TRUE(DXDraw.AutoSize());
    EXPECT_EQ(DXDraw.Options(), (TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter,
                                                doDirectX7Mode, doHardware, doSelectDriver}));
    EXPECT_EQ(DXDraw.SurfaceWidth(), 100);
    EXPECT_EQ(DXDraw.SurfaceHeight(), 100);
    EXPECT_EQ(DXDraw.Color(), Vcl::clBtnFace);
    EXPECT_FALSE(DXDraw.ParentColor());
    EXPECT_EQ(DXDraw.Display()->Width(), 640);
    EXPECT_EQ(DXDraw.Display()->Height(), 480);
    EXPECT_EQ(DXDraw.Display()->BitCount(), 8);
    EXPECT_TRUE(DXDraw.Display()->FixedBitCount());
    EXPECT_TRUE(DXDraw.Display()->FixedRatio());
    EXPECT_FALSE(DXDraw.Display()->FixedSize());
    // Both colour tables start as the system palette.
    const auto& System = Host::Screen().Palette();
    // The samples take both ends of the two static ranges of the Windows palette, 0 to 9 and 246
    // to 255, and one entry between them.
    for (unsigned I : {0u, 9u, 100u, 246u, 255u}) {
        EXPECT_EQ(DXDraw.ColorTable[I].rgbRed, System[I].peRed) << I;
        EXPECT_EQ(DXDraw.ColorTable[I].rgbBlue, System[I].peBlue) << I;
    }
    // 256 entries of 4 bytes make 1024, so this compares the whole of both tables.
    EXPECT_EQ(std::memcmp(DXDraw.ColorTable.data(), DXDraw.FallbackColorTable.data(), 1024), 0);
}
