// A display control on a headless form, initialised on demand, with an image list holding one
// demo-like picture item, for tests of the image list and the sprites that draw through it.
//
//     DisplayFixture::TDisplay D(32);              // screen at 32 bits per pixel
//     D.List->SetDXDraw(D.DXDraw);
//     D.DXDraw->Initialize();                      // the item is cut into its patterns
//     D.Item->Draw(D.DXDraw->Surface(), 10, 20, 0);
//
// Header-only: test programs that do not link the display control share tests/common too.
#pragma once

#include "common/DemoPicture.h"

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/directx/TestHooks.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/Forms.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

namespace DisplayFixture {

struct TDisplay {
    explicit TDisplay(int32_t BitCount) {
        Host::Screen().Reset();
        EXPECT_TRUE(Host::Screen().SetDisplayMode(640, 480, BitCount));
        Form = new Vcl::TForm(nullptr);
        Form->SetBounds(192, 124, 384, 313);
        DXDraw = new DXDraws::TDXDraw(Form);
        DXDraw->SetParent(Form);
        DXDraw->SetBounds(8, 8, 313, 265);
        DXDraw->SetSurfaceWidth(313);
        DXDraw->SetSurfaceHeight(265);
        List = new DXDraws::TDXImageList(Form);
        Item = static_cast<DXDraws::TPictureCollectionItem*>(List->Items()->Add());
        Item->SetName("sprite");
        Item->SetPatternWidth(DemoPicture::PatternWidth);
        Item->SetPatternHeight(DemoPicture::PatternHeight);
        Item->SetTransparentColor(DemoPicture::TransparentColor);
        Item->Picture()->Assign(DemoPicture::Make().get());
    }
    ~TDisplay() {
        delete Form; // with its components
        DirectX::TestHooks::Reset();
        Host::Screen().Reset();
    }
    TDisplay(const TDisplay&) = delete;
    TDisplay& operator=(const TDisplay&) = delete;

    Vcl::TForm* Form = nullptr;
    DXDraws::TDXDraw* DXDraw = nullptr;
    DXDraws::TDXImageList* List = nullptr;
    DXDraws::TPictureCollectionItem* Item = nullptr;
};

// The pixel values of the demo picture's palette entries on Surface (ColorToPixel of each).
// Take them before a pixel walk: a locked surface cannot match colours.
inline std::array<uint32_t, 8> EntryPixels(DXDraws::TDirectDrawSurface* Surface) {
    std::array<uint32_t, 8> Pixels{};
    for (size_t I = 0; I < Pixels.size(); I++)
        Pixels[I] = Surface->ColorToPixel(DemoPicture::EntryColors[I]);
    return Pixels;
}

// Calls Visit(X, Y, Pixel) for every pixel of Surface, read through one lock.
inline void ForEachPixel(DXDraws::TDirectDrawSurface* Surface,
                         const std::function<void(int32_t, int32_t, uint32_t)>& Visit) {
    DirectX::DDSURFACEDESC Desc{};
    ASSERT_TRUE(Surface->Lock(nullptr, Desc));
    const int32_t Bytes = static_cast<int32_t>(Desc.ddpfPixelFormat.dwRGBBitCount) / 8;
    for (int32_t Y = 0; Y < Surface->Height(); Y++)
        for (int32_t X = 0; X < Surface->Width(); X++) {
            uint32_t Value = 0;
            std::memcpy(&Value,
                        static_cast<const uint8_t*>(Desc.lpSurface) + Y * Desc.lPitch + X * Bytes,
                        static_cast<size_t>(Bytes));
            Visit(X, Y, Value);
        }
    Surface->Unlock();
}

// The number of pixels of Surface that differ from Expected(X, Y); the first few are reported.
inline int CountWrongPixels(DXDraws::TDirectDrawSurface* Surface,
                            const std::function<uint32_t(int32_t, int32_t)>& Expected) {
    int Wrong = 0;
    ForEachPixel(Surface, [&](int32_t X, int32_t Y, uint32_t Pixel) {
        const uint32_t Want = Expected(X, Y);
        if (Pixel == Want) return;
        if (++Wrong <= 5)
            ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is " << Pixel << ", expected "
                          << Want;
    });
    return Wrong;
}

} // namespace DisplayFixture
