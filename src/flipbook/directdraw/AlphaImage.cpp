/*
 * Fills an image with a tightly packed, premultiplied copy of a caller's straight-alpha pixels,
 * ready for the blend kernels.
 */
#include <flipbook/directdraw/AlphaImage.h>

#include <flipbook/directdraw/AlphaBlend.h>

namespace DXDraws {

// Rounds to nearest: $80C80000 gives red 200 * 128 / 255 = 100, hence $80640000.
uint32_t TAlphaImage::Premultiply(uint32_t Straight) {
    const uint32_t A = Straight >> 24;
    const uint32_t R = Div255(((Straight >> 16) & 0xFF) * A);
    const uint32_t G = Div255(((Straight >> 8) & 0xFF) * A);
    const uint32_t B = Div255((Straight & 0xFF) * A);
    return A << 24 | R << 16 | G << 8 | B;
}

void TAlphaImage::Assign(const uint32_t* Pixels, int32_t AWidth, int32_t AHeight, ptrdiff_t Pitch) {
    Clear();
    // Unusable input leaves the image empty, since Clear has already run; Pitch counts pixels, not
    // bytes, and negative ones are refused.
    if (Pixels == nullptr || AWidth <= 0 || AHeight <= 0 || Pitch < AWidth) return;
    FPixels.resize(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight));
    for (int32_t Y = 0; Y < AHeight; Y++) {
        const uint32_t* From = Pixels + static_cast<ptrdiff_t>(Y) * Pitch;
        uint32_t* To = FPixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(AWidth);
        for (int32_t X = 0; X < AWidth; X++)
            To[X] = Premultiply(From[X]);
    }
    FWidth = AWidth;
    FHeight = AHeight;
}

void TAlphaImage::Clear() {
    FPixels.clear();
    FPixels.shrink_to_fit();
    FWidth = 0;
    FHeight = 0;
}

} // namespace DXDraws
