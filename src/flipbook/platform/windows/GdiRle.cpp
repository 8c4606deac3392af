#include <flipbook/platform/windows/GdiRle.h>

#include <algorithm>
#include <cstring>

namespace Win::Gdi {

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
    void AlignToEven() {
        if ((FPos & 1) != 0 && FPos < FSize) ++FPos;
    }

private:
    const uint8_t* FCodes;
    size_t FSize;
    size_t FPos = 0;
};

// The position in the pixel memory and the writes to it, at 8 or 4 bits per pixel; what falls
// outside the memory is dropped.
class TPixelWriter {
public:
    TPixelWriter(uint8_t* Pixels, bool Nibbles, int32_t RowBytes, int32_t Height)
        : FPixels(Pixels), FNibbles(Nibbles), FRowBytes(RowBytes), FHeight(Height),
          FTotal(int64_t(RowBytes) * Height) {}

    bool Nibbles() const { return FNibbles; }
    bool PastLastRow() const { return FY >= FHeight; }
    void EndOfLine() { FX = 0, ++FY; }
    void Move(int64_t DX, int64_t DY) { FX += DX, FY += DY; }

    // Count pixels alternating the two values (at 8 bits both are the same).
    void Fill(int64_t Count, uint8_t Even, uint8_t Odd) {
        if (!FNibbles) {
            const int64_t Offset = RowStart() + FX;
            const int64_t End = std::min(Offset + Count, FTotal);
            if (Offset < End) std::memset(FPixels + Offset, Even, size_t(End - Offset));
        } else {
            for (int64_t I = 0; I < Count; ++I)
                SetNibble(FX + I, I % 2 == 0 ? Even : Odd);
        }
        FX += Count;
    }

    // Count pixels from Source: bytes at 8 bits, nibbles (high first) at 4.
    void Copy(const uint8_t* Source, int64_t Count) {
        if (!FNibbles) {
            const int64_t Offset = RowStart() + FX;
            const int64_t End = std::min(Offset + Count, FTotal);
            if (Offset < End) std::memcpy(FPixels + Offset, Source, size_t(End - Offset));
        } else {
            for (int64_t I = 0; I < Count; ++I) {
                const uint8_t Byte = Source[I / 2];
                SetNibble(FX + I, I % 2 == 0 ? Byte >> 4 : Byte & 0x0F);
            }
        }
        FX += Count;
    }

private:
    int64_t RowStart() const { return FY * FRowBytes; }

    // Pixel X of the current row: the high nibble for even X, the low one for odd X.
    void SetNibble(int64_t X, uint8_t Value) {
        const int64_t Offset = RowStart() + X / 2;
        if (Offset >= FTotal) return;
        uint8_t& Byte = FPixels[Offset];
        Byte = X % 2 == 0 ? uint8_t((Byte & 0x0F) | (Value << 4)) : uint8_t((Byte & 0xF0) | Value);
    }

    uint8_t* FPixels;
    bool FNibbles;
    int64_t FRowBytes;
    int64_t FHeight;
    int64_t FTotal;
    int64_t FX = 0, FY = 0;
};

} // namespace

void ExpandRle(const uint8_t* Codes, size_t Size, int32_t BitCount, uint8_t* Pixels,
               int32_t RowBytes, int32_t Height) {
    if (RowBytes <= 0 || Height <= 0) return;
    TCodeReader Reader(Codes, Size);
    TPixelWriter Out(Pixels, BitCount == 4, RowBytes, Height);
    while (Reader.Remaining(2)) {
        const uint8_t Count = Reader.Next();
        const uint8_t Value = Reader.Next();
        if (Count > 0) {
            // An encoded run; at 4 bits its pixels alternate the two nibbles of Value.
            if (Out.Nibbles())
                Out.Fill(Count, Value >> 4, Value & 0x0F);
            else
                Out.Fill(Count, Value, Value);
        } else if (Value == 0) {
            Out.EndOfLine();
            if (Out.PastLastRow()) return;
        } else if (Value == 1) {
            return; // end of bitmap
        } else if (Value == 2) {
            if (!Reader.Remaining(2)) return;
            const uint8_t DX = Reader.Next();
            Out.Move(DX, Reader.Next());
            if (Out.PastLastRow()) return;
        } else {
            // An absolute run of Value pixels, cut where the codes end.
            const size_t Wanted = Out.Nibbles() ? (Value + 1u) / 2 : Value;
            size_t Available = 0;
            const uint8_t* Source = Reader.Take(Wanted, Available);
            const int64_t Copied = std::min<int64_t>(Value, Out.Nibbles() ? 2 * int64_t(Available)
                                                                          : int64_t(Available));
            Out.Copy(Source, Copied);
            if (Available < Wanted) return;
        }
        Reader.AlignToEven();
    }
}

} // namespace Win::Gdi
