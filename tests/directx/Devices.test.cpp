// The entry points of "DDraw.dll", devices, drivers, capabilities and display modes.
#include "DDrawFixture.h"
#include "common/RecordingBackend.h"

#include <flipbook/platform/directx/Device.h>
#include <flipbook/platform/windows/Kernel.h>

#include <string>
#include <tuple>

namespace DDrawTest {
namespace {

// Each test gets a fresh DD from the base fixture; tests that need a second device or another
// interface version make it themselves.
class DeviceTest : public TDDrawTest {};

// The odd capitals in the names check that modules are found whatever their case. The creation
// function is called through the pointer that GetProcAddress returns, so the export is proved to
// work and not just to exist.
TEST_F(DeviceTest, TheModuleTableExportsTheEntryPoints) {
    Win::HMODULE DDraw = Win::LoadLibraryA("ddraw.DLL");
    ASSERT_NE(DDraw, nullptr);
    auto Create = Win::ProcAs<LPDIRECTDRAWCREATE>(Win::GetProcAddress(DDraw, "DirectDrawCreate"));
    ASSERT_NE(Create, nullptr);
    EXPECT_NE(Win::GetProcAddress(DDraw, "DirectDrawCreateEx"), nullptr);
    EXPECT_NE(Win::GetProcAddress(DDraw, "DirectDrawEnumerateA"), nullptr);
    ComPtr<IDirectDraw> Old;
    EXPECT_EQ(Create(nullptr, Old.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    // Old is still held here and is released only at the end of the test, after its module handle
    // has been freed.
    Win::FreeLibrary(DDraw);
    for (const char* Name : {"DSound.dll", "DInput.dll", "D3DXOF.DLL"}) {
        Win::HMODULE M = Win::LoadLibraryA(Name);
        EXPECT_NE(M, nullptr) << Name;
        Win::FreeLibrary(M);
    }
}

// Walks from version 1 through 4 and 7 and back to 1. Ending on the same pointer shows that the
// queries lead to one object and not to new devices.
TEST_F(DeviceTest, OneDeviceAnswersEveryVersion) {
    ComPtr<IDirectDraw> V1;
    ASSERT_EQ(DirectDrawCreate(nullptr, V1.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    ComPtr<IDirectDraw4> V4;
    ComPtr<IDirectDraw7> V7;
    ComPtr<IDirectDraw> Back;
    ASSERT_EQ(V1.As(IID_IDirectDraw4, V4), DD_OK);
    ASSERT_EQ(V4.As(IID_IDirectDraw7, V7), DD_OK);
    ASSERT_EQ(V7.As(IID_IDirectDraw, Back), DD_OK);
    EXPECT_EQ(Back.Get(), V1.Get());

    // V4 still holds the interface from the earlier query, so its being empty afterwards shows
    // that a failed query clears the result.
    TestHooks::HideDeviceInterface(IID_IDirectDraw4, true);
    EXPECT_EQ(V1.As(IID_IDirectDraw4, V4), E_NOINTERFACE);
    EXPECT_FALSE(V4);

    // Interfaces the device does not know go to the hook of the other DirectX parts.
    static int Asked = 0;
    // The hook is global to all devices, so the previous one is kept and put back before the count
    // is checked. Asked is static so that the lambda can reach it without a capture.
    const Software::TDeviceQueryHook Previous =
        Software::SetDeviceQueryHook([](Software::TDevice&, REFIID, void** Object) {
            ++Asked;
            *Object = nullptr;
            return E_NOINTERFACE;
        });
    // A palette interface is one that a device does not answer itself, which makes the query reach
    // the hook.
    ComPtr<IDirectDrawPalette> Other;
    EXPECT_EQ(V1.As(IID_IDirectDrawPalette, Other), E_NOINTERFACE);
    Software::SetDeviceQueryHook(Previous);
    // The hidden version-4 query came before the hook was installed, so only the palette query is
    // counted.
    EXPECT_EQ(Asked, 1);
}

TEST_F(DeviceTest, CreationRefusesWhatItCannotMake) {
    ComPtr<IDirectDraw7> D;
    // A GUID that belongs to neither display driver.
    const GUID Unknown{1, 2, 3, {4}};
    // The creation calls run while the array is being initialised, in the order listed; the loop
    // afterwards only compares their results. A call added here therefore sees the hook settings
    // in force at this point.
    struct TCase {
        const char* Name;
        HRESULT Result;
        HRESULT Expected;
    } Cases[] = {
        {"other interface",
         DirectDrawCreateEx(nullptr, D.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw, nullptr),
         DDERR_INVALIDPARAMS},
        {"aggregation",
         DirectDrawCreateEx(nullptr, D.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, DD.Get()),
         CLASS_E_NOAGGREGATION},
        {"unknown driver",
         DirectDrawCreateEx(&Unknown, D.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, nullptr),
         DDERR_INVALIDDIRECTDRAWGUID},
        {"second driver while disabled",
         DirectDrawCreateEx(&TestHooks::SecondDriverGuid, D.ReleaseAndGetAddressOfVoid(),
                            IID_IDirectDraw7, nullptr),
         DDERR_INVALIDDIRECTDRAWGUID},
        {"no result slot", DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr),
         DDERR_INVALIDPARAMS},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Result, C.Expected) << C.Name;
    // All the refusals that were given a slot share D, so one check covers them: none may leave an
    // object behind.
    EXPECT_FALSE(D);

    // The arguments are valid this time, so the error can only come from the hook. Setting the
    // fail point to DD_OK below switches it off again.
    TestHooks::SetFailure(TestHooks::TFailPoint::DirectDrawCreate, DDERR_GENERIC);
    EXPECT_EQ(
        DirectDrawCreateEx(nullptr, D.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, nullptr),
        DDERR_GENERIC);
    TestHooks::SetFailure(TestHooks::TFailPoint::DirectDrawCreate, DD_OK);
    // The special driver values stand for the primary display driver.
    EXPECT_EQ(DirectDrawCreateEx(DDCREATE_EMULATIONONLY, D.ReleaseAndGetAddressOfVoid(),
                                 IID_IDirectDraw7, nullptr),
              DD_OK);
}

// Failures forced by hooks come first, then refusals caused by bad arguments, then a clipper that
// is really made.
TEST_F(DeviceTest, CreationFailuresOfTheParts) {
    std::array<PALETTEENTRY, 256> Entries{};
    ComPtr<IDirectDrawPalette> Palette;
    ComPtr<IDirectDrawClipper> Clipper;
    // Both fail points are armed together, and each creation method is then checked against its
    // own.
    TestHooks::SetFailure(TestHooks::TFailPoint::CreatePalette, DDERR_OUTOFMEMORY);
    TestHooks::SetFailure(TestHooks::TFailPoint::CreateClipper, DDERR_OUTOFMEMORY);
    EXPECT_EQ(
        DD->CreatePalette(DDPCAPS_8BIT, Entries.data(), Palette.ReleaseAndGetAddressOf(), nullptr),
        DDERR_OUTOFMEMORY);
    EXPECT_EQ(DD->CreateClipper(0, Clipper.ReleaseAndGetAddressOf(), nullptr), DDERR_OUTOFMEMORY);
    // Disarms both fail points, so the refusals that follow come from the argument checks alone.
    TestHooks::Reset();
    // The 8-bit flag is required: with valid entries but flags of 0 no palette is made. The next
    // call has the flag but no entries, and is refused too.
    EXPECT_EQ(DD->CreatePalette(0, Entries.data(), Palette.ReleaseAndGetAddressOf(), nullptr),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(DD->CreatePalette(DDPCAPS_8BIT, nullptr, Palette.ReleaseAndGetAddressOf(), nullptr),
              DDERR_INVALIDPARAMS);
    ASSERT_EQ(DD->CreateClipper(0, Clipper.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    // An invented handle, not a created window. The test needs only a value that SetHWnd accepts
    // and GetHWnd gives back.
    const HWND Window = reinterpret_cast<HWND>(uintptr_t(0x2000));
    ASSERT_EQ(Clipper->SetHWnd(0, Window), DD_OK);
    HWND Got = nullptr;
    ASSERT_EQ(Clipper->GetHWnd(&Got), DD_OK);
    EXPECT_EQ(Got, Window);
}

// Collects what DirectDrawEnumerateA reports.
BOOL CollectDriver(GUID* Guid, char* Description, char* Name, void* Context) {
    // Context must point to exactly this vector type, as nothing checks the cast. The flag is true
    // only for the second driver; the null test comes first so that a driver reported without a
    // GUID is not dereferenced.
    auto* Seen = static_cast<std::vector<std::tuple<bool, std::string, std::string>>*>(Context);
    Seen->emplace_back(Guid != nullptr && *Guid == TestHooks::SecondDriverGuid, Description, Name);
    // TRUE asks for the next driver; FALSE would end the enumeration after the first.
    return Win::TRUE;
}

TEST_F(DeviceTest, DriversAreEnumeratedAndTheSecondCanBeMade) {
    std::vector<std::tuple<bool, std::string, std::string>> Seen;
    ASSERT_EQ(DirectDrawEnumerateA(CollectDriver, &Seen), DD_OK);
    // ASSERT rather than EXPECT, because the next line indexes the vector.
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0], std::make_tuple(false, std::string("Primary Display Driver"),
                                       std::string("display")));
    // The second driver is listed only while its hook is on, so the same enumeration now gives two
    // entries, with the primary still first.
    TestHooks::EnableSecondDriver(true);
    Seen.clear();
    ASSERT_EQ(DirectDrawEnumerateA(CollectDriver, &Seen), DD_OK);
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_TRUE(std::get<0>(Seen[1]));

    ComPtr<IDirectDraw7> Second;
    ASSERT_EQ(DirectDrawCreateEx(&TestHooks::SecondDriverGuid, Second.ReleaseAndGetAddressOfVoid(),
                                 IID_IDirectDraw7, nullptr),
              DD_OK);
    DDCAPS Hardware, Emulation, Primary;
    // GetCaps checks dwSize on input, so every structure needs its size before the call.
    Hardware.dwSize = Emulation.dwSize = Primary.dwSize = DDCAPS_SIZE;
    ASSERT_EQ(Second->GetCaps(&Hardware, &Emulation), DD_OK);
    ASSERT_EQ(DD->GetCaps(&Primary, nullptr), DD_OK);
    // 3D belongs only to the hardware caps of the second driver. Its emulation caps and the
    // primary driver's hardware caps must both lack it, so that a program choosing by caps finds
    // the right device.
    EXPECT_NE(Hardware.dwCaps & DDCAPS_3D, 0u);
    EXPECT_NE(Hardware.ddsCaps.dwCaps & DDSCAPS_TEXTURE, 0u);
    EXPECT_EQ(Emulation.dwCaps & DDCAPS_3D, 0u);
    EXPECT_EQ(Primary.dwCaps & DDCAPS_3D, 0u);
    EXPECT_EQ(Hardware.dwSize, DDCAPS_SIZE);
}

TEST_F(DeviceTest, CapsTellTheVideoMemory) {
    TestHooks::SetVideoMemoryBudget(1000000);
    // 100 * 100 pixels of 4 bytes take 40000 bytes. With no memory flag given the surface goes to
    // video memory, which leaves 960000 of the 1000000 free.
    auto S = MakeSurface(100, 100, Formats[4]);
    DDCAPS Hardware, Emulation;
    Hardware.dwSize = Emulation.dwSize = DDCAPS_SIZE;
    ASSERT_EQ(DD->GetCaps(&Hardware, &Emulation), DD_OK);
    EXPECT_EQ(Hardware.dwVidMemTotal, 1000000u);
    EXPECT_EQ(Hardware.dwVidMemFree, 1000000u - 40000u);
    EXPECT_EQ(Emulation.dwVidMemTotal, 0u);
    EXPECT_NE(Hardware.dwCaps & DDCAPS_BLTCOLORFILL, 0u);
    // A size that GetCaps does not accept. The call after it shows that at least one of the two
    // structures has to be given.
    Hardware.dwSize = 300;
    EXPECT_EQ(DD->GetCaps(&Hardware, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DD->GetCaps(nullptr, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DeviceTest, CooperativeLevels) {
    const HWND Window = reinterpret_cast<HWND>(uintptr_t(0x3000));
    // The cases run in order on one device, and the third takes exclusive mode. The four refused
    // calls after it must leave that mode in force, because the checks on the second device below
    // depend on it.
    struct TCase {
        HWND Wnd;
        DWORD Flags;
        HRESULT Expected;
    } Cases[] = {
        {Window, DDSCL_NORMAL, DD_OK},
        {nullptr, DDSCL_NORMAL, DD_OK},
        {Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWMODEX | DDSCL_ALLOWREBOOT, DD_OK},
        {Window, DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
        {Window, DDSCL_FULLSCREEN | DDSCL_NORMAL, DDERR_INVALIDPARAMS},
        {nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
        {Window, 0, DDERR_INVALIDPARAMS},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(DD->SetCooperativeLevel(C.Wnd, C.Flags), C.Expected) << C.Flags;
    // While this device holds the screen, another cannot take it nor change the mode.
    ComPtr<IDirectDraw7> Other;
    ASSERT_EQ(
        DirectDrawCreateEx(nullptr, Other.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, nullptr),
        DD_OK);
    // The request itself is valid and succeeds later, so the refusal comes only from DD holding
    // the screen.
    EXPECT_EQ(Other->SetCooperativeLevel(Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
              DDERR_EXCLUSIVEMODEALREADYSET);
    EXPECT_EQ(Other->SetDisplayMode(640, 480, 8, 0, 0), DDERR_NOEXCLUSIVEMODE);
    // DD was the last reference to its device, so this gives the screen up without a call to
    // SetCooperativeLevel. TearDown then resets an empty pointer.
    DD.Reset();
    EXPECT_EQ(Other->SetCooperativeLevel(Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
}

using TMode = std::tuple<DWORD, DWORD, DWORD, DWORD>;

HRESULT CollectMode(DDSURFACEDESC* D, void* Context) {
    auto* Seen = static_cast<std::vector<TMode>*>(Context);
    EXPECT_EQ(D->dwSize, DDSURFACEDESC_SIZE);
    Seen->emplace_back(D->dwWidth, D->dwHeight, D->ddpfPixelFormat.dwRGBBitCount, D->dwRefreshRate);
    // Bounds a runaway enumeration: the hundredth mode is still stored and then ends it.
    return Seen->size() < 100 ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

// Runs one enumeration and gives back its modes in the order reported. Without a Template no
// filter applies.
std::vector<TMode> Modes(IDirectDraw* DD, DWORD Flags, const DDSURFACEDESC* Template = nullptr) {
    std::vector<TMode> Seen;
    EXPECT_EQ(DD->EnumDisplayModes(Flags, Template, &Seen, CollectMode), DD_OK);
    return Seen;
}

TEST_F(DeviceTest, DisplayModesAreTheListedOnes) {
    ComPtr<IDirectDraw> V1;
    ASSERT_EQ(DD.As(IID_IDirectDraw, V1), DD_OK);
    const std::vector<TMode> Default = Modes(V1.Get(), 0);
    // The size is asserted because entries 0 and 19 are indexed next.
    ASSERT_EQ(Default.size(), 20u);
    EXPECT_EQ(Default[0], TMode(320, 240, 8, 0));
    EXPECT_EQ(Default[19], TMode(1280, 1024, 32, 0));

    DDSURFACEDESC Template;
    Template.dwSize = DDSURFACEDESC_SIZE;
    // Only the pixel format is flagged, so size and rate do not filter. The bit count of 16
    // narrows the 20 modes to 5.
    Template.dwFlags = DDSD_PIXELFORMAT;
    Template.ddpfPixelFormat.dwRGBBitCount = 16;
    EXPECT_EQ(Modes(V1.Get(), 0, &Template).size(), 5u);

    // Rates are told apart only when asked for; identical entries come twice.
    TestHooks::SetDisplayModes(
        {{640, 480, 8, 60}, {640, 480, 8, 75}, {800, 600, 16, 60}, {800, 600, 16, 60}});
    // The two 640x480 entries differ only in rate and merge into one, while the two equal 800x600
    // entries both stay. The rate is reported as 0 when it was not asked for.
    EXPECT_EQ(Modes(V1.Get(), 0),
              (std::vector<TMode>{{640, 480, 8, 0}, {800, 600, 16, 0}, {800, 600, 16, 0}}));
    EXPECT_EQ(Modes(V1.Get(), DDEDM_REFRESHRATES).size(), 4u);

    Host::TVirtualScreen& Screen = Host::Screen();
    // The hook replaced the whole mode list, and this mode is not among its four entries.
    EXPECT_EQ(V1->SetDisplayMode(1024, 768, 32), DDERR_INVALIDMODE);
    ASSERT_EQ(V1->SetDisplayMode(800, 600, 16), DD_OK);
    EXPECT_EQ(Screen.Width(), 800);
    EXPECT_EQ(Screen.BitCount(), 16);
    DDSURFACEDESC Current;
    Current.dwSize = DDSURFACEDESC_SIZE;
    ASSERT_EQ(V1->GetDisplayMode(&Current), DD_OK);
    EXPECT_EQ(Current.dwHeight, 600u);
    EXPECT_EQ(Current.ddpfPixelFormat.dwRBitMask, 0xF800u);
    // DD and V1 are two interfaces of one device, so a mode set through either is undone by
    // restoring through the other.
    ASSERT_EQ(DD->SetDisplayMode(640, 480, 8, 75, 0), DD_OK);
    ASSERT_EQ(V1->RestoreDisplayMode(), DD_OK);
    EXPECT_EQ(Screen.Width(), Host::TVirtualScreen::DefaultWidth);

    // Releasing a device that changed the mode puts the mode back.
    ASSERT_EQ(V1->SetDisplayMode(640, 480, 8), DD_OK);
    // Both references have to go before the device is really released; dropping one alone would
    // leave the 8-bit mode set.
    V1.Reset();
    DD.Reset();
    EXPECT_EQ(Screen.BitCount(), Host::TVirtualScreen::DefaultBitCount);
}

TEST_F(DeviceTest, VerticalBlankWaitsThroughTheBackendAndShowsNothing) {
    // Notes the backend calls made while it is in scope, as words separated by spaces.
    TRecordingBackend Recording;
    EXPECT_EQ(DD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
    EXPECT_EQ(DD->WaitForVerticalBlank(DDWAITVB_BLOCKEND, nullptr), DD_OK);
    EXPECT_EQ(DD->WaitForVerticalBlank(0x40, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGINEVENT, nullptr), DDERR_UNSUPPORTED);
    // Two waits from four calls: the refused ones never reach the backend. The absence of
    // "present" shows that waiting puts no frame on the screen.
    EXPECT_EQ(Recording.Calls, "wait wait");
    EXPECT_EQ(DD->FlipToGDISurface(), DD_OK);
}

// An exclusive full-screen device covers its window after every mode change; however exclusive
// mode ends (the mode restored first, the cooperative level alone, the device released) the
// window gets back the frame, style and place it had before the first change.
TEST_F(DeviceTest, TheFullScreenWindowGetsItsFrameBackHoweverExclusiveModeEnds) {
    Win::WNDCLASSA Class;
    Class.lpfnWndProc = &Win::DefWindowProcA;
    Class.lpszClassName = "FullScreenTestWindow";
    ASSERT_NE(Win::RegisterClassA(&Class), 0);
    // The three ways out of exclusive mode, each run as a full round with its own window.
    enum class TExit { RestoreThenNormal, Normal, Release };
    for (const TExit Exit : {TExit::RestoreThenNormal, TExit::Normal, TExit::Release}) {
        SCOPED_TRACE(int(Exit));
        // A round that ended with Release leaves no device, so one is made here and the exits can
        // be listed in any order.
        if (!DD) {
            ASSERT_EQ(DirectDrawCreateEx(nullptr, DD.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7,
                                         nullptr),
                      DD_OK);
        }
        const HWND Window = Win::CreateWindowExA(0, "FullScreenTestWindow", "",
                                                 Win::WS_OVERLAPPEDWINDOW | Win::WS_VISIBLE, 50, 40,
                                                 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(Window, nullptr);
        // Style and place are taken before exclusive mode begins, since both are altered while the
        // window covers the screen.
        const auto Style = Win::GetWindowLongPtrA(Window, Win::GWL_STYLE);
        Win::TRect Before;
        Win::GetWindowRect(Window, &Before);
        ASSERT_EQ(DD->SetCooperativeLevel(Window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        // Two changes are needed: if the window's place were saved again at the second one, the
        // covering rectangle of the first would come back at the end.
        for (const auto& [W, H, Bits] : {std::tuple{640, 480, 8}, std::tuple{800, 600, 16}}) {
            ASSERT_EQ(DD->SetDisplayMode(DWORD(W), DWORD(H), DWORD(Bits), 0, 0), DD_OK);
            Win::TRect Covered;
            Win::GetWindowRect(Window, &Covered);
            // Right and bottom lie one past the last pixel, so the window covers the mode exactly.
            EXPECT_EQ(Covered, (Win::TRect{0, 0, W, H}));
            EXPECT_EQ(Win::GetWindowLongPtrA(Window, Win::GWL_STYLE) &
                          static_cast<Win::LONG_PTR>(Win::WS_CAPTION),
                      0);
        }
        // The mode goes back while the device is still exclusive, so the window is handed back
        // only by the change of level below.
        if (Exit == TExit::RestoreThenNormal) {
            ASSERT_EQ(DD->RestoreDisplayMode(), DD_OK);
        }
        if (Exit == TExit::Release)
            DD.Reset();
        else
            ASSERT_EQ(DD->SetCooperativeLevel(Window, DDSCL_NORMAL), DD_OK);
        Win::TRect After;
        Win::GetWindowRect(Window, &After);
        EXPECT_EQ(After, Before);
        EXPECT_EQ(Win::GetWindowLongPtrA(Window, Win::GWL_STYLE), Style);
        Win::DestroyWindow(Window);
        // The Normal round leaves the 800x600 mode set, so it is put back before the next window
        // is made. After Release there is no device to ask.
        if (DD) DD->RestoreDisplayMode();
    }
    // Comes after the loop, when every window of the class has been destroyed; a class with
    // windows cannot be unregistered.
    Win::UnregisterClassA("FullScreenTestWindow", nullptr);
}

} // namespace
} // namespace DDrawTest
