// TListBox: a list of Items to choose from, one (or with MultiSelect several) selected.
//
// Usage:
//     Levels->Items()->Add("Forest");  Levels->SetItemIndex(0);
//     Levels->SetOnClick([this](Vcl::TObject*) { Load(Levels->ItemIndex()); });
//
// Mouse: a press selects the item under it (below the last one, the last one; on the top
// border, the first shown), and OnClick
// follows the release on the list; with MultiSelect, Ctrl+press toggles an item and Shift+press
// selects from the anchor to it. Keys: Up and Down move the selection by an item, Page Up and
// Page Down by a page less one, Home and End to the ends (Shift extends the range with
// MultiSelect), a letter to the next item starting with it; each change fires OnClick. The wheel
// scrolls three items a notch. Setting ItemIndex by code fires nothing. Sorted keeps Items in
// order, letter case ignored. Drawn sunken in the window colour, an item a row of ItemHeight
// pixels, the selected ones in the highlight colours, the dotted focus rectangle round the
// current item while the list has the focus; there is no scroll bar yet.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Strings.h>

#include <memory>
#include <vector>

namespace Vcl {

class TNotifyingStrings;

class TListBox : public TCustomControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;
    const char* ClassName() const override { return "TListBox"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TStrings* Items() const;
    void SetItems(TStrings* Value) { Items()->Assign(Value); }
    // The current item, -1 for none; -1 .. Count - 1, else EListError
    // "List index out of bounds (%d)". With MultiSelect it is the one with the focus rectangle.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t Value);
    // The first item shown.
    int32_t TopIndex() const { return FTopIndex; }
    void SetTopIndex(int32_t Value);
    // With MultiSelect each item's own; without, whether it is the current one.
    bool Selected(int32_t Index) const;
    void SetSelected(int32_t Index, bool Value);
    int32_t SelCount() const;
    // The item at a point of the client area, -1 for none.
    int32_t ItemAtPos(int32_t X, int32_t Y) const;

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void EnabledChanged() override;

private:
    // The items changed: the selection and the scroll stay inside them.
    void ItemsChanged();
    // How many whole rows the list shows (at least 1).
    int32_t PageRows() const;
    void ScrollIntoView(int32_t Index);
    // Moves the current item as a key or the mouse does: with Extend (MultiSelect) the range
    // from the anchor is selected, else the item alone. True when the selection changed.
    bool MoveTo(int32_t Index, bool Extend);

    std::unique_ptr<TNotifyingStrings> FItems;
    std::vector<bool> FSelected; // MultiSelect only, one per item
    int32_t FItemIndex = -1;
    int32_t FAnchor = -1;
    int32_t FTopIndex = 0;
    int32_t FItemHeight = 13;
    bool FMultiSelect = false;
    bool FSorted = false;
    bool FMouseSelecting = false;
};

} // namespace Vcl
