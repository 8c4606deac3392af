// Switches that tests use to put the software Direct3D and retained mode into the situations the
// 3D set-up must cope with, and the records they read back. Reset() goes back to the defaults.
//
// The devices every Direct3D object enumerates, in this order:
//   "Direct3D HAL"          hardware, only while enabled and only on a display driver with
//                           DDCAPS_3D; it renders only into video memory
//   "RGB Emulation"         software, RGB colour model (the DirectX 6 and 7 lists)
//   "Ramp Emulation"        software, mono colour model (the DirectX 6 list only)
//   "Reference Rasterizer"  software, RGB, every depth (IID_IDirect3DRefDevice)
#pragma once

#include <flipbook/platform/directx/D3DRM.h>

#include <cstdint>
#include <string>
#include <vector>

namespace DirectX::D3DTestHooks {

enum class TDeviceKind { Software, Hardware };

void EnableHardwareDevice(bool Enabled);

// The render and Z-buffer depths (DDBD_ masks) the RGB emulation device (Software) or the
// hardware device reports. Defaults: software renders at 8, 16, 24 and 32 bits with a 16-bit
// Z-buffer; hardware renders at 16, 24 and 32 bits with Z-buffers of 16, 24 and 32 bits.
void SetDeviceDepths(TDeviceKind Kind, DWORD RenderDepths, DWORD ZBufferDepths);

// Makes CreateDevice of that kind of device answer Result until it is set back to D3D_OK.
void SetCreateDeviceFailure(TDeviceKind Kind, HRESULT Result);

// Makes a retained-mode creation call answer Result until it is set back to D3DRM_OK.
enum class TRetainedModeFailPoint { Direct3DRMCreate, CreateDeviceFromD3D, Count };
void SetRetainedModeFailure(TRetainedModeFailPoint Point, HRESULT Result);

// DirectDraw devices refuse QueryInterface for the Direct3D interfaces, as without Direct3D.
void HideDirect3D(bool Hidden);

// What the root object was told for new textures.
struct TTextureDefaults {
    DWORD Colors = 0;
    DWORD Shades = 0;
};
TTextureDefaults TextureDefaults(IDirect3DRM* RM);

// Live Direct3D and retained-mode objects of every kind.
int32_t LiveObjects();

// The kind of each object as it went away, oldest first: "Direct3D", "Device", "RM",
// "RMDevice", "Frame", "Viewport".
const std::vector<std::string>& DestroyedObjects();
void ClearDestroyedObjects();

// Everything above back to its default.
void Reset();

} // namespace DirectX::D3DTestHooks
