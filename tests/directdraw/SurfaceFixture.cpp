/*
 * Gives each test a device on a screen of known depth, writes patterns into surfaces and compares
 * them pixel by pixel. Every change of depth replaces the device and frees its surfaces, so
 * pointers from MakeSurface end there. Patterns and expectations are raw values in the surface's
 * own format. Writing and reading both lock the surface, so the caller must hold no lock or DC on
 * it.
 */
#include "SurfaceFixture.h"

#include "common/DisplayFixture.h"
#include <flipbook/platform/directx/TestHooks.h>
#include <flipbook/platform/host/Screen.h>

#include <cstring>

namespace WrapperTests {

void SurfaceTest::TearDown() {
    DDraw.reset();
    DirectX::TestHooks::Reset();
    Host::Screen().Reset();
}

void SurfaceTest::UseDepth(int32_t BitCount) {
    DDraw.reset();
    Host::Screen().Reset();
    // A failure here leaves this function but not its caller, and DDraw is then still null.
    ASSERT_TRUE(Host::Screen().SetDisplayMode(640, 480, BitCount));
    DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
    DDraw->DDInterface()->SetCooperativeLevel(nullptr, DirectX::DDSCL_NORMAL);
}

DXDraws::TDirectDrawSurface*
SurfaceTest::MakeSurface(int32_t Width, int32_t Height,
                         const std::function<uint32_t(int32_t, int32_t)>& Pattern) {
    auto* Surface = new DXDraws::TDirectDrawSurface(DDraw.get());
    Surface->SetSize(Width, Height);
    if (Pattern) {
        DirectX::DDSURFACEDESC Desc{};
        EXPECT_TRUE(Surface->Lock(nullptr, Desc));
        const int32_t Bytes = static_cast<int32_t>(Desc.ddpfPixelFormat.dwRGBBitCount) / 8;
        for (int32_t Y = 0; Y < Height; Y++)
            for (int32_t X = 0; X < Width; X++) {
                const uint32_t Value = Pattern(X, Y);
                // Copies the low bytes of the value, three at 24 bits, and steps rows by the
                // pitch, which may exceed Width * Bytes.
                std::memcpy(static_cast<uint8_t*>(Desc.lpSurface) + Y * Desc.lPitch + X * Bytes,
                            &Value, static_cast<size_t>(Bytes));
            }
        Surface->Unlock();
    }
    return Surface;
}

std::vector<uint32_t> ReadPixels(DXDraws::TDirectDrawSurface* Surface) {
    std::vector<uint32_t> Pixels;
    DisplayFixture::ForEachPixel(
        Surface, [&](int32_t, int32_t, uint32_t Value) { Pixels.push_back(Value); });
    return Pixels;
}

void ExpectPixels(DXDraws::TDirectDrawSurface* Surface,
                  const std::function<uint32_t(int32_t, int32_t)>& Expected) {
    const std::vector<uint32_t> Pixels = ReadPixels(Surface);
    if (Pixels.empty()) return; // the surface could not be locked, and that failure is reported
    // Stops both loops after five mismatches, so one wrong draw does not flood the log.
    int Reported = 0;
    for (int32_t Y = 0; Y < Surface->Height() && Reported < 5; Y++)
        for (int32_t X = 0; X < Surface->Width() && Reported < 5; X++) {
            const uint32_t Got = Pixels[static_cast<size_t>(Y * Surface->Width() + X)];
            const uint32_t Want = Expected(X, Y);
            if (Got != Want) {
                ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is " << std::hex << Got
                              << ", expected " << Want;
                Reported++;
            }
        }
}

} // namespace WrapperTests
