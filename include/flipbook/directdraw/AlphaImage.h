// Pictures with per-pixel alpha, ready to be blended onto surfaces by
// TDirectDrawSurface::DrawAlpha.
//
// Pixels come in as PNG stores them: straight (not premultiplied) alpha, one 32-bit value a pixel
// with the alpha in the top byte, then red, green and blue ($AARRGGBB). They are premultiplied
// once, here, so that no draw has to.
//
//     DXDraws::TAlphaImage Ship;
//     Ship.Assign(Pixels.data(), 32, 32, 32);                     // straight $AARRGGBB, 32 a row
//     Back->DrawAlpha(X, Y, Ship.ClientRect(), Ship, DXDraws::TBlendMode::Normal, 255);
#pragma once

#include <flipbook/platform/types/WinTypes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DXDraws {

// How DrawAlpha puts a source pixel (colour c and alpha a, both scaled by the draw's opacity)
// onto a target pixel d, each channel from 0 to 255:
//   Normal    d = c * a + d * (1 - a)     the source over the target
//   Add       d = min(1, d + c * a)       light, fire, particles
//   Multiply  d = d * (1 - a + c * a)     shadows, tinted glass
//   Subtract  d = max(0, d - c * a)       darkening
enum class TBlendMode : uint8_t { Normal, Add, Multiply, Subtract };

// How TDirectDrawSurface::DrawTransformed turns and sizes a picture: about its pivot (a point of
// the source rectangle, from its top-left corner), scaled first, then turned by Angle degrees
// clockwise as the screen shows it. A negative scale mirrors. Nearest takes each target pixel from
// the source pixel under its centre (turns by multiples of 90 degrees and whole scales move pixels
// exactly); Bilinear mixes the four nearest, for smooth edges.
enum class TFilter : uint8_t { Nearest, Bilinear };
struct TTransform {
    double Angle = 0;
    double ScaleX = 1;
    double ScaleY = 1;
    double PivotX = 0;
    double PivotY = 0;
    TFilter Filter = TFilter::Nearest;
};

// Where a transform drawn with its pivot at (X, Y) of a target takes its pixels from: the source
// point, from the source rectangle's top-left corner, under the target point (TX, TY) (a pixel's
// centre is half a pixel in from its corner). Nearest samples the source pixel holding it.
struct TInverseTransform {
    TInverseTransform(double AX, double AY, const TTransform& T);
    double U(double TX, double TY) const { return PivotX + (TX - X) * DUX + (TY - Y) * DUY; }
    double V(double TX, double TY) const { return PivotY + (TX - X) * DVX + (TY - Y) * DVY; }

    double X, Y, PivotX, PivotY;
    // The steps through the source for one target pixel to the right (DUX, DVX) and down.
    double DUX, DVX, DUY, DVY;
};

class TAlphaImage {
public:
    // Takes Width x Height straight-alpha pixels, Pitch pixels a row apart (at least Width).
    // A size that is not positive, or a missing Pixels, leaves the image empty.
    void Assign(const uint32_t* Pixels, int32_t AWidth, int32_t AHeight, ptrdiff_t Pitch);
    void Clear();

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    Win::TRect ClientRect() const { return Win::Rect(0, 0, FWidth, FHeight); }
    bool Empty() const { return FPixels.empty(); }
    // Premultiplied $AARRGGBB: each colour channel is at most the alpha.
    const uint32_t* Row(int32_t Y) const {
        return FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(FWidth);
    }

    // Straight alpha to premultiplied, one pixel, each channel rounded to nearest.
    static uint32_t Premultiply(uint32_t Straight);

private:
    std::vector<uint32_t> FPixels;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};

} // namespace DXDraws
