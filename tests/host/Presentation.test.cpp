// What the showing backends (sdl, web) make of the screen: pixels as 8-8-8 colours in either
// layout, black outside the buffer, and where a mode shows on a larger display.
#include <flipbook/platform/backends/Presentation.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using Host::TShownLayout;

// A 3 x 2 buffer whose pixel (1, 0) has the colour 0x12, 0x9A, 0xF6 (as near as the depth
// comes), (0, 1) is white and the others black.
struct TBuffer {
    std::vector<uint8_t> Bytes;
    std::array<Win::RGBQUAD, 256> Palette{};
    Host::TPixelBuffer Buffer;

    explicit TBuffer(int32_t BitCount) {
        Buffer.Width = 3;
        Buffer.Height = 2;
        Buffer.BitCount = BitCount;
        Buffer.Pitch = Host::AlignedRowBytes(3, BitCount);
        Bytes.assign(static_cast<size_t>(Buffer.Pitch) * 2, 0);
        Buffer.Bits = Bytes.data();
        uint8_t* Top = Bytes.data();
        uint8_t* Bottom = Bytes.data() + Buffer.Pitch;
        switch (BitCount) {
        case 8:
            Palette[7] = Win::RGBQUAD{0xF6, 0x9A, 0x12, 0};
            Palette[9] = Win::RGBQUAD{0xFF, 0xFF, 0xFF, 0};
            Buffer.Palette = Palette.data();
            Buffer.PaletteCount = 256;
            Top[1] = 7;
            Bottom[0] = 9;
            break;
        case 16: {
            Buffer.RedMask = Host::Mask565Red, Buffer.GreenMask = Host::Mask565Green;
            Buffer.BlueMask = Host::Mask565Blue;
            const uint16_t Color = (0x12 >> 3) << 11 | (0x9A >> 2) << 5 | 0xF6 >> 3, White = 0xFFFF;
            std::memcpy(Top + 2, &Color, 2);
            std::memcpy(Bottom, &White, 2);
            break;
        }
        case 24:
            Top[3] = 0xF6, Top[4] = 0x9A, Top[5] = 0x12;
            Bottom[0] = Bottom[1] = Bottom[2] = 0xFF;
            break;
        default: {
            Buffer.RedMask = Host::Mask888Red, Buffer.GreenMask = Host::Mask888Green;
            Buffer.BlueMask = Host::Mask888Blue;
            const uint32_t Color = 0x129AF6, White = 0xFFFFFF;
            std::memcpy(Top + 4, &Color, 4);
            std::memcpy(Bottom, &White, 4);
        }
        }
    }
};

// The Xrgb rows lie 7 words apart (as in a window surface wider than the rectangle), the Rgba
// rows packed: the two words after each Xrgb row stay as they were.
TEST(Presentation, ConvertsEveryDepthToBothLayoutsWithBlackOutsideTheBuffer) {
    const struct {
        int32_t BitCount;
        uint32_t Color; // pixel (1, 0) as 0x00RRGGBB: 16 bits widen their fields' top bits
    } Cases[] = {{8, 0x129AF6}, {16, 0x109AF7}, {24, 0x129AF6}, {32, 0x129AF6}};
    for (const auto& Case : Cases) {
        TBuffer B(Case.BitCount);
        // One column and one row beyond each side of the buffer.
        const Win::TRect Rect{-1, -1, 4, 3};
        constexpr size_t XrgbStride = 7;
        std::vector<uint32_t> Xrgb(4 * XrgbStride, 0xDEADBEEF), Rgba(20, 0xDEADBEEF);
        Host::ConvertForShow(B.Buffer, Rect, Xrgb.data(), XrgbStride, TShownLayout::Xrgb);
        Host::ConvertForShow(B.Buffer, Rect, Rgba.data(), 5, TShownLayout::Rgba);
        for (size_t I = 0; I < Xrgb.size(); ++I) {
            if (I % XrgbStride >= 5) {
                EXPECT_EQ(Xrgb[I], 0xDEADBEEFu) << "between rows, word " << I;
            }
        }
        for (int32_t Y = 0; Y < 4; ++Y)
            for (int32_t X = 0; X < 5; ++X) {
                const int32_t BX = X - 1, BY = Y - 1;
                const uint32_t Want = BX == 1 && BY == 0   ? Case.Color
                                      : BX == 0 && BY == 1 ? 0xFFFFFFu
                                                           : 0u;
                const size_t I = static_cast<size_t>(Y * 5 + X);
                EXPECT_EQ(Xrgb[static_cast<size_t>(Y) * XrgbStride + static_cast<size_t>(X)], Want)
                    << Case.BitCount << " bits at " << BX << "," << BY;
                uint8_t Bytes[4];
                std::memcpy(Bytes, &Rgba[I], 4);
                EXPECT_EQ(Bytes[0], (Want >> 16) & 0xFF) << Case.BitCount << " bits, red";
                EXPECT_EQ(Bytes[1], (Want >> 8) & 0xFF) << Case.BitCount << " bits, green";
                EXPECT_EQ(Bytes[2], Want & 0xFF) << Case.BitCount << " bits, blue";
                EXPECT_EQ(Bytes[3], 0xFF) << Case.BitCount << " bits, opaque";
            }
    }
}

TEST(Presentation, APointOfTheDisplayFallsOnTheLetterboxedModeUnderIt) {
    const struct {
        int32_t X, Y, W, H, DW, DH;
        Win::POINT Mode;
    } Cases[] = {
        {240, 0, 640, 480, 1920, 1080, {0, 0}},         // the picture's top-left corner
        {1679, 1079, 640, 480, 1920, 1080, {639, 479}}, // its last display pixel
        {960, 540, 640, 480, 1920, 1080, {320, 240}},   // the centre
        {100, 540, 640, 480, 1920, 1080, {-62, 240}},   // on the left bar: outside the mode
        {50, 60, 640, 480, 0, 600, {50, 60}},           // an empty display: the point itself
    };
    for (const auto& C : Cases) {
        const Win::POINT P = Host::FromLetterbox(C.X, C.Y, C.W, C.H, C.DW, C.DH);
        EXPECT_EQ(P.X, C.Mode.X) << C.X << "," << C.Y << " of " << C.W << "x" << C.H;
        EXPECT_EQ(P.Y, C.Mode.Y) << C.X << "," << C.Y << " of " << C.W << "x" << C.H;
    }
}

TEST(Presentation, LetterboxKeepsTheAspectCentred) {
    const struct {
        int32_t W, H, DW, DH;
        Win::TRect Shows;
    } Cases[] = {
        {640, 480, 1920, 1080, {240, 0, 1680, 1080}}, // bars at the sides
        {640, 480, 800, 800, {0, 100, 800, 700}},     // bars above and below
        {640, 480, 1280, 960, {0, 0, 1280, 960}},     // the same aspect fills it
        {0, 480, 800, 600, {0, 0, 800, 600}},         // an empty mode: the whole display
    };
    for (const auto& Case : Cases) {
        const Win::TRect R = Host::Letterbox(Case.W, Case.H, Case.DW, Case.DH);
        EXPECT_EQ(R.Left, Case.Shows.Left) << Case.W << "x" << Case.H << " on " << Case.DW;
        EXPECT_EQ(R.Top, Case.Shows.Top) << Case.W << "x" << Case.H << " on " << Case.DW;
        EXPECT_EQ(R.Right, Case.Shows.Right) << Case.W << "x" << Case.H << " on " << Case.DW;
        EXPECT_EQ(R.Bottom, Case.Shows.Bottom) << Case.W << "x" << Case.H << " on " << Case.DW;
    }
}

} // namespace
