// The devices a Direct3D object offers for one DirectDraw device, and their descriptions.
#pragma once

#include <flipbook/platform/directx/D3DTestHooks.h>

#include <cstdint>

namespace DirectX::Software {

struct TDeviceEntry {
    GUID Guid;
    const char* Description = "";
    const char* Name = "";
    D3DTestHooks::TDeviceKind Kind = D3DTestHooks::TDeviceKind::Software;
    D3DCOLORMODEL ColorModel = D3DCOLOR_RGB;
    DWORD RenderDepths = 0;
    DWORD ZBufferDepths = 0;
    bool InDirectX7List = true; // the DirectX 6 list holds every entry
    bool Hardware() const { return Kind == D3DTestHooks::TDeviceKind::Hardware; }
};

// The entries in enumeration order (see D3DTestHooks.h); the hardware device only while it is
// enabled and the display driver has 3D hardware (Driver3D).
class TDeviceList {
public:
    explicit TDeviceList(bool Driver3D);
    int32_t Count() const { return FCount; }
    const TDeviceEntry& operator[](int32_t Index) const { return FEntries[Index]; }
    // The entry of Guid in the DirectX 6 or 7 list, or nullptr.
    const TDeviceEntry* Find(const GUID& Guid, bool DirectX7) const;

private:
    static constexpr int32_t MaxEntries = 4;
    TDeviceEntry FEntries[MaxEntries];
    int32_t FCount = 0;
};

// The DirectX 6 descriptions: the hardware one is empty (colour model 0) for a software device,
// the emulation one for a hardware device.
void DescribeDevice(const TDeviceEntry& Entry, D3DDEVICEDESC& HWDesc, D3DDEVICEDESC& HELDesc);
D3DDEVICEDESC7 DescribeDevice7(const TDeviceEntry& Entry);

} // namespace DirectX::Software
