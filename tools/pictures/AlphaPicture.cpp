/*
 * Draws one row of seven alpha effects over coloured stripes and saves it as a PNG. The sprites
 * are computed pixel by pixel as ARGB images, blended onto an off-screen surface, and the locked
 * surface memory is then handed to the PNG writer. The host screen is shared state: its depth is
 * set before the device is made, and it is reset at both ends of a normal run.
 */
#include "AlphaPicture.h"

#include <flipbook/bitmaps/Png.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Pictures {

namespace {

// Seven columns of 51 pixels take 357 of the 360; Size is the side of the square sprites.
constexpr int32_t Width = 360, Height = 72, Size = 40;

// Clamping comes before rounding so no channel can spill into its neighbour: 255, 255, 230, 150
// packs to 0xFFFFE696.
uint32_t Argb(double A, double R, double G, double B) {
    const auto Byte = [](double V) { return uint32_t(std::lround(std::clamp(V, 0.0, 255.0))); };
    return Byte(A) << 24 | Byte(R) << 16 | Byte(G) << 8 | Byte(B);
}

// A soft ball of light: opaque in the middle, fading to nothing at its edge.
DXDraws::TAlphaImage Ball(double R, double G, double B) {
    std::vector<uint32_t> Pixels;
    for (int32_t Y = 0; Y < Size; Y++)
        for (int32_t X = 0; X < Size; X++) {
            // Distance from the centre in radii, measured at the pixel's middle. Pixel 19, 19
            // gives about 0.035 and alpha 250; the corners exceed 1, and the clamp below keeps the
            // square root from a negative number.
            const double D = std::hypot(X + 0.5 - Size / 2.0, Y + 0.5 - Size / 2.0) / (Size / 2.0);
            const double Fade = std::clamp(1 - D, 0.0, 1.0);
            Pixels.push_back(Argb(255 * std::sqrt(Fade), R, G, B));
        }
    DXDraws::TAlphaImage Image;
    Image.Assign(Pixels.data(), Size, Size, Size);
    return Image;
}

// A gem: a diamond shaded from light to dark, its edge a pixel of alpha wide.
DXDraws::TAlphaImage Gem() {
    std::vector<uint32_t> Pixels;
    for (int32_t Y = 0; Y < Size; Y++)
        for (int32_t X = 0; X < Size; X++) {
            const double DX = std::fabs(X + 0.5 - Size / 2.0), DY = std::fabs(Y + 0.5 - Size / 2.0);
            // On row 20, X = 36 gives 18 - (16.5 + 0.65) = 0.85, so alpha 217, while X = 37 falls
            // below zero and is clear. The factor 1.3 makes the diamond wider than it is tall.
            const double Inside = std::clamp(Size / 2.0 - 2 - (DX + DY * 1.3), 0.0, 1.0);
            const double Light = 1 - (X + Y) / (2.0 * Size);
            Pixels.push_back(Argb(255 * Inside, 60 + 160 * Light, 200 * Light + 40, 255));
        }
    DXDraws::TAlphaImage Image;
    Image.Assign(Pixels.data(), Size, Size, Size);
    return Image;
}

// Stripes of colour to blend over, and a grey floor.
void DrawBackdrop(DXDraws::TDirectDrawSurface& Surface) {
    Surface.FillColor(Vcl::TColor(0x303030));
    auto* Canvas = Surface.Canvas();
    const Vcl::TColor Stripes[] = {Vcl::clMaroon, Vcl::clGreen,  Vcl::clNavy, Vcl::clOlive,
                                   Vcl::clTeal,   Vcl::clPurple, Vcl::clGray};
    Canvas->Pen()->SetStyle(Vcl::psClear);
    for (int32_t I = 0; I < 7; I++) {
        Canvas->Brush()->SetColor(Stripes[I]);
        // The stripes stop at 36, so sprites placed at 16 and 40 high lie over both colour and
        // grey.
        Canvas->FillRect(Win::Rect(I * 51, 0, I * 51 + 51, 36));
    }
    // A DirectDraw surface cannot be locked while its device context is out, so the canvas lets go
    // before the lock in SaveAlphaPicture.
    Canvas->Release();
}

} // namespace

void SaveAlphaPicture(int Bits, const std::string& File) {
    Host::Screen().Reset();
    if (!Host::Screen().SetDisplayMode(640, 480, Bits))
        throw std::runtime_error("cannot set a " + std::to_string(Bits) + "-bit screen");
    const auto DDraw = std::make_unique<DXDraws::TDirectDraw>(nullptr);
    DDraw->DDInterface()->SetCooperativeLevel(nullptr, DirectX::DDSCL_NORMAL);
    // The device frees its surfaces.
    auto* Surface = new DXDraws::TDirectDrawSurface(DDraw.get());
    Surface->SetSize(Width, Height);
    DrawBackdrop(*Surface);

    using DXDraws::TBlendMode;
    const DXDraws::TAlphaImage Light = Ball(255, 230, 150), Shadow = Ball(0, 0, 40), Blue = Gem();
    const Win::TRect All = Light.ClientRect();
    // Left edge of a sprite in column I: 5 pixels in, leaving 6 of the 51 on the right.
    const auto Place = [](int32_t I) { return I * 51 + 5; };
    bool Drawn = Surface->DrawAlpha(Place(0), 16, All, Light);                     // normal
    // The &= does not short-circuit, so each draw runs and one test afterwards covers them all.
    Drawn &= Surface->DrawAlpha(Place(1), 16, All, Light, TBlendMode::Normal, 96); // faded
    Drawn &= Surface->DrawAlpha(Place(2) - 6, 16, All, Light, TBlendMode::Add);    // light
    Drawn &= Surface->DrawAlpha(Place(2) + 6, 22, All, Light, TBlendMode::Add);
    Drawn &= Surface->DrawAlpha(Place(3), 20, All, Shadow, TBlendMode::Multiply); // shadow
    Drawn &= Surface->DrawAlpha(Place(4), 16, All, Blue, TBlendMode::Normal, 255, Vcl::clRed);
    DXDraws::TTransform Turn;
    // The pivot is the sprite's middle, hence the 20 added to the column and 36 = 16 + 20 in the
    // calls. The second turn reuses this pivot.
    Turn.Angle = 30, Turn.PivotX = Size / 2.0, Turn.PivotY = Size / 2.0;
    Turn.Filter = DXDraws::TFilter::Bilinear;
    Drawn &= Surface->DrawTransformed(Place(5) + 20, 36, All, Blue, Turn); // turned, smooth
    Turn.Angle = 45, Turn.ScaleX = 1.4, Turn.ScaleY = 0.8;
    Turn.Filter = DXDraws::TFilter::Nearest;
    Drawn &= Surface->DrawTransformed(Place(6) + 20, 36, All, Blue, Turn); // scaled and turned
    if (!Drawn)
        throw std::runtime_error("cannot blend onto a " + std::to_string(Bits) + "-bit surface");

    DirectX::DDSURFACEDESC Desc{};
    if (!Surface->Lock(nullptr, Desc)) throw std::runtime_error("cannot lock the surface");
    // Rows are lPitch bytes apart, which can be more than the pixels need. The pointer holds only
    // until Unlock, so the file is saved first.
    Host::TPixelBuffer Buffer{Desc.lpSurface, Width, Height, int32_t(Desc.lPitch), Bits};
    Buffer.RedMask = Desc.ddpfPixelFormat.dwRBitMask;
    Buffer.GreenMask = Desc.ddpfPixelFormat.dwGBitMask;
    Buffer.BlueMask = Desc.ddpfPixelFormat.dwBBitMask;
    std::string Error;
    const bool Saved = DIB::SavePng(Buffer, Win::Rect(0, 0, Width, Height), File, &Error);
    Surface->Unlock();
    Host::Screen().Reset();
    // Thrown last, so a failed save still unlocks the surface and resets the screen.
    if (!Saved) throw std::runtime_error(File + ": " + Error);
}

} // namespace Pictures
