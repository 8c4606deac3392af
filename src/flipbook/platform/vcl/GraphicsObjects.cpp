/*
 * Turns fonts, pens and brushes into GDI objects that are made only when asked for. Setters store
 * a value and, if it differs, call Changed, which drops the cached handle and then tells OnChange;
 * the next call of Handle builds a new one from the fields. A handle got from Handle is therefore
 * good only until the next change of its object, and callers should fetch it again rather than
 * keep it.
 */
#include <flipbook/platform/vcl/GraphicsObjects.h>

#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/windows/GdiDraw.h>
#include <flipbook/platform/windows/GdiText.h>

#include <algorithm>

namespace Vcl {

namespace {

// The handle is taken by reference and cleared, so a second call does nothing and the next Handle
// call makes a new object.
void DeleteHandle(auto& Handle) {
    if (Handle != nullptr) Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Handle));
    Handle = nullptr;
}

// Assigns Value to Field and reports whether it changed.
template <class T> bool Update(T& Field, const T& Value) {
    // An equal value reports no change, which spares the setters a new handle and a needless
    // OnChange.
    if (Field == Value) return false;
    Field = Value;
    return true;
}

} // namespace

const TIdentMap& CharsetIdents() {
    static const TIdentMap Names = {
        {ANSI_CHARSET, "ANSI_CHARSET"},
        {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
        {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
        {OEM_CHARSET, "OEM_CHARSET"},
    };
    return Names;
}

bool CharsetToIdent(TFontCharset Charset, std::string& Ident) {
    return IntToIdent(Charset, Ident, CharsetIdents());
}

bool IdentToCharset(const std::string& Ident, TFontCharset& Charset) {
    int32_t Value = 0;
    // Charset is written only when the name is one of those in the map; otherwise it keeps its
    // value.
    if (!IdentToInt(Ident, Value, CharsetIdents())) return false;
    Charset = static_cast<TFontCharset>(Value);
    return true;
}

void TGraphicsObject::Changed() {
    // The old handle goes before OnChange runs, so a handler that asks for Handle gets one with
    // the new values.
    FreeHandle();
    if (OnChange) OnChange(this);
}

// ---- TFont ---------------------------------------------------------------------------------

const TClassInfo TFont::ClassInfo = Publish<TFont>(
    "TFont", &TPersistent::ClassInfo,
    {
        Prop::Integer("Charset", &TFont::Charset, &TFont::SetCharset, {}, &CharsetIdents()),
        Prop::Integer("Color", &TFont::Color, &TFont::SetColor, {}, &ColorIdents()),
        Prop::Integer("Height", &TFont::Height, &TFont::SetHeight),
        Prop::String("Name", &TFont::Name, &TFont::SetName),
        Prop::Enum("Pitch", {"fpDefault", "fpVariable", "fpFixed"}, &TFont::Pitch, &TFont::SetPitch,
                   fpDefault),
        Prop::Set("Style", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TFont::Style,
                  &TFont::SetStyle),
    });

TFont::TFont() = default;

TFont::~TFont() {
    FreeHandle();
}

// Copies the properties but not the handle, since each object deletes its own. The fields are set
// directly so that OnChange runs once and not for each property; it runs even if nothing differs.
void TFont::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TFont*>(Source)) {
        FCharset = S->FCharset;
        FColor = S->FColor;
        FHeight = S->FHeight;
        FName = S->FName;
        FStyle = S->FStyle;
        FPitch = S->FPitch;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TFont::SetCharset(TFontCharset Value) {
    if (Update(FCharset, Value)) Changed();
}
void TFont::SetColor(TColor Value) {
    if (Update(FColor, Value)) Changed();
}
void TFont::SetHeight(int32_t Value) {
    if (Update(FHeight, Value)) Changed();
}
namespace {

// Value * Numerator / Denominator rounded half away from zero, as the system's MulDiv does.
int32_t MulDiv(int32_t Value, int32_t Numerator, int32_t Denominator) {
    const int64_t Product = int64_t(Value) * Numerator;
    const int64_t Half = Denominator / 2;
    return int32_t(Product >= 0 ? (Product + Half) / Denominator : (Product - Half) / Denominator);
}

constexpr int32_t PixelsPerInch = 96;

} // namespace

// Size is in points and Height in pixels with the opposite sign. Size 8 is stored as Height -11,
// and reading it back gives (-792 - 48) / 96 = -8, negated to 8. A positive Height reads as a
// negative Size.
int32_t TFont::Size() const {
    return -MulDiv(FHeight, 72, PixelsPerInch);
}
void TFont::SetSize(int32_t Value) {
    SetHeight(-MulDiv(Value, PixelsPerInch, 72));
}
void TFont::SetPitch(TFontPitch Value) {
    if (Update(FPitch, Value)) Changed();
}
void TFont::SetName(const std::string& Value) {
    if (Update(FName, Value)) Changed();
}
void TFont::SetStyle(TFontStyles Value) {
    if (Update(FStyle, Value)) Changed();
}

// The colour is not part of a GDI font, though changing it drops the handle like any other
// property. The height is passed on as it is: GDI takes a negative one as the height of the
// characters and a positive one as that of the cell.
Win::HFONT TFont::Handle() {
    if (FHandle == nullptr) {
        Win::LOGFONTA Log;
        Log.lfHeight = FHeight;
        Log.lfWeight = FStyle.Contains(fsBold) ? 700 : 400;
        Log.lfItalic = FStyle.Contains(fsItalic);
        Log.lfUnderline = FStyle.Contains(fsUnderline);
        Log.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        Log.lfCharSet = FCharset;
        Log.lfPitchAndFamily = FPitch == fpFixed      ? Win::FIXED_PITCH
                               : FPitch == fpVariable ? Win::VARIABLE_PITCH
                                                      : Win::DEFAULT_PITCH;
        // A longer name is cut so that one place stays for the closing zero.
        const size_t Length = std::min(FName.size(), size_t(Win::LF_FACESIZE - 1));
        std::copy_n(FName.begin(), Length, Log.lfFaceName);
        FHandle = Win::CreateFontIndirect(&Log);
    }
    return FHandle;
}

void TFont::FreeHandle() {
    DeleteHandle(FHandle);
}

// ---- TPen ----------------------------------------------------------------------------------

// As a shape's Pen and Brush are written: only what differs from a new one.
const TClassInfo TPen::ClassInfo = Publish<TPen>(
    "TPen", &TPersistent::ClassInfo,
    {
        Prop::Integer("Color", &TPen::Color, &TPen::SetColor, clBlack, &ColorIdents()),
        Prop::Enum(
            "Style",
            {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
            &TPen::Style, &TPen::SetStyle, psSolid),
        Prop::Integer("Width", &TPen::Width, &TPen::SetWidth, 1),
    });

TPen::~TPen() {
    FreeHandle();
}

void TPen::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TPen*>(Source)) {
        FColor = S->FColor;
        FStyle = S->FStyle;
        FWidth = S->FWidth;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value) {
    if (Update(FColor, Value)) Changed();
}
void TPen::SetStyle(TPenStyle Value) {
    if (Update(FStyle, Value)) Changed();
}
void TPen::SetWidth(int32_t Value) {
    // A negative width is ignored without an error, and the old one stays.
    if (Value >= 0 && Update(FWidth, Value)) Changed();
}

Win::HPEN TPen::Handle() {
    // The pen styles have the numbers of the GDI styles.
    if (FHandle == nullptr) FHandle = Win::CreatePen(FStyle, FWidth, ColorToRGB(FColor));
    return FHandle;
}

void TPen::FreeHandle() {
    DeleteHandle(FHandle);
}

// ---- TBrush --------------------------------------------------------------------------------

const TClassInfo TBrush::ClassInfo = Publish<TBrush>(
    "TBrush", &TPersistent::ClassInfo,
    {
        Prop::Integer("Color", &TBrush::Color, &TBrush::SetColor, clWhite, &ColorIdents()),
        Prop::Enum("Style",
                   {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                    "bsBDiagonal", "bsCross", "bsDiagCross"},
                   &TBrush::Style, &TBrush::SetStyle, bsSolid),
    });

TBrush::~TBrush() {
    FreeHandle();
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TBrush*>(Source)) {
        FColor = S->FColor;
        FStyle = S->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
    // A colour makes a clear brush solid again.
    const bool StyleChanged = FStyle == bsClear;
    if (StyleChanged) FStyle = bsSolid;
    // Update must stand first: with StyleChanged in front, the short circuit would skip storing
    // the colour. A clear white brush set to white again still counts as changed, because it
    // becomes solid.
    if (Update(FColor, Value) || StyleChanged) Changed();
}
// Making the brush clear leaves its colour stored, so a later change of style alone brings that
// colour back.
void TBrush::SetStyle(TBrushStyle Value) {
    if (Update(FStyle, Value)) Changed();
}

Win::HBRUSH TBrush::Handle() {
    if (FHandle == nullptr) {
        // A clear brush takes the stock brush that paints nothing, so its colour plays no part.
        if (FStyle == bsClear)
            FHandle = reinterpret_cast<Win::HBRUSH>(Win::GetStockObject(Win::NULL_BRUSH));
        else if (FStyle == bsSolid)
            FHandle = Win::CreateSolidBrush(ColorToRGB(FColor));
        else // the hatch styles follow bsClear in the order of the GDI's
            FHandle = Win::CreateHatchBrush(FStyle - bsHorizontal + Win::HS_HORIZONTAL,
                                            ColorToRGB(FColor));
    }
    return FHandle;
}

void TBrush::FreeHandle() {
    DeleteHandle(FHandle);
}

} // namespace Vcl
