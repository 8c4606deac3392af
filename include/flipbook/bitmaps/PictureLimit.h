// The most pixels a picture file may claim. Every reader of picture files (stored bitmaps, plain
// or run-length coded, and PNG files) checks the width and height a file gives against it before
// it takes any pixel memory, and refuses a larger picture with "the image is too large"; a file
// of a few bytes can claim gigabytes of pixels otherwise.
//
// Usage:
//     DIB::SetMaxPicturePixels(int64_t(16384) * 16384);   // a program that loads huge pictures
#pragma once

#include <cstdint>

namespace DIB {

// 8192 x 8192: 256 MiB at 32 bits per pixel.
constexpr int64_t DefaultMaxPicturePixels = int64_t(1) << 26;

int64_t MaxPicturePixels();
// Pixels below 1 put back the default.
void SetMaxPicturePixels(int64_t Pixels);

// Whether a picture of Width x Height pixels (both positive) is within the limit.
bool PictureSizeAllowed(int64_t Width, int64_t Height);
// The reason a reader gives for a picture over the limit.
constexpr const char* PictureTooLargeMessage = "the image is too large";

} // namespace DIB
