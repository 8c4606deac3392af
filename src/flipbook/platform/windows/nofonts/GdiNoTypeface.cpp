// The typefaces of a program without font files of its own (a web page that preloads no fonts):
// no logical font finds a face, so that the GDI stand-in draws every text in its built-in bitmap
// font, as it does wherever no font file can be found, and the program links no FreeType.
// Linked as objects before the window system's library, whose typeface member is then never
// taken from it (cmake/FlipbookWebPage.cmake).
#include <flipbook/platform/windows/GdiTypeface.h>

namespace Win::Gdi {

TTypeface* TTypeface::ForFont(const LOGFONTA&) {
    return nullptr;
}

TTypeface* TTypeface::FromFile(const std::string&, const LOGFONTA&) {
    return nullptr;
}

bool TTypeface::UseFontConfigFile(const std::string&) {
    return false;
}

// There is no face to ask: a text drawn in none never gets here.
const TGlyph& TTypeface::Glyph(uint8_t Character) {
    return FGlyphs[Character];
}

int32_t TTypeface::Kerning(uint8_t, uint8_t) {
    return 0;
}

} // namespace Win::Gdi
