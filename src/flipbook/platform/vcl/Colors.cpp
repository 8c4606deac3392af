/*
 * Turns colour values into names and back through a table, and into the RGB values that GDI takes.
 * The two colour lookups are thin wrappers over general ones that work with any identifier table.
 * Both scan from the front and stop at the first match, so the order of a table decides which of
 * several names is written for a value. A failed lookup returns false and leaves the output
 * argument as it was.
 */
#include <flipbook/platform/vcl/Colors.h>

#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/platform/windows/User.h>

namespace Vcl {

const TIdentMap& ColorIdents() {
    // The table is built on the first call and shared afterwards. The two older names must stay
    // behind clSilver and clGray, or IntToIdent would find them first.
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

Win::COLORREF ColorToRGB(TColor Color) {
    // Negative values stand for system colours, with the index in the low byte: 0x8000000F is
    // negative as a signed number and asks Windows for colour 15. Other values already are RGB and
    // pass through.
    if (Color < 0) return Win::GetSysColor(Color & 0xFF);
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
        // Names are compared without regard to case, so "CLRED" finds clRed.
        if (AnsiSameText(Ident, Entry.Name)) {
            Value = Entry.Value;
            return true;
        }
    }
    return false;
}

} // namespace Vcl
