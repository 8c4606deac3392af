/*
 * Paints each sprite by asking, for one pixel at a time, which palette index lies there. Draw
 * walks the frames and pixels of a sheet, picks the shape function by the sheet's name and stores
 * the index it returns. The shape functions work in pattern coordinates with Y growing downwards,
 * and return 0 where nothing covers the point. Shade and SetPalette must agree on where each ramp
 * starts, since the shapes name colours only through Shade.
 */
#include "GameArt.h"

#include <algorithm>
#include <cmath>

namespace GameArt {
namespace {

constexpr double Pi = 3.14159265358979323846;

// The palette: entry 0 is the transparent black, then four ramps of 48 shades, dark to light.
enum TRamp { Steel, Ember, Emerald, Flame };
constexpr int RampSize = 48;

// Light is clamped to 0..1, so a shape's formula may run past either end without leaving its ramp.
// Ember at 0.5 gives step 24 (23.5 rounded) and index 1 + 48 + 24 = 73; the highest index is 192,
// Flame at full light.
uint8_t Shade(TRamp Ramp, double Light) {
    const int Step = int(std::lround(std::clamp(Light, 0.0, 1.0) * (RampSize - 1)));
    return uint8_t(1 + int(Ramp) * RampSize + Step);
}

Win::RGBQUAD RampColor(TRamp Ramp, double T) {
    auto Mix = [T](double Dark, double Light) {
        // Clamping before the cast keeps a channel from wrapping round. Steel's red at T = 0.5 is
        // 20 + 210 * 0.5 = 125.
        return uint8_t(std::lround(std::clamp(Dark + (Light - Dark) * T, 0.0, 255.0)));
    };
    switch (Ramp) {
    case Steel:
        return DIB::RGBQuad(Mix(20, 230), Mix(40, 240), Mix(90, 255));
    case Ember:
        return DIB::RGBQuad(Mix(90, 255), Mix(10, 150), Mix(10, 90));
    case Emerald:
        return DIB::RGBQuad(Mix(10, 200), Mix(60, 255), Mix(30, 190));
    case Flame:
        return DIB::RGBQuad(Mix(120, 255), Mix(30, 255), Mix(0, 210));
    }
    return DIB::RGBQuad(0, 0, 0);
}

void SetPalette(DIB::TDIB& Picture) {
    Picture.ColorTable()[0] = DIB::RGBQuad(0, 0, 0);
    for (int Ramp = Steel; Ramp <= Flame; ++Ramp)
        for (int I = 0; I < RampSize; ++I)
            Picture.ColorTable()[static_cast<size_t>(1 + Ramp * RampSize + I)] =
                RampColor(TRamp(Ramp), I / double(RampSize - 1));
    Picture.UpdatePalette();
}

// Whether P lies inside the triangle A, B, C.
bool InTriangle(double PX, double PY, double AX, double AY, double BX, double BY, double CX,
                double CY) {
    // The sign tells on which side of the line from point 2 to point 3 the first point lies; zero
    // means on it.
    auto Side = [](double X1, double Y1, double X2, double Y2, double X3, double Y3) {
        return (X1 - X3) * (Y2 - Y3) - (X2 - X3) * (Y1 - Y3);
    };
    const double D1 = Side(PX, PY, AX, AY, BX, BY), D2 = Side(PX, PY, BX, BY, CX, CY),
                 D3 = Side(PX, PY, CX, CY, AX, AY);
    // A point is outside when the signs are mixed. This works for corners given in either turning
    // direction, and points on an edge count as inside.
    const bool Negative = D1 < 0 || D2 < 0 || D3<0, Positive = D1> 0 || D2 > 0 || D3 > 0;
    return !(Negative && Positive);
}

// A ship pointing up, lit from the left, with a flame under it that flickers from frame to
// frame.
int Ship(double X, double Y, int Frame) {
    // One length for each of the ship's four frames; a fifth frame in Sheets would read past the
    // end. The longest, 9, reaches 27 + 9 = 36, the pattern's height.
    const double FlameLength[4] = {5, 8, 6, 9};
    if (InTriangle(X, Y, 16, 1, 3, 27, 29, 27)) {
        const double Cockpit = std::hypot(X - 16, (Y - 14) * 0.7);
        if (Cockpit < 3.2) return Shade(Steel, 0.95 - Cockpit * 0.08);
        return Shade(Steel, 0.85 - (X - 3) / 30.0 * 0.6 - (Y - 1) / 60.0);
    }
    if (Y >= 27 && Y < 27 + FlameLength[Frame] && std::fabs(X - 16) < 5 - (Y - 27) * 0.5)
        return Shade(Flame, 1.0 - (Y - 27) / FlameLength[Frame] * 0.7);
    return 0;
}

// A round mine with eight spikes; each frame turns it a little further.
int Mine(double X, double Y, int Frame) {
    const double CX = 14, CY = 14, DX = X - CX, DY = Y - CY;
    const double R = std::hypot(DX, DY);
    if (R < 8.5) return Shade(Ember, 0.9 - (DX + DY) / 24.0 - R / 20.0);
    // Eight frames turn the mine 45 degrees in all, the gap between two spikes, so frame 7 leads
    // back to frame 0 without a jump.
    const double Turn = Frame * (Pi / 4) / 8;
    for (int K = 0; K < 8; ++K) {
        const double A = K * Pi / 4 + Turn;
        const double TipX = CX + 13.5 * std::cos(A), TipY = CY + 13.5 * std::sin(A);
        // The spike's base lies at radius 7, inside the body's 8.5, so no gap shows between them.
        const double LX = CX + 7 * std::cos(A - 0.35), LY = CY + 7 * std::sin(A - 0.35);
        const double RX = CX + 7 * std::cos(A + 0.35), RY = CY + 7 * std::sin(A + 0.35);
        if (InTriangle(X, Y, TipX, TipY, LX, LY, RX, RY))
            return Shade(Ember, 0.55 - std::sin(A + Pi / 4) * 0.3);
    }
    return 0;
}

// A cut gem with a sparkle that grows and shrinks.
int Gem(double X, double Y, int Frame) {
    const double DX = X - 10, DY = Y - 10;
    // Six frames make one full sine wave, so the sparkle loops evenly. It stays between about 0.13
    // and 1.87, which keeps the rays within the 20-pixel pattern.
    const double Sparkle = 1 + std::sin(Frame * Pi / 3);
    if (std::fabs(DX) + std::fabs(DY) < 7.5)
        return Shade(Emerald, DX < 0 ? (DY < 0 ? 0.95 : 0.55) : (DY < 0 ? 0.75 : 0.35));
    if ((std::fabs(DX) < 0.6 && std::fabs(DY) < 7.5 + Sparkle) ||
        (std::fabs(DY) < 0.6 && std::fabs(DX) < 7.5 + Sparkle))
        return Shade(Flame, 1.0);
    return 0;
}

// A ring that widens and fades.
int Burst(double X, double Y, int Frame) {
    const double R = std::hypot(X - 20, Y - 20);
    // Frame 0 covers radii 0.5 to 7.5; frame 5 covers 17.5 to 20.5, reaching the pattern's border.
    // More frames would be cut off there.
    const double Radius = 4 + Frame * 3.0, Width = 3.5 - Frame * 0.4;
    if (std::fabs(R - Radius) < Width) return Shade(Flame, 1.0 - Frame * 0.13);
    return 0;
}

} // namespace

const std::vector<TSheet>& Sheets() {
    static const std::vector<TSheet> List = {
        {"ship", 32, 36, 4},
        {"mine", 28, 28, 8},
        {"gem", 20, 20, 6},
        {"burst", 40, 40, 6},
    };
    return List;
}

void Draw(const TSheet& Sheet, DIB::TDIB& Picture) {
    Picture.SetSize(Sheet.PatternWidth * Sheet.Frames, Sheet.PatternHeight, 8);
    SetPalette(Picture);
    for (int Frame = 0; Frame < Sheet.Frames; ++Frame)
        for (int Y = 0; Y < Sheet.PatternHeight; ++Y)
            for (int X = 0; X < Sheet.PatternWidth; ++X) {
                // Sampling at pixel centres keeps shapes symmetric: columns 15 and 16 lie at 15.5
                // and 16.5, equally far from the ship's axis at 16.
                const double PX = X + 0.5, PY = Y + 0.5;
                // A sheet whose name matches no shape stays wholly transparent.
                int Index = 0;
                if (Sheet.Name == "ship") Index = Ship(PX, PY, Frame);
                if (Sheet.Name == "mine") Index = Mine(PX, PY, Frame);
                if (Sheet.Name == "gem") Index = Gem(PX, PY, Frame);
                if (Sheet.Name == "burst") Index = Burst(PX, PY, Frame);
                Picture.SetPixels(Frame * Sheet.PatternWidth + X, Y, uint32_t(Index));
            }
}

} // namespace GameArt
