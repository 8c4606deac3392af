// The drawing tools of a canvas: font, pen and brush. Each keeps its settings, tells its owner of
// every change through OnChange, and makes its GDI object on demand.
//
// Usage:
//     Canvas->Pen()->SetColor(Vcl::clGray);
//     Canvas->Brush()->SetStyle(Vcl::bsClear);
//     Font->SetName("MS Sans Serif"); Font->SetHeight(-11);
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/Sets.h>
#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <string>

namespace Vcl {

// Common base of TFont, TPen and TBrush.
class TGraphicsObject : public TPersistent {
public:
    const char* ClassName() const override { return "TGraphicsObject"; }

    TNotifyEvent OnChange;

protected:
    // Drops the GDI object (it is made again on demand) and fires OnChange.
    void Changed();
    virtual void FreeHandle() = 0;
};

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;

// Names of the character sets ("DEFAULT_CHARSET") for the form reader and writer.
const TIdentMap& CharsetIdents();
bool CharsetToIdent(TFontCharset Charset, std::string& Ident);
bool IdentToCharset(const std::string& Ident, TFontCharset& Charset);

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };
using TFontStyles = TSet<TFontStyle>;

class TFont : public TGraphicsObject {
public:
    TFont();
    ~TFont() override;
    const char* ClassName() const override { return "TFont"; }
    // Published for forms: Charset, Color, Height, Name and Style, always stored, and Pitch
    // (default fpDefault). Size is Height in points and is not stored.
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    void Assign(TPersistent* Source) override;

    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Character height in pixels; negative values give the em height, as the form stores it.
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t Value);
    // Points at the screen's 96 pixels per inch: -Height * 72 / 96, rounded.
    int32_t Size() const;
    void SetSize(int32_t Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);

    // The GDI font for these settings, made on first use; owned by the font.
    Win::HFONT Handle();

protected:
    void FreeHandle() override;

private:
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    int32_t FHeight = -11;
    std::string FName = "MS Sans Serif";
    TFontStyles FStyle;
    TFontPitch FPitch = fpDefault;
    Win::HFONT FHandle = nullptr;
};

enum TPenStyle : uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};

class TPen : public TGraphicsObject {
public:
    TPen() = default;
    ~TPen() override;
    const char* ClassName() const override { return "TPen"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    void Assign(TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value);

    Win::HPEN Handle();

protected:
    void FreeHandle() override;

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int32_t FWidth = 1;
    Win::HPEN FHandle = nullptr;
};

enum TBrushStyle : uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
    TBrush() = default;
    ~TBrush() override;
    const char* ClassName() const override { return "TBrush"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    void Assign(TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

    // The GDI brush: the stock hollow brush for bsClear, a hatched brush for bsHorizontal ...
    // bsDiagCross (its lines in Color; a canvas leaves the pixels between them untouched).
    Win::HBRUSH Handle();

protected:
    void FreeHandle() override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    Win::HBRUSH FHandle = nullptr;
};

} // namespace Vcl
