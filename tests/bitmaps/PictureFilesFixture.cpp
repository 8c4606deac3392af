/*
 * Makes a synthetic picture, has ImageMagick convert it, and brings both the tool's decoding and
 * our bitmaps to the same RGBA form for comparison. An empty Dir is the shared sign that convert
 * is missing: the suite set-up then leaves it empty and each test's SetUp skips. Otherwise the
 * folder lives until the suite ends.
 */
#include "tests/bitmaps/PictureFilesFixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace PictureFilesTest {

fs::path TImageMagickFolder::Dir;

TBytes ReadFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return TBytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& Path, const TBytes& Bytes) {
    std::ofstream Out(Path, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

// Copying the bytes allows any alignment; At + 4 must not exceed the size of B.
uint32_t U32(const TBytes& B, size_t At) {
    uint32_t V;
    std::memcpy(&V, B.data() + At, 4);
    return V;
}

void SetU32(TBytes& B, size_t At, uint32_t V) {
    std::memcpy(B.data() + At, &V, 4);
}

void TImageMagickFolder::SetUpTestSuite() {
    if (std::system("command -v convert > /dev/null 2>&1") != 0) return;
    // The process id keeps test programs that run at the same time out of each other's folders.
    Dir = fs::temp_directory_path() / ("flipbook-pictures-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    const std::string Head =
        "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
    TBytes Ppm(Head.begin(), Head.end());
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            Ppm.push_back(uint8_t(X * 7));
            // Sums above 255 wrap: at X 21, Y 12 the value is 228 + 60 = 288, stored as 32.
            Ppm.push_back(uint8_t(Y * 19 + (X > 20 ? 60 : 0)));
            Ppm.push_back(uint8_t((X * Y * 5) ^ 0x55));
        }
    WriteFile(Dir / "source.ppm", Ppm);
}

void TImageMagickFolder::TearDownTestSuite() {
    if (!Dir.empty()) fs::remove_all(Dir);
    Dir.clear();
}

void TImageMagickFolder::SetUp() {
    if (Dir.empty())
        GTEST_SKIP() << "ImageMagick's convert is not installed (scripts/deps.sh installs it); "
                        "the comparison with an independent decoder is skipped";
}

bool TImageMagickFolder::Convert(const std::string& Options, const std::string& Out) {
    const std::string Command =
        "convert " + (Dir / "source.ppm").string() + " " + Options + " " + Out;
    return std::system((Command + " 2>/dev/null").c_str()) == 0;
}

std::vector<TRGBA> TImageMagickFolder::ToolPixels(const fs::path& File) {
    const fs::path Raw = File.string() + ".rgba";
    const std::string Command = "convert " + File.string() + " -depth 8 rgba:" + Raw.string();
    std::vector<TRGBA> Pixels;
    if (std::system((Command + " 2>/dev/null").c_str()) != 0) return Pixels;
    const TBytes Bytes = ReadFile(Raw);
    for (size_t I = 0; I + 3 < Bytes.size(); I += 4)
        Pixels.push_back({Bytes[I], Bytes[I + 1], Bytes[I + 2], Bytes[I + 3]});
    return Pixels;
}

TRGBA PixelOf(DIB::TDIB& Dib, int32_t X, int32_t Y) {
    const uint8_t* Row = Dib.TopRowBits() + Y * Dib.RowStep();
    auto FromTable = [&](int Index) {
        const Win::RGBQUAD Q = Dib.ColorTable()[size_t(Index)];
        return TRGBA{Q.rgbRed, Q.rgbGreen, Q.rgbBlue, 255};
    };
    switch (Dib.BitCount()) {
    case 1:
        // The leftmost pixel is the highest bit: X = 10 reads byte 1, shifted right by 5.
        return FromTable((Row[X / 8] >> (7 - X % 8)) & 1);
    case 4:
        // Even columns sit in the high half of the byte: X = 5 reads the low half of byte 2.
        return FromTable(X % 2 == 0 ? Row[X / 2] >> 4 : Row[X / 2] & 0x0F);
    case 8:
        return FromTable(Row[X]);
    case 24:
        return {Row[3 * X + 2], Row[3 * X + 1], Row[3 * X], 255};
    default:
        return {Row[4 * X + 2], Row[4 * X + 1], Row[4 * X], Row[4 * X + 3]};
    }
}

TRGBA KeyOf(int32_t Key) {
    // Red is the lowest byte, so 0x0000FF gives 255, 0, 0. Alpha is 0, so callers must clear it in
    // the pixel they compare.
    return {Key & 0xFF, (Key >> 8) & 0xFF, (Key >> 16) & 0xFF, 0};
}

} // namespace PictureFilesTest
