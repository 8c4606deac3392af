// Shared set-up of the software Direct3D tests: clean hooks, a DirectDraw device of either
// display driver with its Direct3D object, and 3D render-target surfaces on it.
#pragma once

#include <flipbook/platform/directx/D3DDirect3D.h>
#include <flipbook/platform/directx/D3DTestHooks.h>
#include <flipbook/platform/directx/TestHooks.h>
#include <flipbook/platform/host/Screen.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace D3DTest {

using namespace DirectX;

class TD3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Screen().Reset();
        TestHooks::Reset();
        D3DTestHooks::Reset();
        // Another test may have replaced the devices' query hook.
        Software::InstallDirect3D();
    }
    void TearDown() override {
        D3D7.Reset();
        D3D3.Reset();
        DD.Reset();
        EXPECT_EQ(D3DTestHooks::LiveObjects(), 0);
        D3DTestHooks::Reset();
        TestHooks::Reset();
    }

    // A device for the primary display driver, or for the simulated 3D accelerator, with its
    // Direct3D interfaces.
    void MakeDevice(bool Accelerator) {
        if (Accelerator) TestHooks::EnableSecondDriver(true);
        const GUID* Driver = Accelerator ? &TestHooks::SecondDriverGuid : nullptr;
        ASSERT_EQ(
            DirectDrawCreateEx(Driver, DD.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, nullptr),
            DD_OK);
        ASSERT_EQ(DD.As(IID_IDirect3D7, D3D7), DD_OK);
        ASSERT_EQ(DD.As(IID_IDirect3D3, D3D3), DD_OK);
    }

    ComPtr<IDirectDrawSurface7> MakeSurface(DWORD Caps, DWORD Width = 64, DWORD Height = 48) {
        DDSURFACEDESC2 Desc;
        Desc.dwSize = DDSURFACEDESC2_SIZE;
        Desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        Desc.dwWidth = Width;
        Desc.dwHeight = Height;
        Desc.ddsCaps.dwCaps = Caps;
        ComPtr<IDirectDrawSurface7> Surface;
        EXPECT_EQ(DD->CreateSurface(&Desc, Surface.ReleaseAndGetAddressOf(), nullptr), DD_OK);
        return Surface;
    }
    ComPtr<IDirectDrawSurface7> MakeTarget(DWORD MemoryCaps = 0) {
        return MakeSurface(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | MemoryCaps);
    }
    static ComPtr<IDirectDrawSurface4> As4(const ComPtr<IDirectDrawSurface7>& Surface) {
        ComPtr<IDirectDrawSurface4> S4;
        EXPECT_EQ(Surface.As(IID_IDirectDrawSurface4, S4), DD_OK);
        return S4;
    }

    ComPtr<IDirectDraw7> DD;
    ComPtr<IDirect3D7> D3D7;
    ComPtr<IDirect3D3> D3D3;
};

} // namespace D3DTest
