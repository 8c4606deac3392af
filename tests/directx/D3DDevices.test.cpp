// The software Direct3D: which devices each display driver offers, making them on surfaces, and
// what a device keeps.
#include "tests/directx/D3DFixture.h"

namespace D3DTest {
namespace {

// Exercises the software Direct3D objects from enumeration through creation to the state a device
// holds. The enumeration callbacks turn what Direct3D reports into records in a vector passed
// through the context pointer, and the tests compare that vector with an expected list. MakeDevice
// fills the fixture's DD, D3D7 and D3D3, and the tests that need the hardware device or particular
// depths set those hooks before calling it. Tests then work through the version 6 and version 7
// interfaces side by side, because the two differ in what they list and accept. Local pointers go
// out of scope before TearDown, which expects no live objects.
struct TListed {
    std::string Name;
    bool Hardware = false; // by the DirectX 6 rule (a hardware colour model) or the 7 one
    friend bool operator==(const TListed&, const TListed&) = default;
};
void PrintTo(const TListed& L, std::ostream* Out) {
    *Out << L.Name << (L.Hardware ? "(hw)" : "");
}

// Version 6 passes two descriptions, and a non-zero colour model in the hardware one marks a
// hardware device. Context must point to a vector of TListed; the name is copied into a
// std::string, so the record does not depend on the callback's buffer.
HRESULT ListDevice(GUID*, char*, char* Name, D3DDEVICEDESC* HW, D3DDEVICEDESC*, void* Context) {
    static_cast<std::vector<TListed>*>(Context)->push_back({Name, HW->dcmColorModel != 0});
    return DDENUMRET_OK;
}
// Version 7 passes a single description, so the hardware flag has to come from its capability bits
// instead of from a second description.
HRESULT ListDevice7(char*, char* Name, D3DDEVICEDESC7* Desc, void* Context) {
    static_cast<std::vector<TListed>*>(Context)->push_back(
        {Name, (Desc->dwDevCaps & D3DDEVCAPS_HWRASTERIZATION) != 0});
    return DDENUMRET_OK;
}
// Counts its calls and asks for the enumeration to end, so a count above one means the cancel
// result was ignored.
HRESULT StopAtFirst(char*, char*, D3DDEVICEDESC7*, void* Context) {
    ++*static_cast<int*>(Context);
    return DDENUMRET_CANCEL;
}

class D3DDevices : public TD3DTest {};

TEST_F(D3DDevices, EachDriverListsItsDevices) {
    // Hardware keeps its default of false in these entries. The ramp device appears in the version
    // 6 list and is absent from the version 7 one.
    const std::vector<TListed> Software6{
        {"RGB Emulation"}, {"Ramp Emulation"}, {"Reference Rasterizer"}};
    const std::vector<TListed> Software7{{"RGB Emulation"}, {"Reference Rasterizer"}};
    // Takes the list by value, so the software lists stay unchanged for the other cases. The
    // hardware device goes to the front because vector comparison depends on order.
    auto With = [](std::vector<TListed> List) {
        List.insert(List.begin(), {"Direct3D HAL", true});
        return List;
    };
    struct TCase {
        const char* Name;
        bool Accelerator;
        bool HardwareEnabled;
        std::vector<TListed> Expected6, Expected7;
    };
    const TCase Cases[] = {
        {"PrimaryDriver", false, false, Software6, Software7},
        // The primary driver has no 3D hardware, whatever the switch says.
        {"PrimaryDriverWithHardwareOn", false, true, Software6, Software7},
        {"AcceleratorHardwareOff", true, false, Software6, Software7},
        {"Accelerator", true, true, With(Software6), With(Software7)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The switch is set before MakeDevice so that the new Direct3D objects are made and
        // queried under this case's setting.
        D3DTestHooks::EnableHardwareDevice(Case.HardwareEnabled);
        MakeDevice(Case.Accelerator);
        std::vector<TListed> Listed6, Listed7;
        EXPECT_EQ(D3D3->EnumDevices(&ListDevice, &Listed6), D3D_OK);
        EXPECT_EQ(D3D7->EnumDevices(&ListDevice7, &Listed7), D3D_OK);
        EXPECT_EQ(Listed6, Case.Expected6);
        EXPECT_EQ(Listed7, Case.Expected7);
    }
    // D3D7 still belongs to the last case, the accelerator with three version 7 devices, so a
    // count of 1 rather than 3 shows that the cancel result stops the listing.
    int Calls = 0;
    D3D7->EnumDevices(&StopAtFirst, &Calls);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(D3D7->EnumDevices(static_cast<LPD3DENUMDEVICESCALLBACK7>(nullptr), nullptr),
              DDERR_INVALIDPARAMS);
}

TEST_F(D3DDevices, DescriptionsCarryTheConfiguredDepths) {
    D3DTestHooks::EnableHardwareDevice(true);
    // The software depths differ from each other and from the hardware ones, so swapping render
    // and Z depth, or the two device kinds, would break an expectation below.
    D3DTestHooks::SetDeviceDepths(D3DTestHooks::TDeviceKind::Software, DDBD_16, DDBD_32);
    D3DTestHooks::SetDeviceDepths(D3DTestHooks::TDeviceKind::Hardware, DDBD_24, DDBD_24);
    MakeDevice(true);
    // Holds copies of the descriptions, since the checks run after the enumeration has returned.
    struct TSeen {
        D3DDEVICEDESC RgbHEL, HalHW, HalHEL;
    } Seen;
    // The lambda captures nothing, which lets it convert to a plain callback pointer; Seen
    // therefore travels through the context argument.
    D3D3->EnumDevices(
        [](GUID* Guid, char*, char*, D3DDEVICEDESC* HW, D3DDEVICEDESC* HEL, void* Context) {
            auto& S = *static_cast<TSeen*>(Context);
            if (*Guid == IID_IDirect3DRGBDevice) S.RgbHEL = *HEL;
            if (*Guid == IID_IDirect3DHALDevice) {
                S.HalHW = *HW;
                S.HalHEL = *HEL;
            }
            return DDENUMRET_OK;
        },
        &Seen);
    EXPECT_EQ(Seen.RgbHEL.dcmColorModel, D3DCOLOR_RGB);
    EXPECT_EQ(Seen.RgbHEL.dwDeviceRenderBitDepth, DDBD_16);
    EXPECT_EQ(Seen.RgbHEL.dwDeviceZBufferBitDepth, DDBD_32);
    EXPECT_EQ(Seen.HalHW.dcmColorModel, D3DCOLOR_RGB);
    EXPECT_EQ(Seen.HalHW.dwDeviceRenderBitDepth, DDBD_24);
    EXPECT_NE(Seen.HalHW.dwDevCaps & D3DDEVCAPS_HWRASTERIZATION, 0u);
    // The hardware device leaves the colour model of its emulation description at zero. ListDevice
    // relies on the mirror image of this for software devices, whose hardware description must
    // have a zero colour model.
    EXPECT_EQ(Seen.HalHEL.dcmColorModel, 0u);
}

TEST_F(D3DDevices, CreationChecksDeviceAndSurface) {
    D3DTestHooks::EnableHardwareDevice(true);
    MakeDevice(true);
    // A second DirectDraw device, whose surface is foreign to the Direct3D object under test.
    ComPtr<IDirectDraw7> OtherDD;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, OtherDD.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7,
                                 nullptr),
              DD_OK);
    DDSURFACEDESC2 Desc;
    Desc.dwSize = DDSURFACEDESC2_SIZE;
    Desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    Desc.dwWidth = Desc.dwHeight = 16;
    // The foreign surface has the 3D capability, so its refusal below comes from its owner and not
    // from missing caps.
    Desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    ComPtr<IDirectDrawSurface7> Foreign;
    ASSERT_EQ(OtherDD->CreateSurface(&Desc, Foreign.ReleaseAndGetAddressOf(), nullptr), DD_OK);

    // Target is a counted pointer, so the surfaces live as long as the table and the raw pointers
    // given to CreateDevice stay valid.
    struct TCase {
        const char* Name;
        GUID Device;
        ComPtr<IDirectDrawSurface7> Target;
        HRESULT Expected;
    };
    // Neighbouring rows differ in one respect where possible: the same system-memory target is
    // fine for the software device but fails for the hardware one, so memory placement alone
    // decides that result.
    const TCase Cases[] = {
        {"Software", IID_IDirect3DRGBDevice, MakeTarget(), D3D_OK},
        {"SoftwareInSystemMemory", IID_IDirect3DRGBDevice, MakeTarget(DDSCAPS_SYSTEMMEMORY),
         D3D_OK},
        {"Hardware", IID_IDirect3DHALDevice, MakeTarget(), D3D_OK},
        {"HardwareInSystemMemory", IID_IDirect3DHALDevice, MakeTarget(DDSCAPS_SYSTEMMEMORY),
         D3DERR_INITFAILED},
        {"NotA3DSurface", IID_IDirect3DRGBDevice, MakeSurface(DDSCAPS_OFFSCREENPLAIN),
         DDERR_INVALIDCAPS},
        {"SurfaceOfAnotherDevice", IID_IDirect3DRGBDevice, Foreign, DDERR_INVALIDOBJECT},
        {"NoSurface", IID_IDirect3DRGBDevice, nullptr, DDERR_INVALIDOBJECT},
        {"UnknownDevice", IID_IDirect3DDevice7, MakeTarget(), D3DERR_INVALID_DEVICE},
        // The ramp device belongs to the older interfaces only.
        {"RampThroughVersion7", IID_IDirect3DRampDevice, MakeTarget(), D3DERR_INVALID_DEVICE},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A fresh pointer for each case, so a device from an earlier row cannot hide a failed
        // creation.
        ComPtr<IDirect3DDevice7> Device;
        EXPECT_EQ(
            D3D7->CreateDevice(Case.Device, Case.Target.Get(), Device.ReleaseAndGetAddressOf()),
            Case.Expected);
        // Ties the output to the result: a device comes back exactly when the call succeeds.
        EXPECT_EQ(Device != nullptr, Case.Expected == D3D_OK);
    }
    ComPtr<IDirect3DDevice3> Device3;
    // The ramp identifier refused through version 7 works here. As4 is needed because the version
    // 6 call takes a version 4 surface; the temporary surfaces last until the whole call
    // expression ends.
    EXPECT_EQ(D3D3->CreateDevice(IID_IDirect3DRampDevice, As4(MakeTarget()).Get(),
                                 Device3.ReleaseAndGetAddressOf(), nullptr),
              D3D_OK);
    EXPECT_EQ(D3D7->CreateDevice(IID_IDirect3DRGBDevice, MakeTarget().Get(), nullptr),
              DDERR_INVALIDPARAMS);
}

TEST_F(D3DDevices, CreationFailsOnDemandPerKind) {
    D3DTestHooks::EnableHardwareDevice(true);
    MakeDevice(true);
    // Set after MakeDevice, so the failure acts on an existing Direct3D object. The target is one
    // the hardware device normally accepts, which leaves the hook as the reason for the error, and
    // the software device still succeeds afterwards.
    D3DTestHooks::SetCreateDeviceFailure(D3DTestHooks::TDeviceKind::Hardware, D3DERR_INITFAILED);
    ComPtr<IDirect3DDevice7> Device;
    EXPECT_EQ(D3D7->CreateDevice(IID_IDirect3DHALDevice, MakeTarget().Get(),
                                 Device.ReleaseAndGetAddressOf()),
              D3DERR_INITFAILED);
    EXPECT_EQ(D3D7->CreateDevice(IID_IDirect3DRGBDevice, MakeTarget().Get(),
                                 Device.ReleaseAndGetAddressOf()),
              D3D_OK);
}

TEST_F(D3DDevices, DevicesKeepTheirTargetAndRenderStates) {
    MakeDevice(false);
    ComPtr<IDirectDrawSurface7> Target = MakeTarget();
    ComPtr<IDirect3DDevice3> Device3;
    ASSERT_EQ(D3D3->CreateDevice(IID_IDirect3DRGBDevice, As4(Target).Get(),
                                 Device3.ReleaseAndGetAddressOf(), nullptr),
              D3D_OK);
    // Kept without a reference, purely to compare identity once the owning pointer is gone.
    IDirectDrawSurface7* Made = Target.Get();
    Target.Reset(); // the device keeps the surface alive

    ComPtr<IDirectDrawSurface4> Back4;
    ASSERT_EQ(Device3->GetRenderTarget(Back4.ReleaseAndGetAddressOf()), D3D_OK);
    ComPtr<IDirectDrawSurface7> Back7;
    // The version 6 device returns a version 4 surface interface, so it is converted back to
    // version 7 before its address is compared with Made.
    ASSERT_EQ(Back4.As(IID_IDirectDrawSurface7, Back7), DD_OK);
    EXPECT_EQ(Back7.Get(), Made);

    // Starts at a value that neither state should return, so reading 0 proves the call wrote to
    // it.
    DWORD Value = 99;
    EXPECT_EQ(Device3->GetRenderState(D3DRENDERSTATE_ZENABLE, &Value), D3D_OK);
    EXPECT_EQ(Value, 0u); // no Z-buffer attached
    EXPECT_EQ(Device3->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 1), D3D_OK);
    // A state set through one interface must be readable through the other, because both belong to
    // the same device.
    ComPtr<IDirect3DDevice2> Device2;
    ASSERT_EQ(Device3.As(IID_IDirect3DDevice2, Device2), DD_OK);
    EXPECT_EQ(Device2->GetRenderState(D3DRENDERSTATE_DITHERENABLE, &Value), D3D_OK);
    EXPECT_EQ(Value, 1u);
    // The state numbers 0 and D3DRENDERSTATE_COUNT lie just outside the accepted range, one at
    // each end.
    EXPECT_EQ(Device3->SetRenderState(D3DRENDERSTATE_COUNT, 1), D3DERR_INVALIDRENDERSTATE);
    EXPECT_EQ(Device3->GetRenderState(0, &Value), D3DERR_INVALIDRENDERSTATE);

    // The version-6 device does not answer for version 7, nor the other way round.
    ComPtr<IDirect3DDevice7> Device7;
    EXPECT_EQ(Device3.As(IID_IDirect3DDevice7, Device7), E_NOINTERFACE);
    ASSERT_EQ(D3D7->CreateDevice(IID_IDirect3DRGBDevice, MakeTarget().Get(),
                                 Device7.ReleaseAndGetAddressOf()),
              D3D_OK);
    EXPECT_EQ(Device7.As(IID_IDirect3DDevice3, Device3), E_NOINTERFACE);
}

TEST_F(D3DDevices, DepthTestStartsOnWithAnAttachedZBuffer) {
    MakeDevice(false);
    ComPtr<IDirectDrawSurface7> Target = MakeTarget();
    DDSURFACEDESC2 Desc;
    Desc.dwSize = DDSURFACEDESC2_SIZE;
    Desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    // Matches the 64 by 48 default size of MakeTarget, the surface this buffer is attached to.
    Desc.dwWidth = 64;
    Desc.dwHeight = 48;
    Desc.dwZBufferBitDepth = 16;
    Desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    ComPtr<IDirectDrawSurface7> ZBuffer;
    ASSERT_EQ(DD->CreateSurface(&Desc, ZBuffer.ReleaseAndGetAddressOf(), nullptr), DD_OK);
    // Attached before the device is made, because the test concerns the value the depth state
    // starts with. The test above covers the other start: no buffer, state 0.
    ASSERT_EQ(Target->AddAttachedSurface(ZBuffer.Get()), DD_OK);
    ComPtr<IDirect3DDevice7> Device;
    ASSERT_EQ(
        D3D7->CreateDevice(IID_IDirect3DRGBDevice, Target.Get(), Device.ReleaseAndGetAddressOf()),
        D3D_OK);
    DWORD Value = 0;
    Device->GetRenderState(D3DRENDERSTATE_ZENABLE, &Value);
    EXPECT_EQ(Value, 1u);
}

TEST_F(D3DDevices, Direct3DLeadsBackToItsDirectDrawDevice) {
    MakeDevice(false);
    ComPtr<IDirectDraw7> Back;
    // Direct3D is reached from DirectDraw by interface query, and querying back must give the very
    // same object, not a second DirectDraw device.
    ASSERT_EQ(D3D3.As(IID_IDirectDraw7, Back), DD_OK);
    EXPECT_EQ(Back.Get(), DD.Get());
    ComPtr<IDirect3D> D3D1;
    EXPECT_EQ(D3D3.As(IID_IDirect3D, D3D1), DD_OK);
    ComPtr<IDirectDrawPalette> NotDirect3D;
    EXPECT_EQ(DD.As(IID_IDirectDrawPalette, NotDirect3D), E_NOINTERFACE);

    // Works on a DirectDraw device that already exists: MakeDevice made this same query
    // successfully before the hook was set.
    D3DTestHooks::HideDirect3D(true);
    ComPtr<IDirect3D7> Hidden;
    EXPECT_EQ(DD.As(IID_IDirect3D7, Hidden), E_NOINTERFACE);
    EXPECT_FALSE(Hidden);
}

} // namespace
} // namespace D3DTest
