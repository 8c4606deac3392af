// Helpers for the GDI tests: DIB sections of any depth in memory DCs, and raw pixel reads that
// do not go through the code under test.
#pragma once

#include <flipbook/platform/windows/Gdi.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace GdiTest {

// Builds DIB sections of a chosen depth, channel masks and colour table inside memory DCs, and
// reads their stored bytes without calling GDI. A format description is first flattened into one
// BITMAPINFO block, and the section class creates a bitmap from that block and selects it into its
// own DC. The row, raw read and fill methods then work out addresses from the stride and the row
// order. They all go through the pointer that CreateDIBSection fills in, so they need a section
// whose creation succeeded.
struct TFormat {
    int BitCount = 32;
    uint32_t Masks[3] = {0, 0, 0}; // BI_BITFIELDS when set
    std::vector<Win::RGBQUAD> Colors;
};

// RGBQUAD stores blue first, so Quad(255, 0, 0) becomes the bytes 0, 0, 255, 0.
inline Win::RGBQUAD Quad(uint8_t R, uint8_t G, uint8_t B) {
    return Win::RGBQUAD{B, G, R, 0};
}

// The BITMAPINFO block of a DIB: header, masks, colour table.
inline std::vector<uint8_t> InfoBlock(const TFormat& F, int Width, int Height, bool TopDown) {
    Win::BITMAPINFOHEADER H;
    H.biSize = sizeof H;
    H.biWidth = Width;
    // A negative height marks a top-down DIB: 24 rows stored top first are written as -24.
    H.biHeight = TopDown ? -Height : Height;
    H.biPlanes = 1;
    H.biBitCount = Win::WORD(F.BitCount);
    const bool Fields = F.Masks[0] != 0;
    H.biCompression = Fields ? Win::BI_BITFIELDS : Win::BI_RGB;
    H.biClrUsed = Win::DWORD(F.Colors.size());
    // The three masks take 12 bytes between header and colours, so the colour offset below must
    // add the same 12.
    std::vector<uint8_t> Block(sizeof H + (Fields ? 12 : 0) + 4 * F.Colors.size());
    std::memcpy(Block.data(), &H, sizeof H);
    if (Fields) std::memcpy(Block.data() + sizeof H, F.Masks, 12);
    if (!F.Colors.empty())
        std::memcpy(Block.data() + sizeof H + (Fields ? 12 : 0), F.Colors.data(),
                    4 * F.Colors.size());
    return Block;
}

// The result points into Block, so it is valid only while that vector lives and is not resized.
inline const Win::BITMAPINFO* AsInfo(const std::vector<uint8_t>& Block) {
    return reinterpret_cast<const Win::BITMAPINFO*>(Block.data());
}

inline int RowBytes(int Width, int BitCount) {
    // Rows are padded to whole 32-bit units: 3 pixels at 24 bits are 72 bits, which round up to 3
    // units, or 12 bytes.
    return (Width * BitCount + 31) / 32 * 4;
}

// A DIB section selected into its own memory DC; everything is released at the end.
class TSection {
public:
    TSection(const TFormat& F, int AWidth, int AHeight, bool ATopDown = false)
        : Format(F), Width(AWidth), Height(AHeight), TopDown(ATopDown),
          Info(InfoBlock(F, AWidth, AHeight, ATopDown)) {
        DC = Win::CreateCompatibleDC(nullptr);
        Bitmap = Win::CreateDIBSection(DC, AsInfo(Info), Win::DIB_RGB_COLORS, &Bits, nullptr, 0);
        if (Bitmap) Previous = Win::SelectObject(DC, Win::HGDIOBJ(Bitmap));
    }
    ~TSection() {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        if (Previous) Win::SelectObject(DC, Previous);
        if (Bitmap) Win::DeleteObject(Win::HGDIOBJ(Bitmap));
        Win::DeleteDC(DC);
    }
    TSection(const TSection&) = delete;
    TSection& operator=(const TSection&) = delete;

    // Byte address of row Y counted from the top of the picture.
    uint8_t* Row(int Y) const {
        // Bottom-up sections store the last row first: with 24 rows, Y = 0 is stored row 23.
        const int Stored = TopDown ? Y : Height - 1 - Y;
        return static_cast<uint8_t*>(Bits) + Stored * RowBytes(Width, Format.BitCount);
    }
    uint32_t Raw(int X, int Y) const {
        const uint8_t* R = Row(Y);
        switch (Format.BitCount) {
        case 1:
            // The leftmost pixel sits in the highest bit, so X = 0 shifts by 7.
            return (R[X / 8] >> (7 - X % 8)) & 1;
        case 4:
            return X % 2 ? R[X / 2] & 15 : R[X / 2] >> 4;
        case 8:
            return R[X];
        case 16:
            return uint32_t(R[2 * X]) | uint32_t(R[2 * X + 1]) << 8;
        case 24:
            return uint32_t(R[3 * X]) | uint32_t(R[3 * X + 1]) << 8 | uint32_t(R[3 * X + 2]) << 16;
        default: {
            uint32_t V;
            std::memcpy(&V, R + 4 * X, 4);
            return V;
        }
        }
    }
    void SetRaw24(int X, int Y, uint8_t R, uint8_t G, uint8_t B) const {
        uint8_t* P = Row(Y) + 3 * X;
        P[0] = B, P[1] = G, P[2] = R;
    }
    void Fill(uint8_t Byte) const {
        std::memset(Bits, Byte, size_t(RowBytes(Width, Format.BitCount)) * size_t(Height));
    }

    TFormat Format;
    int Width, Height;
    bool TopDown;
    std::vector<uint8_t> Info;
    Win::HDC DC = nullptr;
    Win::HBITMAP Bitmap = nullptr;
    Win::HGDIOBJ Previous = nullptr;
    void* Bits = nullptr;
};

// Pens and brushes a test makes and selects into one DC: at the end the DC gets the stock pen and
// brush back and every one of them is deleted.
class TTools {
public:
    explicit TTools(Win::HDC ADC) : DC(ADC) {}
    ~TTools() {
        Win::SelectObject(DC, Win::GetStockObject(Win::BLACK_PEN));
        Win::SelectObject(DC, Win::GetStockObject(Win::WHITE_BRUSH));
        for (Win::HGDIOBJ O : Made)
            Win::DeleteObject(O);
    }
    TTools(const TTools&) = delete;
    TTools& operator=(const TTools&) = delete;

    void Use(Win::HGDIOBJ O) {
        Made.push_back(O);
        Win::SelectObject(DC, O);
    }

private:
    Win::HDC DC;
    std::vector<Win::HGDIOBJ> Made;
};

inline TFormat Rgb24() {
    return TFormat{24, {0, 0, 0}, {}};
}
inline TFormat Rgb32() {
    return TFormat{32, {0, 0, 0}, {}};
}

} // namespace GdiTest
