// The process-wide state of the software DirectDraw: video memory, display modes, drivers, the
// live devices and the switches of TestHooks.h.
#pragma once

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/directx/TestHooks.h>

#include <array>
#include <cstdint>
#include <vector>

namespace DirectX::Software {

class TDevice;
using TDeviceQueryHook = HRESULT (*)(TDevice& Device, REFIID Riid, void** Object);

// The display drivers a device can be made for.
enum class TDriver { Primary, Second };

struct TState {
    uint64_t VideoBudget = TestHooks::DefaultVideoMemoryBudget;
    uint64_t VideoUsed = 0;
    std::vector<TestHooks::TDisplayModeSpec> Modes = TestHooks::DefaultDisplayModes();
    bool SecondDriver = false;
    std::array<HRESULT, size_t(TestHooks::TFailPoint::Count)> Failures{};
    bool HideDirectDraw = false;
    bool HideDirectDraw4 = false;
    std::vector<TDevice*> Devices;     // live devices, in creation order
    TDevice* ExclusiveOwner = nullptr; // the device in exclusive full-screen mode, if any
    TDeviceQueryHook DeviceQueryHook = nullptr;
};

TState& State();

HRESULT Failure(TestHooks::TFailPoint Point);

// Takes Bytes of video memory when they fit the budget.
bool ReserveVideoMemory(uint64_t Bytes);
void ReleaseVideoMemory(uint64_t Bytes);

// Fills the capabilities of a driver; Emulation: those of the emulation layer.
void FillCaps(TDriver Driver, bool Emulation, DDCAPS& Caps);

// Whether the mode list holds the mode (RefreshRate 0: any rate).
bool IsListedMode(int32_t Width, int32_t Height, int32_t BitCount, int32_t RefreshRate);

} // namespace DirectX::Software
