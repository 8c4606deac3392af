/*
 * Keeps one process-wide cap on the pixels of a picture, held in an atomic, and tests sizes
 * against it.
 */
#include <flipbook/bitmaps/PictureLimit.h>

#include <atomic>

namespace DIB {

namespace {
std::atomic<int64_t> Limit{DefaultMaxPicturePixels};
} // namespace

int64_t MaxPicturePixels() {
    return Limit.load(std::memory_order_relaxed);
}

// Any count below 1 puts the default back.
void SetMaxPicturePixels(int64_t Pixels) {
    Limit.store(Pixels >= 1 ? Pixels : DefaultMaxPicturePixels, std::memory_order_relaxed);
}

// With a limit of 100 and a height of 30 the quotient is 3, so width 3 passes and width 4 (120
// pixels) is refused.
bool PictureSizeAllowed(int64_t Width, int64_t Height) {
    // Divided, so that the product cannot overflow.
    return Width > 0 && Height > 0 && Width <= MaxPicturePixels() / Height;
}

} // namespace DIB
