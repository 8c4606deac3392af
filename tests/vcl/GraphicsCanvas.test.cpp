/*
 * Draws through canvases onto small bitmaps in memory and reads the pixels back, and checks the
 * events, tools, fonts and handles behind the drawing. A TSurface owns the bitmap and its device
 * context; a test lends that context to a canvas with SetHandle, draws, and compares single
 * pixels. The canvas puts its own tools into the context and restores the old ones when it lets
 * go, so a surface is declared before the canvas that uses it and is destroyed after it.
 */
#include <flipbook/platform/vcl/Graphics.h>

#include <flipbook/platform/windows/Gdi.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Vcl;

namespace {

// A memory DC with a 24-bit DIB section of W x H, filled with Fill.
struct TSurface {
    Win::HDC DC = nullptr;
    Win::HBITMAP Bitmap = nullptr;
    // What the context held when it was made, kept so that it can be put back before the context
    // is deleted.
    Win::HGDIOBJ Previous = nullptr;
    // Points into the memory of the DIB section and is valid as long as Bitmap is.
    uint8_t* Bits = nullptr;
    int32_t W, H, RowBytes;

    // Rows of a DIB are padded to a multiple of four bytes. A width of 2 needs 6 bytes and takes
    // (6 + 3) & ~3 = 8; a width of 20 needs 60 and takes 60.
    TSurface(int32_t AW, int32_t AH, uint8_t Fill = 0) : W(AW), H(AH), RowBytes((AW * 3 + 3) & ~3) {
        Win::BITMAPINFO Info{};
        Info.bmiHeader.biSize = 40;
        Info.bmiHeader.biWidth = W;
        Info.bmiHeader.biHeight = -H; // top row first, for easy reading
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 24;
        void* P = nullptr;
        Bitmap = Win::CreateDIBSection(nullptr, &Info, Win::DIB_RGB_COLORS, &P, nullptr, 0);
        Bits = static_cast<uint8_t*>(P);
        // Each byte gets the same value, padding included, so the surface starts as an even grey:
        // 0 is black, 0x40 a dark grey.
        std::fill(Bits, Bits + RowBytes * H, Fill);
        DC = Win::CreateCompatibleDC(nullptr);
        Previous = Win::SelectObject(DC, reinterpret_cast<Win::HGDIOBJ>(Bitmap));
    }
    // The bitmap is selected out first because GDI does not delete one that is still selected into
    // a device context.
    ~TSurface() {
        Win::SelectObject(DC, Previous);
        Win::DeleteDC(DC);
        Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Bitmap));
    }
    // Red, green, blue.
    std::array<uint8_t, 3> Pixel(int32_t X, int32_t Y) const {
        // Row 0 is the top one, thanks to the negative height. X and Y are not checked and must
        // lie on the surface. The bytes are stored blue first, hence the reversed order below.
        const uint8_t* P = Bits + Y * RowBytes + 3 * X;
        return {P[2], P[1], P[0]};
    }
};

TEST(CanvasTest, WithoutAHandleItDoesNotAllowDrawing) {
    TCanvas Canvas;
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do. ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        Canvas.Handle();
        ADD_FAILURE();
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "Canvas does not allow drawing");
    }
    EXPECT_THROW(Canvas.FillRect(Win::Rect(0, 0, 1, 1)), EInvalidOperation);
    EXPECT_THROW(Canvas.TextExtent("x"), EInvalidOperation);
}

TEST(CanvasTest, OnChangingComesBeforeEveryDrawingAndEveryHandleRead) {
    TSurface Surface(8, 8);
    TSurface Other(8, 8);
    TCanvas Canvas;
    TCanvas Source;
    Source.SetHandle(Other.DC);
    std::vector<std::string> Events;
    Canvas.OnChanging = [&](TObject*) { Events.push_back("changing"); };
    Canvas.OnChange = [&](TObject*) { Events.push_back("change"); };
    // No such entry is expected below: being copied from does not count as a change to the source
    // canvas.
    Source.OnChanging = [&](TObject*) { Events.push_back("source changing"); };

    Canvas.SetHandle(Surface.DC);
    EXPECT_TRUE(Events.empty()) << "taking a handle is not a change";
    Canvas.Handle();
    Canvas.FillRect(Win::Rect(0, 0, 2, 2));
    Canvas.CopyRect(Win::Rect(0, 0, 2, 2), &Source, Win::Rect(0, 0, 2, 2));
    Canvas.MoveTo(1, 1);
    Canvas.LineTo(3, 3);
    Canvas.Rectangle(0, 0, 4, 4);
    Canvas.TextOut(0, 0, "A");
    // Handle gives the lone first "changing". FillRect, CopyRect, LineTo, Rectangle and TextOut
    // then give a pair each, and MoveTo gives nothing as it draws nothing: 1 + 5 * 2 = 11 entries.
    EXPECT_EQ(Events, (std::vector<std::string>{"changing", "changing", "change", "changing",
                                                "change", "changing", "change", "changing",
                                                "change", "changing", "change"}));
}

TEST(CanvasTest, DrawingUsesTheToolsAndFollowsTheirChanges) {
    TSurface Surface(8, 8);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC);
    Canvas.Brush()->SetColor(clRed);
    Canvas.FillRect(Win::Rect(0, 0, 8, 8));
    EXPECT_EQ(Surface.Pixel(7, 7), (std::array<uint8_t, 3>{255, 0, 0}));
    Canvas.Brush()->SetColor(clLime);
    // The right and bottom edges are left out, so this covers columns and rows 2 and 3. Pixel 4, 4
    // stays red.
    Canvas.FillRect(Win::Rect(2, 2, 4, 4));
    EXPECT_EQ(Surface.Pixel(3, 3), (std::array<uint8_t, 3>{0, 255, 0}));
    EXPECT_EQ(Surface.Pixel(4, 4), (std::array<uint8_t, 3>{255, 0, 0}));

    Canvas.Pen()->SetColor(clBlue);
    Canvas.MoveTo(0, 6);
    // The end point itself is not drawn but becomes the pen position, which may lie off the
    // surface: 8 is one past the last column.
    Canvas.LineTo(8, 6);
    EXPECT_EQ(Surface.Pixel(5, 6), (std::array<uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(Canvas.PenPos(), Win::Point(8, 6));

    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetColor(clWhite);
    Canvas.Rectangle(0, 0, 8, 8);
    EXPECT_EQ(Surface.Pixel(0, 0), (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(Surface.Pixel(3, 3), (std::array<uint8_t, 3>{0, 255, 0}))
        << "a clear brush fills nothing";
}

TEST(CanvasTest, CopyRectStretchesWithTheCopyMode) {
    TSurface From(2, 2);
    TSurface To(4, 4);
    From.Bits[0] = 10; // pixel 0, 0: blue 10
    TCanvas Source, Dest;
    Source.SetHandle(From.DC);
    Dest.SetHandle(To.DC);
    Dest.CopyRect(Win::Rect(0, 0, 4, 4), &Source, Win::Rect(0, 0, 2, 2));
    // At double size each source pixel covers a 2 x 2 block, so 1, 1 still shows source pixel 0,
    // 0, while 2, 2 comes from the black source pixel 1, 1.
    EXPECT_EQ(To.Pixel(1, 1), (std::array<uint8_t, 3>{0, 0, 10}));
    EXPECT_EQ(To.Pixel(2, 2), (std::array<uint8_t, 3>{0, 0, 0}));
    Dest.SetCopyMode(cmNotSrcCopy);
    Dest.CopyRect(Win::Rect(0, 0, 4, 4), &Source, Win::Rect(0, 0, 2, 2));
    // The mode inverts the source: 255 - 0 for red and green, 255 - 10 = 245 for blue.
    EXPECT_EQ(To.Pixel(0, 0), (std::array<uint8_t, 3>{255, 255, 245}));
}

TEST(CanvasTest, TextGoesWhereAskedAndMovesThePen) {
    TSurface Surface(64, 16);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC);
    // Measured before drawing. Just the colours change afterwards, so the extent still fits the
    // text drawn below.
    const Win::TPoint Extent = Canvas.TextExtent("Hi");
    EXPECT_GT(Extent.X, 0);
    EXPECT_GT(Extent.Y, 0);
    Canvas.Font()->SetColor(clWhite);
    Canvas.Brush()->SetColor(clBlue);
    Canvas.TextOut(2, 1, "Hi");
    EXPECT_EQ(Canvas.PenPos(), Win::Point(2 + Extent.X, 1));
    bool White = false, Blue = false;
    // Looks through the whole text cell, as which pixels a glyph covers depends on the font.
    for (int Y = 1; Y < 1 + Extent.Y; ++Y)
        for (int X = 2; X < 2 + Extent.X; ++X) {
            White |= Surface.Pixel(X, Y) == std::array<uint8_t, 3>{255, 255, 255};
            Blue |= Surface.Pixel(X, Y) == std::array<uint8_t, 3>{0, 0, 255};
        }
    EXPECT_TRUE(White && Blue) << "glyphs in the font colour on the brush colour";
    EXPECT_EQ(Surface.Pixel(1, 0), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(CanvasTest, TextRectKeepsTheTextInsideItsRectangle) {
    TSurface Surface(64, 24);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC);
    Canvas.Font()->SetColor(clWhite);
    // Twenty pixels high against a box of 16 rows, and six wide letters against 20 columns, so the
    // text would spill over without clipping. It also starts at 0, 0, outside the box.
    Canvas.Font()->SetHeight(-20);
    Canvas.Brush()->SetColor(clBlue);
    const Win::TRect Box = Win::Rect(10, 4, 30, 20);
    Canvas.TextRect(Box, 0, 0, "WWWWWW");
    bool White = false;
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 64; ++X) {
            const bool Inside = X >= 10 && X < 30 && Y >= 4 && Y < 20;
            if (!Inside) {
                EXPECT_EQ(Surface.Pixel(X, Y), (std::array<uint8_t, 3>{0, 0, 0}));
            } else {
                // Inside, a pixel may be brush, glyph or a blend of the two, so it is just
                // required not to be black.
                EXPECT_NE(Surface.Pixel(X, Y), (std::array<uint8_t, 3>{0, 0, 0}))
                    << "the brush fills the rectangle";
            }
            White |= Surface.Pixel(X, Y) == std::array<uint8_t, 3>{255, 255, 255};
        }
    // Shows that some text was drawn; the filled box alone would pass the checks above.
    EXPECT_TRUE(White);
}

TEST(FontTest, SizeIsTheHeightInPointsAtNinetySixPixelsPerInch) {
    struct Case {
        int32_t Height, Size;
    } Cases[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-15, 11}, {16, -12}};
    for (const Case& C : Cases) {
        TFont Font;
        Font.SetHeight(C.Height);
        EXPECT_EQ(Font.Size(), C.Size) << C.Height;
    }
    TFont Font;
    int Changes = 0;
    Font.OnChange = [&](TObject*) { ++Changes; };
    Font.SetSize(12);
    EXPECT_EQ(Font.Height(), -16);
    Font.SetSize(12);
    Font.SetPitch(fpFixed);
    // The first SetSize and SetPitch count; the repeated SetSize(12) does not.
    EXPECT_EQ(Changes, 2) << "unchanged values are no change";
    TFont Copy;
    Copy.Assign(&Font);
    EXPECT_EQ(Copy.Pitch(), fpFixed);
}

// A canvas that fetches its own device context when first asked, as surface canvases do.
class TOwnHandleCanvas : public TCanvas {
public:
    explicit TOwnHandleCanvas(Win::HDC DC) : FDC(DC) {}
    int Created = 0;

protected:
    // Runs when a handle is needed and there is none, and has to supply it through SetHandle.
    // Created counts the runs.
    void CreateHandle() override {
        ++Created;
        SetHandle(FDC);
    }

private:
    Win::HDC FDC;
};

TEST(CanvasTest, ASubclassSuppliesItsHandleOnDemand) {
    TSurface Surface(2, 2);
    TOwnHandleCanvas Canvas(Surface.DC);
    EXPECT_FALSE(Canvas.HandleAllocated());
    EXPECT_EQ(Canvas.Handle(), Surface.DC);
    Canvas.Handle();
    EXPECT_EQ(Canvas.Created, 1);
    // Dropping the handle makes the next drawing fetch it again, so Created goes to 2, whereas the
    // second read above reused the one held.
    Canvas.SetHandle(nullptr);
    Canvas.FillRect(Win::Rect(0, 0, 1, 1));
    EXPECT_EQ(Canvas.Created, 2);
}

TEST(CanvasTest, GivingUpTheHandleRestoresWhatTheDCHeld) {
    TSurface Surface(2, 2);
    const Win::HGDIOBJ Pen = Win::GetCurrentObject(Surface.DC, Win::OBJ_PEN);
    const Win::HGDIOBJ Brush = Win::GetCurrentObject(Surface.DC, Win::OBJ_BRUSH);
    // Counted before the canvas exists, so tools it creates and does not free would show as a
    // difference at the end.
    const size_t Objects = Win::GdiObjectCount();
    {
        TCanvas Canvas;
        Canvas.SetHandle(Surface.DC);
        Canvas.FillRect(Win::Rect(0, 0, 1, 1));
        // The canvas has put its own pen into the context, even though filling a rectangle needs
        // just the brush.
        EXPECT_NE(Win::GetCurrentObject(Surface.DC, Win::OBJ_PEN), Pen);
    }
    EXPECT_EQ(Win::GetCurrentObject(Surface.DC, Win::OBJ_PEN), Pen);
    EXPECT_EQ(Win::GetCurrentObject(Surface.DC, Win::OBJ_BRUSH), Brush);
    EXPECT_EQ(Win::GdiObjectCount(), Objects) << "the tools' objects are freed";
}

TEST(CanvasTest, HatchedBrushesLeaveTheGapsAloneAndSolidOnesPaintDashGaps) {
    // Starts grey so that untouched gaps can be told from gaps painted black or white.
    TSurface Surface(20, 10, 0x40);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC);
    Canvas.Pen()->SetStyle(psClear);
    Canvas.Brush()->SetColor(clRed);
    Canvas.Brush()->SetStyle(bsCross);
    Canvas.FillRect(Win::Rect(0, 0, 20, 10));
    // Lines on rows 0 and 8 and columns 0, 8 and 16; the gaps keep what lay there.
    for (int32_t Y = 0; Y < 10; ++Y)
        for (int32_t X = 0; X < 20; ++X) {
            const bool Line = X % 8 == 0 || Y % 8 == 0;
            const std::array<uint8_t, 3> Want =
                Line ? std::array<uint8_t, 3>{255, 0, 0} : std::array<uint8_t, 3>{0x40, 0x40, 0x40};
            // ASSERT stops at the first wrong pixel instead of reporting up to 200 of them.
            ASSERT_EQ(Surface.Pixel(X, Y), Want) << X << ", " << Y;
        }
    // A solid brush makes the background its colour, opaque: a dotted pen's gaps take it.
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(clBlue);
    Canvas.Pen()->SetStyle(psDot);
    Canvas.Pen()->SetColor(clWhite);
    Canvas.MoveTo(0, 9);
    Canvas.LineTo(12, 9);
    // Column 1 falls on a dot of the pen and column 4 in a gap, which shows the brush colour.
    EXPECT_EQ(Surface.Pixel(1, 9), (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(Surface.Pixel(4, 9), (std::array<uint8_t, 3>{0, 0, 255}));
    Canvas.SetHandle(nullptr);
}

TEST(CanvasTest, AntiAliasingIsOffUntilAskedAndReachesEveryHandle) {
    TSurface First(8, 8), Second(8, 8);
    TCanvas Canvas;
    EXPECT_FALSE(Canvas.AntiAliased());
    Canvas.SetHandle(First.DC);
    Canvas.Ellipse(0, 0, 8, 8);
    EXPECT_FALSE(Win::GetAntiAliasing(First.DC));
    Canvas.SetAntiAliased(true);
    // The setting reaches the handle already held at once, with no drawing in between; the second
    // surface shows that it carries over to a new handle.
    EXPECT_TRUE(Win::GetAntiAliasing(First.DC));
    Canvas.SetHandle(Second.DC);
    Canvas.Ellipse(0, 0, 8, 8);
    EXPECT_TRUE(Win::GetAntiAliasing(Second.DC));
    // The edge of the circle is blended: neither the black pen nor the white inside nor the
    // black paper, somewhere along its outline.
    const auto Edge = Second.Pixel(1, 1)[0];
    // One channel is enough: pen, inside and paper are black or white, so a blend of them is a
    // grey strictly between 0 and 255.
    EXPECT_GT(Edge, 0);
    EXPECT_LT(Edge, 255);
    Canvas.SetHandle(nullptr);
}

} // namespace
