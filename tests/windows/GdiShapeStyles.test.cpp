// Pen styles along lines and outlines and hatched brushes in shapes, against models written here:
// the dash patterns as strings of on and off pixels walked along the outline, the hatches as
// 8 x 8 pictures laid from the DC's logical 0, 0.
#include "tests/windows/GdiTestSupport.h"
#include "tests/windows/ShapeModels.h"

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace Win;
using namespace ShapeModels;
using GdiTest::TSection;

namespace {

constexpr uint32_t Under = 0x102030, Ink = 0xFF0000, Paper = 0x00FF00;

struct TStyle {
    const char* Name;
    UINT Style;
    std::string Pattern; // one character per pixel along the line: '#' on, '.' off; empty: none
};

const std::vector<TStyle>& Styles() {
    static const std::vector<TStyle> All = {
        {"solid", PS_SOLID, "#"},
        {"dash", PS_DASH, std::string(18, '#') + std::string(6, '.')},
        {"dot", PS_DOT, "###..."},
        {"dash dot", PS_DASHDOT, "#########......###......"},
        {"dash dot dot", PS_DASHDOTDOT, "#########...###...###..."},
        {"clear", PS_NULL, ""},
        {"inside frame", PS_INSIDEFRAME, "#"},
    };
    return All;
}

class Styled : public ::testing::Test {
protected:
    Styled() : S(GdiTest::Rgb32(), 40, 24, true) { Clear(); }
    void Use(HGDIOBJ O) { Tools.Use(O); }
    void Clear() {
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++)
                std::memcpy(S.Row(Y) + 4 * X, &Under, 4);
    }
    uint32_t At(int X, int Y) const { return S.Raw(X, Y) & 0xFFFFFF; }
    // The picture expected when the pixels of Path, in order, take the pattern from its start.
    std::vector<uint32_t> Walked(const std::vector<POINT>& Path, const TStyle& Style,
                                 bool Opaque) const {
        std::vector<uint32_t> Want(size_t(S.Width * S.Height), Under);
        if (Style.Pattern.empty()) return Want;
        for (size_t I = 0; I < Path.size(); I++) {
            const bool On = Style.Pattern[I % Style.Pattern.size()] == '#';
            const POINT P = Path[I];
            const bool Shows = P.X >= 0 && P.X < S.Width && P.Y >= 0 && P.Y < S.Height;
            if ((On || Opaque) && Shows) Want[size_t(P.Y * S.Width + P.X)] = On ? Ink : Paper;
        }
        return Want;
    }
    void ExpectPicture(const std::vector<uint32_t>& Want, const std::string& What) {
        int Wrong = 0;
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++)
                if (At(X, Y) != Want[size_t(Y * S.Width + X)] && ++Wrong <= 3)
                    ADD_FAILURE() << What << ": pixel " << X << ", " << Y << " is " << std::hex
                                  << At(X, Y) << ", expected " << Want[size_t(Y * S.Width + X)];
    }
    TSection S;
    GdiTest::TTools Tools{S.DC};
};

// The pixels from A towards B, B left out, on a horizontal or vertical line.
void Straight(std::vector<POINT>& Path, POINT A, POINT B) {
    const int DX = (B.X > A.X) - (B.X < A.X), DY = (B.Y > A.Y) - (B.Y < A.Y);
    for (POINT P = A; P != B; P.X += DX, P.Y += DY)
        Path.push_back(P);
}

TEST_F(Styled, EveryPenStyleRunsItsPatternOnAlongAPolylineAndRoundARectangle) {
    const std::vector<POINT> Points = {{1, 1}, {36, 1}, {36, 12}, {5, 12}, {5, 4}};
    std::vector<POINT> Line;
    for (size_t I = 0; I + 1 < Points.size(); I++)
        Straight(Line, Points[I], Points[I + 1]);
    // Clockwise from the top left corner.
    std::vector<POINT> Frame;
    Straight(Frame, {3, 15}, {30, 15});
    Straight(Frame, {30, 15}, {30, 21});
    Straight(Frame, {30, 21}, {3, 21});
    Straight(Frame, {3, 21}, {3, 15});
    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
    SetBkColor(S.DC, RGB(0, 255, 0));
    for (const TStyle& Style : Styles())
        for (bool Opaque : {true, false}) {
            const std::string What =
                std::string(Style.Name) + (Opaque ? " opaque" : " transparent");
            Use(HGDIOBJ(CreatePen(int(Style.Style), 1, RGB(255, 0, 0))));
            SetBkMode(S.DC, Opaque ? OPAQUE : TRANSPARENT);
            Clear();
            ASSERT_TRUE(Polyline(S.DC, Points.data(), int(Points.size())));
            ExpectPicture(Walked(Line, Style, Opaque), What + " polyline");
            Clear();
            ASSERT_TRUE(Rectangle(S.DC, 3, 15, 31, 22));
            ExpectPicture(Walked(Frame, Style, Opaque), What + " rectangle");
            // A polygon's outline runs on from its last side into its first.
            Clear();
            const POINT Box[] = {{3, 15}, {30, 15}, {30, 21}, {3, 21}};
            ASSERT_TRUE(Polygon(S.DC, Box, 4));
            ExpectPicture(Walked(Frame, Style, Opaque), What + " polygon");
            // Each LineTo starts the pattern afresh.
            Clear();
            MoveToEx(S.DC, 1, 1, nullptr);
            LineTo(S.DC, 36, 1);
            LineTo(S.DC, 36, 12);
            std::vector<POINT> First, Second;
            Straight(First, {1, 1}, {36, 1});
            Straight(Second, {36, 1}, {36, 12});
            std::vector<uint32_t> Want = Walked(First, Style, Opaque);
            const std::vector<uint32_t> Down = Walked(Second, Style, Opaque);
            for (size_t I = 0; I < Want.size(); I++)
                if (Down[I] != Under) Want[I] = Down[I];
            ExpectPicture(Want, What + " line to");
        }
}

TEST_F(Styled, WidePensDrawSolidWhateverTheirStyle) {
    SetBkColor(S.DC, RGB(0, 255, 0));
    for (const TStyle& Style : Styles()) {
        if (Style.Pattern.empty()) continue;
        Use(HGDIOBJ(CreatePen(int(Style.Style), 3, RGB(255, 0, 0))));
        Clear();
        const POINT Points[] = {{2, 2}, {32, 2}};
        ASSERT_TRUE(Polyline(S.DC, Points, 2));
        for (int Y = 0; Y < 6; Y++)
            for (int X = 0; X < 36; X++)
                ASSERT_EQ(At(X, Y), X >= 1 && X <= 32 && Y >= 1 && Y <= 3 ? Ink : Under)
                    << Style.Name << " " << X << ", " << Y;
    }
}

// The pixels of the band of an ellipse's one-pixel outline, counterclockwise from the angle
// From about its centre, with the pixels inside the sector [From, From + Sweep] only.
std::vector<POINT> EllipseBand(int L, int T, int R, int B, double From, double Sweep) {
    std::vector<std::tuple<double, int, int>> Band;
    const double CX = (L + R) / 2.0, CY = (T + B) / 2.0;
    for (int Y = T; Y < B; Y++)
        for (int X = L; X < R; X++) {
            const TCover Outer = EllipseCover(X, Y, L, T, R, B, 0);
            const TCover Inner = EllipseCover(X, Y, L, T, R, B, 1);
            if (Outer != TCover::Inside || Inner == TCover::Inside) continue;
            const double Turn = std::fmod(Degrees(X + 0.5, Y + 0.5, CX, CY) - From + 360, 360);
            if (Turn <= Sweep) Band.emplace_back(Turn, Y, X);
        }
    std::sort(Band.begin(), Band.end());
    std::vector<POINT> Path;
    for (const auto& [Turn, Y, X] : Band)
        Path.push_back(POINT{X, Y});
    return Path;
}

TEST_F(Styled, EllipsesAndArcsRunThePatternCounterclockwiseFromTheirStart) {
    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
    SetBkColor(S.DC, RGB(0, 255, 0));
    SetBkMode(S.DC, OPAQUE);
    for (const TStyle& Style : Styles()) {
        if (Style.Pattern.empty()) continue;
        Use(HGDIOBJ(CreatePen(int(Style.Style), 1, RGB(255, 0, 0))));
        Clear();
        ASSERT_TRUE(Ellipse(S.DC, 2, 1, 32, 23));
        ExpectPicture(Walked(EllipseBand(2, 1, 32, 23, 0, 360), Style, true),
                      std::string(Style.Name) + " ellipse");
        // From straight down (270 degrees) round past the right (0) to the left (180), about
        // the centre (17, 12).
        Clear();
        ASSERT_TRUE(Arc(S.DC, 2, 1, 32, 23, 17, 40, -10, 12));
        ExpectPicture(Walked(EllipseBand(2, 1, 32, 23, 270, 270), Style, true),
                      std::string(Style.Name) + " arc");
        // Partly off the canvas: the pattern falls where it would on a canvas that showed all.
        Clear();
        ASSERT_TRUE(Ellipse(S.DC, -13, -6, 29, 21));
        ExpectPicture(Walked(EllipseBand(-13, -6, 29, 21, 0, 360), Style, true),
                      std::string(Style.Name) + " clipped ellipse");
    }
}

TEST_F(Styled, APiesRadiiCarryThePatternOnFromItsArc) {
    Use(HGDIOBJ(CreatePen(PS_DOT, 1, RGB(255, 0, 0))));
    SelectObject(S.DC, GetStockObject(NULL_BRUSH));
    SetBkMode(S.DC, TRANSPARENT);
    // The top right quarter of the ellipse 2..32 x 1..23, centre (17, 12): its arc, then the
    // radii from the centre to where the radials meet the edge, (32, 12) and (17, 1), each
    // painting over what came before.
    ASSERT_TRUE(Pie(S.DC, 2, 1, 32, 23, 40, 12, 17, -20));
    std::vector<POINT> Path = EllipseBand(2, 1, 32, 23, 0, 90);
    Straight(Path, {17, 12}, {32, 12});
    Straight(Path, {17, 12}, {17, 1});
    ExpectPicture(Walked(Path, Styles()[2], false), "pie");
}

// The hatches as 8 x 8 pictures of logical pixels 0..7.
struct THatch {
    const char* Name;
    int Style;
    const char* Rows[8];
};
const THatch Hatches[] = {
    {"horizontal",
     HS_HORIZONTAL,
     {"########", "........", "........", "........", "........", "........", "........",
      "........"}},
    {"vertical",
     HS_VERTICAL,
     {"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
      "#......."}},
    {"forward diagonal",
     HS_FDIAGONAL,
     {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
      ".......#"}},
    {"backward diagonal",
     HS_BDIAGONAL,
     {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......",
      "#......."}},
    {"cross",
     HS_CROSS,
     {"########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
      "#......."}},
    {"diagonal cross",
     HS_DIAGCROSS,
     {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
      "#......#"}},
};

bool OnHatch(const THatch& H, int X, int Y) {
    return H.Rows[((Y % 8) + 8) % 8][((X % 8) + 8) % 8] == '#';
}

// Every shape that fills, drawn with no pen; its pixels come from the same shape filled solid.
struct TShape {
    const char* Name;
    void (*Draw)(HDC DC);
};
const TShape Fills[] = {
    {"rectangle", [](HDC DC) { Rectangle(DC, 3, 2, 30, 21); }},
    {"fill rect",
     [](HDC DC) {
         const RECT R{-3, -5, 33, 19}; // from off the canvas: the pattern keeps its place
         FillRect(DC, &R, HBRUSH(GetCurrentObject(DC, OBJ_BRUSH)));
     }},
    {"ellipse", [](HDC DC) { Ellipse(DC, 1, 1, 37, 23); }},
    {"round rect", [](HDC DC) { RoundRect(DC, 5, 3, 36, 22, 10, 8); }},
    {"pie", [](HDC DC) { Pie(DC, 1, 1, 37, 23, 40, 11, 19, 40); }},
    {"chord", [](HDC DC) { Chord(DC, 1, 1, 37, 23, 40, 0, 0, 23); }},
    {"polygon",
     [](HDC DC) {
         const POINT P[] = {{2, 1}, {38, 6}, {20, 23}, {-4, 14}};
         Polygon(DC, P, 4);
     }},
};

TEST_F(Styled, HatchedBrushesLayTheirPatternFromTheOriginOverEveryFilledShape) {
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    SetBkColor(S.DC, RGB(0, 255, 0));
    for (const TShape& Shape : Fills) {
        // Which pixels the shape takes: filled solid on a clear canvas.
        Use(HGDIOBJ(CreateSolidBrush(RGB(255, 255, 255))));
        Clear();
        Shape.Draw(S.DC);
        std::vector<bool> Inside(size_t(S.Width * S.Height));
        int Taken = 0;
        for (int Y = 0; Y < S.Height; Y++)
            for (int X = 0; X < S.Width; X++)
                Taken += Inside[size_t(Y * S.Width + X)] = At(X, Y) == 0xFFFFFF;
        ASSERT_GT(Taken, 100) << Shape.Name;
        for (const THatch& Hatch : Hatches)
            for (bool Opaque : {true, false}) {
                Use(HGDIOBJ(CreateHatchBrush(Hatch.Style, RGB(255, 0, 0))));
                SetBkMode(S.DC, Opaque ? OPAQUE : TRANSPARENT);
                Clear();
                Shape.Draw(S.DC);
                std::vector<uint32_t> Want(Inside.size(), Under);
                for (int Y = 0; Y < S.Height; Y++)
                    for (int X = 0; X < S.Width; X++)
                        if (Inside[size_t(Y * S.Width + X)])
                            Want[size_t(Y * S.Width + X)] = OnHatch(Hatch, X, Y) ? Ink
                                                            : Opaque             ? Paper
                                                                                 : Under;
                ExpectPicture(Want, std::string(Shape.Name) + " " + Hatch.Name +
                                        (Opaque ? " opaque" : " transparent"));
            }
    }
}

TEST(Hatches, AlignToTheDCsOriginNotToTheBuffersCorner) {
    // A DC whose logical 0, 0 lies at 5, 3 of its buffer (a window's client area on the screen).
    std::vector<uint32_t> Pixels(24 * 16, 0);
    Host::TPixelBuffer Buffer{Pixels.data(), 24, 16, 24 * 4, 32};
    Buffer.RedMask = 0xFF0000, Buffer.GreenMask = 0xFF00, Buffer.BlueMask = 0xFF;
    const HDC DC = CreateBufferDC(Buffer, Point(5, 3), Rect(0, 0, 24, 16));
    ASSERT_NE(DC, nullptr);
    const HBRUSH Brush = CreateHatchBrush(HS_CROSS, RGB(255, 255, 255));
    SelectObject(DC, HGDIOBJ(Brush));
    SetBkMode(DC, TRANSPARENT);
    const RECT All{-5, -3, 19, 13};
    ASSERT_EQ(FillRect(DC, &All, Brush), 1);
    for (int Y = 0; Y < 16; Y++)
        for (int X = 0; X < 24; X++)
            EXPECT_EQ(Pixels[size_t(Y * 24 + X)] != 0, (X - 5) % 8 == 0 || (Y - 3) % 8 == 0)
                << X << ", " << Y;
    SelectObject(DC, GetStockObject(WHITE_BRUSH));
    DeleteObject(HGDIOBJ(Brush));
    DeleteDC(DC);
}

// The 8 x 8 pictures a hatch lays over a whole 8 x 8 bitmap from a brush origin: '#' a line pixel.
TEST(Hatches, StartAtTheBrushOrigin) {
    struct Case {
        int Hatch, X, Y;
        const char* Picture;
    };
    const Case Cases[] = {
        {HS_CROSS, 0, 0,
         "########"
         "#......."
         "#......."
         "#......."
         "#......."
         "#......."
         "#......."
         "#......."},
        {HS_CROSS, 3, 2,
         "...#...."
         "...#...."
         "########"
         "...#...."
         "...#...."
         "...#...."
         "...#...."
         "...#...."},
        // Only the remainders by 8 count, of negative values too.
        {HS_CROSS, -5, 10,
         "...#...."
         "...#...."
         "########"
         "...#...."
         "...#...."
         "...#...."
         "...#...."
         "...#...."},
        {HS_FDIAGONAL, 2, 0,
         "..#....."
         "...#...."
         "....#..."
         ".....#.."
         "......#."
         ".......#"
         "#......."
         ".#......"},
        {HS_BDIAGONAL, 0, 1,
         "#......."
         ".......#"
         "......#."
         ".....#.."
         "....#..."
         "...#...."
         "..#....."
         ".#......"},
        {HS_HORIZONTAL, 7, 7,
         "........"
         "........"
         "........"
         "........"
         "........"
         "........"
         "........"
         "########"},
    };
    GdiTest::TSection S(GdiTest::Rgb32(), 8, 8, true);
    GdiTest::TTools Tools(S.DC);
    SetBkMode(S.DC, TRANSPARENT);
    for (const Case& C : Cases) {
        // The brush is selected before the origin moves: the move counts at once.
        Tools.Use(HGDIOBJ(CreateHatchBrush(C.Hatch, RGB(255, 255, 255))));
        POINT Before{99, 99};
        ASSERT_TRUE(SetBrushOrgEx(S.DC, C.X, C.Y, &Before));
        S.Fill(0);
        const RECT All{0, 0, 8, 8};
        ASSERT_EQ(FillRect(S.DC, &All, HBRUSH(GetCurrentObject(S.DC, OBJ_BRUSH))), 1);
        std::string Got;
        for (int Y = 0; Y < 8; Y++)
            for (int X = 0; X < 8; X++)
                Got += S.Raw(X, Y) != 0 ? '#' : '.';
        EXPECT_EQ(Got, C.Picture) << "hatch " << C.Hatch << " from " << C.X << ", " << C.Y;
        POINT Now;
        ASSERT_TRUE(GetBrushOrgEx(S.DC, &Now));
        EXPECT_EQ(Now, (POINT{C.X, C.Y}));
        ASSERT_TRUE(SetBrushOrgEx(S.DC, 0, 0, nullptr));
        EXPECT_EQ(Before, (POINT{0, 0})) << "the origin before";
    }
    // Shapes take it too.
    SelectObject(S.DC, GetStockObject(NULL_PEN));
    S.Fill(0);
    SetBrushOrgEx(S.DC, 0, 4, nullptr);
    Tools.Use(HGDIOBJ(CreateHatchBrush(HS_HORIZONTAL, RGB(255, 255, 255))));
    ASSERT_TRUE(Rectangle(S.DC, 0, 0, 9, 9));
    for (int Y = 0; Y < 8; Y++)
        EXPECT_EQ(S.Raw(3, Y) != 0, Y == 4) << Y;
    POINT Ignored;
    EXPECT_FALSE(SetBrushOrgEx(nullptr, 1, 1, &Ignored));
    EXPECT_FALSE(GetBrushOrgEx(nullptr, &Ignored));
    EXPECT_FALSE(GetBrushOrgEx(S.DC, nullptr));
}

} // namespace
