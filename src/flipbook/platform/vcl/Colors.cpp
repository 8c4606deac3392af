#include <flipbook/platform/vcl/Colors.h>

#include <flipbook/platform/vcl/SysUtils.h>

#include <array>

namespace Vcl {

namespace {

// The desktop's colour scheme: a fixed classic grey scheme, so that pictures are the same on every
// machine.
constexpr std::array<Win::COLORREF, 25> SysColors = {
    0xC0C0C0, // scroll bar
    0x808000, // desktop background
    0x800000, // active caption
    0x808080, // inactive caption
    0xC0C0C0, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC0C0C0, // active border
    0xC0C0C0, // inactive border
    0x808080, // application work space
    0x800000, // highlight
    0xFFFFFF, // highlight text
    0xC0C0C0, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xC0C0C0, // inactive caption text
    0xFFFFFF, // button highlight
    0x000000, // 3D dark shadow
    0xC0C0C0, // 3D light
    0x000000, // tooltip text
    0xE1FFFF, // tooltip background
};

} // namespace

const TIdentMap& ColorIdents() {
    static const TIdentMap Names = {
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clGreen, "clGreen"},
        {clOlive, "clOlive"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clTeal, "clTeal"},
        {clGray, "clGray"},
        {clSilver, "clSilver"},
        {clRed, "clRed"},
        {clLime, "clLime"},
        {clYellow, "clYellow"},
        {clBlue, "clBlue"},
        {clFuchsia, "clFuchsia"},
        {clAqua, "clAqua"},
        {clWhite, "clWhite"},
        {clScrollBar, "clScrollBar"},
        {clBackground, "clBackground"},
        {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"},
        {clMenuText, "clMenuText"},
        {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"},
        {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"},
        {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
        {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},
        {clGrayText, "clGrayText"},
        {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {cl3DLight, "cl3DLight"},
        {clInfoText, "clInfoText"},
        {clInfoBk, "clInfoBk"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        // Older names of two grey values; they resolve but are never written.
        {clSilver, "clLtGray"},
        {clGray, "clDkGray"},
    };
    return Names;
}

Win::COLORREF SysColor(uint32_t Index) {
    return Index < SysColors.size() ? SysColors[Index] : 0;
}

Win::COLORREF ColorToRGB(TColor Color) {
    if (Color < 0) return SysColor(static_cast<uint32_t>(Color) & 0xFF);
    return static_cast<Win::COLORREF>(Color);
}

bool ColorToIdent(TColor Color, std::string& Ident) {
    return IntToIdent(Color, Ident, ColorIdents());
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
    return IdentToInt(Ident, Color, ColorIdents());
}

bool IntToIdent(int32_t Value, std::string& Ident, const TIdentMap& Map) {
    for (const TIdentMapEntry& Entry : Map) {
        if (Entry.Value == Value) {
            Ident = Entry.Name;
            return true;
        }
    }
    return false;
}

bool IdentToInt(const std::string& Ident, int32_t& Value, const TIdentMap& Map) {
    for (const TIdentMapEntry& Entry : Map) {
        if (AnsiSameText(Ident, Entry.Name)) {
            Value = Entry.Value;
            return true;
        }
    }
    return false;
}

} // namespace Vcl
