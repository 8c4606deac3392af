/*
 * Checks PNG output by a round trip: pixel buffers go through DIB::EncodePng or DIB::SavePng, and
 * Decode reads the result back with libpng into plain RGB bytes for comparison. Rows of two pixels
 * cover depths from 1 to 32 bits, and a small palette screen covers a clipped rectangle saved to a
 * file. That screen is shared state, so its fixture resets it before and after the test. The last
 * test checks what is reported when saving fails.
 */
#include <flipbook/bitmaps/Png.h>

#include <flipbook/platform/host/Screen.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Decodes a PNG with libpng into RGB bytes.
bool Decode(const std::vector<uint8_t>& Png, uint32_t& Width, uint32_t& Height,
            std::vector<uint8_t>& Rgb) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&Image, Png.data(), Png.size())) return false;
    // Set after the header has been read, this makes libpng convert whatever the file holds,
    // palette or not, to three bytes a pixel.
    Image.format = PNG_FORMAT_RGB;
    Width = Image.width;
    Height = Image.height;
    Rgb.resize(PNG_IMAGE_SIZE(Image));
    return png_image_finish_read(&Image, nullptr, Rgb.data(), 0, nullptr) != 0;
}

struct TPngCase {
    const char* Name;
    int32_t BitCount;
    uint32_t Masks[3];
    std::vector<uint8_t> Pixels; // one row of 2 pixels, top-down
    uint8_t Expected[6];         // RGB of both pixels
};

TEST(Png, EncodesEveryDepth) {
    // RGBQUAD lists blue, green, red, so entry 1 is RGB 10, 20, 30 and entry 2 is pure red. In the
    // 4-bit case the byte 0x21 holds the left pixel in its high half: index 2, then index 1.
    const Win::RGBQUAD Palette[4] = {{0, 0, 0, 0}, {30, 20, 10, 0}, {0, 0, 255, 0}, {9, 9, 9, 0}};
    const TPngCase Cases[] = {
        {"1 bit", 1, {}, {0x40, 0, 0, 0}, {0, 0, 0, 10, 20, 30}},
        {"4 bits", 4, {}, {0x21, 0, 0, 0}, {255, 0, 0, 10, 20, 30}},
        {"8 bits", 8, {}, {3, 2, 0, 0}, {9, 9, 9, 255, 0, 0}},
        {"5-5-5", 16, {0x7C00, 0x3E0, 0x1F}, {0x00, 0x7C, 0x1F, 0x00}, {255, 0, 0, 0, 0, 255}},
        {"5-6-5", 16, {0xF800, 0x7E0, 0x1F}, {0xE0, 0x07, 0x00, 0xF8}, {0, 255, 0, 255, 0, 0}},
        {"24 bits", 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}, {3, 2, 1, 6, 5, 4}},
        {"32 bits", 32, {0xFF0000, 0xFF00, 0xFF}, {1, 2, 3, 0, 4, 5, 6, 0}, {3, 2, 1, 6, 5, 4}},
    };
    for (const TPngCase& C : Cases) {
        std::vector<uint8_t> Pixels = C.Pixels;
        Host::TPixelBuffer B;
        B.Bits = Pixels.data();
        B.Width = 2;
        B.Height = 1;
        // With a single row the pitch is the whole size: 8 bytes for 24 bits, six of pixels and
        // two of padding.
        B.Pitch = int32_t(Pixels.size());
        B.BitCount = C.BitCount;
        B.RedMask = C.Masks[0], B.GreenMask = C.Masks[1], B.BlueMask = C.Masks[2];
        B.Palette = Palette;
        B.PaletteCount = 4;
        std::vector<uint8_t> Png;
        std::string Error;
        ASSERT_TRUE(DIB::EncodePng(B, B.BoundsRect(), Png, &Error)) << C.Name << ": " << Error;
        uint32_t W = 0, H = 0;
        std::vector<uint8_t> Rgb;
        ASSERT_TRUE(Decode(Png, W, H, Rgb)) << C.Name;
        EXPECT_EQ(W, 2u);
        EXPECT_EQ(H, 1u);
        EXPECT_EQ(Rgb, std::vector<uint8_t>(C.Expected, C.Expected + 6)) << C.Name;
    }
}

class ScreenPng : public ::testing::Test {
protected:
    void SetUp() override { Host::Screen().Reset(); }
    void TearDown() override { Host::Screen().Reset(); }
};

TEST_F(ScreenPng, SavesARectangleOfTheScreenClippedToIt) {
    Host::TVirtualScreen& Screen = Host::Screen();
    ASSERT_TRUE(Screen.SetDisplayMode(4, 3, 8));
    const Win::PALETTEENTRY Green{0, 200, 0, 0};
    Screen.SetPalette(7, 1, &Green);
    // Sets row 2, column 3, the screen's bottom-right pixel, to the green entry; it comes out as
    // the last of the four saved pixels.
    static_cast<uint8_t*>(Screen.Buffer().Bits)[Screen.Buffer().Pitch * 2 + 3] = 7;
    const std::string File = std::string(FLIPBOOK_BINARY_DIR) + "/gdi_screen_rect.png";
    std::string Error;
    ASSERT_TRUE(DIB::SavePng(Screen.Buffer(), Win::Rect(2, 1, 10, 10), File, &Error)) << Error;

    std::FILE* In = std::fopen(File.c_str(), "rb");
    ASSERT_NE(In, nullptr);
    std::vector<uint8_t> Png;
    for (int C; (C = std::fgetc(In)) != EOF;)
        Png.push_back(uint8_t(C));
    std::fclose(In);
    // Removed before the decoding checks, so that a failure there leaves no file behind.
    std::remove(File.c_str());
    uint32_t W = 0, H = 0;
    std::vector<uint8_t> Rgb;
    ASSERT_TRUE(Decode(Png, W, H, Rgb));
    EXPECT_EQ(W, 2u); // columns 2 and 3
    EXPECT_EQ(H, 2u); // rows 1 and 2
    const std::vector<uint8_t> Expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 0};
    EXPECT_EQ(Rgb, Expected);
}

TEST(Png, ReportsWhatCannotBeSaved) {
    uint32_t Pixel = 0;
    Host::TPixelBuffer B{&Pixel, 1, 1, 4, 32, 0xFF0000, 0xFF00, 0xFF};
    std::vector<uint8_t> Png;
    std::string Error;
    // The rectangle starts at x = 1, just right of the one-pixel buffer, so clipping leaves
    // nothing to encode.
    EXPECT_FALSE(DIB::EncodePng(B, Win::Rect(1, 0, 2, 1), Png, &Error));
    EXPECT_NE(Error.find("no pixels"), std::string::npos) << Error;
    Host::TPixelBuffer Broken = B;
    Broken.BitCount = 12;
    EXPECT_FALSE(DIB::EncodePng(Broken, B.BoundsRect(), Png, &Error));
    EXPECT_NE(Error.find("not valid"), std::string::npos) << Error;
    EXPECT_FALSE(DIB::SavePng(B, B.BoundsRect(), "/nonexistent-folder/x.png", &Error));
    EXPECT_EQ(Error, "cannot write \"/nonexistent-folder/x.png\": No such file or directory");
}

} // namespace
