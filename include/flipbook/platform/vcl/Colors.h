// Colours of the component framework: TColor values ($00BBGGRR), the named colours, the system
// colours (high bit set, low byte a system colour index) and their resolution to RGB values.
//
// Usage:
//     Win::COLORREF Rgb = Vcl::ColorToRGB(Vcl::clBtnFace);   // $C0C0C0
//     Vcl::TColor C = Vcl::clRed;                            // $0000FF
//     Vcl::IdentToColor("clWindowText", C);                  // for the form reader
#pragma once

#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <string>

namespace Vcl {

using TColor = int32_t;

// A system colour: the system colour index with the high bit set.
constexpr TColor SystemColor(uint32_t Index) {
    return static_cast<TColor>(0x80000000u | Index);
}

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// A plain colour as it is; a system colour resolved through the window system's colour scheme
// (Win::GetSysColor; 0 for an unknown index).
Win::COLORREF ColorToRGB(TColor Color);

// Names of the named and system colours ("clBtnFace"), letter case ignored on lookup; the form
// reader and writer use the map for colour properties. Both return false for a value or name that
// has none.
const TIdentMap& ColorIdents();
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(const std::string& Ident, TColor& Color);
// The same over any map of names.
bool IntToIdent(int32_t Value, std::string& Ident, const TIdentMap& Map);
bool IdentToInt(const std::string& Ident, int32_t& Value, const TIdentMap& Map);

} // namespace Vcl
