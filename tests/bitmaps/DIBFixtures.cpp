/*
 * Builds stored bitmaps in memory and wraps bytes as streams. MakeBody writes header, masks,
 * colour table and pixels in that order and fills what the spec leaves open from formulas, so a
 * test can work out an expected byte from its index. WithFileHeader puts a file header before such
 * a body, and SpriteBody patches a fixed picture into one. TBytesStream owns the bytes it streams,
 * and BytesOf takes a memory stream's content back out for comparison.
 */
#include "tests/bitmaps/DIBFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace DIBTest {

namespace {

void Put16(TBytes& B, uint32_t V) {
    B.push_back(uint8_t(V));
    B.push_back(uint8_t(V >> 8));
}
void Put32(TBytes& B, uint32_t V) {
    Put16(B, V & 0xFFFF);
    Put16(B, V >> 16);
}

} // namespace

uint8_t TableBlue(int I) {
    return uint8_t(I);
}
uint8_t TableGreen(int I) {
    return uint8_t(255 - I);
}
// Wraps modulo 256: entry 7 gives 52, entry 36 gives 255 and entry 37 gives 6.
uint8_t TableRed(int I) {
    return uint8_t(I * 7 + 3);
}

// Rows are padded to whole 4-byte units: 167 pixels of 8 bits are 1336 bits, which take 42 units,
// 168 bytes.
int32_t RowBytesOf(int32_t Width, int32_t BitCount) {
    return 4 * ((Width * BitCount + 31) / 32);
}

uint8_t PatternByte(size_t I) {
    return uint8_t((I * 37 + 11) ^ (I >> 3));
}

TBytes MakeBody(const TBodySpec& S) {
    TBytes B;
    if (S.HeaderSize == 12) {
        Put32(B, 12);
        Put16(B, uint16_t(S.Width));
        Put16(B, uint16_t(S.Height));
        Put16(B, 1);
        Put16(B, S.BitCount);
    } else {
        Put32(B, S.HeaderSize);
        Put32(B, uint32_t(S.Width));
        Put32(B, uint32_t(S.Height));
        Put16(B, 1);
        Put16(B, S.BitCount);
        Put32(B, S.Compression);
        Put32(B, S.SizeImage);
        Put32(B, 0);
        Put32(B, 0);
        Put32(B, uint32_t(S.ClrUsed));
        Put32(B, 0);
        while (B.size() < S.HeaderSize)
            B.push_back(0);
    }
    for (uint32_t Mask : S.Masks)
        Put32(B, Mask);
    // A ClrUsed other than 0 wins over the bit count, which gives 16 entries at 4 bits and none
    // above 8. The clamp turns a negative count into 0.
    int32_t Entries = S.TableEntries;
    if (Entries < 0) {
        Entries = S.ClrUsed != 0 ? S.ClrUsed : (S.BitCount <= 8 ? 1 << S.BitCount : 0);
        Entries = std::clamp(Entries, 0, 256);
    }
    for (int I = 0; I < Entries; ++I) {
        B.push_back(TableBlue(I));
        B.push_back(TableGreen(I));
        B.push_back(TableRed(I));
        // The table behind a core header has three-byte entries.
        if (S.HeaderSize != 12) B.push_back(0);
    }
    if (!S.Pixels.empty()) {
        B.insert(B.end(), S.Pixels.begin(), S.Pixels.end());
    } else {
        const size_t Count = size_t(RowBytesOf(S.Width, S.BitCount)) * size_t(std::abs(S.Height));
        for (size_t I = 0; I < Count; ++I)
            B.push_back(PatternByte(I));
    }
    return B;
}

TBytes WithFileHeader(const TBytes& Body) {
    TBytes B{'B', 'M'};
    Put32(B, uint32_t(14 + Body.size()));
    Put32(B, 0);
    Put32(B, 0); // the offset is not looked at by the reader
    B.insert(B.end(), Body.begin(), Body.end());
    return B;
}

TBytes SpriteBody() {
    TBodySpec S;
    S.Width = 167;
    S.Height = 35;
    S.BitCount = 8;
    S.SizeImage = 5880;
    // With no table and placeholder pixels MakeBody gives 40 + 5880 bytes; the real table is
    // inserted between the two afterwards.
    S.TableEntries = 0;
    S.Pixels.assign(5880, 0);
    TBytes B = MakeBody(S);
    // The colour table: entries 1 to 33 a gold ramp, 34 the background, the rest black.
    TBytes Table(1024, 0);
    for (size_t I = 1; I <= 33; ++I) {
        Table[I * 4 + 0] = uint8_t(I * 2);
        Table[I * 4 + 1] = uint8_t(100 + I * 4);
        Table[I * 4 + 2] = uint8_t(120 + I * 4);
    }
    Table[34 * 4 + 0] = 255;
    Table[34 * 4 + 1] = 136;
    Table[34 * 4 + 2] = 0;
    B.insert(B.begin() + 40, Table.begin(), Table.end());
    // The pixels: background with a few coins of the ramp, a fill byte of 0 ending each row.
    uint8_t* Pixels = B.data() + 40 + 1024;
    for (int Y = 0; Y < 35; ++Y)
        for (int X = 0; X < 167; ++X) {
            // Coins repeat every 33 columns, centred on column 14 and row 17. Cx runs from -14 to
            // 18 and 150 is the bound on the squared distance, so a coin reaches 12 pixels either
            // way.
            const int Cx = X % 33 - 14, Cy = Y - 17;
            Pixels[Y * 168 + X] = Cx * Cx + Cy * Cy < 150 ? uint8_t(1 + (X + Y) % 33) : 34;
        }
    return B;
}

TBytesStream::TBytesStream(TBytes Bytes)
    : TBytesStream(std::make_unique<TBytes>(std::move(Bytes))) {}

// The base is built before FBytes, so it reads address and size while Bytes still holds the
// vector. Moving the unique_ptr leaves the vector where it is, and the base's pointer stays valid.
TBytesStream::TBytesStream(std::unique_ptr<TBytes> Bytes)
    : TPointerStream(Bytes->data(), int32_t(Bytes->size())), FBytes(std::move(Bytes)) {}

TBytes BytesOf(Vcl::TMemoryStream& Stream) {
    const auto* P = static_cast<const uint8_t*>(Stream.Memory());
    return TBytes(P, P + Stream.Size());
}

} // namespace DIBTest
