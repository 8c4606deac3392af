// The small types of the standard controls: text alignment and layout, bevels, check states.
#pragma once

#include <cstdint>

namespace Vcl {

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
// Where a label's text sits vertically.
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
// A panel's bevel: none, pressed in, standing out, or a flat ring of the panel's colour.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
// Which side of a check box or radio button its caption is on: taRightJustify puts the caption
// on the right of the box (the usual look), taLeftJustify on its left.
using TLeftRight = TAlignment;

} // namespace Vcl
