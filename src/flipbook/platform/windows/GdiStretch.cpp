#include <flipbook/platform/windows/GdiStretch.h>

#include <flipbook/platform/windows/GdiPixels.h>

#include <algorithm>
#include <cstring>

namespace Win::Gdi {

namespace {

uint8_t RopCode(DWORD Rop) {
    return uint8_t(Rop >> 16);
}

// The result of a ternary raster operation on three pixel values, bit by bit: bit i of the code
// is the result for pattern, source and destination bits (i >> 2, (i >> 1) & 1, i & 1).
uint32_t ApplyRop(uint8_t Code, uint32_t P, uint32_t S, uint32_t D) {
    switch (Code) {
    case 0xCC:
        return S;
    case 0xF0:
        return P;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFFFu;
    default:
        break;
    }
    uint32_t Result = 0;
    for (int I = 0; I < 8; ++I)
        if (Code & (1 << I)) Result |= ((I & 4) ? P : ~P) & ((I & 2) ? S : ~S) & ((I & 1) ? D : ~D);
    return Result;
}

// One axis of the copy: the destination span after clipping and how it maps to the source.
struct TAxis {
    int64_t DestStart = 0, DestLength = 0;     // normalised destination span (buffer coords)
    int64_t SourceStart = 0, SourceLength = 0; // normalised source span (buffer coords)
    bool Mirror = false;
    int64_t First = 0, Last = 0; // destination offsets kept by the clip: [First, Last)

    // Source coordinate of destination offset I: the source pixel under the centre of the
    // destination pixel (the left or upper one when the centre falls on a border).
    int64_t SourceAt(int64_t I) const {
        int64_t J =
            SourceLength == DestLength ? I : ((2 * I + 1) * SourceLength - 1) / (2 * DestLength);
        if (Mirror) J = SourceLength - 1 - J;
        return SourceStart + J;
    }
};

void Normalise(int64_t& Start, int64_t& Length, bool& Flipped) {
    if (Length < 0) {
        Start += Length + 1;
        Length = -Length;
        Flipped = !Flipped;
    }
}

bool MakeAxis(int64_t DestStart, int64_t DestLength, int64_t SourceStart, int64_t SourceLength,
              int64_t ClipLow, int64_t ClipHigh, TAxis& Axis) {
    bool Flipped = false;
    Normalise(DestStart, DestLength, Flipped);
    Normalise(SourceStart, SourceLength, Flipped);
    if (DestLength == 0 || SourceLength == 0) return false;
    Axis.DestStart = DestStart, Axis.DestLength = DestLength;
    Axis.SourceStart = SourceStart, Axis.SourceLength = SourceLength;
    Axis.Mirror = Flipped;
    Axis.First = std::max<int64_t>(0, ClipLow - DestStart);
    Axis.Last = std::min<int64_t>(DestLength, ClipHigh - DestStart);
    return Axis.First < Axis.Last;
}

// Turns source pixel values into destination pixel values.
class TTranslator {
public:
    TTranslator(const TPixelCodec& Source, const TPixelCodec& Dest) : FSource(Source), FDest(Dest) {
        const auto& S = Source.Buffer();
        const auto& D = Dest.Buffer();
        if (S.BitCount <= 8 && S.BitCount == D.BitCount && SameColors(Source, Dest)) {
            // Indices stay as they are, even where a table holds one colour twice.
            FMode = TMode::Same;
        } else if (S.BitCount <= 8) {
            FMode = TMode::Table;
            for (uint32_t I = 0; I < (1u << S.BitCount); ++I)
                FTable[I] = Dest.FromRGB(Source.PaletteColor(I));
        } else if (S.BitCount == D.BitCount &&
                   (S.BitCount == 24 || (S.RedMask == D.RedMask && S.GreenMask == D.GreenMask &&
                                         S.BlueMask == D.BlueMask))) {
            FMode = TMode::Same;
        }
    }
    bool Identity() const { return FMode == TMode::Same; }
    uint32_t operator()(uint32_t Value) const {
        switch (FMode) {
        case TMode::Same:
            return Value;
        case TMode::Table:
            return FTable[Value & 0xFF];
        case TMode::Convert:
            break;
        }
        return FDest.FromRGB(FSource.ToRGB(Value));
    }

private:
    enum class TMode { Convert, Same, Table };
    static bool SameColors(const TPixelCodec& A, const TPixelCodec& B) {
        if (A.PaletteSize() != B.PaletteSize()) return false;
        for (int32_t I = 0; I < A.PaletteSize(); ++I)
            if (!(A.PaletteColor(uint32_t(I)) == B.PaletteColor(uint32_t(I)))) return false;
        return true;
    }
    const TPixelCodec& FSource;
    const TPixelCodec& FDest;
    TMode FMode = TMode::Convert;
    uint32_t FTable[256] = {};
};

bool RopUsesPattern(DWORD Rop) {
    const uint8_t C = RopCode(Rop);
    return ((C >> 4) & 0x0F) != (C & 0x0F);
}

bool SameMemory(const Host::TPixelBuffer& A, const Host::TPixelBuffer& B) {
    return A.Bits == B.Bits && A.Pitch == B.Pitch;
}

} // namespace

bool RopUsesSource(DWORD Rop) {
    const uint8_t C = RopCode(Rop);
    return ((C >> 2) & 0x33) != (C & 0x33);
}

bool StretchPixels(TDCObject& Dest, const TExtent& DestRect, const TStretchSource* Source,
                   const TExtent& SourceRect, DWORD Rop) {
    TTarget Target;
    if (!ResolveTarget(Dest, Target)) return false;
    const bool UsesSource = RopUsesSource(Rop);
    if (UsesSource && !Source) return false;
    const TPixelCodec Out(Target.Buffer);

    uint32_t Pattern = 0;
    if (RopUsesPattern(Rop)) {
        const auto* Brush = Find<TBrushObject>(AsObject(Dest.Brush));
        if (!Brush || Brush->Style == BS_NULL) return true; // nothing to paint with
        Pattern = Out.FromRGB(ResolveColor(Dest, Brush->Color));
    }

    // Without a source the destination rectangle maps onto itself.
    const TExtent From = UsesSource ? SourceRect : DestRect;
    const int64_t SourceX = UsesSource ? From.X + Source->Origin.X : 0;
    const int64_t SourceY = UsesSource ? From.Y + Source->Origin.Y : 0;
    TAxis AX, AY;
    if (!MakeAxis(DestRect.X + Target.Origin.X, DestRect.Width, SourceX, From.Width,
                  Target.Clip.Left, Target.Clip.Right, AX) ||
        !MakeAxis(DestRect.Y + Target.Origin.Y, DestRect.Height, SourceY, From.Height,
                  Target.Clip.Top, Target.Clip.Bottom, AY))
        return true; // nothing visible

    const TPixelCodec In(UsesSource ? Source->Buffer : Target.Buffer);
    const TTranslator Translate(In, Out);
    const TRect Readable = UsesSource ? Source->Readable : TRect{};
    const uint8_t Code = RopCode(Rop);
    const uint32_t Mask = Out.ValueMask();
    const bool Unstretched = AX.SourceLength == AX.DestLength && !AX.Mirror &&
                             AY.SourceLength == AY.DestLength && !AY.Mirror;

    // Copies within one buffer run in the order that reads each pixel before overwriting it.
    const bool Overlapping = UsesSource && Unstretched && SameMemory(In.Buffer(), Out.Buffer());
    const bool RowsUp = Overlapping && AY.SourceStart < AY.DestStart;
    const bool ColumnsLeft = Overlapping && AX.SourceStart < AX.DestStart;

    // Whole rows at once when nothing changes the bytes on the way.
    const bool RowCopy = UsesSource && Unstretched && Code == 0xCC && Translate.Identity() &&
                         Out.Buffer().BitCount >= 8;
    const int32_t BytesPerPixel = Out.Buffer().BitCount / 8;

    for (int64_t N = AY.First; N < AY.Last; ++N) {
        const int64_t J = RowsUp ? AY.Last - 1 - (N - AY.First) : N;
        const int32_t DY = int32_t(AY.DestStart + J);
        int32_t SY = 0;
        if (UsesSource) {
            const int64_t S = AY.SourceAt(J);
            if (S < Readable.Top || S >= Readable.Bottom) continue;
            SY = int32_t(S);
        }
        if (RowCopy) {
            // The source columns that can be read, mapped to destination offsets.
            const int64_t First = std::max(AX.First, int64_t(Readable.Left) - AX.SourceStart);
            const int64_t Last = std::min(AX.Last, int64_t(Readable.Right) - AX.SourceStart);
            if (First < Last)
                std::memmove(Out.Buffer().Row(DY) + (AX.DestStart + First) * BytesPerPixel,
                             In.Buffer().Row(SY) + (AX.SourceStart + First) * BytesPerPixel,
                             size_t(Last - First) * size_t(BytesPerPixel));
            continue;
        }
        for (int64_t M = AX.First; M < AX.Last; ++M) {
            const int64_t I = ColumnsLeft ? AX.Last - 1 - (M - AX.First) : M;
            const int32_t DX = int32_t(AX.DestStart + I);
            uint32_t S = 0;
            if (UsesSource) {
                const int64_t SX = AX.SourceAt(I);
                if (SX < Readable.Left || SX >= Readable.Right) continue;
                S = Translate(In.Read(int32_t(SX), SY));
            }
            const uint32_t D = Code == 0xCC || Code == 0xF0 ? 0 : Out.Read(DX, DY);
            Out.Write(DX, DY, ApplyRop(Code, Pattern, S, D) & Mask);
        }
    }
    NotifyChanged(Dest, TRect{int32_t(AX.DestStart + AX.First), int32_t(AY.DestStart + AY.First),
                              int32_t(AX.DestStart + AX.Last), int32_t(AY.DestStart + AY.Last)});
    return true;
}

} // namespace Win::Gdi
