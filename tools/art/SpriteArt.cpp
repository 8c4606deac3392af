#include "SpriteArt.h"

#include <algorithm>
#include <cmath>

namespace Art {
namespace {

// Half a turn of the coin, face to back: the apparent half-width of the disc in each frame.
// Frame 2 is the coin seen edge-on.
constexpr double HalfWidths[FrameCount] = {12.5, 9.0, 2.0, 9.0, 12.5};
constexpr bool ShowsBack[FrameCount] = {false, false, false, true, true};

constexpr double CentreX = 13.5;
constexpr double CentreY = 15.5;
constexpr double RadiusY = 14.5;

// Shade 1 is the darkest gold, ShadeCount the brightest highlight.
uint8_t Shade(double Light) {
    int s = 1 + static_cast<int>(std::lround(std::clamp(Light, 0.0, 1.0) * (ShadeCount - 1)));
    return static_cast<uint8_t>(s);
}

// A five-pointed star embossed on the face (front) or a ring on the back, in unit-disc
// coordinates (u, v from -1 to 1, v growing downwards).
bool OnEmblem(double u, double v, bool Back) {
    double r = std::sqrt(u * u + v * v);
    if (Back) return r > 0.32 && r < 0.48;
    // Point-in-polygon over the ten corners of the star, alternating outer and inner radius.
    constexpr double Pi = 3.14159265358979323846;
    constexpr double Outer = 0.58, Inner = 0.24;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        double ri = (i % 2) ? Inner : Outer, rj = (j % 2) ? Inner : Outer;
        double ai = Pi * i / 5, aj = Pi * j / 5;
        double xi = ri * std::sin(ai), yi = -ri * std::cos(ai);
        double xj = rj * std::sin(aj), yj = -rj * std::cos(aj);
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

void DrawFrame(std::vector<uint8_t>& Pixels, int Frame) {
    const double rx = HalfWidths[Frame];
    const int left = Frame * PatternWidth;
    for (int y = 0; y < PatternHeight; ++y) {
        for (int x = 0; x < PatternWidth; ++x) {
            double px = x + 0.5 - (CentreX + 0.5), py = y + 0.5 - (CentreY + 0.5);
            double u = px / rx, v = py / RadiusY;
            double d = u * u + v * v;
            uint8_t& out = Pixels[static_cast<size_t>(y * PictureWidth + left + x)];
            if (Frame == 2) {
                // Edge-on: the milled rim, a narrow band with vertical ridges.
                if (std::fabs(px) > rx || std::fabs(v) > 1.0) continue;
                double ridge = (y % 3 == 0) ? 0.25 : 0.0;
                out = Shade(0.85 - 0.5 * std::fabs(v) - ridge + 0.15 * (px < 0));
                continue;
            }
            if (d > 1.0) continue;
            // Light from the upper left; the rim is a darker bevel, the emblem a raised relief.
            double light = 0.62 - 0.28 * u - 0.30 * v;
            if (d > 0.78)
                light = 0.30 - 0.20 * v - 0.15 * u;
            else if (OnEmblem(u, v, ShowsBack[Frame]))
                light += 0.30;
            if (ShowsBack[Frame]) light -= 0.08;
            out = Shade(light);
        }
    }
}

void PutLE(std::vector<uint8_t>& Out, uint32_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i)
        Out.push_back(static_cast<uint8_t>(Value >> (8 * i)));
}

} // namespace

std::vector<uint8_t> DrawPicture() {
    std::vector<uint8_t> pixels(PictureWidth * PictureHeight, TransparentIndex);
    for (int f = 0; f < FrameCount; ++f)
        DrawFrame(pixels, f);
    return pixels;
}

std::vector<uint8_t> MakeDIBBody() {
    constexpr int rowBytes = (PictureWidth * 8 + 31) / 32 * 4;
    std::vector<uint8_t> out;
    PutLE(out, 40, 4);
    PutLE(out, PictureWidth, 4);
    PutLE(out, PictureHeight, 4);
    PutLE(out, 1, 2);
    PutLE(out, 8, 2);
    PutLE(out, 0, 4);                        // uncompressed
    PutLE(out, rowBytes * PictureHeight, 4); // 5880
    for (int i = 0; i < 4; ++i)
        PutLE(out, 0, 4); // resolution, colours used and important
    // Colour table: a gold ramp from deep brown to a pale highlight, then the key colour.
    for (int i = 0; i < 256; ++i) {
        uint8_t b = 0, g = 0, r = 0;
        if (i >= 1 && i <= ShadeCount) {
            double t = (i - 1) / double(ShadeCount - 1);
            r = static_cast<uint8_t>(std::lround(70 + 185 * std::min(1.0, t * 1.25)));
            g = static_cast<uint8_t>(std::lround(40 + 200 * t));
            b = static_cast<uint8_t>(std::lround(10 + 170 * t * t * t));
        } else if (i == TransparentIndex) {
            b = 255, g = 136, r = 0;
        }
        out.insert(out.end(), {b, g, r, 0});
    }
    std::vector<uint8_t> pixels = DrawPicture();
    for (int y = PictureHeight - 1; y >= 0; --y) {
        out.insert(out.end(), pixels.begin() + y * PictureWidth,
                   pixels.begin() + (y + 1) * PictureWidth);
        out.resize(out.size() + (rowBytes - PictureWidth), 0);
    }
    return out;
}

std::vector<uint8_t> MakePictureData() {
    std::vector<uint8_t> out = {4, 'T', 'D', 'I', 'B'};
    std::vector<uint8_t> body = MakeDIBBody();
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace Art
