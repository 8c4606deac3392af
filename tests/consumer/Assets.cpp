// A program's own picture, read by the same relative path on the desktop (run from the folder its
// build copied the assets into) and in its web page (the assets preloaded at the page's root):
// prints the picture's size and two of its pixels, or why it could not be read.
#include <flipbook/bitmaps/PngImage.h>
#include <flipbook/platform/vcl/Picture.h>

#include <cstdint>
#include <cstdio>
#include <exception>

namespace {

// The pixel at X, Y (Y from the top) of a 24-bit picture, as "r,g,b".
void PrintPixel(DIB::TDIB& Dib, int32_t X, int32_t Y) {
    const int32_t RowBytes = (Dib.Width() * 3 + 3) / 4 * 4;
    const uint8_t* Pixel = Dib.Bits() + (Dib.Height() - 1 - Y) * RowBytes + X * 3;
    std::printf("%d,%d,%d", Pixel[2], Pixel[1], Pixel[0]);
}

} // namespace

int main() {
    const char* const File = "assets/tile.png";
    try {
        Vcl::TPicture Picture;
        Picture.LoadFromFile(File);
        auto* Png = dynamic_cast<DIB::TPngImage*>(Picture.Graphic());
        if (Png == nullptr || Png->Bitmap().BitCount() != 24) {
            std::printf("%s: not read as a 24-bit PNG picture\n", File);
            return 1;
        }
        DIB::TDIB& Dib = Png->Bitmap();
        std::printf("%s: %dx%d, top left ", File, Dib.Width(), Dib.Height());
        PrintPixel(Dib, 0, 0);
        std::printf(", bottom right ");
        PrintPixel(Dib, Dib.Width() - 1, Dib.Height() - 1);
        std::printf("\n");
        return 0;
    } catch (const std::exception& Error) {
        std::printf("%s: %s\n", File, Error.what());
        return 1;
    }
}
