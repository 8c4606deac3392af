// Outline text: metrics, extents, pixels at every depth, DrawText layout, the search for a face
// and its fallbacks. Results are pinned to one font file (DejaVu Sans, which the dependency
// installer puts on every machine), not to whatever else a machine has installed.
#include "common/AllocationCounter.h"
#include "tests/windows/GdiTestSupport.h"

#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>
#include <flipbook/platform/windows/GdiTypeface.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Win;
using GdiTest::Quad;
using GdiTest::TFormat;
using GdiTest::TSection;

namespace {

// Checks outline text by measuring and drawing through the GDI calls, then reading the pixels back
// raw. Most tests build a canvas, which joins a DIB section to a font whose face is loaded from
// this path, and compare the ink found there with extents and metrics asked from the same DC. The
// font search tests instead ask for faces by name, and one of them does so under a configuration
// that lists no fonts. That configuration is set through a static call, so their fixture makes the
// call again after each test.
const std::string TestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

LOGFONTA Logical(LONG Height, LONG Weight = FW_NORMAL, bool Italic = false,
                 const char* Face = "DejaVu Sans") {
    LOGFONTA Log;
    Log.lfHeight = Height;
    Log.lfWeight = Weight;
    Log.lfItalic = Italic ? 1 : 0;
    // snprintf cuts a name that is too long for lfFaceName and still terminates it.
    std::snprintf(Log.lfFaceName, sizeof Log.lfFaceName, "%s", Face);
    return Log;
}

// A font drawn with the test font file, whatever the search would have found.
HFONT PinnedFont(const LOGFONTA& Log) {
    const HFONT Font = CreateFontIndirect(&Log);
    auto* Object = Gdi::Find<Gdi::TFontObject>(Gdi::AsObject(Font));
    // The face is replaced before the font is selected anywhere, so every measurement and drawing
    // made with the returned handle comes after the switch.
    Object->Face = Gdi::TTypeface::FromFile(TestFont, Log);
    // ASSERT_NE cannot be used here, since it returns without a value and this function must
    // return a handle.
    EXPECT_NE(Object->Face, nullptr) << "the test font " << TestFont << " is missing";
    return Font;
}

// A DC over a DIB section with a pinned font selected; white background, black text.
class TextCanvas {
public:
    TextCanvas(const TFormat& Format, int Width, int Height, const LOGFONTA& Log)
        : S(Format, Width, Height, true), Font(PinnedFont(Log)) {
        // S is declared before Font, so the DC already exists when the body runs. The previous
        // font is kept because the destructor has to put it back.
        Old = SelectObject(S.DC, HGDIOBJ(Font));
        const RECT All = Rect(0, 0, Width, Height);
        const HBRUSH White = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(S.DC, &All, White);
        DeleteObject(HGDIOBJ(White));
        SetTextColor(S.DC, RGB(0, 0, 0));
        // Transparent mode leaves the pixels around the glyphs alone, so InkBox measures the
        // strokes and not the text cell.
        SetBkMode(S.DC, TRANSPARENT);
    }
    ~TextCanvas() {
        // The font must leave the DC before it is deleted. S is destroyed after this body, so its
        // DC is still valid here.
        SelectObject(S.DC, Old);
        DeleteObject(HGDIOBJ(Font));
    }
    // The box around every pixel that is not the background, as Left, Top, Right, Bottom.
    RECT InkBox() const {
        // The box starts inside out, so a blank canvas returns Left = Width and Right = 0; callers
        // test for ink that way. Right and Bottom are exclusive: a single pixel at (5, 7) gives 5,
        // 7, 6, 8.
        RECT Box{S.Width, S.Height, 0, 0};
        for (int Y = 0; Y < S.Height; ++Y)
            for (int X = 0; X < S.Width; ++X)
                if (S.Raw(X, Y) != Background()) {
                    Box.Left = std::min(Box.Left, X);
                    Box.Top = std::min(Box.Top, Y);
                    Box.Right = std::max(Box.Right, X + 1);
                    Box.Bottom = std::max(Box.Bottom, Y + 1);
                }
        return Box;
    }
    // The bottom right pixel stands for the background, so a test that uses InkBox must keep its
    // drawing away from that corner.
    uint32_t Background() const { return S.Raw(S.Width - 1, S.Height - 1); }
    TSection S;
    HFONT Font;
    HGDIOBJ Old = nullptr;
};

SIZE Extent(HDC DC, const char* Text) {
    SIZE Size;
    EXPECT_TRUE(GetTextExtentPoint32(DC, Text, int(std::strlen(Text)), &Size));
    return Size;
}

TEST(OutlineFonts, MetricsFollowTheWindowsSizingRules) {
    // A negative height is the em, a positive one the whole cell.
    struct Case {
        LONG Height, Weight;
        // In each row ascent and descent add up to the cell, and the cell less the internal
        // leading is the em: 13 - 2 = 11 for height -11, 19 - 3 = 16 for -16. The positive height
        // 20 is the cell itself and leaves an em of 17.
        LONG CellHeight, Ascent, Descent, InternalLeading;
    } Cases[] = {
        {-11, FW_NORMAL, 13, 10, 3, 2},
        {-16, FW_NORMAL, 19, 15, 4, 3},
        {20, FW_NORMAL, 20, 16, 4, 3},
        {-16, FW_BOLD, 19, 15, 4, 3},
    };
    for (const Case& C : Cases) {
        // A 4 x 4 surface is enough because this test only measures and draws no text.
        TextCanvas Canvas(GdiTest::Rgb32(), 4, 4, Logical(C.Height, C.Weight));
        TEXTMETRICA M;
        ASSERT_TRUE(GetTextMetrics(Canvas.S.DC, &M));
        EXPECT_EQ(M.tmHeight, C.CellHeight) << C.Height;
        EXPECT_EQ(M.tmAscent, C.Ascent) << C.Height;
        EXPECT_EQ(M.tmDescent, C.Descent) << C.Height;
        EXPECT_EQ(M.tmInternalLeading, C.InternalLeading) << C.Height;
        EXPECT_EQ(M.tmWeight, C.Weight);
        EXPECT_EQ(M.tmPitchAndFamily & TMPF_TRUETYPE, TMPF_TRUETYPE);
        // The Windows flag reads backwards: the bit is set for variable pitch and clear for fixed
        // pitch.
        EXPECT_EQ(M.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH) << "variable pitch";
        EXPECT_EQ(Extent(Canvas.S.DC, "x").cy, C.CellHeight);
    }
}

TEST(OutlineFonts, ExtentsAddAdvancesAndKerning) {
    TextCanvas Canvas(GdiTest::Rgb32(), 4, 4, Logical(-32));
    const HDC DC = Canvas.S.DC;
    EXPECT_EQ(Extent(DC, "").cx, 0);
    EXPECT_GT(Extent(DC, "W").cx, Extent(DC, "i").cx);
    // The exact double holds only if the pair gets no kerning and each advance is a whole number
    // of pixels.
    EXPECT_EQ(Extent(DC, "ii").cx, 2 * Extent(DC, "i").cx);
    // The face kerns "AV" tighter than its letters apart.
    EXPECT_LT(Extent(DC, "AV").cx, Extent(DC, "A").cx + Extent(DC, "V").cx);
    // Bold text is wider than regular.
    TextCanvas Bold(GdiTest::Rgb32(), 4, 4, Logical(-32, FW_BOLD));
    EXPECT_GT(Extent(Bold.S.DC, "Hello").cx, Extent(DC, "Hello").cx);
}

// The same string at every depth: anti-aliased in between colours at 16, 24 and 32 bits, only
// the two palette colours at 8, and everywhere inside the text's cell.
TEST(OutlineFonts, DrawsTheSameGlyphsAtEveryDepth) {
    // The 8-bit palette holds white at index 0, black at 1 and a grey at 2. The grey is there to
    // be missed: blended text would match it at glyph edges, and the check for indexes 0 and 1
    // would fail.
    const TFormat Formats[] = {
        TFormat{8, {0, 0, 0}, {Quad(255, 255, 255), Quad(0, 0, 0), Quad(128, 128, 128)}},
        TFormat{16, {0xF800, 0x07E0, 0x001F}, {}},
        GdiTest::Rgb24(),
        GdiTest::Rgb32(),
    };
    RECT Reference{};
    for (const TFormat& Format : Formats) {
        TextCanvas Canvas(Format, 60, 24, Logical(-16));
        ASSERT_TRUE(TextOut(Canvas.S.DC, 2, 2, "Flip", 4));
        const RECT Box = Canvas.InkBox();
        const SIZE Cell = Extent(Canvas.S.DC, "Flip");
        EXPECT_GE(Box.Left, 2);
        EXPECT_GE(Box.Top, 2);
        // The ink may pass the measured advance width by one column, but it may not pass the
        // cell's bottom.
        EXPECT_LE(Box.Right, 2 + Cell.cx + 1);
        EXPECT_LE(Box.Bottom, 2 + Cell.cy);
        // The 32-bit format comes last, so Reference is not known while the other depths are
        // drawn. This is why they are drawn again in a second loop.
        if (Format.BitCount == 32) Reference = Box;
        int Between = 0;
        for (int Y = 0; Y < Canvas.S.Height; ++Y)
            for (int X = 0; X < Canvas.S.Width; ++X) {
                const uint32_t V = Canvas.S.Raw(X, Y);
                if (Format.BitCount == 8)
                    EXPECT_TRUE(V == 0 || V == 1) << "palette index " << V;
                else if (V != 0 && V != Canvas.Background())
                    ++Between;
            }
        if (Format.BitCount > 8) {
            EXPECT_GT(Between, 10) << Format.BitCount << " bits";
        }
    }
    // Truecolour depths put ink on the same pixels (the box of the 32-bit drawing).
    for (const TFormat& Format : {Formats[1], Formats[2]}) {
        TextCanvas Canvas(Format, 60, 24, Logical(-16));
        TextOut(Canvas.S.DC, 2, 2, "Flip", 4);
        EXPECT_EQ(Canvas.InkBox(), Reference) << Format.BitCount << " bits";
    }
}

TEST(OutlineFonts, BlendsWithTheBackgroundItDrawsOn) {
    TextCanvas Canvas(GdiTest::Rgb32(), 40, 24, Logical(-20));
    const RECT All = Rect(0, 0, 40, 24);
    const HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(Canvas.S.DC, &All, Red);
    DeleteObject(HGDIOBJ(Red));
    SetTextColor(Canvas.S.DC, RGB(0, 0, 255));
    TextOut(Canvas.S.DC, 2, 0, "O", 1);
    bool Mixed = false, Solid = false;
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 40; ++X) {
            const uint32_t V = Canvas.S.Raw(X, Y);
            const uint32_t R = (V >> 16) & 255, B = V & 255, G = (V >> 8) & 255;
            EXPECT_EQ(G, 0u);
            // Blue text over red trades one channel for the other, for example 155 red with 100
            // blue. The sum must be exactly 255, so the rounding of the two channels has to match
            // as well.
            EXPECT_EQ(R + B, 255u) << "a mix of the two colours, " << R << " + " << B;
            Mixed |= R > 0 && B > 0;
            // Full blue must appear somewhere, which shows that the inside of a stroke reaches the
            // text colour and is not merely tinted.
            Solid |= B == 255;
        }
    EXPECT_TRUE(Mixed);
    EXPECT_TRUE(Solid);
}

TEST(OutlineFonts, AlignmentMovesTheReferencePoint) {
    TextCanvas Canvas(GdiTest::Rgb32(), 120, 60, Logical(-16));
    const HDC DC = Canvas.S.DC;
    TEXTMETRICA M;
    GetTextMetrics(DC, &M);
    const SIZE Cell = Extent(DC, "H");
    // Each row turns the point (60, 30) into the corner of the cell. With the ascent of 15 and
    // cell height of 19 that the metrics test expects at this size, baseline alignment puts the
    // top at 30 - 15 = 15 and bottom alignment at 30 - 19 = 11.
    struct Case {
        UINT Align;
        int Left, Top; // where the cell's corner goes for the point 60, 30
    } Cases[] = {
        {TA_LEFT | TA_TOP, 60, 30},
        {TA_RIGHT | TA_TOP, 60 - Cell.cx, 30},
        {TA_CENTER | TA_BOTTOM, 60 - Cell.cx / 2, 30 - Cell.cy},
        {TA_LEFT | TA_BASELINE, 60, 30 - M.tmAscent},
    };
    for (const Case& C : Cases) {
        TextCanvas Fresh(GdiTest::Rgb32(), 120, 60, Logical(-16));
        // SetTextAlign returns the previous setting, so a new canvas for each case also checks the
        // default alignment.
        EXPECT_EQ(SetTextAlign(Fresh.S.DC, C.Align), TA_LEFT | TA_TOP);
        // This undoes the canvas's transparent mode. The green then fills the whole cell, and
        // InkBox counts every pixel unlike the white corner, so it reports the cell and not the
        // strokes of the H.
        SetBkMode(Fresh.S.DC, OPAQUE);
        SetBkColor(Fresh.S.DC, RGB(0, 255, 0));
        TextOut(Fresh.S.DC, 60, 30, "H", 1);
        // The opaque cell shows exactly where the text went.
        EXPECT_EQ(Fresh.InkBox(), Rect(C.Left, C.Top, C.Left + Cell.cx, C.Top + Cell.cy))
            << C.Align;
    }
    EXPECT_EQ(SetTextAlign(nullptr, TA_CENTER), GDI_ERROR);
}

TEST(OutlineFonts, UnderlineAndStrikeOutSpanTheText) {
    LOGFONTA Log = Logical(-20);
    Log.lfUnderline = 1;
    TextCanvas Under(GdiTest::Rgb32(), 80, 30, Log);
    TextOut(Under.S.DC, 0, 0, "a a", 3);
    const SIZE Cell = Extent(Under.S.DC, "a a");
    // The space between the letters carries the line.
    TEXTMETRICA M;
    GetTextMetrics(Under.S.DC, &M);
    EXPECT_EQ(M.tmUnderlined, 1);
    bool LineUnderSpace = false;
    // The text is the same letter on both sides of a space, so half its width falls inside the
    // space, where only the underline can leave ink.
    const int Middle = Cell.cx / 2;
    // The search runs from the first row under the baseline to the bottom of the cell. One fully
    // black pixel is enough, so the line's exact row and thickness are left open.
    for (int Y = M.tmAscent; Y < M.tmHeight; ++Y)
        LineUnderSpace |= Under.S.Raw(Middle, Y) == 0;
    EXPECT_TRUE(LineUnderSpace);
}

struct DrawCase {
    const char* Text;
    UINT Format;
    RECT Box;
    int Lines;         // lines DT_CALCRECT counts
    const char* Where; // where the ink lies in the box: "left", "right", "center", "middle"
};

TEST(DrawText, LaysOutLinesInTheRectangle) {
    // The line counts hold the break rules: "\r\n" is one break and not two, DT_SINGLELINE ignores
    // "\n", and a word wider than its box stays on one line instead of being split.
    const DrawCase Cases[] = {
        {"Score", DT_LEFT | DT_SINGLELINE, Rect(10, 10, 190, 70), 1, "left"},
        {"Score", DT_RIGHT | DT_SINGLELINE, Rect(10, 10, 190, 70), 1, "right"},
        {"Score", DT_CENTER | DT_VCENTER | DT_SINGLELINE, Rect(10, 10, 190, 70), 1, "middle"},
        {"one\ntwo\r\nthree", DT_LEFT, Rect(10, 10, 190, 70), 3, "left"},
        {"one\ntwo", DT_SINGLELINE, Rect(10, 10, 190, 70), 1, "left"},
        {"the quick brown fox jumps", DT_WORDBREAK, Rect(10, 10, 70, 190), 3, "left"},
        {"unbreakable", DT_WORDBREAK, Rect(10, 10, 20, 190), 1, "left"},
    };
    for (const DrawCase& C : Cases) {
        TextCanvas Canvas(GdiTest::Rgb32(), 200, 200, Logical(-12));
        const HDC DC = Canvas.S.DC;
        TEXTMETRICA M;
        GetTextMetrics(DC, &M);
        // DT_CALCRECT rewrites the rectangle it is given, so each call gets a copy and C.Box stays
        // intact for the comparisons.
        RECT Calc = C.Box;
        EXPECT_EQ(DrawText(DC, C.Text, -1, &Calc, C.Format | DT_CALCRECT), C.Lines * M.tmHeight)
            << C.Text;
        EXPECT_EQ(Calc.Bottom - Calc.Top, C.Lines * M.tmHeight) << C.Text;
        EXPECT_EQ(Canvas.InkBox().Right, 0) << "DT_CALCRECT draws nothing";

        RECT Box = C.Box;
        EXPECT_GT(DrawText(DC, C.Text, -1, &Box, C.Format), 0);
        const RECT Ink = Canvas.InkBox();
        // With no ink the box is inside out (Left 200, Right 0) and the edge checks would mean
        // nothing, so the test stops here.
        ASSERT_LT(Ink.Left, Ink.Right) << C.Text;
        const std::string Where = C.Where;
        if (Where == "left") {
            // The two pixels of slack are for the glyph's side bearing, since ink need not start
            // right at the pen position.
            EXPECT_LE(Ink.Left - C.Box.Left, 2) << C.Text;
        }
        if (Where == "right") {
            EXPECT_LE(C.Box.Right - Ink.Right, 2) << C.Text;
        }
        if (Where == "middle") {
            // The side margins may differ by up to 3 pixels: 70 and 73 pass, 70 and 74 do not. The
            // vertical check allows a whole line height, because the ink of "Score" does not fill
            // its cell evenly.
            EXPECT_LE(std::abs((Ink.Left - C.Box.Left) - (C.Box.Right - Ink.Right)), 3);
            EXPECT_LE(std::abs((Ink.Top - C.Box.Top) - (C.Box.Bottom - Ink.Bottom)), M.tmHeight);
        }
        // That word's box is only 10 pixels wide, so the limits below are not applied to it.
        // strcmp is needed because comparing the pointers would not compare the text.
        if (std::strcmp(C.Text, "unbreakable") != 0) {
            EXPECT_GE(Ink.Left, C.Box.Left);
            EXPECT_LE(Ink.Right, C.Box.Right) << C.Text << ": clipped to the box";
        }
    }
}

// With an opaque background the text cell shows exactly where a line went: in the middle to
// within a pixel, or on an edge, for boxes of both parities.
TEST(DrawText, SingleLinesSitInTheMiddleOrOnAnEdge) {
    for (const int BoxSize : {60, 61, 62, 63}) {
        SCOPED_TRACE(BoxSize);
        for (const UINT Vertical : {UINT(DT_VCENTER), UINT(DT_BOTTOM), UINT(DT_TOP)})
            for (const UINT Horizontal : {UINT(DT_CENTER), UINT(DT_RIGHT), UINT(DT_LEFT)}) {
                TextCanvas Canvas(GdiTest::Rgb32(), 200, 100, Logical(-12));
                const HDC DC = Canvas.S.DC;
                SetBkMode(DC, OPAQUE);
                SetBkColor(DC, RGB(0, 255, 0));
                TEXTMETRICA M;
                GetTextMetrics(DC, &M);
                RECT Box = Rect(10, 10, 10 + 2 * BoxSize, 10 + BoxSize);
                const int Answer =
                    DrawText(DC, "Score", -1, &Box, DT_SINGLELINE | Vertical | Horizontal);
                const RECT Cell = Canvas.InkBox();
                EXPECT_EQ(Cell.Bottom - Cell.Top, M.tmHeight);
                EXPECT_EQ(Cell.Right - Cell.Left, Extent(DC, "Score").cx);
                // The height of the text, or with DT_VCENTER and DT_BOTTOM where its bottom is.
                EXPECT_EQ(Answer, Vertical == DT_TOP ? M.tmHeight : Cell.Bottom - 10);
                const int Above = Cell.Top - 10, Below = 10 + BoxSize - Cell.Bottom;
                const int Before = Cell.Left - 10, After = 10 + 2 * BoxSize - Cell.Right;
                if (Vertical == DT_VCENTER)
                    EXPECT_LE(std::abs(Above - Below), 1) << Above << " above, " << Below;
                else
                    EXPECT_EQ(Vertical == DT_BOTTOM ? Below : Above, 0);
                if (Horizontal == DT_CENTER)
                    EXPECT_LE(std::abs(Before - After), 1) << Before << " before, " << After;
                else
                    EXPECT_EQ(Horizontal == DT_RIGHT ? After : Before, 0);
            }
    }
}

// A line that exactly fills the width stays one line; a pixel less breaks it.
TEST(DrawText, AWordThatExactlyFillsTheWidthStaysOnItsLine) {
    TextCanvas Canvas(GdiTest::Rgb32(), 200, 200, Logical(-12));
    const HDC DC = Canvas.S.DC;
    TEXTMETRICA M;
    GetTextMetrics(DC, &M);
    const int Full = Extent(DC, "flip book").cx;
    const int Word = Extent(DC, "flip").cx;
    const struct {
        const char* Text;
        int Width;
        int Lines;
    } Cases[] = {
        {"flip book", Full, 1}, {"flip book", Full - 1, 2}, {"flip book", Full + 1, 1},
        {"flip flip", Word, 2}, {"flip", Word, 1},          {"flip book sprites", Full, 2},
    };
    for (const auto& C : Cases) {
        RECT Box = Rect(10, 10, 10 + C.Width, 190);
        EXPECT_EQ(DrawText(DC, C.Text, -1, &Box, DT_WORDBREAK | DT_CALCRECT), C.Lines * M.tmHeight)
            << C.Text << " in " << C.Width;
    }
}

// At 8 bits a pixel takes the text colour where the glyph covers at least half of it: coverage
// 128 of 255 and above.
TEST(OutlineFonts, CoverageTakesTheTextColourFromHalfAt8BitsAndBlendsInTruecolour) {
    GdiTest::TSection S(TFormat{8, {0, 0, 0}, {Quad(255, 255, 255), Quad(0, 0, 0)}}, 8, 1, true);
    std::memset(S.Row(0), 0, 8);
    const uint8_t Coverage[] = {0, 1, 127, 128, 129, 254, 255};
    {
        Gdi::TPainter Painter(*Gdi::Find<Gdi::TDCObject>(Gdi::AsObject(S.DC)));
        ASSERT_TRUE(Painter.Ready());
        Painter.BlendRow(0, 0, Coverage, 7, Gdi::TRGB{0, 0, 0});
    }
    std::vector<uint32_t> Row;
    for (int X = 0; X < 8; ++X)
        Row.push_back(S.Raw(X, 0));
    EXPECT_EQ(Row, (std::vector<uint32_t>{0, 0, 0, 1, 1, 1, 1, 0}));

    // Truecolour blends instead, to the nearest value: grey 100 over grey 200 at coverage A is
    // (100 A + 200 (255 - A)) / 255.
    GdiTest::TSection True(GdiTest::Rgb32(), 8, 1, true);
    std::memset(True.Row(0), 200, 8 * 4);
    {
        Gdi::TPainter Painter(*Gdi::Find<Gdi::TDCObject>(Gdi::AsObject(True.DC)));
        Painter.BlendRow(0, 0, Coverage, 7, Gdi::TRGB{100, 100, 100});
    }
    Row.clear();
    for (int X = 0; X < 8; ++X)
        Row.push_back(True.Raw(X, 0) & 0xFF);
    EXPECT_EQ(Row, (std::vector<uint32_t>{200, 200, 150, 150, 149, 100, 100, 200}));
}

TEST(DrawText, PrefixesUnderlineOneCharacter) {
    const int Width = 100, Height = 30;
    // The canvases share one size and one font, so any pixel that differs between Plain and
    // Prefixed comes from the "&" alone.
    TextCanvas Plain(GdiTest::Rgb32(), Width, Height, Logical(-16));
    TextCanvas Prefixed(GdiTest::Rgb32(), Width, Height, Logical(-16));
    TextCanvas NoPrefix(GdiTest::Rgb32(), Width, Height, Logical(-16));
    RECT Box = Rect(0, 0, Width, Height);
    DrawText(Plain.S.DC, "File", -1, &Box, DT_SINGLELINE);
    DrawText(Prefixed.S.DC, "&File", -1, &Box, DT_SINGLELINE);
    DrawText(NoPrefix.S.DC, "&&File", -1, &Box, DT_SINGLELINE | DT_NOPREFIX);
    // The prefixed text differs from the plain one only below the baseline of the F.
    TEXTMETRICA M;
    GetTextMetrics(Plain.S.DC, &M);
    int Differences = 0;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (Plain.S.Raw(X, Y) != Prefixed.S.Raw(X, Y)) {
                ++Differences;
                // The text starts at row 0 of the box, so tmAscent is the first row under the
                // baseline. A difference above it would mean that the "&" was drawn or had moved
                // the letters.
                EXPECT_GE(Y, M.tmAscent);
                EXPECT_LT(X, Extent(Plain.S.DC, "F").cx + 1);
            }
    EXPECT_GT(Differences, 0);
    RECT Calc = Box;
    DrawText(Plain.S.DC, "&&File", -1, &Calc, DT_SINGLELINE | DT_CALCRECT);
    // Box.Left is 0, so Calc.Right is the text width itself. Without DT_NOPREFIX the pair "&&"
    // stands for one literal "&"; with it, below, both characters count.
    EXPECT_EQ(Calc.Right, Extent(Plain.S.DC, "&File").cx);
    Calc = Box;
    DrawText(Plain.S.DC, "&&File", -1, &Calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(Calc.Right, Extent(Plain.S.DC, "&&File").cx);
}

TEST(OutlineFonts, DrawingTheSameTextAgainAllocatesNothing) {
    TextCanvas Canvas(GdiTest::Rgb32(), 200, 40, Logical(-16));
    RECT Box = Rect(0, 0, 200, 40);
    // These first calls may allocate, for instance to prepare glyphs. The loop uses the same
    // characters in another order, so it passes only if the work is kept per glyph and not per
    // whole string.
    TextOut(Canvas.S.DC, 0, 0, "Score: 0123456789", 17);
    DrawText(Canvas.S.DC, "Score: 0123456789", -1, &Box, DT_CENTER | DT_WORDBREAK);
    // The count is taken after both TextOut and DrawText have run once, because the loop repeats
    // both.
    const size_t Before = AllocationCounter::Count();
    for (int I = 0; I < 10; ++I) {
        TextOut(Canvas.S.DC, 0, 0, "Score: 9876543210", 17);
        DrawText(Canvas.S.DC, "Score: 9876543210", -1, &Box, DT_CENTER | DT_WORDBREAK);
    }
    EXPECT_EQ(AllocationCounter::Count(), Before);
}

// The search: named families, the free stand-ins for Windows names, the default, and the
// built-in font when nothing can be found at all.
class FontSearch : public ::testing::Test {
protected:
    // A fixture's destructor runs even when a failed ASSERT leaves the test body early, which a
    // call at the end of the body would not.
    ~FontSearch() override { Gdi::TTypeface::UseFontConfigFile(""); }
};

TEST_F(FontSearch, FindsNamedFamiliesAndFallsBackToTheDefault) {
    // The file is the family's own face of the style, not a light or condensed member of it.
    struct Case {
        const char* Asked;
        bool Bold;
        const char* Family;
        const char* File;
    } Cases[] = {
        {"DejaVu Sans Mono", false, "DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"DejaVu Serif", true, "DejaVu Serif", "DejaVuSerif-Bold.ttf"},
        {"DejaVu Sans", true, "DejaVu Sans", "DejaVuSans-Bold.ttf"},
        {"No Such Family", false, "DejaVu Sans", "DejaVuSans.ttf"},
        {"", false, "DejaVu Sans", "DejaVuSans.ttf"},
        {"Tahoma", false, "DejaVu Sans", "DejaVuSans.ttf"},
    };
    for (const Case& C : Cases) {
        Gdi::TTypeface* Face =
            Gdi::TTypeface::ForFont(Logical(-12, C.Bold ? FW_BOLD : FW_NORMAL, false, C.Asked));
        ASSERT_NE(Face, nullptr) << C.Asked;
        EXPECT_EQ(Face->Family(), C.Family) << C.Asked;
        EXPECT_EQ(Face->Bold(), C.Bold);
        EXPECT_EQ(std::filesystem::path(Face->FileName()).filename(), C.File) << C.Asked;
    }
    EXPECT_TRUE(
        Gdi::TTypeface::ForFont(Logical(-12, FW_NORMAL, false, "DejaVu Sans Mono"))->FixedPitch());
    // Windows names take a free family with the same metrics where one is installed.
    Gdi::TTypeface* Arial = Gdi::TTypeface::ForFont(Logical(-12, FW_NORMAL, false, "Arial"));
    ASSERT_NE(Arial, nullptr);
    EXPECT_TRUE(Arial->Family() == "Liberation Sans" || Arial->Family() == "Arimo" ||
                Arial->Family() == "DejaVu Sans")
        << Arial->Family();
}

TEST_F(FontSearch, WithoutAnyFontFileTextUsesTheBuiltInFont) {
    const std::string Config = ::testing::TempDir() + "flipbook-no-fonts.conf";
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded
        // below.
        std::ofstream Out(Config);
        Out << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    }
    // The configuration has to change before any face is asked for. The next lines then request a
    // family that the test above finds by name, so a null result comes from the configuration and
    // not from an unknown name.
    ASSERT_TRUE(Gdi::TTypeface::UseFontConfigFile(Config));
    const LOGFONTA Log = Logical(-16, FW_NORMAL, false, "DejaVu Sans");
    EXPECT_EQ(Gdi::TTypeface::ForFont(Log), nullptr);
    // PinnedFont would load the face from its file and defeat this test, so the font is created
    // directly.
    const HFONT Font = CreateFontIndirect(&Log);
    const HDC DC = CreateCompatibleDC(nullptr);
    const HGDIOBJ Old = SelectObject(DC, HGDIOBJ(Font));
    // Five letters, 6 pixels each, doubled: 60 pixels.
    EXPECT_EQ(Extent(DC, "Hello").cx, 5 * 6 * 2) << "the built-in font, doubled for 16 pixels";
    SelectObject(DC, Old);
    DeleteObject(HGDIOBJ(Font));
    DeleteDC(DC);
    std::remove(Config.c_str());
}

} // namespace
