// Turned and scaled alpha images on a surface: each target pixel in the picture's bounds is
// mapped back into the source, sampled, and the samples of a row are blended as DrawAlpha blends.
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <flipbook/directdraw/AlphaBlend.h>
#include <flipbook/platform/vcl/Colors.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DXDraws {

namespace {

// Sine and cosine of an angle in degrees, exact at multiples of 90 so that such turns move pixels
// exactly.
void SinCos(double Degrees, double& Sin, double& Cos) {
    double R = std::fmod(Degrees, 360.0);
    if (R < 0) R += 360.0;
    if (R == 0 || R == 90 || R == 180 || R == 270) {
        const int Quarter = static_cast<int>(R / 90);
        const double Sines[4] = {0, 1, 0, -1};
        Sin = Sines[Quarter];
        Cos = Sines[(Quarter + 1) % 4];
        return;
    }
    Sin = std::sin(R * std::numbers::pi / 180);
    Cos = std::cos(R * std::numbers::pi / 180);
}

// Scales nearer 0 than this draw nothing: the picture is then far below a pixel, and the steps
// through the source stay small enough for 64-bit fixed point.
constexpr double SmallestScale = 1.0 / 256;
// Source coordinates beyond this, at a row's start, cannot come back into any source on that row.
constexpr double FarOff = 1099511627776.0; // 2^40

bool Usable(const TTransform& T) {
    return std::isfinite(T.Angle) && std::isfinite(T.PivotX) && std::isfinite(T.PivotY) &&
           std::fabs(T.ScaleX) >= SmallestScale && std::fabs(T.ScaleY) >= SmallestScale &&
           std::isfinite(T.ScaleX) && std::isfinite(T.ScaleY);
}

int32_t SaturatedInt32(double V) {
    if (!(V > -2147483648.0)) return INT32_MIN;
    if (!(V < 2147483647.0)) return INT32_MAX;
    return static_cast<int32_t>(V);
}

// A source rectangle of an image, read with transparent black all around it.
struct TSampler {
    const TAlphaImage& Image;
    Win::TRect Rect;

    uint32_t At(int64_t X, int64_t Y) const {
        if (X < 0 || Y < 0 || X >= Rect.Right - Rect.Left || Y >= Rect.Bottom - Rect.Top) return 0;
        return Image.Row(static_cast<int32_t>(Rect.Top + Y))[Rect.Left + X];
    }
    // The four pixels around (U, V), weighted by 256ths.
    uint32_t Bilinear(double U, double V) const {
        if (!(std::fabs(U) < FarOff && std::fabs(V) < FarOff)) return 0;
        const double FU = U - 0.5, FV = V - 0.5;
        const double X0 = std::floor(FU), Y0 = std::floor(FV);
        const auto WX = static_cast<uint32_t>(std::lround((FU - X0) * 256));
        const auto WY = static_cast<uint32_t>(std::lround((FV - Y0) * 256));
        const auto X = static_cast<int64_t>(X0), Y = static_cast<int64_t>(Y0);
        const uint32_t P00 = At(X, Y), P10 = At(X + 1, Y), P01 = At(X, Y + 1),
                       P11 = At(X + 1, Y + 1);
        uint32_t Result = 0;
        for (int Shift = 0; Shift < 32; Shift += 8) {
            const uint32_t Top = (P00 >> Shift & 0xFF) * (256 - WX) + (P10 >> Shift & 0xFF) * WX;
            const uint32_t Bottom = (P01 >> Shift & 0xFF) * (256 - WX) + (P11 >> Shift & 0xFF) * WX;
            Result |= ((Top * (256 - WY) + Bottom * WY + 32768) >> 16) << Shift;
        }
        return Result;
    }
};

// A row's nearest samples in 16.16 fixed point: the source pixel of target pixel I of the row is
// (U + I * DU, V + I * DV) >> 16, the same rounding down as Nearest's.
struct TFixedRow {
    int64_t U, V, DU, DV;

    static int64_t Fixed(double X) { return static_cast<int64_t>(std::floor(X * 65536)); }
    TFixedRow(double U0, double V0, double DUX, double DVX)
        : U(Fixed(U0)), V(Fixed(V0)), DU(Fixed(DUX)), DV(Fixed(DVX)) {}
    bool Inside(int64_t I, int64_t Width, int64_t Height) const {
        const int64_t X = (U + I * DU) >> 16, Y = (V + I * DV) >> 16;
        return X >= 0 && Y >= 0 && X < Width && Y < Height;
    }
};

// The part [First, Last) of a row of Count pixels whose samples lie inside the source: a line
// through a rectangle meets it in one piece, found from the line's crossings and settled with
// the row's own arithmetic.
void InsideSpan(const TFixedRow& R, int64_t Width, int64_t Height, int64_t Count, int64_t& First,
                int64_t& Last) {
    double Low = 0, High = static_cast<double>(Count);
    const auto Narrow = [&](int64_t Start, int64_t Step, int64_t Size) {
        if (Step == 0) { // the whole row in or out; settling it below would walk it all
            if (Start < 0 || (Start >> 16) >= Size) High = Low;
            return;
        }
        double A = -static_cast<double>(Start) / Step;
        double B = (static_cast<double>(Size) * 65536 - static_cast<double>(Start)) / Step;
        if (A > B) std::swap(A, B);
        Low = std::max(Low, std::floor(A) - 1);
        High = std::min(High, std::ceil(B) + 1);
    };
    Narrow(R.U, R.DU, Width);
    Narrow(R.V, R.DV, Height);
    First = std::clamp<int64_t>(static_cast<int64_t>(Low), 0, Count);
    Last = std::clamp<int64_t>(static_cast<int64_t>(High), First, Count);
    while (First < Last && !R.Inside(First, Width, Height))
        First++;
    while (Last > First && !R.Inside(Last - 1, Width, Height))
        Last--;
}

} // namespace

// Target points back into the source: turned back, then scaled back, from the pivot.
TInverseTransform::TInverseTransform(double AX, double AY, const TTransform& T)
    : X(AX), Y(AY), PivotX(T.PivotX), PivotY(T.PivotY) {
    double Sin, Cos;
    SinCos(T.Angle, Sin, Cos);
    DUX = Cos / T.ScaleX;
    DVX = -Sin / T.ScaleY;
    DUY = Sin / T.ScaleX;
    DVY = Cos / T.ScaleY;
}

Win::TRect TDirectDrawSurface::TransformedBounds(double X, double Y, int32_t Width, int32_t Height,
                                                 const TTransform& T) {
    if (!Usable(T) || Width <= 0 || Height <= 0 || !std::isfinite(X) || !std::isfinite(Y))
        return Win::Rect(0, 0, 0, 0);
    double Sin, Cos;
    SinCos(T.Angle, Sin, Cos);
    // Bilinear samples reach half a source pixel past the edges.
    const double Reach = T.Filter == TFilter::Bilinear ? 0.5 : 0;
    double MinX = INFINITY, MinY = INFINITY, MaxX = -INFINITY, MaxY = -INFINITY;
    for (double U : {-Reach, Width + Reach})
        for (double V : {-Reach, Height + Reach}) {
            const double RX = (U - T.PivotX) * T.ScaleX, RY = (V - T.PivotY) * T.ScaleY;
            const double PX = X + RX * Cos - RY * Sin, PY = Y + RX * Sin + RY * Cos;
            MinX = std::min(MinX, PX);
            MaxX = std::max(MaxX, PX);
            MinY = std::min(MinY, PY);
            MaxY = std::max(MaxY, PY);
        }
    return Win::Rect(SaturatedInt32(std::floor(MinX)), SaturatedInt32(std::floor(MinY)),
                     SaturatedInt32(std::ceil(MaxX)), SaturatedInt32(std::ceil(MaxY)));
}

bool TDirectDrawSurface::DrawTransformed(double X, double Y, const Win::TRect& SrcRect,
                                         const TAlphaImage& Source, const TTransform& Transform,
                                         TBlendMode Mode, uint8_t Opacity, Vcl::TColor Tint) {
    TPixelLayout Layout;
    if (!BlendLayout(Layout)) return false;
    const Win::TRect Src = Win::Rect(std::max(SrcRect.Left, 0), std::max(SrcRect.Top, 0),
                                     std::min(SrcRect.Right, Source.Width()),
                                     std::min(SrcRect.Bottom, Source.Height()));
    if (Source.Empty() || Opacity == 0 || Src.Right <= Src.Left || Src.Bottom <= Src.Top)
        return true;
    const Win::TRect Box =
        TransformedBounds(X, Y, Src.Right - Src.Left, Src.Bottom - Src.Top, Transform);
    const int32_t Left = std::max(Box.Left, 0), Right = std::min(Box.Right, Width());
    const int32_t Top = std::max(Box.Top, 0), Bottom = std::min(Box.Bottom, Height());
    if (Left >= Right || Top >= Bottom) return true;

    const uint32_t Modulate = ModulateOf(Opacity, Vcl::ColorToRGB(Tint));
    DirectX::DDSURFACEDESC Desc{};
    if (!Lock(nullptr, Desc)) return false;
    const TSampler Sampler{Source, Src};
    const TBlendRowKernel Blend = BlendRowKernel(Layout, Mode);
    const int32_t Bytes = BitCount() / 8;
    const TInverseTransform Inverse(X, Y, Transform);
    constexpr int32_t Chunk = 256;
    uint32_t Samples[Chunk];
    const int64_t SourceWidth = Src.Right - Src.Left, SourceHeight = Src.Bottom - Src.Top;
    for (int32_t TY = Top; TY < Bottom; TY++) {
        auto* Row = static_cast<uint8_t*>(Desc.lpSurface) + TY * Desc.lPitch;
        if (Transform.Filter == TFilter::Nearest) {
            const double U0 = Inverse.U(Left + 0.5, TY + 0.5), V0 = Inverse.V(Left + 0.5, TY + 0.5);
            if (!(std::fabs(U0) < FarOff && std::fabs(V0) < FarOff)) continue;
            const TFixedRow R(U0, V0, Inverse.DUX, Inverse.DVX);
            int64_t First, Last;
            InsideSpan(R, SourceWidth, SourceHeight, Right - Left, First, Last);
            for (int64_t Start = First; Start < Last; Start += Chunk) {
                const int32_t Count = static_cast<int32_t>(std::min<int64_t>(Chunk, Last - Start));
                int64_t U = R.U + Start * R.DU, V = R.V + Start * R.DV;
                for (int32_t I = 0; I < Count; I++, U += R.DU, V += R.DV)
                    Samples[I] =
                        Source.Row(static_cast<int32_t>(Src.Top + (V >> 16)))[Src.Left + (U >> 16)];
                Blend(Row + (Left + Start) * Bytes, Samples, 1, Count, Modulate);
            }
            continue;
        }
        for (int32_t First = Left; First < Right; First += Chunk) {
            const int32_t Count = std::min(Chunk, Right - First);
            for (int32_t I = 0; I < Count; I++) {
                const double TX = First + I + 0.5;
                Samples[I] = Sampler.Bilinear(Inverse.U(TX, TY + 0.5), Inverse.V(TX, TY + 0.5));
            }
            Blend(Row + First * Bytes, Samples, 1, Count, Modulate);
        }
    }
    Unlock();
    return ResultCode() == 0;
}

} // namespace DXDraws
