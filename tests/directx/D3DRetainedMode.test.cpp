// The software retained mode: the root object from "D3DRM.dll", devices made from Direct3D
// devices, frames and viewports.
#include "tests/directx/D3DFixture.h"

#include <flipbook/platform/windows/Kernel.h>

namespace D3DTest {
namespace {

// Builds the retained mode on top of an ordinary software Direct3D device and checks its root
// object, devices, frames and viewports. SetUp makes a version 3 device on a 64 by 48 target,
// takes the older interfaces from it and from Direct3D, then creates the retained-mode root under
// two interfaces. Tests turn the older interfaces into a retained device through MakeRMDevice, and
// get frames and viewports from the root. These pointers must be released before the base
// TearDown, which counts live objects.
class D3DRetainedMode : public TD3DTest {
protected:
    // The base set-up goes first because it resets the hooks and MakeDevice needs that clean
    // state. Device3 is a local; the device outlives it through the reference in Device2.
    void SetUp() override {
        TD3DTest::SetUp();
        MakeDevice(false);
        ComPtr<IDirect3DDevice3> Device3;
        ASSERT_EQ(D3D3->CreateDevice(IID_IDirect3DRGBDevice, As4(MakeTarget()).Get(),
                                     Device3.ReleaseAndGetAddressOf(), nullptr),
                  D3D_OK);
        ASSERT_EQ(Device3.As(IID_IDirect3DDevice2, Device2), DD_OK);
        ASSERT_EQ(D3D3.As(IID_IDirect3D2, D3D2), DD_OK);
        ASSERT_EQ(Direct3DRMCreate(RM.ReleaseAndGetAddressOf()), D3DRM_OK);
        ASSERT_EQ(RM.As(IID_IDirect3DRM3, RM3), DD_OK);
    }
    // Left to the destructor, these members would still hold their objects when the base class
    // expects a live count of 0.
    void TearDown() override {
        RM3.Reset();
        RM.Reset();
        D3D2.Reset();
        Device2.Reset();
        TD3DTest::TearDown();
    }

    // Uses EXPECT because a fatal assertion cannot appear in a function that returns a value.
    // After a failure the caller may get an empty pointer, so it should test the result before
    // using it.
    ComPtr<IDirect3DRMDevice3> MakeRMDevice() {
        ComPtr<IDirect3DRMDevice3> Device;
        EXPECT_EQ(
            RM3->CreateDeviceFromD3D(D3D2.Get(), Device2.Get(), Device.ReleaseAndGetAddressOf()),
            D3DRM_OK);
        return Device;
    }

    // CreateDeviceFromD3D takes this pair of version 2 interfaces; a version 3 device has to be
    // queried for the older one first.
    ComPtr<IDirect3D2> D3D2;
    ComPtr<IDirect3DDevice2> Device2;
    // The same root seen through two interfaces: RM creates frames and viewports, RM3 creates
    // devices.
    ComPtr<IDirect3DRM> RM;
    ComPtr<IDirect3DRM3> RM3;
};

TEST_F(D3DRetainedMode, TheModuleExportsTheRootObject) {
    Win::HMODULE Module = Win::LoadLibraryA("d3drm.dll");
    ASSERT_NE(Module, nullptr);
    // The export comes back untyped, so it is cast to the creation function's type before being
    // called.
    auto Create = Win::ProcAs<LPDIRECT3DRMCREATE>(Win::GetProcAddress(Module, "Direct3DRMCreate"));
    ASSERT_NE(Create, nullptr);
    ComPtr<IDirect3DRM> Root;
    EXPECT_EQ(Create(Root.ReleaseAndGetAddressOf()), D3DRM_OK);
    EXPECT_TRUE(Root);
    Win::FreeLibrary(Module);

    D3DTestHooks::SetRetainedModeFailure(D3DTestHooks::TRetainedModeFailPoint::Direct3DRMCreate,
                                         D3DRMERR_BADOBJECT);
    // Root still holds the object from the successful call. ReleaseAndGetAddressOf drops it first,
    // so the pointer is empty after the failure rather than left on the old root.
    EXPECT_EQ(Direct3DRMCreate(Root.ReleaseAndGetAddressOf()), D3DRMERR_BADOBJECT);
    EXPECT_FALSE(Root);
}

TEST_F(D3DRetainedMode, DevicesKeepTheirSettings) {
    ComPtr<IDirect3DRMDevice3> Device = MakeRMDevice();
    ASSERT_TRUE(Device);
    // The size comes from the render target under the device, which MakeTarget makes 64 by 48 by
    // default.
    EXPECT_EQ(Device->GetWidth(), 64u);
    EXPECT_EQ(Device->GetHeight(), 48u);
    ComPtr<IDirect3DDevice2> Under;
    ASSERT_EQ(Device->GetDirect3DDevice2(Under.ReleaseAndGetAddressOf()), D3DRM_OK);
    EXPECT_EQ(Under.Get(), Device2.Get());

    EXPECT_EQ(Device->SetBufferCount(2), D3DRM_OK);
    EXPECT_EQ(Device->SetQuality(D3DRMRENDER_GOURAUD), D3DRM_OK);
    EXPECT_EQ(Device->SetDither(Win::TRUE), D3DRM_OK);
    EXPECT_EQ(Device->SetShades(8), D3DRM_OK);
    // The settings are written through version 3 and read through version 1, which shows that both
    // interfaces share one set of values.
    ComPtr<IDirect3DRMDevice> Device1;
    ASSERT_EQ(Device.As(IID_IDirect3DRMDevice, Device1), DD_OK);
    EXPECT_EQ(Device1->GetBufferCount(), 2u);
    // Written as a number instead of the constant passed to SetQuality, so a changed constant
    // would be noticed too.
    EXPECT_EQ(Device1->GetQuality(), 0x89u);
    EXPECT_EQ(Device1->GetDither(), Win::TRUE);
    EXPECT_EQ(Device1->GetShades(), 8u);
    // Values a device cannot take leave the setting as it was.
    EXPECT_EQ(Device->SetShades(6), D3DRMERR_BADVALUE);
    EXPECT_EQ(Device->SetBufferCount(0), D3DRMERR_BADVALUE);
    EXPECT_EQ(Device->SetTextureQuality(7), D3DRMERR_BADVALUE);
    EXPECT_EQ(Device1->GetShades(), 8u);
    EXPECT_EQ(Device1->GetBufferCount(), 2u);

    RM->SetDefaultTextureColors(64);
    RM->SetDefaultTextureShades(32);
    // The defaults belong to the root, and the test hook reads them back from it.
    const D3DTestHooks::TTextureDefaults Defaults = D3DTestHooks::TextureDefaults(RM.Get());
    EXPECT_EQ(Defaults.Colors, 64u);
    EXPECT_EQ(Defaults.Shades, 32u);
}

TEST_F(D3DRetainedMode, DevicesComeOnlyFromOlderInterfaceDevices) {
    ComPtr<IDirect3DRMDevice3> Device;
    EXPECT_EQ(RM3->CreateDeviceFromD3D(D3D2.Get(), nullptr, Device.ReleaseAndGetAddressOf()),
              D3DRMERR_BADOBJECT);
    EXPECT_EQ(RM3->CreateDeviceFromD3D(nullptr, Device2.Get(), Device.ReleaseAndGetAddressOf()),
              D3DRMERR_BADOBJECT);
    // Set last, since the forced error would otherwise stand in for the null-argument results
    // above. Both arguments are valid here, so the error can come from the hook alone.
    D3DTestHooks::SetRetainedModeFailure(D3DTestHooks::TRetainedModeFailPoint::CreateDeviceFromD3D,
                                         D3DRMERR_BADDEVICE);
    EXPECT_EQ(RM3->CreateDeviceFromD3D(D3D2.Get(), Device2.Get(), Device.ReleaseAndGetAddressOf()),
              D3DRMERR_BADDEVICE);
    EXPECT_FALSE(Device);
}

TEST_F(D3DRetainedMode, FramesHangInTheirSceneAndMoveRelativeToOthers) {
    ComPtr<IDirect3DRMFrame> Scene, Camera;
    ASSERT_EQ(RM->CreateFrame(nullptr, Scene.ReleaseAndGetAddressOf()), D3DRM_OK);
    ASSERT_EQ(RM->CreateFrame(Scene.Get(), Camera.ReleaseAndGetAddressOf()), D3DRM_OK);
    ComPtr<IDirect3DRMFrame> Parent;
    ASSERT_EQ(Camera->GetParent(Parent.ReleaseAndGetAddressOf()), D3DRM_OK);
    EXPECT_EQ(Parent.Get(), Scene.Get());
    // Reuses Parent, which holds the scene. Asking a frame with no parent succeeds and leaves the
    // pointer empty, and that also drops the extra scene reference that would upset the live count
    // below.
    ASSERT_EQ(Scene->GetParent(Parent.ReleaseAndGetAddressOf()), D3DRM_OK);
    EXPECT_FALSE(Parent);

    // A null reference means world coordinates. The scene sits at (1, 2, 3); the camera at (10, 0,
    // 0) from it is at (11, 2, 3) in the world, and the step of 5 along Z makes that (11, 2, 8),
    // or (10, 0, 5) seen from the scene.
    EXPECT_EQ(Scene->SetPosition(nullptr, 1, 2, 3), D3DRM_OK);
    EXPECT_EQ(Camera->SetPosition(Scene.Get(), 10, 0, 0), D3DRM_OK);
    EXPECT_EQ(Camera->SetPosition(Camera.Get(), 0, 0, 5), D3DRM_OK); // a step from where it is
    D3DVECTOR Position;
    EXPECT_EQ(Camera->GetPosition(nullptr, &Position), D3DRM_OK);
    EXPECT_EQ(Position, (D3DVECTOR{11, 2, 8}));
    EXPECT_EQ(Camera->GetPosition(Scene.Get(), &Position), D3DRM_OK);
    EXPECT_EQ(Position, (D3DVECTOR{10, 0, 5}));

    // The scene holds its frames.
    const int32_t Live = D3DTestHooks::LiveObjects();
    // Dropping the test's pointer destroys nothing, as the parent still owns the camera. Releasing
    // the scene then frees both frames, hence the drop of 2.
    Camera.Reset();
    EXPECT_EQ(D3DTestHooks::LiveObjects(), Live);
    Scene.Reset();
    EXPECT_EQ(D3DTestHooks::LiveObjects(), Live - 2);
}

TEST_F(D3DRetainedMode, ViewportsLieInsideTheirDevice) {
    ComPtr<IDirect3DRMDevice3> Device3 = MakeRMDevice();
    ComPtr<IDirect3DRMDevice> Device;
    ASSERT_EQ(Device3.As(IID_IDirect3DRMDevice, Device), DD_OK);
    ComPtr<IDirect3DRMFrame> Camera;
    ASSERT_EQ(RM->CreateFrame(nullptr, Camera.ReleaseAndGetAddressOf()), D3DRM_OK);
    struct TCase {
        DWORD X, Y, Width, Height;
        HRESULT Expected;
    };
    // The device is 64 by 48. The second case ends exactly on the edges (10 + 54 = 64, 8 + 40 =
    // 48) and passes, while 1 + 64 = 65 does not. In the last case X + Width wraps round to 1 in
    // 32 bits, so a bounds check that simply adds the two would let it through.
    for (const TCase& Case :
         {TCase{0, 0, 64, 48, D3DRM_OK}, TCase{10, 8, 54, 40, D3DRM_OK},
          TCase{0, 0, 65, 48, D3DRMERR_BADVALUE}, TCase{1, 0, 64, 48, D3DRMERR_BADVALUE},
          TCase{0, 0, 0, 48, D3DRMERR_BADVALUE}, TCase{0xFFFFFFFFu, 0, 2, 48, D3DRMERR_BADVALUE}}) {
        SCOPED_TRACE(testing::Message()
                     << Case.X << "," << Case.Y << " " << Case.Width << "x" << Case.Height);
        ComPtr<IDirect3DRMViewport> Viewport;
        EXPECT_EQ(RM->CreateViewport(Device.Get(), Camera.Get(), Case.X, Case.Y, Case.Width,
                                     Case.Height, Viewport.ReleaseAndGetAddressOf()),
                  Case.Expected);
        // A refused rectangle yields no viewport to question.
        if (!Viewport) continue;
        EXPECT_EQ(Viewport->GetWidth(), Case.Width);
        EXPECT_EQ(Viewport->GetX(), LONG(Case.X));
    }
    ComPtr<IDirect3DRMViewport> Viewport;
    EXPECT_EQ(
        RM->CreateViewport(Device.Get(), nullptr, 0, 0, 8, 8, Viewport.ReleaseAndGetAddressOf()),
        D3DRMERR_BADOBJECT);
    ASSERT_EQ(RM->CreateViewport(Device.Get(), Camera.Get(), 0, 0, 8, 8,
                                 Viewport.ReleaseAndGetAddressOf()),
              D3DRM_OK);
    EXPECT_EQ(Viewport->SetBack(5000.0f), D3DRM_OK);
    EXPECT_EQ(Viewport->SetBack(0.5f), D3DRMERR_BADVALUE); // behind the front plane
    // The refused distance of 0.5 must leave the earlier 5000 in place.
    EXPECT_EQ(Viewport->GetBack(), 5000.0f);
    ComPtr<IDirect3DRMFrame> Seen;
    ASSERT_EQ(Viewport->GetCamera(Seen.ReleaseAndGetAddressOf()), D3DRM_OK);
    EXPECT_EQ(Seen.Get(), Camera.Get());
}

} // namespace
} // namespace D3DTest
