#include <flipbook/bitmaps/DIB.h>

#include <gtest/gtest.h>

#include <vector>

// The expansion itself is tested with the platform's ExpandRle; here only that each decoder reads
// its own kind of codes.
TEST(DIBRunLengthTest, EachDecoderReadsItsOwnCodes) {
    const std::vector<uint8_t> Codes{0x03, 0xAB, 0x00, 0x01};
    std::vector<uint8_t> Pixels(4, 0);
    DIB::DecodeRLE8(Codes.data(), Codes.size(), Pixels.data(), 4, 1);
    EXPECT_EQ(Pixels, (std::vector<uint8_t>{0xAB, 0xAB, 0xAB, 0x00}));
    Pixels.assign(4, 0);
    DIB::DecodeRLE4(Codes.data(), Codes.size(), Pixels.data(), 4, 1);
    EXPECT_EQ(Pixels, (std::vector<uint8_t>{0xAB, 0xA0, 0x00, 0x00}));
}
