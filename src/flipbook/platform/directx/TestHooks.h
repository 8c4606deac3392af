// Switches that tests use to put the software DirectDraw into the situations the calling code
// must cope with: little video memory, lost surfaces, other display modes, a second display
// driver, failing creation calls. Reset() goes back to the defaults.
#pragma once

#include <flipbook/platform/directx/DDraw.h>

#include <cstdint>
#include <vector>

namespace DirectX::TestHooks {

// The video memory that off-screen surfaces and back buffers share (default 256 MiB). Surfaces
// that ask for no memory type take video memory while it lasts and then fail with
// DDERR_OUTOFVIDEOMEMORY; the primary surface does not count.
constexpr uint64_t DefaultVideoMemoryBudget = uint64_t(256) << 20;
void SetVideoMemoryBudget(uint64_t Bytes);
uint64_t VideoMemoryUsed();

// Every surface of every device becomes lost, as after a display mode change; Restore brings
// each back (contents undefined).
void LoseAllSurfaces();

// The modes EnumDisplayModes reports and SetDisplayMode accepts, in this order. The default list
// is 320 x 240, 640 x 480, 800 x 600, 1024 x 768 and 1280 x 1024, each at 8, 16, 24 and 32 bits,
// 60 Hz (see DefaultDisplayModes).
struct TDisplayModeSpec {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitCount = 0;
    int32_t RefreshRate = 60;
};
std::vector<TDisplayModeSpec> DefaultDisplayModes();
void SetDisplayModes(std::vector<TDisplayModeSpec> Modes);

// A second display driver ("Simulated 3D Accelerator", "display3d", GUID SecondDriverGuid) with
// 3D and texture capabilities, reported by DirectDrawEnumerateA and accepted by the creation
// entry points only while enabled.
extern const GUID SecondDriverGuid;
void EnableSecondDriver(bool Enabled);

// Makes a creation call answer Result (a failure) until it is set back to DD_OK.
enum class TFailPoint { DirectDrawCreate, CreateSurface, CreatePalette, CreateClipper, Count };
void SetFailure(TFailPoint Point, HRESULT Result);

// Makes the device object refuse QueryInterface for one of its interfaces (IID_IDirectDraw,
// IID_IDirectDraw4), as an older DirectX would.
void HideDeviceInterface(const IID& Iid, bool Hidden);

// Everything above back to its default.
void Reset();

} // namespace DirectX::TestHooks
