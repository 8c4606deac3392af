// Reading back the PNG files that the tools write, with libpng itself.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace ToolTest {

struct TRgb {
    uint8_t R, G, B;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

struct TPngPixels {
    int Width = 0, Height = 0;
    std::vector<TRgb> Pixels; // top row first; empty when the file is no readable PNG

    TRgb At(int X, int Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};

inline TPngPixels ReadPng(const std::filesystem::path& Path) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path.c_str())) return {};
    Image.format = PNG_FORMAT_RGB;
    static_assert(sizeof(TRgb) == 3);
    std::vector<TRgb> Pixels(size_t(Image.width) * Image.height);
    if (!png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr)) return {};
    return {int(Image.width), int(Image.height), std::move(Pixels)};
}

} // namespace ToolTest
