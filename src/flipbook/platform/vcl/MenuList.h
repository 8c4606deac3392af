// One open list of a menu: the visible items under a parent item in rows, in a window of its own
// drawn in the classic look (a raised frame, separators etched, the selected row in the highlight
// colour, check marks, radio dots, shortcut texts and sub-menu arrows).
//
// Geometry (client coordinates): a 2-pixel frame; rows from y = 2 down, an item TextHeight + 4
// high, a separator 7; the caption at x = 2 + 12 + 6, the shortcut text right-aligned 14 pixels
// from the right edge, the sub-menu arrow in those 14.
#pragma once

#include <flipbook/platform/vcl/Menus.h>
#include <flipbook/platform/vcl/PopupWindow.h>

#include <vector>

namespace Vcl {

class TMenuList : public TPopupWindow {
public:
    TMenuList() : TPopupWindow(nullptr) {}
    const char* ClassName() const override { return "TMenuList"; }

    // Shows Parent's visible items with the top-left corner at a screen point (moved to stay on
    // the screen); nothing selected.
    void Open(TMenuItem* Parent, int32_t X, int32_t Y);
    void Close();
    bool IsOpen() const { return FParent != nullptr; }
    TMenuItem* ParentItem() const { return FParent; }

    // The row at a screen point (-1 for none), and whether the point is on the list at all.
    bool Contains(Win::TPoint At) const;
    int32_t RowAt(Win::TPoint At) const;
    // A row's rectangle in screen coordinates.
    Win::TRect RowScreenRect(int32_t Row) const;
    TMenuItem* RowItem(int32_t Row) const;
    // Items, not separators (a disabled item can be selected, not chosen).
    bool Selectable(int32_t Row) const;

    int32_t Selected() const { return FSelected; }
    // Selects a selectable row (anything else selects none).
    void Select(int32_t Row);
    // To the next selectable row down (Step 1) or up (-1), round the ends.
    void MoveSelection(int32_t Step);
    // The first visible item after the selected one, round the end, whose accelerator Key is.
    int32_t AccelRow(char Key) const;

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    struct TRow {
        TMenuItem* Item;
        int32_t Top;
        int32_t Height;
    };
    void PaintRow(const TRow& Row, bool Selected);

    TMenuItem* FParent = nullptr;
    std::vector<TRow> FRows;
    int32_t FSelected = -1;
};

} // namespace Vcl
