#include <flipbook/directdraw/DXDrawOptions.h>

namespace DXDraws {

namespace {

// Options that only mean something in full-screen mode (mask 0x0116).
constexpr TDXDrawOptions FullScreenOnly{doNoWindowChange, doAllowReboot, doAllowPalette256, doFlip};
// Options that only mean something with do3D (mask 0x7C00).
constexpr TDXDrawOptions Only3D{doDirectX7Mode, doRetainedMode, doHardware, doSelectDriver,
                                doZBuffer};
// The 3D requests that the 3D set-up replaces by what it obtained.
constexpr TDXDrawOptions Requests3D{doRetainedMode, doHardware, doSelectDriver, doZBuffer};

} // namespace

TDXDrawOptions EffectiveOptionsBeforeInitialize(TDXDrawOptions Options) {
    TDXDrawOptions Result = Options;
    if (!Result.Contains(doFullScreen)) Result = Result - FullScreenOnly;
    if (!Result.Contains(do3D)) Result = Result - Only3D;
    if (Result.Contains(doSystemMemory)) Result.Exclude(doFlip);
    if (Result.Contains(doDirectX7Mode)) Result.Exclude(doRetainedMode);
    Result.Exclude(doHardware);
    return Result;
}

TDXDrawOptions EffectiveOptionsWhileInitialized(TDXDrawOptions Current, TDXDrawOptions Options) {
    TDXDrawOptions Result = (Current - RuntimeOptions) + (Options * RuntimeOptions);
    if (!Result.Contains(do3D)) Result = Result - Requests3D;
    return Result;
}

} // namespace DXDraws
