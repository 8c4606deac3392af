// Stored bitmap bodies for the tests, built byte by byte: any header form, bit count, compression,
// colour table and pixel bytes, plus the stored picture of the demo's "sprite" item.
#pragma once

#include <flipbook/platform/vcl/Streams.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DIBTest {

using TBytes = std::vector<uint8_t>;

struct TBodySpec {
    uint32_t HeaderSize = 40; // 12 writes a core header
    int32_t Width = 4;
    int32_t Height = 2; // negative: rows stored top row first
    uint16_t BitCount = 8;
    uint32_t Compression = 0;
    uint32_t SizeImage = 0;
    int32_t ClrUsed = 0;
    std::vector<uint32_t> Masks; // written after the header when given
    int32_t TableEntries = -1;   // -1: the count the header implies (capped at 256)
    TBytes Pixels;               // written as given; empty: RowBytes x |Height| pattern bytes
};

// Entry I of the colour tables the builder writes.
uint8_t TableBlue(int I);
uint8_t TableGreen(int I);
uint8_t TableRed(int I);

int32_t RowBytesOf(int32_t Width, int32_t BitCount);
// The pattern byte at offset I of generated pixel data.
uint8_t PatternByte(size_t I);

TBytes MakeBody(const TBodySpec& Spec);
// The 14-byte "BM" header, then the body.
TBytes WithFileHeader(const TBytes& Body);

// The stored picture of item "sprite": 167 x 35, 8 bits, 256 entries, entry 34 the
// background blue, 6944 bytes.
TBytes SpriteBody();

// A stream that reads (and writes) a copy of the bytes.
class TBytesStream : public Vcl::TPointerStream {
public:
    explicit TBytesStream(TBytes Bytes);

private:
    std::unique_ptr<TBytes> FBytes;
    TBytesStream(std::unique_ptr<TBytes> Bytes);
};

// The bytes written to a memory stream.
TBytes BytesOf(Vcl::TMemoryStream& Stream);

} // namespace DIBTest
