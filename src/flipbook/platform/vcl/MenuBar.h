// The menu bar of a form, drawn across the top rows of its window in the classic look: the menu
// colour, the visible top-level items side by side from x = 0, each its caption's width + 12
// wide and the bar's height high; the selected item raised by one ring (highlight, shadow), the
// one whose drop-down shows sunken (shadow, highlight); a disabled item engraved.
#pragma once

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/Menus.h>

namespace Vcl {

// The bar's height: the menu font's text height + 6 (19 with the 13-pixel system font).
int32_t MenuBarHeight();
// A top-level item's rectangle in the form's window; empty for an invisible item.
Win::TRect MenuBarItemRect(const TMenuItem* Root, int32_t Index);
// The top-level item at a point of the form's window, else -1.
int32_t MenuBarItemAt(const TMenuItem* Root, Win::TPoint At);
void PaintMenuBar(TCanvas* Canvas, const TMenuItem* Root, int32_t Width, int32_t Selected,
                  bool Open);

} // namespace Vcl
