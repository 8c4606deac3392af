/*
 * Converts between packed pixels at 1 to 32 bits and RGB colours. The constructor derives either a
 * palette size or three channel fields from the buffer's description, and the later calls rely on
 * that choice. A pixel goes through Read and then ToRGB to become a colour; a colour goes through
 * FromRGB and then Write to become a pixel. At 8 bits or less both directions go through the
 * palette, above that through masks and shifts.
 */
#include <flipbook/platform/windows/GdiPixels.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Win::Gdi {

namespace {

// The two layouts order their colour bytes differently, so the cast must match Layout. Index is
// not checked here; callers bound it.
TRGB EntryColor(const void* Palette, Host::TPaletteLayout Layout, uint32_t Index) {
    if (Layout == Host::TPaletteLayout::RGBQuad) {
        const RGBQUAD& Q = static_cast<const RGBQUAD*>(Palette)[Index];
        return TRGB{Q.rgbRed, Q.rgbGreen, Q.rgbBlue};
    }
    const PALETTEENTRY& E = static_cast<const PALETTEENTRY*>(Palette)[Index];
    return TRGB{E.peRed, E.peGreen, E.peBlue};
}

} // namespace

uint32_t NearestColorIndex(const void* Palette, int32_t Count, Host::TPaletteLayout Layout,
                           TRGB Color) {
    uint32_t Best = 0;
    int32_t BestDistance = INT32_MAX;
    // An exact match ends the search early. An empty palette gives index 0.
    for (int32_t I = 0; I < Count && BestDistance > 0; ++I) {
        const TRGB E = EntryColor(Palette, Layout, uint32_t(I));
        const int32_t DR = E.R - Color.R, DG = E.G - Color.G, DB = E.B - Color.B;
        const int32_t Distance = DR * DR + DG * DG + DB * DB;
        if (Distance < BestDistance) BestDistance = Distance, Best = uint32_t(I);
    }
    return Best;
}

// Mask 0xF800 gives Shift 11 and Bits 5. A zero mask keeps Bits at 0, which makes Widen and Narrow
// return 0 for that channel.
TPixelCodec::TField TPixelCodec::MakeField(uint32_t Mask) {
    TField F;
    F.Mask = Mask;
    if (Mask != 0) {
        F.Shift = std::countr_zero(Mask);
        F.Bits = std::countr_one(Mask >> F.Shift);
    }
    return F;
}

TPixelCodec::TPixelCodec(const Host::TPixelBuffer& Buffer) : FBuffer(Buffer) {
    const int32_t Bits = Buffer.BitCount;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    FValueMask = Bits >= 32 ? 0xFFFFFFFFu : ((1u << Bits) - 1);
    if (Bits <= 8) {
        // A palette never counts more entries than a pixel can address, such as 16 at 4 bits.
        FPaletteSize = std::clamp(Buffer.PaletteCount, 0, 1 << Bits);
    } else if (Bits == 24) {
        FRed = MakeField(0xFF0000), FGreen = MakeField(0xFF00), FBlue = MakeField(0xFF);
    } else {
        FRed = MakeField(Buffer.RedMask), FGreen = MakeField(Buffer.GreenMask);
        FBlue = MakeField(Buffer.BlueMask);
    }
}

uint32_t TPixelCodec::Read(int32_t X, int32_t Y) const {
    const uint8_t* Row = FBuffer.Row(Y);
    switch (FBuffer.BitCount) {
    case 1:
        // The leftmost pixel is the top bit: X = 10 reads byte 1, shifted right by 5.
        return (Row[X >> 3] >> (7 - (X & 7))) & 1;
    case 4:
        return (X & 1) ? (Row[X >> 1] & 0x0F) : (Row[X >> 1] >> 4);
    case 8:
        return Row[X];
    case 16: {
        uint16_t V;
        // memcpy avoids an unaligned access, as the row pointer need not be aligned for the type.
        std::memcpy(&V, Row + 2 * X, 2);
        return V;
    }
    case 24: {
        const uint8_t* P = Row + 3 * X;
        return uint32_t(P[0]) | (uint32_t(P[1]) << 8) | (uint32_t(P[2]) << 16);
    }
    default: {
        uint32_t V;
        std::memcpy(&V, Row + 4 * X, 4);
        return V;
    }
    }
}

void TPixelCodec::Write(int32_t X, int32_t Y, uint32_t Value) const {
    uint8_t* Row = FBuffer.Row(Y);
    switch (FBuffer.BitCount) {
    case 1: {
        const uint8_t Bit = uint8_t(0x80 >> (X & 7));
        // Pixels share this byte, so the other seven bits are written back unchanged.
        Row[X >> 3] = (Value & 1) ? (Row[X >> 3] | Bit) : (Row[X >> 3] & ~Bit);
        break;
    }
    case 4: {
        uint8_t& Byte = Row[X >> 1];
        Byte = (X & 1) ? uint8_t((Byte & 0xF0) | (Value & 0x0F))
                       : uint8_t((Byte & 0x0F) | ((Value & 0x0F) << 4));
        break;
    }
    case 8:
        Row[X] = uint8_t(Value);
        break;
    case 16: {
        const uint16_t V = uint16_t(Value);
        std::memcpy(Row + 2 * X, &V, 2);
        break;
    }
    case 24: {
        uint8_t* P = Row + 3 * X;
        P[0] = uint8_t(Value), P[1] = uint8_t(Value >> 8), P[2] = uint8_t(Value >> 16);
        break;
    }
    default:
        std::memcpy(Row + 4 * X, &Value, 4);
        break;
    }
}

// Value must fit in Bits. The pattern is repeated until it covers 8 bits, then the surplus is
// dropped: 5-bit 22 becomes 726 in 10 bits, and 726 >> 2 is 181.
uint8_t TPixelCodec::Widen(uint32_t Value, int32_t Bits) {
    if (Bits <= 0) return 0;
    if (Bits >= 8) return uint8_t(Value >> (Bits - 8));
    uint32_t Result = 0;
    for (int32_t Filled = 0; Filled < 8; Filled += Bits)
        Result = (Result << Bits) | Value;
    const int32_t Total = (8 + Bits - 1) / Bits * Bits;
    return uint8_t(Result >> (Total - 8));
}

// Undoes Widen for narrow fields: 181 >> 3 is 22 again. Fields wider than 8 bits get zeros in
// their low bits.
uint32_t TPixelCodec::Narrow(uint8_t Value, const TField& Field) {
    if (Field.Bits == 0) return 0;
    const uint32_t V =
        Field.Bits >= 8 ? uint32_t(Value) << (Field.Bits - 8) : uint32_t(Value) >> (8 - Field.Bits);
    return (V << Field.Shift) & Field.Mask;
}

TRGB TPixelCodec::PaletteColor(uint32_t Index) const {
    // A pixel can hold an index beyond a short palette; it shows as black.
    if (int32_t(Index) >= FPaletteSize) return TRGB{};
    return EntryColor(FBuffer.Palette, FBuffer.PaletteLayout, Index);
}

TRGB TPixelCodec::ToRGB(uint32_t Value) const {
    if (FBuffer.BitCount <= 8) return PaletteColor(Value);
    return TRGB{Widen((Value & FRed.Mask) >> FRed.Shift, FRed.Bits),
                Widen((Value & FGreen.Mask) >> FGreen.Shift, FGreen.Bits),
                Widen((Value & FBlue.Mask) >> FBlue.Shift, FBlue.Bits)};
}

uint32_t TPixelCodec::FromRGB(TRGB Color) const {
    if (FBuffer.BitCount <= 8) {
        // UINT32_MAX marks that nothing has been matched yet; without it a first black would equal
        // the default FLastColor and skip the search. The colour alone is the key, so the palette
        // entries must not change while the codec is in use.
        if (FLastIndex == UINT32_MAX || !(FLastColor == Color)) {
            FLastColor = Color;
            FLastIndex =
                NearestColorIndex(FBuffer.Palette, FPaletteSize, FBuffer.PaletteLayout, Color);
        }
        return FLastIndex;
    }
    return Narrow(Color.R, FRed) | Narrow(Color.G, FGreen) | Narrow(Color.B, FBlue);
}

} // namespace Win::Gdi
