/*
 * Measures and draws text for device contexts and creates the font objects they select. A
 * measuring or drawing call finds the DC, builds a short-lived TTextFont from its selected font,
 * and that object chooses between an outline face and the built-in bitmap font. TextOutA forwards
 * to ExtTextOutA, which places one string by the DC's alignment; DrawTextA instead splits its text
 * into lines and places them in a rectangle. Pen positions are kept in 26.6 fixed point (64 units
 * to the pixel) and rounded to pixels when something is drawn or measured. DrawTextA keeps its
 * line storage in one static object that the next call overwrites.
 */
#include <flipbook/platform/windows/GdiText.h>

#include <flipbook/platform/windows/GdiFont.h>
#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>
#include <flipbook/platform/windows/GdiTypeface.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Win {

using namespace Gdi;

namespace {

// What a DC measures and draws text with: an outline face, or the built-in font at a scale.
class TTextFont {
public:
    // A DC without a font object keeps the defaults: no face, scale 1, no lines. A font whose
    // search found no file has a null face as well, and then draws with the built-in glyphs at the
    // scale chosen when it was created.
    explicit TTextFont(const TDCObject& DC) {
        if (const auto* Font = Find<TFontObject>(AsObject(DC.Font))) {
            FFace = Font->Face;
            FScale = Font->Scale;
            FUnderline = Font->Log.lfUnderline != 0;
            FStrikeOut = Font->Log.lfStrikeOut != 0;
        }
    }

    // For the built-in font the glyph rows stand on the baseline, and what the cell has beyond
    // GlyphHeight lies below it.
    int32_t Ascent() const { return FFace ? FFace->Ascent() : GlyphHeight * FScale; }
    int32_t Height() const { return FFace ? FFace->Height() : CellHeight * FScale; }

    // The pen's travel over a text, 26.6 fixed point, kerning included.
    int64_t Advance(std::string_view Text) const {
        // Built-in cells are whole pixels wide, so the factor of 64 brings them to the same 26.6
        // units as the outline branch.
        if (!FFace) return int64_t(Text.size()) * CellWidth * FScale * 64;
        int64_t Pen = 0;
        for (size_t I = 0; I < Text.size(); ++I) {
            const auto C = uint8_t(Text[I]);
            // Kerning belongs to a pair, so the first character has none. Draw walks the text with
            // the same sums; the two loops must stay alike, or backgrounds, underlines and
            // alignment no longer match the glyphs.
            if (I > 0) Pen += FFace->Kerning(uint8_t(Text[I - 1]), C);
            Pen += FFace->Glyph(C).Advance;
        }
        return Pen;
    }
    // Adding 32, half a pixel, before the shift rounds to the nearest pixel: 100 units (1.56
    // pixels) become 132 >> 6 = 2.
    int64_t Width(std::string_view Text) const { return (Advance(Text) + 32) >> 6; }

    // Draws a text with its cell's top-left corner at Left, Top; Underlined is the index of a
    // character to underline on its own (a DrawText prefix), or -1.
    void Draw(TPainter& Painter, const TDCObject& DC, int64_t Left, int64_t Top,
              std::string_view Text, int64_t Underlined = -1) const {
        const int64_t TextWidth = Width(Text);
        // The background of the whole text goes down before any glyph; filling it character by
        // character would paint over parts of a glyph that reach into its neighbour's cell.
        if (DC.BkMode == OPAQUE)
            Painter.Fill(Left, Top, Left + TextWidth, Top + Height(), Painter.Value(DC.BkColor));
        const TRGB Ink = Painter.Color(DC.TextColor);
        const int64_t Baseline = Top + Ascent();
        // The pen keeps its fraction and is rounded afresh for each glyph, so rounding errors do
        // not add up. With an advance of 480 (7.5 pixels) glyphs land at 0, 8, 15 and 23.
        int64_t Pen = Left * 64;
        for (size_t I = 0; I < Text.size(); ++I) {
            const auto C = uint8_t(Text[I]);
            if (FFace && I > 0) Pen += FFace->Kerning(uint8_t(Text[I - 1]), C);
            const int64_t X = (Pen + 32) >> 6;
            const int64_t Step = FFace ? FFace->Glyph(C).Advance : CellWidth * FScale * 64;
            if (FFace)
                DrawGlyph(Painter, FFace->Glyph(C), X, Baseline, Ink);
            else
                DrawBuiltIn(Painter, C, X, Top, Painter.Value(DC.TextColor));
            // The span ends where the next pen position rounds to, before kerning with the next
            // character. With Underlined at -1 no index matches.
            if (int64_t(I) == Underlined)
                UnderlineSpan(Painter, X, ((Pen + Step + 32) >> 6), Baseline, DC.TextColor);
            Pen += Step;
        }
        if (FUnderline) UnderlineSpan(Painter, Left, Left + TextWidth, Baseline, DC.TextColor);
        if (FStrikeOut) {
            // The outline face gives its own strike-out offset above the baseline; the built-in
            // font uses three of its scaled pixels.
            const int64_t Y = Baseline - (FFace ? FFace->StrikeOutPosition() : 3 * FScale);
            Painter.Fill(Left, Y, Left + TextWidth, Y + Thickness(), Painter.Value(DC.TextColor));
        }
    }

    // Combines measurements of the face in use with attributes copied from the logical font. The
    // font object is looked up again because the constructor keeps just the face, the scale and
    // the two line flags.
    void Metrics(const TDCObject& DC, TEXTMETRICA& M) const {
        M = TEXTMETRICA{};
        const auto* Font = Find<TFontObject>(AsObject(DC.Font));
        M.tmHeight = Height();
        M.tmAscent = Ascent();
        // Derived from the other two, so that ascent and descent add up to the height for both
        // kinds of font.
        M.tmDescent = M.tmHeight - M.tmAscent;
        M.tmInternalLeading = FFace ? FFace->InternalLeading() : 0;
        M.tmAveCharWidth = FFace ? FFace->AverageWidth() : CellWidth * FScale;
        M.tmMaxCharWidth = FFace ? FFace->MaxWidth() : CellWidth * FScale;
        // The weight asked for is reported, not that of the file found; zero, meaning no
        // preference, reads as normal.
        M.tmWeight = Font && Font->Log.lfWeight > 0 ? Font->Log.lfWeight : FW_NORMAL;
        M.tmDigitizedAspectX = M.tmDigitizedAspectY = 96;
        M.tmFirstChar = 0x20;
        M.tmLastChar = 0xFF;
        M.tmDefaultChar = '?';
        M.tmBreakChar = ' ';
        M.tmItalic = Font ? Font->Log.lfItalic : 0;
        M.tmUnderlined = FUnderline ? 1 : 0;
        M.tmStruckOut = FStrikeOut ? 1 : 0;
        // Windows sets TMPF_FIXED_PITCH for the fonts that are NOT fixed-pitch.
        const bool Fixed = FFace ? FFace->FixedPitch() : true;
        // The built-in font has neither flag set and yields 0; a proportional outline face gets
        // all three bits.
        M.tmPitchAndFamily =
            BYTE((Fixed ? 0 : TMPF_FIXED_PITCH) | (FFace ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
        M.tmCharSet = Font ? Font->Log.lfCharSet : 0; // ANSI_CHARSET
    }

private:
    int32_t Thickness() const { return FFace ? FFace->LineThickness() : FScale; }

    void UnderlineSpan(TPainter& Painter, int64_t From, int64_t To, int64_t Baseline,
                       COLORREF Color) const {
        const int64_t Y = Baseline + (FFace ? FFace->UnderlinePosition() : FScale);
        Painter.Fill(From, Y, To, Y + Thickness(), Painter.Value(Color));
    }

    // Glyph.Top counts upwards from the baseline, so the first row is drawn at Baseline - Top.
    // Coverage rows are packed without padding, hence the step of Width. A glyph with no rows,
    // such as one that failed to render, draws nothing.
    static void DrawGlyph(TPainter& Painter, const TGlyph& Glyph, int64_t X, int64_t Baseline,
                          TRGB Ink) {
        for (int32_t Row = 0; Row < Glyph.Height; ++Row)
            Painter.BlendRow(X + Glyph.Left, Baseline - Glyph.Top + Row,
                             Glyph.Coverage.data() + size_t(Row) * size_t(Glyph.Width), Glyph.Width,
                             Ink);
    }

    // Bit 4 of a row byte is the leftmost column: 0x10 lights column 0 and 0x08 column 1. A lit
    // bit becomes a square of FScale by FScale pixels, so at scale 2 column 1 covers X + 2 and X +
    // 3.
    void DrawBuiltIn(TPainter& Painter, uint8_t C, int64_t X, int64_t Top, uint32_t Ink) const {
        const uint8_t* Rows = GlyphRows(char(C));
        for (int32_t Row = 0; Row < GlyphHeight; ++Row)
            for (int32_t Column = 0; Column < GlyphWidth; ++Column)
                if (Rows[Row] & (0x10 >> Column)) {
                    const int64_t PX = X + Column * FScale, PY = Top + Row * FScale;
                    Painter.Fill(PX, PY, PX + FScale, PY + FScale, Ink);
                }
    }

    // Not owned: faces belong to the typeface cache, so this object can be made and dropped
    // freely.
    TTypeface* FFace = nullptr;
    // Matters just while FFace is null; an outline face already has its size built in.
    int32_t FScale = 1;
    bool FUnderline = false;
    bool FStrikeOut = false;
};

// The top-left corner of a text's cell for a reference point and the DC's alignment.
TPoint CellOrigin(const TDCObject& DC, const TTextFont& Font, int64_t X, int64_t Y, int64_t Width) {
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. The masked value
    // must therefore be compared as a whole; testing single bits would take centred text for
    // right-aligned.
    const UINT Horizontal = DC.TextAlign & TA_CENTER;
    if (Horizontal == TA_CENTER)
        X -= Width / 2;
    else if (Horizontal == TA_RIGHT)
        X -= Width;
    const UINT Vertical = DC.TextAlign & TA_BASELINE;
    if (Vertical == TA_BASELINE)
        Y -= Font.Ascent();
    else if (Vertical == TA_BOTTOM)
        Y -= Font.Height();
    // The sums are 64-bit, and a far-off reference point minus a width can leave the 32-bit range
    // of TPoint, so they are clamped rather than wrapped.
    return TPoint{int32_t(std::clamp<int64_t>(X, INT32_MIN, INT32_MAX)),
                  int32_t(std::clamp<int64_t>(Y, INT32_MIN, INT32_MAX))};
}

// One line of DrawText: a span of the prepared text and the character a prefix underlines
// (-1 for none).
struct TLine {
    // An offset into TLayout::Text, not a pointer, so lines stay valid while the text is still
    // growing. Underlined counts from Begin.
    size_t Begin = 0;
    size_t Length = 0;
    int64_t Underlined = -1;
};

// DrawText's working storage, kept between calls so that drawing the same kind of text every
// frame allocates nothing once it has grown.
struct TLayout {
    std::string Text; // prefixes taken out, line ends as '\n'
    std::vector<TLine> Lines;
    // Scratch for word breaking, swapped with Lines at the end so that both keep their capacity.
    std::vector<TLine> Broken;
    // The view points into Text and lasts until the next BreakLines call rewrites it.
    std::string_view Of(const TLine& Line) const {
        return std::string_view(Text).substr(Line.Begin, Line.Length);
    }
};

// Splits formatted text into lines: prefixes taken out, line ends and word breaks applied.
void BreakLines(const TTextFont& Font, std::string_view Source, UINT Format, int64_t Width,
                TLayout& Layout) {
    // In single-line mode line ends are dropped with nothing in their place: "a\nb" becomes "ab".
    const bool Single = (Format & DT_SINGLELINE) != 0;
    Layout.Text.clear();
    Layout.Lines.clear();
    TLine Current;
    for (size_t I = 0; I < Source.size(); ++I) {
        const char C = Source[I];
        if (C == '\r' || C == '\n') {
            if (Single) continue;
            // A CR LF pair ends one line; a CR or LF alone ends one too.
            if (C == '\r' && I + 1 < Source.size() && Source[I + 1] == '\n') ++I;
            Current.Length = Layout.Text.size() - Current.Begin;
            Layout.Lines.push_back(Current);
            // The line end itself is not stored, so the next line begins at the very offset where
            // this one stopped.
            Current = TLine{Layout.Text.size(), 0, -1};
            continue;
        }
        // "&&" falls through and stores one '&'. A single '&' is removed and marks the character
        // after it: "Save &As" becomes "Save As" with Underlined = 5. A later prefix on the same
        // line replaces the mark, and an '&' that ends the text marks nothing.
        if (C == '&' && !(Format & DT_NOPREFIX)) {
            if (I + 1 < Source.size() && Source[I + 1] == '&') {
                ++I;
            } else {
                if (I + 1 < Source.size())
                    Current.Underlined = int64_t(Layout.Text.size() - Current.Begin);
                continue;
            }
        }
        Layout.Text += C;
    }
    Current.Length = Layout.Text.size() - Current.Begin;
    // Pushed even when empty, so there is at least one line: empty text gives one, and text that
    // ends in a line end gives an empty last one.
    Layout.Lines.push_back(Current);
    if (!(Format & DT_WORDBREAK) || Single) return;

    Layout.Broken.clear();
    // Each line is cut into pieces at spaces. If "one two three" is too wide but "one two" fits,
    // the first piece has length 7, the space is skipped, and "three" follows at Offset 8.
    for (const TLine& Line : Layout.Lines) {
        std::string_view Rest = Layout.Of(Line);
        size_t Offset = 0; // of Rest in the line
        do {
            // The longest run of whole words that fits; at least one word.
            size_t End = Rest.size();
            if (Font.Width(Rest) > Width) {
                size_t Fit = 0;
                // Tries longer and longer runs that end before a space and stops at the first one
                // too wide.
                for (size_t Space = Rest.find(' '); Space != std::string_view::npos;
                     Space = Rest.find(' ', Space + 1)) {
                    if (Font.Width(Rest.substr(0, Space)) > Width) break;
                    Fit = Space;
                }
                // Fit = 0 means no run of words fits, so the first word is taken although it
                // sticks out; without a space that is all of Rest. A leading space gives an empty
                // piece here.
                End = Fit != 0 ? Fit : std::min(Rest.find(' '), Rest.size());
            }
            TLine Piece{Line.Begin + Offset, End, -1};
            // The mark is moved to count from the piece's own start, and pieces that do not hold
            // the marked character stay at -1.
            if (Line.Underlined >= int64_t(Offset) && Line.Underlined < int64_t(Offset + End))
                Piece.Underlined = Line.Underlined - int64_t(Offset);
            Layout.Broken.push_back(Piece);
            // Spaces at a break belong to neither piece. The loop also depends on this to advance:
            // End can be 0 just when Rest starts with a space, and that space is skipped here.
            size_t Next = End;
            while (Next < Rest.size() && Rest[Next] == ' ')
                ++Next;
            Rest.remove_prefix(Next);
            Offset += Next;
        } while (!Rest.empty());
    }
    std::swap(Layout.Lines, Layout.Broken);
}

} // namespace

// Face may be null, so the built-in scale is worked out in any case: whole cells in the requested
// height, from 1 to 64. A height of 0 gives 1. Widening before abs keeps the most negative height
// from overflowing.
HFONT CreateFontIndirectA(const LOGFONTA* Log) {
    if (!Log) return nullptr;
    auto Font = std::make_unique<TFontObject>();
    Font->Log = *Log;
    Font->Face = TTypeface::ForFont(*Log);
    const int64_t Height = std::abs(int64_t(Log->lfHeight));
    Font->Scale = int32_t(std::clamp<int64_t>(Height / CellHeight, 1, 64));
    return AsHandle<HFONT>(AddObject(std::move(Font)));
}

UINT SetTextAlign(HDC Handle, UINT Align) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC) return GDI_ERROR;
    const UINT Previous = DC->TextAlign;
    // The three masks together hold every horizontal and vertical alignment tested in CellOrigin
    // plus the update flag; other bits are dropped, so GetTextAlign does not return them.
    DC->TextAlign = Align & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
    return Previous;
}

UINT GetTextAlign(HDC Handle) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    return DC ? DC->TextAlign : GDI_ERROR;
}

BOOL TextOutA(HDC Handle, int X, int Y, const char* Text, int Length) {
    // A negative length becomes UINT_MAX, which ExtTextOutA rejects as larger than INT32_MAX.
    return ExtTextOutA(Handle, X, Y, 0, nullptr, Text, Length < 0 ? UINT_MAX : UINT(Length),
                       nullptr);
}

BOOL ExtTextOutA(HDC Handle, int X, int Y, UINT Options, const RECT* Rect, const char* Text,
                 UINT Length, const int* Dx) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    // Per-character spacing in Dx is not supported and fails the call. Null text is accepted with
    // length 0.
    if (!DC || Dx || Length > INT32_MAX || (Length > 0 && !Text)) return FALSE;
    if ((Options & (ETO_OPAQUE | ETO_CLIPPED)) && !Rect) return FALSE;
    TPainter Painter(*DC);
    if (!Painter.Ready()) return FALSE;
    if (Options & ETO_OPAQUE)
        Painter.Fill(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom, Painter.Value(DC->BkColor));
    // Clipping comes after the opaque fill, which covers exactly Rect anyway, and before the text,
    // which it must limit.
    if (Options & ETO_CLIPPED) Painter.ClipTo(*Rect);
    const TTextFont Font(*DC);
    const std::string_view String(Text ? Text : "", Length);
    const int64_t Width = Font.Width(String);
    const bool UpdatePosition = (DC->TextAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the X and Y arguments are ignored and the DC's own position is the
    // reference point.
    const TPoint At = UpdatePosition ? DC->Position : TPoint{X, Y};
    const TPoint Cell = CellOrigin(*DC, Font, At.X, At.Y, Width);
    Font.Draw(Painter, *DC, Cell.X, Cell.Y, String);
    if (UpdatePosition)
        DC->Position.X = int32_t(std::clamp<int64_t>(Cell.X + Width, INT32_MIN, INT32_MAX));
    return TRUE;
}

BOOL GetTextExtentPoint32A(HDC Handle, const char* Text, int Length, SIZE* Size) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Size || Length < 0 || (Length > 0 && !Text)) return FALSE;
    const TTextFont Font(*DC);
    // Measures with the same Width that drawing uses. The height is that of the cell, even for an
    // empty string.
    Size->cx = LONG(std::min<int64_t>(
        Font.Width(std::string_view(Text ? Text : "", size_t(Length))), INT32_MAX));
    Size->cy = Font.Height();
    return TRUE;
}

BOOL GetTextMetricsA(HDC Handle, TEXTMETRICA* Metrics) {
    const TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Metrics) return FALSE;
    TTextFont(*DC).Metrics(*DC, *Metrics);
    return TRUE;
}

int DrawTextA(HDC Handle, const char* Text, int Length, RECT* Rect, UINT Format) {
    TDCObject* DC = Find<TDCObject>(AsObject(Handle));
    if (!DC || !Rect || (Length != 0 && !Text)) return 0;
    // Any negative length means the text is null-terminated. Null text gets this far just with
    // length 0.
    const std::string_view String(Text ? Text : "",
                                  Length < 0 ? std::strlen(Text ? Text : "") : size_t(Length));
    const TTextFont Font(*DC);
    static TLayout Layout;
    BreakLines(Font, String, Format, int64_t(Rect->Right) - Rect->Left, Layout);
    const std::vector<TLine>& Lines = Layout.Lines;
    const int64_t LineHeight = Font.Height();
    const int64_t Height = LineHeight * int64_t(Lines.size());

    // Measuring returns before a painter is made, so it also works on a DC that cannot be drawn
    // into. Left and Top stay as they are; Right and Bottom move to fit the lines.
    if (Format & DT_CALCRECT) {
        int64_t Widest = 0;
        for (const TLine& Line : Lines)
            Widest = std::max(Widest, Font.Width(Layout.Of(Line)));
        Rect->Right = int32_t(std::min<int64_t>(int64_t(Rect->Left) + Widest, INT32_MAX));
        Rect->Bottom = int32_t(std::min<int64_t>(int64_t(Rect->Top) + Height, INT32_MAX));
        return int(std::min<int64_t>(Height, INT32_MAX));
    }

    int64_t Top = Rect->Top;
    if (Format & DT_SINGLELINE) {
        // Vertical placement applies to single-line text alone. With Top 10, Bottom 50 and a line
        // height of 16 the text starts at 10 + (40 - 16) / 2 = 22. A line taller than the
        // rectangle starts above it.
        if (Format & DT_VCENTER)
            Top += (int64_t(Rect->Bottom) - Rect->Top - LineHeight) / 2;
        else if (Format & DT_BOTTOM)
            Top = int64_t(Rect->Bottom) - LineHeight;
    }
    TPainter Painter(*DC);
    if (!Painter.Ready()) return 0;
    if (!(Format & DT_NOCLIP)) Painter.ClipTo(*Rect);
    for (size_t I = 0; I < Lines.size(); ++I) {
        const std::string_view Line = Layout.Of(Lines[I]);
        const int64_t Width = Font.Width(Line);
        // The DC's text alignment plays no part here; the format flags alone place each line, and
        // centring wins when both flags are set. A line wider than the rectangle gets a Left
        // outside it and relies on the clip.
        int64_t Left = Rect->Left;
        if (Format & DT_CENTER)
            Left += (int64_t(Rect->Right) - Rect->Left - Width) / 2;
        else if (Format & DT_RIGHT)
            Left = int64_t(Rect->Right) - Width;
        Font.Draw(Painter, *DC, Left, Top + LineHeight * int64_t(I), Line, Lines[I].Underlined);
    }
    // The distance from the rectangle's top to the bottom of the last line: 12 + 16 = 28 in the
    // centred example above.
    return int(std::clamp<int64_t>(Top - Rect->Top + Height, 0, INT32_MAX));
}

} // namespace Win
