#include "bitmaps/DIBRunLength.h"

#include <algorithm>
#include <cstring>

namespace DIB {

namespace {

// Reads the codes front to back without ever passing their end.
class TCodeReader {
public:
    TCodeReader(const uint8_t* Codes, size_t Size) : FCodes(Codes), FSize(Size) {}

    bool Remaining(size_t Count) const { return FSize - FPos >= Count; }
    uint8_t Next() { return FCodes[FPos++]; }
    // Up to Count bytes from the current position; Available says how many there are.
    const uint8_t* Take(size_t Count, size_t& Available) {
        Available = std::min(Count, FSize - FPos);
        const uint8_t* Result = FCodes + FPos;
        FPos += Available;
        return Result;
    }
    // Every code starts at an even offset of the codes.
    void AlignToEven() {
        if ((FPos & 1) != 0 && FPos < FSize) ++FPos;
    }

private:
    const uint8_t* FCodes;
    size_t FSize;
    size_t FPos = 0;
};

// The position of the decoders, with the bounds of the pixel memory.
struct TPosition {
    int64_t X = 0;
    int64_t Y = 0;
    int64_t RowBytes;
    int64_t Height;

    bool PastLastRow() const { return Y >= Height; }
    int64_t Total() const { return RowBytes * Height; }
};

enum class TStep { Continue, Stop };

// The control codes (first byte 0) shared by both decoders; an absolute run (second byte 3 and
// up) is handed back through AbsoluteCount.
TStep ControlCode(TCodeReader& Reader, TPosition& Pos, uint8_t Code, int& AbsoluteCount) {
    AbsoluteCount = 0;
    switch (Code) {
    case 0: // end of line
        Pos.X = 0;
        ++Pos.Y;
        break;
    case 1: // end of bitmap
        return TStep::Stop;
    case 2: // delta
        if (!Reader.Remaining(2)) return TStep::Stop;
        Pos.X += Reader.Next();
        Pos.Y += Reader.Next();
        break;
    default:
        AbsoluteCount = Code;
        return TStep::Continue;
    }
    return Pos.PastLastRow() ? TStep::Stop : TStep::Continue;
}

// Writes Value to Count bytes from byte offset Offset, dropping what falls outside the memory.
void FillBytes(uint8_t* Pixels, const TPosition& Pos, int64_t Offset, int64_t Count,
               uint8_t Value) {
    const int64_t End = std::min(Offset + Count, Pos.Total());
    if (Offset < End) std::memset(Pixels + Offset, Value, static_cast<size_t>(End - Offset));
}

void CopyBytes(uint8_t* Pixels, const TPosition& Pos, int64_t Offset, const uint8_t* Source,
               int64_t Count) {
    const int64_t End = std::min(Offset + Count, Pos.Total());
    if (Offset < End) std::memcpy(Pixels + Offset, Source, static_cast<size_t>(End - Offset));
}

// Pixel X of row Y of a 4-bit image: the high nibble for even X, the low one for odd X.
void SetNibble(uint8_t* Pixels, const TPosition& Pos, int64_t X, uint8_t Value) {
    const int64_t Offset = Pos.Y * Pos.RowBytes + X / 2;
    if (Offset >= Pos.Total()) return;
    uint8_t& Byte = Pixels[Offset];
    Byte = (X % 2 == 0) ? uint8_t((Byte & 0x0F) | (Value << 4)) : uint8_t((Byte & 0xF0) | Value);
}

} // namespace

void DecodeRLE8(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height) {
    if (RowBytes <= 0 || Height <= 0) return;
    TCodeReader Reader(Codes, CodeSize);
    TPosition Pos{0, 0, RowBytes, Height};
    while (Reader.Remaining(2)) {
        const uint8_t Count = Reader.Next();
        const uint8_t Value = Reader.Next();
        if (Count > 0) {
            FillBytes(Pixels, Pos, Pos.Y * Pos.RowBytes + Pos.X, Count, Value);
            Pos.X += Count;
        } else {
            int Absolute = 0;
            if (ControlCode(Reader, Pos, Value, Absolute) == TStep::Stop) return;
            if (Absolute > 0) {
                size_t Available = 0;
                const uint8_t* Source = Reader.Take(size_t(Absolute), Available);
                CopyBytes(Pixels, Pos, Pos.Y * Pos.RowBytes + Pos.X, Source, int64_t(Available));
                if (Available < size_t(Absolute)) return;
                Pos.X += Absolute;
            }
        }
        Reader.AlignToEven();
    }
}

void DecodeRLE4(const uint8_t* Codes, size_t CodeSize, uint8_t* Pixels, int32_t RowBytes,
                int32_t Height) {
    if (RowBytes <= 0 || Height <= 0) return;
    TCodeReader Reader(Codes, CodeSize);
    TPosition Pos{0, 0, RowBytes, Height};
    while (Reader.Remaining(2)) {
        const uint8_t Count = Reader.Next();
        const uint8_t Value = Reader.Next();
        if (Count > 0) {
            const uint8_t Nibbles[2] = {uint8_t(Value >> 4), uint8_t(Value & 0x0F)};
            for (int I = 0; I < Count; ++I)
                SetNibble(Pixels, Pos, Pos.X + I, Nibbles[I % 2]);
            Pos.X += Count;
        } else {
            int Absolute = 0;
            if (ControlCode(Reader, Pos, Value, Absolute) == TStep::Stop) return;
            if (Absolute > 0) {
                size_t Available = 0;
                const uint8_t* Source = Reader.Take(size_t(Absolute + 1) / 2, Available);
                const int64_t Pixels4 = std::min<int64_t>(Absolute, int64_t(Available) * 2);
                for (int64_t I = 0; I < Pixels4; ++I) {
                    const uint8_t Byte = Source[I / 2];
                    SetNibble(Pixels, Pos, Pos.X + I, I % 2 == 0 ? Byte >> 4 : Byte & 0x0F);
                }
                if (Pixels4 < Absolute) return;
                Pos.X += Absolute;
            }
        }
        Reader.AlignToEven();
    }
}

} // namespace DIB
