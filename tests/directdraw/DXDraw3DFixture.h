// The display control on its form with the software Direct3D in its default state, for the
// tests of the 3D set-up.
#pragma once

#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/directdraw/DXDraw3D.h>
#include <flipbook/platform/directx/D3DTestHooks.h>

class DXDraw3DFixture : public DXDrawFixture {
protected:
    using TDeviceKind = DirectX::D3DTestHooks::TDeviceKind;

    void SetUp() override {
        DirectX::D3DTestHooks::Reset();
        DXDrawFixture::SetUp();
    }
    void TearDown() override {
        DXDrawFixture::TearDown();
        EXPECT_EQ(DirectX::D3DTestHooks::LiveObjects(), 0);
        DirectX::D3DTestHooks::Reset();
    }

    // The simulated accelerator with its hardware 3D device.
    static void EnableAccelerator() {
        DirectX::TestHooks::EnableSecondDriver(true);
        DirectX::D3DTestHooks::EnableHardwareDevice(true);
    }
    // Full-screen hardware 3D on whichever driver the selection finds, at any depth.
    void AskForFullScreenHardware(DXDraws::TDXDrawOptions Extra = {}) {
        DXDraw->SetOptions(DXDraws::TDXDrawOptions{DXDraws::doFullScreen, DXDraws::do3D,
                                                   DXDraws::doHardware, DXDraws::doSelectDriver} +
                           Extra);
        DXDraw->Display()->SetFixedBitCount(false);
    }

    // Whether the device the control made is the hardware one.
    bool MadeHardwareDevice() const {
        DirectX::D3DDEVICEDESC HW, HEL;
        HW.dwSize = HEL.dwSize = sizeof(DirectX::D3DDEVICEDESC);
        if (DirectX::IDirect3DDevice3* Device = DXDraw->D3DDevice3()) {
            Device->GetCaps(&HW, &HEL);
            return HW.dcmColorModel != 0;
        }
        DirectX::D3DDEVICEDESC7 Desc;
        DXDraw->D3DDevice7()->GetCaps(&Desc);
        return (Desc.dwDevCaps & DirectX::D3DDEVCAPS_HWRASTERIZATION) != 0;
    }

    static DirectX::DWORD RenderState(DirectX::IDirect3DDevice3* Device,
                                      DirectX::D3DRENDERSTATETYPE State) {
        DirectX::DWORD Value = 0xDEAD;
        Device->GetRenderState(State, &Value);
        return Value;
    }
};
