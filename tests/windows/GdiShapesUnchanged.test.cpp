// The shapes drawn with solid pens and solid or hollow brushes, anti-aliasing off, give exactly
// the pixels they gave before pen styles, hatched brushes and anti-aliasing came: a scene of every
// shape at every depth, compared by a checksum of its bytes taken from the earlier code.
#include "tests/windows/GdiTestSupport.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Win;
using GdiTest::TFormat;
using GdiTest::TSection;

namespace {

// Draws one fixed scene at four pixel formats and compares a hash of the resulting bytes with
// stored values. The test clears an 82 by 100 section, lets DrawScene paint it, and hashes it row
// by row through Row. A single changed byte is meant to show, so the order of drawing calls, the
// colours and the section's size all belong to what the stored values describe. At 8 bits the
// scene is drawn a second time on the same DC with anti-aliasing on and must give the same hash.
uint64_t Checksum(const TSection& S) {
    uint64_t Hash = 14695981039346656037ull; // FNV-1a
    const int Bytes = GdiTest::RowBytes(S.Width, S.Format.BitCount);
    for (int Y = 0; Y < S.Height; Y++)
        for (int I = 0; I < Bytes; I++)
            Hash = (Hash ^ S.Row(Y)[I]) * 1099511628211ull;
    return Hash;
}

// Starts from a fresh DC's background and fill mode.
void DrawScene(HDC DC) {
    // Needed for the second run on the same DC: the first one ends with a transparent background
    // mode, a blue background colour and winding fill.
    SetBkMode(DC, OPAQUE);
    SetBkColor(DC, RGB(255, 255, 255));
    SetPolyFillMode(DC, ALTERNATE);
    std::vector<HGDIOBJ> Made;
    const auto Use = [&](HGDIOBJ O) {
        Made.push_back(O);
        SelectObject(DC, O);
    };
    const COLORREF Colours[] = {RGB(255, 0, 0), RGB(0, 128, 255), RGB(40, 200, 90),
                                RGB(250, 250, 20), RGB(128, 0, 128)};
    // Steps through the colours as tools are made: two pens and three brushes, so each of the five
    // is used once.
    int K = 0;
    for (int Pen : {0, 1, 3}) {
        if (Pen)
            Use(HGDIOBJ(CreatePen(PS_SOLID, Pen, Colours[K++ % 5])));
        else
            SelectObject(DC, GetStockObject(NULL_PEN));
        for (bool Brush : {false, true}) {
            if (Brush)
                Use(HGDIOBJ(CreateSolidBrush(Colours[K++ % 5])));
            else
                SelectObject(DC, GetStockObject(NULL_BRUSH));
            // One column for each pen and brush: 2 and 15 without a pen, 28 and 41 for width 1, 80
            // and 93 for width 3. What passes the right edge of the section is clipped.
            const int X = 2 + (Pen * 2 + Brush) * 13;
            Ellipse(DC, X, 2, X + 11, 9);
            Ellipse(DC, X, 10, X + 1, 11);
            Ellipse(DC, X + 3, 10, X + 5, 13);
            RoundRect(DC, X, 14, X + 12, 24, 5, 4);
            Arc(DC, X, 25, X + 12, 35, X + 12, 30, X + 6, 25);
            Pie(DC, X, 36, X + 12, 46, X + 12, 40, X, 46);
            Chord(DC, X, 47, X + 12, 57, X + 12, 50, X, 50);
            const POINT Star[] = {{X + 6, 58}, {X + 10, 70}, {X, 62}, {X + 12, 62}, {X + 2, 70}};
            SetPolyFillMode(DC, Brush ? WINDING : ALTERNATE);
            Polygon(DC, Star, 5);
            const POINT Zigzag[] = {{X, 72}, {X + 4, 78}, {X + 8, 72}, {X + 12, 77}};
            Polyline(DC, Zigzag, 4);
            Rectangle(DC, X, 80, X + 10, 86);
            MoveToEx(DC, X, 88, nullptr);
            LineTo(DC, X + 12, 93);
        }
    }
    const RECT Box{70, 88, 80, 94};
    const HBRUSH Brush = CreateSolidBrush(RGB(10, 20, 30));
    FillRect(DC, &Box, Brush);
    // This brush was handed to FillRect and never selected, so it can go at once.
    DeleteObject(HGDIOBJ(Brush));
    // A dashed line by itself, opaque and then transparent.
    Use(HGDIOBJ(CreatePen(PS_DASHDOT, 1, RGB(255, 255, 255))));
    // In opaque mode the gaps between dashes take this blue; in transparent mode they keep what
    // was there.
    SetBkColor(DC, RGB(0, 0, 255));
    MoveToEx(DC, 0, 95, nullptr);
    LineTo(DC, 77, 97);
    SetBkMode(DC, TRANSPARENT);
    MoveToEx(DC, 0, 98, nullptr);
    LineTo(DC, 70, 99);
    // Stock tools replace the last pen and brush first, because an object should not be deleted
    // while a DC has it selected.
    SelectObject(DC, GetStockObject(BLACK_PEN));
    SelectObject(DC, GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ O : Made)
        DeleteObject(O);
}

TFormat Palette8() {
    TFormat F{8, {0, 0, 0}, {}};
    // Splits the index into its top three, middle three and low two bits: 77 gives 2, 3 and 1, so
    // the levels are 72, 108 and 85.
    for (int I = 0; I < 256; I++)
        F.Colors.push_back(
            GdiTest::Quad(uint8_t(I / 32 * 36), uint8_t(I / 4 % 8 * 36), uint8_t(I % 4 * 85)));
    return F;
}

TEST(ShapesUnchanged, SolidShapesWithoutAntiAliasingKeepTheirPixels) {
    struct Case {
        TFormat Format;
        uint64_t Expected;
    };
    const Case Cases[] = {
        {Palette8(), 9209970702840729026ull},
        {TFormat{16, {0xF800, 0x07E0, 0x001F}, {}}, 12801500017087606483ull},
        {GdiTest::Rgb24(), 17497970094158466803ull},
        {GdiTest::Rgb32(), 14507813440532310759ull},
    };
    for (const Case& C : Cases) {
        TSection S(C.Format, 82, 100, true);
        S.Fill(0);
        DrawScene(S.DC);
        EXPECT_EQ(Checksum(S), C.Expected) << C.Format.BitCount << " bits";
        // Deeper targets stop here, since there anti-aliasing does change solid shapes.
        if (C.Format.BitCount > 8) continue;
        // Palette targets ignore anti-aliasing.
        S.Fill(0);
        SetAntiAliasing(S.DC, TRUE);
        DrawScene(S.DC);
        EXPECT_EQ(Checksum(S), C.Expected) << C.Format.BitCount << " bits, anti-aliased";
    }
}

} // namespace
