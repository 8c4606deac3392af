/*
 * Expands run-length coded bitmap data of 4 or 8 bits per pixel into a pixel buffer. ExpandRle
 * reads the codes in pairs of bytes and passes pixels and cursor moves to a TRleWriter, which
 * holds the position and checks each write against the buffer's size. Decoding ends at the end
 * code, at truncated data or at the first pixel outside the buffer; what was written until then
 * stays.
 */
#include "platform/windows/GdiRle.h"

namespace Win::Gdi {

namespace {

class TRleWriter {
public:
    TRleWriter(uint8_t* Pixels, int32_t BitCount, int32_t RowBytes, int32_t Height)
        : FPixels(Pixels), FFour(BitCount == 4), FRowBytes(RowBytes),
          FSize(int64_t(RowBytes) * Height) {}

    // False (writing nothing) when the pixel lies outside the memory.
    bool Put(uint8_t Value) {
        // At 4 bits two pixels share a byte: FX 5, FY 2 and 8 bytes per row give offset 18, low
        // half.
        const int64_t Offset = FY * FRowBytes + (FFour ? FX / 2 : FX);
        if (FX < 0 || FY < 0 || Offset >= FSize) return false;
        uint8_t& Byte = FPixels[Offset];
        if (!FFour)
            Byte = Value;
        else if (FX % 2 == 0)
            Byte = uint8_t((Byte & 0x0F) | (Value << 4));
        else
            Byte = uint8_t((Byte & 0xF0) | (Value & 0x0F));
        ++FX;
        return true;
    }
    void EndOfLine() { FX = 0, ++FY; }
    // Skipped pixels keep what the buffer held before.
    void Move(int64_t DX, int64_t DY) { FX += DX, FY += DY; }
    bool Four() const { return FFour; }

private:
    uint8_t* FPixels;
    bool FFour;
    int64_t FRowBytes;
    int64_t FSize;
    int64_t FX = 0, FY = 0;
};

} // namespace

void ExpandRle(const uint8_t* Codes, size_t Size, int32_t BitCount, uint8_t* Pixels,
               int32_t RowBytes, int32_t Height) {
    TRleWriter Out(Pixels, BitCount, RowBytes, Height);
    size_t At = 0;
    while (At + 2 <= Size) {
        const uint8_t N = Codes[At], C = Codes[At + 1];
        At += 2;
        if (N > 0) {
            // An encoded run; at 4 bits its pixels alternate the two nibbles of C.
            for (int I = 0; I < N; ++I) {
                // At 4 bits, N 5 with C 0x12 yields 1, 2, 1, 2, 1.
                const uint8_t V = !Out.Four() ? C : (I % 2 == 0 ? C >> 4 : C & 0x0F);
                if (!Out.Put(V)) return;
            }
        } else if (C == 0) {
            Out.EndOfLine();
        } else if (C == 1) {
            return;
        } else if (C == 2) {
            if (At + 2 > Size) return;
            Out.Move(Codes[At], Codes[At + 1]);
            At += 2;
        } else {
            // An absolute run of C pixels.
            const size_t Bytes = Out.Four() ? (C + 1u) / 2 : C;
            // Checked for the whole run up front, so a truncated run writes none of its pixels.
            if (At + Bytes > Size) return;
            for (int I = 0; I < C; ++I) {
                const uint8_t B = Codes[At + (Out.Four() ? size_t(I) / 2 : size_t(I))];
                const uint8_t V = !Out.Four() ? B : (I % 2 == 0 ? B >> 4 : B & 0x0F);
                if (!Out.Put(V)) return;
            }
            At += Bytes;
        }
        // Only an absolute run can leave At odd: 5 pixels at 4 bits take 3 bytes, followed by one
        // of padding.
        if (At % 2 == 1) ++At; // codes start at even offsets
    }
}

} // namespace Win::Gdi
