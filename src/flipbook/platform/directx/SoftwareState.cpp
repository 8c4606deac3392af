/*
 * Keeps the settings and counters that the software DirectDraw objects share, and the test hooks
 * that change them. The data lives in the one TState that State() returns: video memory is booked
 * and returned there, device creation asks it for a forced failure and the second driver, and
 * capability and mode queries read it. The hooks write the same fields, so a change takes effect
 * at the next query.
 */
#include <flipbook/platform/directx/SoftwareState.h>

#include <flipbook/platform/directx/Device.h>

#include <utility>

namespace DirectX {

namespace Software {

TState& State() {
    // Built on first use, so it is ready even for a call made during static initialisation
    // elsewhere.
    static TState Instance;
    return Instance;
}

HRESULT Failure(TestHooks::TFailPoint Point) {
    return State().Failures[size_t(Point)];
}

bool ReserveVideoMemory(uint64_t Bytes) {
    TState& S = State();
    // The first test keeps the subtraction from wrapping. With a budget of 100 and 70 used, 30
    // fits and 31 does not. If the budget is then lowered to 50, nothing fits until enough has
    // been released.
    if (Bytes > S.VideoBudget || S.VideoUsed > S.VideoBudget - Bytes) return false;
    S.VideoUsed += Bytes;
    return true;
}

void ReleaseVideoMemory(uint64_t Bytes) {
    TState& S = State();
    // Clamps at 0 instead of wrapping: returning 100 with 60 used leaves 0.
    S.VideoUsed = Bytes > S.VideoUsed ? 0 : S.VideoUsed - Bytes;
}

void FillCaps(TDriver Driver, bool Emulation, DDCAPS& Caps) {
    // The structure is cleared below; the size belongs to the caller and is put back.
    const DWORD Size = Caps.dwSize;
    Caps = DDCAPS{};
    Caps.dwSize = Size;
    Caps.dwCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_BLTCOLORFILL | DDCAPS_COLORKEY |
                  DDCAPS_PALETTE | DDCAPS_CANCLIP | DDCAPS_CANCLIPSTRETCHED | DDCAPS_CANBLTSYSMEM;
    Caps.dwCKeyCaps = DDCKEYCAPS_SRCBLT;
    Caps.dwPalCaps = DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT | DDPCAPS_8BIT |
                     DDPCAPS_PRIMARYSURFACE | DDPCAPS_ALLOW256;
    Caps.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX | DDSCAPS_FLIP |
                          DDSCAPS_FRONTBUFFER | DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PALETTE |
                          DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY | DDSCAPS_ZBUFFER;
    if (!Emulation) {
        const TState& S = State();
        Caps.ddsCaps.dwCaps |= DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
        // The field has 32 bits, so a budget of 4 GiB or more is reported as 0xFFFFFFFF.
        Caps.dwVidMemTotal =
            static_cast<DWORD>(S.VideoBudget > 0xFFFFFFFFu ? 0xFFFFFFFFu : S.VideoBudget);
        const uint64_t Free = S.VideoBudget - S.VideoUsed;
        Caps.dwVidMemFree = static_cast<DWORD>(Free > 0xFFFFFFFFu ? 0xFFFFFFFFu : Free);
    }
    // The simulated accelerator renders 3D into textures and Z-buffers of its own memory.
    if (Driver == TDriver::Second && !Emulation) {
        Caps.dwCaps |= DDCAPS_3D;
        Caps.ddsCaps.dwCaps |= DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE | DDSCAPS_MIPMAP;
        Caps.dwZBufferBitDepths = DDBD_16 | DDBD_24 | DDBD_32;
    }
}

bool IsListedMode(int32_t Width, int32_t Height, int32_t BitCount, int32_t RefreshRate) {
    for (const auto& M : State().Modes)
        if (M.Width == Width && M.Height == Height && M.BitCount == BitCount &&
            (RefreshRate == 0 || M.RefreshRate == RefreshRate))
            return true;
    return false;
}

} // namespace Software

namespace TestHooks {

const GUID SecondDriverGuid{
    0x464C4250u, 0xDD3D, 0x0002, {0x8A, 0x1B, 0x53, 0x49, 0x4D, 0x33, 0x44, 0x02}};

// Five sizes in four depths give 20 modes, each with a refresh rate of 60.
std::vector<TDisplayModeSpec> DefaultDisplayModes() {
    std::vector<TDisplayModeSpec> Modes;
    const int32_t Sizes[][2] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    for (const auto& Size : Sizes)
        for (int32_t Bits : {8, 16, 24, 32})
            Modes.push_back({Size[0], Size[1], Bits, 60});
    return Modes;
}

void SetVideoMemoryBudget(uint64_t Bytes) {
    Software::State().VideoBudget = Bytes;
}
uint64_t VideoMemoryUsed() {
    return Software::State().VideoUsed;
}

void LoseAllSurfaces() {
    for (Software::TDevice* Device : Software::State().Devices)
        Device->LoseSurfaces();
}

void SetDisplayModes(std::vector<TDisplayModeSpec> Modes) {
    Software::State().Modes = std::move(Modes);
}

void EnableSecondDriver(bool Enabled) {
    Software::State().SecondDriver = Enabled;
}

void SetFailure(TFailPoint Point, HRESULT Result) {
    if (Point < TFailPoint::Count) Software::State().Failures[size_t(Point)] = Result;
}

void HideDeviceInterface(const IID& Iid, bool Hidden) {
    if (Iid == IID_IDirectDraw) Software::State().HideDirectDraw = Hidden;
    if (Iid == IID_IDirectDraw4) Software::State().HideDirectDraw4 = Hidden;
}

void Reset() {
    Software::TState& S = Software::State();
    // VideoUsed, Devices and ExclusiveOwner are left alone: they describe live objects, and
    // surface memory still in use returns its bytes later.
    S.VideoBudget = DefaultVideoMemoryBudget;
    S.Modes = DefaultDisplayModes();
    S.SecondDriver = false;
    S.Failures.fill(DD_OK);
    S.HideDirectDraw = false;
    S.HideDirectDraw4 = false;
}

} // namespace TestHooks

} // namespace DirectX
