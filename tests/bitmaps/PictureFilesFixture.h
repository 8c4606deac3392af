// Picture files made by ImageMagick in a temporary folder, and the pixels of our decoded pictures
// next to ImageMagick's own decoding (8-bit RGBA), for the tests of picture files.
#pragma once

#include <flipbook/bitmaps/DIB.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace PictureFilesTest {

namespace fs = std::filesystem;
using TBytes = std::vector<uint8_t>;
using TRGBA = std::array<int, 4>;

constexpr int32_t Width = 37;
constexpr int32_t Height = 13;

// A folder with source.ppm, a 37 x 13 picture of many colours; empty when ImageMagick's convert
// is missing.
class TImageMagickFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Skips the test when convert is missing.
    void SetUp() override;
    // convert source.ppm Options Out (a path, or FORMAT:path); true on success.
    static bool Convert(const std::string& Options, const std::string& Out);
    // ImageMagick's decoding of a picture file: Width x Height RGBA pixels, top row first.
    static std::vector<TRGBA> ToolPixels(const fs::path& File);
    static fs::path Dir;
};

TBytes ReadFile(const fs::path& Path);
void WriteFile(const fs::path& Path, const TBytes& Bytes);
// Little-endian 32-bit fields of stored bytes.
uint32_t U32(const TBytes& B, size_t At);
void SetU32(TBytes& B, size_t At, uint32_t V);

// Pixel X, Y (from the top) of a bitmap as red, green, blue and (32 bits only, else 255) alpha.
TRGBA PixelOf(DIB::TDIB& Dib, int32_t X, int32_t Y);

// The key colour as an RGB triple.
TRGBA KeyOf(int32_t Key);

} // namespace PictureFilesTest
