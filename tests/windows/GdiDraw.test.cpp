/*
 * Draws lines, rectangles, fills and text through GDI calls and compares the result pixel by pixel
 * with pictures typed as rows of characters. The fixture owns a 12 x 9 bitmap with its DC and the
 * pens and brushes made for it; a test selects tools, draws, then reads the pixel memory back as
 * strings. Pen, brush, colours, background mode and current position live in the DC and carry over
 * from one call to the next, so the order of calls within a test matters. The tests without the
 * fixture check text measuring, refused tool descriptions and deleted DCs.
 */
#include "tests/windows/GdiTestSupport.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Win;
using GdiTest::Quad;
using GdiTest::TFormat;
using GdiTest::TSection;

namespace {

// An 8-bit canvas whose pixels read as characters: black '.', white '#', red 'r', blue 'b'.
class Canvas : public ::testing::Test {
protected:
    // The order of the four colours must match the ".#rb" string in Picture, which looks
    // characters up by palette index.
    static TFormat Format() {
        return TFormat{
            8, {0, 0, 0}, {Quad(0, 0, 0), Quad(255, 255, 255), Quad(255, 0, 0), Quad(0, 0, 255)}};
    }
    Canvas() : S(Format(), 12, 9, true) {}
    // Stock tools go in first because GDI does not delete a pen or brush that is still selected
    // into a DC. S is destroyed after this body, so its DC is still there for these calls.
    ~Canvas() override {
        SelectObject(S.DC, GetStockObject(BLACK_PEN));
        SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
        for (HGDIOBJ O : Made)
            DeleteObject(O);
    }
    HGDIOBJ Keep(HGDIOBJ O) {
        Made.push_back(O);
        return O;
    }
    // The tool replaced here stays in Made until the fixture ends, so a test may switch tools
    // freely without deleting any.
    void Use(HGDIOBJ O) { SelectObject(S.DC, Keep(O)); }
    std::vector<std::string> Picture() const {
        std::vector<std::string> Rows;
        for (int Y = 0; Y < S.Height; ++Y) {
            std::string Row;
            for (int X = 0; X < S.Width; ++X)
                Row += ".#rb"[S.Row(Y)[X] & 3];
            Rows.push_back(Row);
        }
        return Rows;
    }
    TSection S;
    std::vector<HGDIOBJ> Made;
};

TEST_F(Canvas, LinesStopBeforeTheirEndPoint) {
    Use(HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(255, 255, 255))));
    POINT Previous;
    MoveToEx(S.DC, 1, 1, nullptr);
    EXPECT_TRUE(LineTo(S.DC, 5, 1));
    EXPECT_TRUE(LineTo(S.DC, 5, 4));
    // Paints (5, 4), (4, 5) and (3, 6). The end point (2, 7) stays black but becomes the current
    // position, which the next MoveToEx hands back.
    EXPECT_TRUE(LineTo(S.DC, 2, 7));
    EXPECT_TRUE(MoveToEx(S.DC, 10, 0, &Previous));
    EXPECT_EQ(Previous, Point(2, 7));
    LineTo(S.DC, 100, 0); // runs off the canvas
    const std::vector<std::string> Expected = {
        "..........##", //
        ".#####......", //
        ".....#......", //
        ".....#......", //
        ".....#......", //
        "....#.......", //
        "...#........", //
        "............", //
        "............",
    };
    EXPECT_EQ(Picture(), Expected);
}

// However long a line is, only what reaches the canvas costs time.
TEST_F(Canvas, LinesOfAnyLengthAreClipped) {
    Use(HGDIOBJ(CreatePen(PS_DOT, 1, RGB(255, 255, 255))));
    SetBkMode(S.DC, TRANSPARENT);
    // The line is 2^32 - 1 pixels long, more than a signed 32-bit difference can hold.
    MoveToEx(S.DC, INT32_MIN, 3, nullptr);
    EXPECT_TRUE(LineTo(S.DC, INT32_MAX, 3));
    MoveToEx(S.DC, INT32_MIN, INT32_MIN, nullptr);
    EXPECT_TRUE(LineTo(S.DC, INT32_MAX, INT32_MIN + 5)); // never near the canvas
    MoveToEx(S.DC, 4, INT32_MIN, nullptr);
    EXPECT_TRUE(LineTo(S.DC, 4, INT32_MAX));
    const std::vector<std::string> Picture = this->Picture();
    // The dots keep their phase from the far-away start: pixel 0 is step 2^31, which is 2 past
    // a multiple of the 6-step pattern.
    EXPECT_EQ(Picture[3], "#...###...##");
    // Down column 4, row 0 is again step 2 of the pattern, a dot, and row 8 is step 10, which is 4
    // into the pattern and so a gap.
    EXPECT_EQ(Picture[0][4], '#');
    EXPECT_EQ(Picture[8][4], '.');
}

TEST_F(Canvas, PensHaveWidthStyleAndColour) {
    // Pixels 1 to 3 of the line, widened by one on each side, give columns 0 to 4 and rows 0 to 2.
    // The palette has no 250 red, so the pen takes the entry for 255.
    Use(HGDIOBJ(CreatePen(PS_SOLID, 3, RGB(250, 0, 0))));
    MoveToEx(S.DC, 1, 1, nullptr);
    LineTo(S.DC, 4, 1);
    Use(HGDIOBJ(CreatePen(PS_DOT, 1, RGB(255, 255, 255))));
    // The background mode is still opaque here, so the gaps between the dots are painted blue; in
    // row 7, after the switch to transparent, they stay black.
    SetBkColor(S.DC, RGB(0, 0, 255));
    MoveToEx(S.DC, 0, 5, nullptr);
    LineTo(S.DC, 12, 5);
    SetBkMode(S.DC, TRANSPARENT);
    MoveToEx(S.DC, 0, 7, nullptr);
    LineTo(S.DC, 12, 7);
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    MoveToEx(S.DC, 0, 8, nullptr);
    LineTo(S.DC, 12, 8);
    const std::vector<std::string> Expected = {
        "rrrrr.......", //
        "rrrrr.......", //
        "rrrrr.......", //
        "............", //
        "............", //
        "###bbb###bbb", //
        "............", //
        "###...###...", //
        "............",
    };
    EXPECT_EQ(Picture(), Expected);
}

TEST_F(Canvas, RectanglesFrameWithThePenAndFillWithTheBrush) {
    Use(HGDIOBJ(CreatePen(PS_SOLID, 1, RGB(255, 255, 255))));
    Use(HGDIOBJ(CreateSolidBrush(RGB(255, 0, 0))));
    // Right and bottom are left out: the frame takes columns 1 to 4 and rows 1 to 3, which leaves
    // (2, 2) and (3, 2) for the brush.
    EXPECT_TRUE(Rectangle(S.DC, 1, 1, 5, 4));
    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(Rectangle(S.DC, 11, 8, 7, 5)); // corners in any order
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    Use(HGDIOBJ(CreateSolidBrush(RGB(0, 0, 255))));
    // Fills columns 1 and 2 of rows 5 and 6, where a pen would have taken the frame out to column
    // 3 and row 7.
    EXPECT_TRUE(Rectangle(S.DC, 1, 5, 4, 8)); // without a pen: one pixel smaller each way
    const std::vector<std::string> Expected = {
        "............", //
        ".####.......", //
        ".#rr#.......", //
        ".####.......", //
        "............", //
        ".bb....####.", //
        ".bb....#..#.", //
        ".......####.", //
        "............",
    };
    EXPECT_EQ(Picture(), Expected);
}

TEST_F(Canvas, FillRectCoversLeftTopButNotRightBottom) {
    const HBRUSH White = HBRUSH(Keep(HGDIOBJ(CreateSolidBrush(RGB(255, 255, 255)))));
    struct TFillCase {
        RECT R;
        int Pixels;
    };
    // The second case is cut to columns 10 and 11 of rows 7 and 8. Corners in reverse order fill
    // nothing, whereas Rectangle sorts them. The last case covers all 12 x 9 = 108 pixels, though
    // its width overflows 32 signed bits.
    const TFillCase Cases[] = {
        {Rect(0, 0, 2, 3), 6},    {Rect(10, 7, 20, 20), 4},
        {Rect(3, 3, 3, 9), 0},    {Rect(5, 5, 2, 2), 0},
        {Rect(-100, 2, 1, 3), 1}, {Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 108},
    };
    for (const TFillCase& C : Cases) {
        S.Fill(0);
        // An empty rectangle still counts as success; 0 is the answer to a missing rectangle or
        // brush, as checked below.
        EXPECT_EQ(FillRect(S.DC, &C.R, White), 1);
        int Count = 0;
        for (const std::string& Row : Picture())
            Count += int(std::count(Row.begin(), Row.end(), '#'));
        EXPECT_EQ(Count, C.Pixels) << C.R.Left << "," << C.R.Top;
    }
    EXPECT_EQ(FillRect(S.DC, nullptr, White), 0);
    EXPECT_EQ(FillRect(S.DC, &Cases[0].R, nullptr), 0);
}

TEST_F(Canvas, TextDrawsTheBuiltInFont) {
    SetTextColor(S.DC, RGB(255, 255, 255));
    SetBkColor(S.DC, RGB(0, 0, 255));
    // Opaque text paints its whole 6 x 8 cell, so blue fills columns 0 to 5 of rows 0 to 7 around
    // the letter.
    EXPECT_TRUE(TextOut(S.DC, 0, 0, "T", 1));
    SetBkMode(S.DC, TRANSPARENT);
    EXPECT_TRUE(TextOut(S.DC, 6, 1, "!", 1));
    const std::vector<std::string> Expected = {
        "#####b......", //
        "bb#bbb..#...", //
        "bb#bbb..#...", //
        "bb#bbb..#...", //
        "bb#bbb..#...", //
        "bb#bbb..#...", //
        "bb#bbb......", //
        "bbbbbb..#...", //
        "............",
    };
    EXPECT_EQ(Picture(), Expected);
}

TEST_F(Canvas, ExtTextOutFillsAndClipsToItsRectangle) {
    SetTextColor(S.DC, RGB(255, 255, 255));
    SetBkColor(S.DC, RGB(255, 0, 0));
    SetBkMode(S.DC, TRANSPARENT);
    const RECT Box = Rect(1, 1, 4, 3);
    // ETO_OPAQUE fills the box even in transparent mode. The bar of the T lies in row 0, above the
    // box, so clipping leaves just two pixels of its stem.
    EXPECT_TRUE(ExtTextOutA(S.DC, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &Box, "T", 1, nullptr));
    const std::vector<std::string> Expected = {
        "............", //
        ".r#r........", //
        ".r#r........", //
        "............", "............", "............",
        "............", "............", "............",
    };
    EXPECT_EQ(Picture(), Expected);
    const int Widths[1] = {6};
    // Character widths are refused even when, as here, they equal the font's own advance of 6.
    EXPECT_FALSE(ExtTextOutA(S.DC, 0, 0, 0, nullptr, "T", 1, Widths));
    EXPECT_FALSE(ExtTextOutA(S.DC, 0, 0, ETO_CLIPPED, nullptr, "T", 1, nullptr));
    EXPECT_FALSE(TextOut(S.DC, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(S.DC, 0, 0, "T", -1));
    // A null string is accepted when the length is 0, unlike the length of 3 above.
    EXPECT_TRUE(TextOut(S.DC, 0, 0, nullptr, 0));
}

TEST(TextExtent, OfTheBuiltInFontIsSixByEightACharacter) {
    const HDC DC = CreateCompatibleDC(nullptr);
    SIZE Size;
    ASSERT_TRUE(GetTextExtentPoint32(DC, "Hello", 5, &Size));
    EXPECT_EQ(Size, (SIZE{30, 8}));
    EXPECT_TRUE(GetTextExtentPoint32(DC, nullptr, 0, &Size));
    EXPECT_EQ(Size.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint32(DC, "x", 1, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32(nullptr, "x", 1, &Size));
    DeleteDC(DC);
}

TEST(PensAndBrushes, RefuseStylesTheyDoNotKnow) {
    EXPECT_EQ(CreatePen(99, 1, 0), nullptr);
    EXPECT_EQ(CreatePen(-1, 1, 0), nullptr);
    // The second description has a valid style and fails on its hatch alone, one past the last
    // known value.
    const LOGBRUSH Patterned{3, 0, 0}, BadHatch{BS_HATCHED, 0, HS_DIAGCROSS + 1};
    EXPECT_EQ(CreateBrushIndirect(&Patterned), nullptr);
    EXPECT_EQ(CreateBrushIndirect(&BadHatch), nullptr);
    EXPECT_EQ(CreateHatchBrush(-1, 0), nullptr);
    const HBRUSH Hatched = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    LOGBRUSH Brush;
    ASSERT_EQ(GetObject(HGDIOBJ(Hatched), sizeof Brush, &Brush), int(sizeof Brush));
    EXPECT_EQ(Brush.lbStyle, BS_HATCHED);
    EXPECT_EQ(Brush.lbColor, RGB(4, 5, 6));
    EXPECT_EQ(Brush.lbHatch, uintptr_t(HS_CROSS));
    DeleteObject(HGDIOBJ(Hatched));
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    EXPECT_EQ(CreatePenIndirect(nullptr), nullptr);
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
    // A width of 0 is accepted and reads back as 1.
    const HPEN Pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
    LOGPEN Log;
    ASSERT_EQ(GetObject(HGDIOBJ(Pen), sizeof Log, &Log), int(sizeof Log));
    EXPECT_EQ(Log.lopnStyle, PS_DASH);
    EXPECT_EQ(Log.lopnWidth.X, 1);
    EXPECT_EQ(Log.lopnColor, RGB(1, 2, 3));
    DeleteObject(HGDIOBJ(Pen));
}

TEST(Drawing, FailsOnDCsThatAreGone) {
    const HDC DC = CreateCompatibleDC(nullptr);
    // The handle stays non-null after this, so the calls below must notice that its DC is gone.
    // The stock brush is valid, which leaves the DC as the reason for FillRect to fail.
    DeleteDC(DC);
    const RECT R = Rect(0, 0, 1, 1);
    EXPECT_FALSE(MoveToEx(DC, 0, 0, nullptr));
    EXPECT_FALSE(LineTo(DC, 1, 1));
    EXPECT_FALSE(Rectangle(DC, 0, 0, 1, 1));
    EXPECT_EQ(FillRect(DC, &R, HBRUSH(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(TextOut(DC, 0, 0, "x", 1));
}

} // namespace
