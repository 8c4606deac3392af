/*
 * Turns a logical font into a sized FreeType face and serves its glyphs and kerning. ForFont first
 * checks the searches already made, then asks the finder for candidate families in turn and hands
 * the file to Open, which reuses a matching face or loads and measures a new one. The library,
 * finder, faces and searches live in one process-wide state, and callers receive plain pointers to
 * faces it owns. Glyphs are rendered on first request.
 */
#include <flipbook/platform/windows/GdiTypeface.h>

#include <flipbook/platform/windows/CodePage.h>
#include <flipbook/platform/windows/GdiFontFinder.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace Win::Gdi {

namespace {

// Free families drawn with the metrics of common Windows ones, so that layouts made for those
// keep their line breaks.
struct TAlias {
    const char* Windows;
    // In order of preference; null where there is no second choice.
    const char* Free[2];
};
constexpr TAlias Aliases[] = {
    {"MS Sans Serif", {"Liberation Sans", "Arimo"}},
    {"Microsoft Sans Serif", {"Liberation Sans", "Arimo"}},
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Helvetica", {"Liberation Sans", "Arimo"}},
    {"Tahoma", {"DejaVu Sans", nullptr}},
    {"Verdana", {"DejaVu Sans", nullptr}},
    {"Segoe UI", {"DejaVu Sans", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"MS Serif", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
    {"Courier", {"Liberation Mono", "Cousine"}},
};

constexpr const char* DefaultFamily = "DejaVu Sans";

// The default cell height of a font that asks for none, as the system font has.
constexpr int32_t DefaultCellHeight = 16;

// Rounds 26.6 fixed point to the nearest pixel: 96 (1.5 pixels) gives 128 >> 6 = 2.
int32_t Round26(int64_t Value26) {
    return int32_t((Value26 + 32) >> 6);
}

struct TSearchKey {
    std::string Name;
    bool Bold;
    bool Italic;
    // The raw lfHeight. Open turns 0 into the default height, so 0 and 16 are two searches that
    // end at one face.
    int32_t Height;
};

} // namespace

struct TTypeface::TState {
    FT_Library Library = nullptr;
    std::unique_ptr<TFontFinder> Finder;
    // Held by pointer so that faces stay put when the vector grows; font objects keep their
    // addresses.
    std::vector<std::unique_ptr<TTypeface>> Faces;
    // Failed searches are stored too, with a null face.
    std::vector<std::pair<TSearchKey, TTypeface*>> Searches;

    TState() {
        // Without a library the state still exists, and Open then returns nullptr for every
        // request.
        if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
        Finder = std::make_unique<TFontFinder>(Library);
    }
    // The order matters: destroying a face calls FT_Done_Face, which needs the library, and the
    // finder was given the same library.
    ~TState() {
        Faces.clear();
        Finder.reset();
        if (Library) FT_Done_FreeType(Library);
    }
};

TTypeface::~TTypeface() {
    if (FFace) FT_Done_Face(static_cast<FT_Face>(FFace));
}

uint32_t AnsiToUnicode(uint8_t Character) {
    const uint32_t CodePoint = CodePointOfAnsi(Character);
    // A code point of 0 is genuine just for character 0; for others it counts as unmapped.
    return CodePoint != 0 || Character == 0 ? CodePoint : 0xFFFD;
}

namespace {

// The search order for a face name (see the header).
std::vector<const char*> Candidates(const char* Name) {
    // "arial" gives arial, Liberation Sans, Arimo, DejaVu Sans. The list holds pointers, so Name
    // must outlive it.
    std::vector<const char*> List;
    if (Name[0] != '\0') List.push_back(Name);
    for (const TAlias& Alias : Aliases)
        if (strcasecmp(Alias.Windows, Name) == 0)
            for (const char* Free : Alias.Free)
                if (Free) List.push_back(Free);
    List.push_back(DefaultFamily);
    return List;
}

} // namespace

TTypeface::TState& TTypeface::Shared() {
    static TState Instance;
    return Instance;
}

TTypeface* TTypeface::Open(const std::string& FileName, int Index, const std::string& Family,
                           const LOGFONTA& Font, bool FaceIsBold, bool FaceIsItalic) {
    TState& S = Shared();
    if (!S.Library) return nullptr;
    // Weight is reduced to two states: 600 and above is bold, anything less regular.
    const bool WantBold = Font.lfWeight >= 600;
    const bool WantItalic = Font.lfItalic != 0;
    const int32_t Requested = Font.lfHeight == 0 ? DefaultCellHeight : Font.lfHeight;
    // Requested height and style are part of the match because each face is sized and styled once,
    // in this function, and then shared.
    for (const auto& Face : S.Faces)
        if (Face->FFileName == FileName && Face->FIndex == Index &&
            Face->FRequestedHeight == Requested && Face->FBold == WantBold &&
            Face->FItalic == WantItalic)
            return Face.get();

    FT_Face Face = nullptr;
    if (FT_New_Face(S.Library, FileName.c_str(), Index, &Face) != 0) return nullptr;
    // Bitmap-only fonts are refused, and a zero em would be divided by below.
    if (!FT_IS_SCALABLE(Face) || Face->units_per_EM == 0) {
        FT_Done_Face(Face);
        return nullptr;
    }
    std::unique_ptr<TTypeface> Typeface(new TTypeface);
    // From here on the destructor releases the FreeType face, so the early return below needs no
    // clean-up.
    Typeface->FFace = Face;
    Typeface->FFileName = FileName;
    Typeface->FIndex = Index;
    Typeface->FFamily = Family.empty() && Face->family_name ? Face->family_name : Family;
    Typeface->FRequestedHeight = Requested;
    Typeface->FBold = WantBold;
    Typeface->FItalic = WantItalic;
    // A style is synthesised just when it is wanted and the file does not already have it.
    Typeface->FSynthBold = WantBold && !FaceIsBold;
    Typeface->FSynthItalic = WantItalic && !FaceIsItalic;

    // Windows sizes TrueType fonts by the OS/2 table's ascent and descent: a negative height is
    // the em, a positive one the whole cell.
    const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
    const int64_t Em = Face->units_per_EM;
    // FreeType marks a missing OS/2 table with version 0xFFFF. Its own descender is negative below
    // the baseline, hence the sign change in the fallback.
    int64_t WinAscent = OS2 && OS2->version != 0xFFFF ? OS2->usWinAscent : Face->ascender;
    int64_t WinDescent = OS2 && OS2->version != 0xFFFF ? OS2->usWinDescent : -Face->descender;
    // Unusable metrics are replaced by a split of 80 to 20 of the em, which also keeps the divisor
    // below above zero.
    if (WinAscent + WinDescent <= 0) {
        WinAscent = Em * 4 / 5;
        WinDescent = Em / 5;
    }
    const int64_t Magnitude = std::min<int64_t>(std::abs(int64_t(Requested)), 4096);
    // Example with em 2048, ascent 1854 and descent 434: height 16 gives 16 * 64 * 2048 / 2288 =
    // 916, about 14.3 pixels, and the rounded ascent 13 and descent 3 make a cell of 16. Height
    // -16 gives an em of exactly 1024 and a cell of 14 + 3 = 17.
    int64_t Em26 = Requested < 0 ? Magnitude * 64 : Magnitude * 64 * Em / (WinAscent + WinDescent);
    Em26 = std::max<int64_t>(Em26, 64);
    // At 72 dpi a point is a pixel, so the size passed is the em in pixels.
    if (FT_Set_Char_Size(Face, 0, FT_F26Dot6(Em26), 72, 72) != 0) return nullptr;
    Typeface->FAscent = Round26(WinAscent * Em26 / Em);
    Typeface->FDescent = Round26(WinDescent * Em26 / Em);
    // What the cell has beyond the em: 17 - 16 = 1 for height -16 in the example above.
    Typeface->FInternalLeading = std::max(0, Typeface->Height() - Round26(Em26));
    const int64_t AverageUnits = OS2 && OS2->xAvgCharWidth > 0 ? OS2->xAvgCharWidth : Em / 2;
    Typeface->FAverageWidth = std::max(1, Round26(AverageUnits * Em26 / Em));
    Typeface->FMaxWidth = std::max(1, Round26(int64_t(Face->max_advance_width) * Em26 / Em));
    const int64_t Thickness = Face->underline_thickness > 0 ? Face->underline_thickness : Em / 14;
    Typeface->FLineThickness = std::max(1, Round26(Thickness * Em26 / Em));
    // FreeType gives positions below the baseline as negative, so the sign is turned. The minimum
    // of 1 keeps the line off the baseline row.
    Typeface->FUnderlinePosition =
        std::max(1, Round26(-int64_t(Face->underline_position) * Em26 / Em));
    const int64_t Strike = OS2 && OS2->yStrikeoutPosition > 0 ? OS2->yStrikeoutPosition : Em / 4;
    Typeface->FStrikeOutPosition = std::max(1, Round26(Strike * Em26 / Em));
    Typeface->FHasKerning = FT_HAS_KERNING(Face);
    Typeface->FFixedPitch = FT_IS_FIXED_WIDTH(Face);
    // Looked up once for all 256 characters; both rendering and kerning work from these indices.
    for (int C = 0; C < 256; ++C)
        Typeface->FGlyphIndex[C] = FT_Get_Char_Index(Face, AnsiToUnicode(uint8_t(C)));

    S.Faces.push_back(std::move(Typeface));
    return S.Faces.back().get();
}

TTypeface* TTypeface::ForFont(const LOGFONTA& Font) {
    TState& S = Shared();
    // One byte longer than the field, so a name that fills lfFaceName is still terminated.
    char Name[LF_FACESIZE + 1] = {};
    std::memcpy(Name, Font.lfFaceName, LF_FACESIZE);
    const bool Bold = Font.lfWeight >= 600;
    const bool Italic = Font.lfItalic != 0;
    // A hit may be null: a font that was not found is not searched for again.
    for (const auto& [Key, Face] : S.Searches)
        if (strcasecmp(Key.Name.c_str(), Name) == 0 && Key.Bold == Bold && Key.Italic == Italic &&
            Key.Height == Font.lfHeight)
            return Face;

    TTypeface* Found = nullptr;
    TFontMatch M;
    bool Matched = false;
    for (const char* Family : Candidates(Name))
        if ((Matched = S.Finder->Find(Family, Bold, Italic, false, M))) break;
    if (!Matched) Matched = S.Finder->Find("sans-serif", Bold, Italic, true, M);
    // If the matched file cannot be opened, the result is null; the remaining candidates are not
    // tried.
    if (Matched) Found = Open(M.File, M.Index, M.Family, Font, M.Bold, M.Italic);
    S.Searches.push_back({TSearchKey{Name, Bold, Italic, Font.lfHeight}, Found});
    return Found;
}

TTypeface* TTypeface::FromFile(const std::string& FileName, const LOGFONTA& Font) {
    // The empty family makes Open take the name stored in the file. Both style flags are false, so
    // a wanted bold or italic is synthesised.
    return Open(FileName, 0, "", Font, false, false);
}

bool TTypeface::UseFontConfigFile(const std::string& FileName) {
    TState& S = Shared();
    if (!S.Finder->UseConfigFile(FileName)) return false;
    // Old answers came from the previous configuration. The faces stay, since font objects may
    // still point to them.
    S.Searches.clear();
    return true;
}

void TTypeface::RenderGlyph(uint8_t Character) {
    // Marked before any step that can fail, so a glyph that fails is not retried and stays empty.
    FRendered[Character] = true;
    auto Face = static_cast<FT_Face>(FFace);
    TGlyph& Glyph = FGlyphs[Character];
    // Embedded bitmaps are refused because emboldening and slanting work on outlines.
    if (FT_Load_Glyph(Face, FGlyphIndex[Character], FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return;
    FT_GlyphSlot Slot = Face->glyph;
    if (FSynthBold) FT_GlyphSlot_Embolden(Slot);
    if (FSynthItalic) FT_GlyphSlot_Oblique(Slot);
    // Read after emboldening, which can widen the advance, and before rendering, so the pen still
    // moves if rendering fails.
    Glyph.Advance = int32_t(Slot->advance.x);
    if (FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& Bitmap = Slot->bitmap;
    if (Bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    Glyph.Width = int32_t(Bitmap.width);
    Glyph.Height = int32_t(Bitmap.rows);
    Glyph.Left = Slot->bitmap_left;
    Glyph.Top = Slot->bitmap_top;
    Glyph.Coverage.resize(size_t(Glyph.Width) * size_t(Glyph.Height));
    // FreeType rows may be padded to Pitch bytes, so they are copied one by one into rows of
    // exactly Width.
    for (int32_t Row = 0; Row < Glyph.Height; ++Row)
        std::memcpy(Glyph.Coverage.data() + size_t(Row) * size_t(Glyph.Width),
                    Bitmap.buffer + std::ptrdiff_t(Row) * Bitmap.pitch, size_t(Glyph.Width));
}

const TGlyph& TTypeface::Glyph(uint8_t Character) {
    if (!FRendered[Character]) RenderGlyph(Character);
    // The array has a fixed place in the face, so the reference stays valid as other glyphs are
    // rendered.
    return FGlyphs[Character];
}

int32_t TTypeface::Kerning(uint8_t Left, uint8_t Right) {
    if (!FHasKerning) return 0;
    FT_Vector Delta{0, 0};
    if (FT_Get_Kerning(static_cast<FT_Face>(FFace), FGlyphIndex[Left], FGlyphIndex[Right],
                       FT_KERNING_DEFAULT, &Delta) != 0)
        return 0;
    return int32_t(Delta.x);
}

} // namespace Win::Gdi
