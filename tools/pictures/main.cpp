// flipbook-pictures: draws the guide's pictures at 16, 24 and 32 bits and saves them as PNG
// files: the canvas's shapes (pen styles, hatched brushes, plain and anti-aliased edges) and
// alpha drawing (blend modes, opacity, tint, turning and scaling).
//
//   flipbook-pictures FOLDER
//
// writes FOLDER/shapes-16.png ... shapes-32.png and FOLDER/alpha-16.png ... alpha-32.png, each
// beside its target first and renamed only when complete. Regenerate the committed ones with
// `flipbook-pictures docs`.
#include "../common/Tool.h"
#include "AlphaPicture.h"

#include <flipbook/bitmaps/Png.h>
#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/windows/Gdi.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr int Width = 360, Height = 156;

constexpr Tool::TTool PicturesTool{"flipbook-pictures", "usage: flipbook-pictures FOLDER\n"};

// A DIB section of one depth selected into a memory DC, released at the end.
class TPicture {
public:
    explicit TPicture(int Bits) {
        struct {
            Win::BITMAPINFOHEADER Header;
            uint32_t Masks[3];
        } Info{};
        Info.Header.biSize = sizeof Info.Header;
        Info.Header.biWidth = Width;
        Info.Header.biHeight = -Height;
        Info.Header.biPlanes = 1;
        Info.Header.biBitCount = Win::WORD(Bits);
        if (Bits == 16) {
            Info.Header.biCompression = Win::BI_BITFIELDS;
            Info.Masks[0] = 0xF800, Info.Masks[1] = 0x07E0, Info.Masks[2] = 0x001F;
        }
        void* Pixels = nullptr;
        FDC = Win::CreateCompatibleDC(nullptr);
        FBitmap = Win::CreateDIBSection(FDC, reinterpret_cast<const Win::BITMAPINFO*>(&Info),
                                        Win::DIB_RGB_COLORS, &Pixels, nullptr, 0);
        if (FDC == nullptr || FBitmap == nullptr)
            throw std::runtime_error("cannot make a " + std::to_string(Bits) + "-bit picture");
        FPrevious = Win::SelectObject(FDC, reinterpret_cast<Win::HGDIOBJ>(FBitmap));
    }
    ~TPicture() {
        if (FPrevious != nullptr) Win::SelectObject(FDC, FPrevious);
        if (FBitmap != nullptr) Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(FBitmap));
        if (FDC != nullptr) Win::DeleteDC(FDC);
    }
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    Win::HDC DC() const { return FDC; }

private:
    Win::HDC FDC = nullptr;
    Win::HBITMAP FBitmap = nullptr;
    Win::HGDIOBJ FPrevious = nullptr;
};

// A zigzag 52 pixels wide from X, Y.
std::array<Win::TPoint, 5> Zigzag(int X, int Y) {
    return {Win::Point(X, Y + 16), Win::Point(X + 13, Y), Win::Point(X + 26, Y + 16),
            Win::Point(X + 39, Y), Win::Point(X + 52, Y + 16)};
}

// Three rows: the pen styles and a wide pen; the hatches; the shapes, plain on the left and
// anti-aliased on the right.
void DrawShapes(Vcl::TCanvas& Canvas) {
    using namespace Vcl;
    Canvas.Pen()->SetStyle(psClear);
    Canvas.Brush()->SetColor(TColor(0xF0E8E0));
    Canvas.FillRect(Win::Rect(0, 0, Width, Height));

    // Dashed gaps show the brush's colour behind them.
    Canvas.Brush()->SetColor(clWhite);
    const TPenStyle Styles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};
    for (int I = 0; I < 5; I++) {
        Canvas.Pen()->SetStyle(Styles[I]);
        Canvas.Pen()->SetColor(clNavy);
        Canvas.Pen()->SetWidth(1);
        const auto Points = Zigzag(6 + I * 60, 8);
        Canvas.Polyline(Points);
    }
    Canvas.Pen()->SetStyle(psDash);
    Canvas.Pen()->SetWidth(3);
    Canvas.Pen()->SetColor(clMaroon);
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Ellipse(308, 4, 354, 30);

    const TBrushStyle Hatches[] = {bsHorizontal, bsVertical, bsFDiagonal,
                                   bsBDiagonal,  bsCross,    bsDiagCross};
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetColor(clBlack);
    for (int I = 0; I < 6; I++) {
        Canvas.Brush()->SetColor(clGreen);
        Canvas.Brush()->SetStyle(Hatches[I]);
        const int X = 6 + I * 59;
        if (I % 2 == 0)
            Canvas.Rectangle(X, 38, X + 52, 76);
        else
            Canvas.Ellipse(X, 38, X + 52, 76);
    }

    const Win::TPoint Star[] = {Win::Point(30, 84), Win::Point(46, 150), Win::Point(6, 108),
                                Win::Point(54, 108), Win::Point(14, 150)};
    for (bool Smooth : {false, true}) {
        Canvas.SetAntiAliased(Smooth);
        const int X = Smooth ? 182 : 0;
        Canvas.Pen()->SetColor(clBlack);
        Canvas.Pen()->SetWidth(2);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(clYellow);
        Canvas.Ellipse(X + 6, 84, X + 58, 122);
        Canvas.Brush()->SetColor(clAqua);
        Canvas.Pie(X + 64, 84, X + 116, 136, X + 116, 84, X + 116, 136);
        Canvas.Brush()->SetColor(clFuchsia);
        std::array<Win::TPoint, 5> Points;
        for (size_t I = 0; I < 5; I++)
            Points[I] = Win::Point(Star[I].X + X + 114, Star[I].Y);
        Canvas.Polygon(Points);
        Canvas.Pen()->SetWidth(1);
        Canvas.Pen()->SetColor(clRed);
        const auto Line = Zigzag(X + 6, 130);
        Canvas.Polyline(Line);
    }
    Canvas.SetAntiAliased(false);
}

void SavePicture(int Bits, const std::string& File) {
    TPicture Picture(Bits);
    Vcl::TCanvas Canvas;
    Canvas.SetHandle(Picture.DC());
    DrawShapes(Canvas);
    Canvas.SetHandle(nullptr);
    Host::TPixelBuffer Buffer;
    std::string Error;
    if (!Win::GetDCBuffer(Picture.DC(), Buffer) ||
        !DIB::SavePng(Buffer, Win::Rect(0, 0, Width, Height), File, &Error))
        throw std::runtime_error(File + ": " + Error);
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(PicturesTool, argc, argv, [](const Tool::TArguments& Args) {
        if (Args.size() != 1) throw Tool::EUsage("give the folder to write the pictures into");
        const std::string Folder(Args[0]);
        for (int Bits : {16, 24, 32}) {
            SavePicture(Bits, Folder + "/shapes-" + std::to_string(Bits) + ".png");
            Pictures::SaveAlphaPicture(Bits, Folder + "/alpha-" + std::to_string(Bits) + ".png");
        }
        return 0;
    });
}
