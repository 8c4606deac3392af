// Turned and scaled alpha images on a surface: each target pixel in the picture's bounds is
// mapped back into the source, sampled, and the samples of a row are blended as DrawAlpha blends.
#include <flipbook/directdraw/DirectDrawSurface.h>

#include <flipbook/directdraw/AlphaBlend.h>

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

bool Usable(const TTransform& T) {
    return std::isfinite(T.Angle) && std::isfinite(T.ScaleX) && std::isfinite(T.ScaleY) &&
           std::isfinite(T.PivotX) && std::isfinite(T.PivotY) && T.ScaleX != 0 && T.ScaleY != 0;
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
    uint32_t Nearest(double U, double V) const {
        return At(static_cast<int64_t>(std::floor(U)), static_cast<int64_t>(std::floor(V)));
    }
    // The four pixels around (U, V), weighted by 256ths.
    uint32_t Bilinear(double U, double V) const {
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

} // namespace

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
                                         TBlendMode Mode, uint8_t Opacity) {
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

    DirectX::DDSURFACEDESC Desc{};
    if (!Lock(nullptr, Desc)) return false;
    double Sin, Cos;
    SinCos(Transform.Angle, Sin, Cos);
    const TSampler Sampler{Source, Src};
    const int32_t Bytes = BitCount() / 8;
    // Target pixel centres back into the source: turned back, then scaled back, from the pivot.
    const double DUX = Cos / Transform.ScaleX, DVX = -Sin / Transform.ScaleY;
    const double DUY = Sin / Transform.ScaleX, DVY = Cos / Transform.ScaleY;
    constexpr int32_t Chunk = 256;
    uint32_t Samples[Chunk];
    for (int32_t TY = Top; TY < Bottom; TY++) {
        const double DY = TY + 0.5 - Y;
        auto* Row = static_cast<uint8_t*>(Desc.lpSurface) + TY * Desc.lPitch;
        for (int32_t First = Left; First < Right; First += Chunk) {
            const int32_t Count = std::min(Chunk, Right - First);
            for (int32_t I = 0; I < Count; I++) {
                const double DX = First + I + 0.5 - X;
                const double U = Transform.PivotX + DX * DUX + DY * DUY;
                const double V = Transform.PivotY + DX * DVX + DY * DVY;
                Samples[I] = Transform.Filter == TFilter::Bilinear ? Sampler.Bilinear(U, V)
                                                                   : Sampler.Nearest(U, V);
            }
            BlendRow(Layout, Mode, Row + First * Bytes, Samples, 1, Count, Opacity);
        }
    }
    Unlock();
    return ResultCode() == 0;
}

} // namespace DXDraws
