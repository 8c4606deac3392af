// Shared set-up of the software DirectDraw tests: a clean screen and hooks, a device, surfaces of
// each depth and pixel access through Lock.
#pragma once

#include "common/CaseName.h"

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/directx/TestHooks.h>
#include <flipbook/platform/host/Screen.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace DDrawTest {

using CaseName::PrintTo;

using namespace DirectX;

// The pixel formats off-screen surfaces can have.
struct TFormat {
    const char* Name;
    DWORD BitCount;
    // All three masks are zero for the 8-bit entry, because its pixels are palette indices and
    // hold no colour channels.
    DWORD RedMask, GreenMask, BlueMask;
};
// Tests pick entries by position: Formats[0] is 8-bit, [1] is 565, [3] is 24-bit and [4] is
// 32-bit. Reordering or inserting rows silently changes what those tests run on.
inline constexpr TFormat Formats[] = {
    {"8", 8, 0, 0, 0},
    {"16_565", 16, 0xF800, 0x07E0, 0x001F},
    {"16_555", 16, 0x7C00, 0x03E0, 0x001F},
    {"24", 24, 0xFF0000, 0x00FF00, 0x0000FF},
    {"32", 32, 0xFF0000, 0x00FF00, 0x0000FF},
};

// The 8-bit format carries the palette flag together with DDPF_RGB; the deeper ones are told apart
// by bit count and masks alone.
inline DDPIXELFORMAT PixelFormatOf(const TFormat& F) {
    DDPIXELFORMAT P;
    P.dwSize = DDPIXELFORMAT_SIZE;
    P.dwFlags = F.BitCount == 8 ? DDPF_RGB | DDPF_PALETTEINDEXED8 : DDPF_RGB;
    P.dwRGBBitCount = F.BitCount;
    P.dwRBitMask = F.RedMask;
    P.dwGBitMask = F.GreenMask;
    P.dwBBitMask = F.BlueMask;
    return P;
}

// Keeps the bits a pixel can hold, such as 0xFFFF at 16 bits. Depth 32 is a separate case because
// shifting a 32-bit value by 32 is undefined in C++.
inline uint32_t Mask(const TFormat& F) {
    return F.BitCount == 32 ? 0xFFFFFFFFu : (1u << F.BitCount) - 1u;
}

class TDDrawTest : public ::testing::Test {
protected:
    // The screen and hooks are reset before the device is made, so a failure or display mode left
    // by another test cannot affect its creation.
    void SetUp() override {
        Host::Screen().Reset();
        TestHooks::Reset();
        ASSERT_EQ(
            DirectDrawCreateEx(nullptr, DD.ReleaseAndGetAddressOfVoid(), IID_IDirectDraw7, nullptr),
            DD_OK);
    }
    // The device goes first, because releasing it can still change the display mode; the resets
    // then leave a clean state behind.
    void TearDown() override {
        DD.Reset();
        TestHooks::Reset();
        Host::Screen().Reset();
    }

    // An off-screen surface; Caps adds memory flags.
    ComPtr<IDirectDrawSurface7> MakeSurface(int32_t Width, int32_t Height, const TFormat& F,
                                            DWORD Caps = 0) {
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        D.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        D.dwWidth = DWORD(Width);
        D.dwHeight = DWORD(Height);
        D.ddpfPixelFormat = PixelFormatOf(F);
        D.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | Caps;
        ComPtr<IDirectDrawSurface7> S;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_EQ(DD->CreateSurface(&D, S.ReleaseAndGetAddressOf(), nullptr), DD_OK);
        return S;
    }

    ComPtr<IDirectDrawSurface7> MakePrimary() {
        DDSURFACEDESC2 D;
        D.dwSize = DDSURFACEDESC2_SIZE;
        D.dwFlags = DDSD_CAPS;
        D.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        ComPtr<IDirectDrawSurface7> S;
        EXPECT_EQ(DD->CreateSurface(&D, S.ReleaseAndGetAddressOf(), nullptr), DD_OK);
        return S;
    }

    ComPtr<IDirectDraw7> DD;
};

// Pixel access through Lock; every read or write locks the whole surface.
inline uint32_t ReadPixel(IDirectDrawSurface7* S, int32_t X, int32_t Y) {
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(S->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DD_OK);
    const int32_t Bpp = int32_t(D.ddpfPixelFormat.dwRGBBitCount / 8);
    // Cleared first because only Bpp bytes are copied in: a 24-bit pixel fills the low three bytes
    // and the top one stays zero. This relies on little-endian byte order.
    uint32_t V = 0;
    std::memcpy(&V, static_cast<uint8_t*>(D.lpSurface) + Y * D.lPitch + X * Bpp, size_t(Bpp));
    S->Unlock(nullptr);
    return V;
}

// Fills every pixel with Value(X, Y).
template <typename F> void Paint(IDirectDrawSurface7* S, F&& Value) {
    // Value runs while the surface is locked, so it must not lock the same surface itself. Only
    // the low Bpp bytes of its result are stored: on an 8-bit surface 0x123 is written as 0x23.
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    ASSERT_EQ(S->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DD_OK);
    const int32_t Bpp = int32_t(D.ddpfPixelFormat.dwRGBBitCount / 8);
    for (int32_t Y = 0; Y < int32_t(D.dwHeight); ++Y)
        for (int32_t X = 0; X < int32_t(D.dwWidth); ++X) {
            const uint32_t V = Value(X, Y);
            std::memcpy(static_cast<uint8_t*>(D.lpSurface) + Y * D.lPitch + X * Bpp, &V,
                        size_t(Bpp));
        }
    S->Unlock(nullptr);
}

// All pixels, row by row.
inline std::vector<uint32_t> ReadAll(IDirectDrawSurface7* S) {
    // Pixel (X, Y) lands at index Y * width + X. The padding that the pitch may add at the end of
    // a row is left out.
    DDSURFACEDESC2 D;
    D.dwSize = DDSURFACEDESC2_SIZE;
    EXPECT_EQ(S->Lock(nullptr, &D, DDLOCK_WAIT, nullptr), DD_OK);
    const int32_t Bpp = int32_t(D.ddpfPixelFormat.dwRGBBitCount / 8);
    std::vector<uint32_t> All;
    for (int32_t Y = 0; Y < int32_t(D.dwHeight); ++Y)
        for (int32_t X = 0; X < int32_t(D.dwWidth); ++X) {
            uint32_t V = 0;
            std::memcpy(&V, static_cast<uint8_t*>(D.lpSurface) + Y * D.lPitch + X * Bpp,
                        size_t(Bpp));
            All.push_back(V);
        }
    S->Unlock(nullptr);
    return All;
}

inline DDBLTFX BltFX() {
    DDBLTFX FX;
    FX.dwSize = DDBLTFX_SIZE;
    return FX;
}

// Both ends of the range get the same value, so exactly one colour is keyed.
inline DDCOLORKEY Key(uint32_t Value) {
    return DDCOLORKEY{Value, Value};
}

} // namespace DDrawTest
