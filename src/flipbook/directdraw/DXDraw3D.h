// The 3D set-up of the display control, run by its presentation drivers when do3D is in
// effect: the Direct3D device for the back surface (through the DirectX 7 interfaces with
// doDirectX7Mode, else through the DirectX 6 ones), an optional Z-buffer attached to the back
// surface and, on the DirectX 6 path, the retained-mode device, scene, camera and viewport. For
// full-screen hardware 3D the driver's constructor first picks the DirectDraw driver and the
// display depth (SelectDriver3D).
//
//     TDXDraw3DSetup(*DXDraw).Initialize3D();   // after each new back surface
//     TDXDraw3DSetup(*DXDraw).Finalize3D();     // before the surfaces go ...
//     TDXDraw3DSetup(*DXDraw).FinalizeRetainedModeRoots();   // ... and after them
#pragma once

#include <flipbook/platform/directx/D3D.h>

#include <cstdint>

namespace DXDraws {

class TCustomDXDraw;
class TDXDraw3DObjects;

// The DDBD_ flag of a depth in bits; 0 for a depth that has none.
Win::DWORD BitCountToDDBD(int32_t BitCount);

// One display driver's best hardware 3D device, as SelectDriver3D weighs it.
struct TDriver3DCandidate {
    DirectX::DDCAPS DriverCaps;
    DirectX::D3DDEVICEDESC Device; // its hardware description
};
// Whether a driver enumerated later replaces the one selected so far.
bool LaterDriverIsBetter(const TDriver3DCandidate& Selected, const TDriver3DCandidate& Later);

class TDXDraw3DSetup {
public:
    explicit TDXDraw3DSetup(TCustomDXDraw& DXDraw);

    // Makes the 3D objects for the current back surface again (keeping the retained-mode roots,
    // the scene and the camera) and sets the 3D results in EffectiveOptions. On failure the
    // Z-buffer and the objects made so far are released and the exception goes on.
    void Initialize3D();
    // Releases the interfaces, devices, frames and viewport, then the Z-buffer.
    void Finalize3D();
    // Releases the retained-mode roots; last of all, after the surfaces.
    void FinalizeRetainedModeRoots();
    // Full-screen hardware 3D, before the DirectDraw device is made: may set the control's
    // Driver and Display.BitCount.
    void SelectDriver3D(bool SelectDriver, bool AllowOtherDepth);

    struct TChosenDevice {
        DirectX::GUID Guid;
        bool Hardware = false;
        Win::DWORD ZBufferDepths = 0;
    };

private:
    void InitializeDirect3D7();
    void InitializeDirect3D();
    void InitializeRetainedMode();
    bool HardwareWanted() const;
    // The device to make (raising "3D device not found" when none fits), and its Z-buffer when
    // one is wanted.
    TChosenDevice ChooseDevice(bool WantHardware);
    TChosenDevice ChooseDevice7(bool WantHardware);
    void MakeZBufferFor(const TChosenDevice& Device);
    bool MakeZBuffer(Win::DWORD ZBufferDepths, bool Hardware);
    void DeleteZBuffer();
    // Everything but the retained-mode roots; KeepScene keeps the scene and the camera too.
    void ReleaseInterfaces(bool KeepScene);

    TCustomDXDraw& FDXDraw;
    TDXDraw3DObjects& F3D;
    // Requests and results of one Initialize3D.
    bool FHardwareRequested = false;
    bool FRetainedModeRequested = false;
    bool FZBufferRequested = false;
    bool FHardwareMade = false;
    bool FRetainedModeMade = false;
    bool FZBufferMade = false;
};

} // namespace DXDraws
