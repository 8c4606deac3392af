// The options of the display control: what the user asks for and the rules that derive what is
// in effect from it.
#pragma once

#include <flipbook/platform/vcl/Sets.h>

#include <cstdint>

namespace DXDraws {

// Each option's ordinal is its bit number in the set; bit 15 is never an option, so every set
// fits the 16 bits the control stores.
enum TDXDrawOption : uint8_t {
    doFullScreen = 0,
    doNoWindowChange = 1,
    doAllowReboot = 2,
    doWaitVBlank = 3,
    doAllowPalette256 = 4,
    doSystemMemory = 5,
    doStretch = 6,
    doCenter = 7,
    doFlip = 8,
    do3D = 9,
    doDirectX7Mode = 10,
    doRetainedMode = 11,
    doHardware = 12,
    doSelectDriver = 13,
    doZBuffer = 14,
};

using TDXDrawOptions = Vcl::TSet<TDXDrawOption>;

// The options taken from a new value while the control is initialised (mask 0x00C8).
constexpr TDXDrawOptions RuntimeOptions{doWaitVBlank, doStretch, doCenter};

// What the options ask for yields before initialisation.
TDXDrawOptions EffectiveOptionsBeforeInitialize(TDXDrawOptions Options);

// While initialised only the run-time options follow the new value; the 3D results go unless
// do3D is in effect.
TDXDrawOptions EffectiveOptionsWhileInitialized(TDXDrawOptions Current, TDXDrawOptions Options);

} // namespace DXDraws
