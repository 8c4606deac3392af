// Outline fonts for the GDI stand-in: a LOGFONT becomes a FreeType face found by GdiFontFinder,
// sized as Windows sizes TrueType fonts, with its glyphs rendered once and kept. Internal to the
// GDI stand-in.
//
// Finding a face, in order: the requested family, then the free family with the same metrics
// for common Windows names (Arial -> Liberation Sans ...), then DejaVu Sans, then any sans-serif
// face the finder knows. Where none exists at all (a machine without font files) there is no
// typeface, and text falls back to the built-in bitmap font.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Win::Gdi {

// One rendered character: 8-bit coverage, Width x Height, placed Left pixels right of the pen
// and Top pixels above the baseline; the pen then moves Advance pixels (26.6 fixed point).
struct TGlyph {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Advance = 0;
    std::vector<uint8_t> Coverage;
};

// A face at one size with the style it was asked for. Shared by every font object that asks for
// the same file, size and synthesised style; lives until the process ends.
class TTypeface {
public:
    ~TTypeface();
    TTypeface(const TTypeface&) = delete;
    TTypeface& operator=(const TTypeface&) = delete;

    const std::string& Family() const { return FFamily; }
    const std::string& FileName() const { return FFileName; }
    // Cell metrics in pixels, as GetTextMetrics reports them.
    int32_t Ascent() const { return FAscent; }
    int32_t Descent() const { return FDescent; }
    int32_t Height() const { return FAscent + FDescent; }
    int32_t InternalLeading() const { return FInternalLeading; }
    int32_t AverageWidth() const { return FAverageWidth; }
    int32_t MaxWidth() const { return FMaxWidth; }
    // Underline and strike-out lines: the top row's offset below (underline) or above
    // (strike-out) the baseline, and their thickness.
    int32_t UnderlinePosition() const { return FUnderlinePosition; }
    int32_t StrikeOutPosition() const { return FStrikeOutPosition; }
    int32_t LineThickness() const { return FLineThickness; }
    bool Bold() const { return FBold; }
    bool Italic() const { return FItalic; }
    bool FixedPitch() const { return FFixedPitch; }

    // The glyph of a character of the ANSI code page, rendered on first use.
    const TGlyph& Glyph(uint8_t Character);
    // The kerning between two characters, 26.6 fixed point (0 where the face has none).
    int32_t Kerning(uint8_t Left, uint8_t Right);

    // The face for a logical font; nullptr where no font file can be found.
    static TTypeface* ForFont(const LOGFONTA& Font);
    // Loads a face from a file for a logical font's size and style, bypassing the search (tests
    // pin their results to one font file this way). nullptr where the file is no font.
    static TTypeface* FromFile(const std::string& FileName, const LOGFONTA& Font);
    // Searches with a fontconfig configuration file of its own from now on (an empty one finds
    // nothing); an empty name goes back to the system's configuration. For tests.
    static bool UseFontConfigFile(const std::string& FileName);

private:
    struct TState;
    static TState& Shared();
    TTypeface() = default;
    static TTypeface* Open(const std::string& FileName, int Index, const std::string& Family,
                           const LOGFONTA& Font, bool FaceIsBold, bool FaceIsItalic);
    void RenderGlyph(uint8_t Character);

    void* FFace = nullptr; // FT_Face
    std::string FFileName;
    int FIndex = 0;
    std::string FFamily;
    int32_t FRequestedHeight = 0;
    bool FBold = false;
    bool FItalic = false;
    bool FSynthBold = false;
    bool FSynthItalic = false;
    int32_t FAscent = 0;
    int32_t FDescent = 0;
    int32_t FInternalLeading = 0;
    int32_t FAverageWidth = 0;
    int32_t FMaxWidth = 0;
    int32_t FUnderlinePosition = 0;
    int32_t FStrikeOutPosition = 0;
    int32_t FLineThickness = 1;
    bool FHasKerning = false;
    bool FFixedPitch = false;
    uint32_t FGlyphIndex[256] = {};
    bool FRendered[256] = {};
    TGlyph FGlyphs[256];
};

// The Unicode code point of a Windows-1252 character (undefined positions give U+FFFD).
uint32_t AnsiToUnicode(uint8_t Character);

} // namespace Win::Gdi
