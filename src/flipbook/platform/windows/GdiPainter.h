// Paints rectangles and pixels in logical coordinates into one DC, clipped. Internal to the GDI
// stand-in.
#pragma once

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPixels.h>

#include <algorithm>
#include <cstdint>

namespace Win::Gdi {

// Paints rectangles and pixels in logical coordinates into one DC, clipped, and tells the DC's
// listener about the area it touched when done.
class TPainter {
public:
    explicit TPainter(TDCObject& DC)
        : FDC(DC), FReady(ResolveTarget(DC, FTarget)), FCodec(FTarget.Buffer) {
        FClip = FTarget.Clip;
    }
    ~TPainter() {
        if (FTouched) NotifyChanged(FDC, FChanged);
    }
    TPainter(const TPainter&) = delete;
    TPainter& operator=(const TPainter&) = delete;

    bool Ready() const { return FReady; }
    int32_t BitCount() const { return FTarget.Buffer.BitCount; }
    uint32_t Value(COLORREF Color) const { return FCodec.FromRGB(ResolveColor(FDC, Color)); }
    // Narrows the clip to a logical rectangle.
    void ClipTo(const TRect& R) {
        FClip.Left = int32_t(std::max<int64_t>(FClip.Left, int64_t(R.Left) + FTarget.Origin.X));
        FClip.Top = int32_t(std::max<int64_t>(FClip.Top, int64_t(R.Top) + FTarget.Origin.Y));
        FClip.Right = int32_t(std::min<int64_t>(FClip.Right, int64_t(R.Right) + FTarget.Origin.X));
        FClip.Bottom =
            int32_t(std::min<int64_t>(FClip.Bottom, int64_t(R.Bottom) + FTarget.Origin.Y));
    }

    // Fills [Left, Right) x [Top, Bottom).
    void Fill(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, uint32_t Value) {
        const int64_t L = std::max<int64_t>(Left + FTarget.Origin.X, FClip.Left);
        const int64_t T = std::max<int64_t>(Top + FTarget.Origin.Y, FClip.Top);
        const int64_t R = std::min<int64_t>(Right + FTarget.Origin.X, FClip.Right);
        const int64_t B = std::min<int64_t>(Bottom + FTarget.Origin.Y, FClip.Bottom);
        if (L >= R || T >= B) return;
        for (int64_t Y = T; Y < B; ++Y)
            for (int64_t X = L; X < R; ++X)
                FCodec.Write(int32_t(X), int32_t(Y), Value);
        Touch(TRect{int32_t(L), int32_t(T), int32_t(R), int32_t(B)});
    }
    void Plot(int64_t X, int64_t Y, uint32_t Value) { Fill(X, Y, X + 1, Y + 1, Value); }
    // Lays a row of coverage values (0 transparent, 255 solid) in one colour over the pixels
    // from X, Y rightwards. Truecolour targets blend; palette targets have no in-between
    // colours to blend to, so a pixel takes the colour where it is at least half covered.
    void BlendRow(int64_t X, int64_t Y, const uint8_t* Coverage, int32_t Count, TRGB Ink) {
        const int64_t BY = Y + FTarget.Origin.Y;
        if (BY < FClip.Top || BY >= FClip.Bottom) return;
        const int64_t From = std::max<int64_t>(X + FTarget.Origin.X, FClip.Left);
        const int64_t To = std::min<int64_t>(X + FTarget.Origin.X + Count, FClip.Right);
        if (From >= To) return;
        const uint32_t InkValue = FCodec.FromRGB(Ink);
        const bool Palette = FCodec.PaletteSize() > 0;
        const int64_t Skip = From - (X + FTarget.Origin.X);
        for (int64_t BX = From; BX < To; ++BX) {
            const uint32_t A = Coverage[Skip + (BX - From)];
            if (A == 0) continue;
            const auto PX = int32_t(BX), PY = int32_t(BY);
            if (A == 255 || Palette) {
                if (A >= 128) FCodec.Write(PX, PY, InkValue);
                continue;
            }
            const TRGB Under = FCodec.ToRGB(FCodec.Read(PX, PY));
            const auto Mix = [A](uint8_t Top, uint8_t Bottom) {
                return uint8_t((Top * A + Bottom * (255 - A) + 127) / 255);
            };
            FCodec.Write(PX, PY,
                         FCodec.FromRGB(
                             TRGB{Mix(Ink.R, Under.R), Mix(Ink.G, Under.G), Mix(Ink.B, Under.B)}));
        }
        Touch(TRect{int32_t(From), int32_t(BY), int32_t(To), int32_t(BY + 1)});
    }
    TRGB Color(COLORREF Color) const { return ResolveColor(FDC, Color); }
    // The clip in logical coordinates, which need not fit 32 bits.
    struct TLogicalRect {
        int64_t Left, Top, Right, Bottom;
    };
    TLogicalRect LogicalClip() const {
        const int64_t X = FTarget.Origin.X, Y = FTarget.Origin.Y;
        return TLogicalRect{FClip.Left - X, FClip.Top - Y, FClip.Right - X, FClip.Bottom - Y};
    }

private:
    void Touch(const TRect& R) {
        if (!FTouched) {
            FChanged = R;
            FTouched = true;
            return;
        }
        FChanged.Left = std::min(FChanged.Left, R.Left);
        FChanged.Top = std::min(FChanged.Top, R.Top);
        FChanged.Right = std::max(FChanged.Right, R.Right);
        FChanged.Bottom = std::max(FChanged.Bottom, R.Bottom);
    }

    TDCObject& FDC;
    TTarget FTarget;
    bool FReady;
    TPixelCodec FCodec;
    TRect FClip;
    TRect FChanged;
    bool FTouched = false;
};

} // namespace Win::Gdi
