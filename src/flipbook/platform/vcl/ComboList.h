// The open list of a combo box: a popup window below it (above it when the screen has no room
// below) with the items in rows, the highlighted one in the highlight colours, scrolled to keep
// it in view. It holds the mouse while open: a press outside closes the list, a release on a row
// chooses its item. Internal to the component layer.
#pragma once

#include <flipbook/platform/vcl/ComboBox.h>
#include <flipbook/platform/vcl/PopupWindow.h>

namespace Vcl {

class TComboBox::TComboList : public TPopupWindow {
public:
    explicit TComboList(TComboBox* Combo) : TPopupWindow(nullptr), FCombo(Combo) {}
    const char* ClassName() const override { return "TComboList"; }

    void Open();
    void Close();
    // The items or the chosen one changed: the highlight follows the chosen item.
    void Changed();
    int32_t Highlighted() const { return FHighlighted; }
    int32_t TopIndex() const { return FTop; }
    int32_t Rows() const;

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    int32_t RowAt(int32_t Y) const;
    void ScrollTo(int32_t Index);

    TComboBox* FCombo;
    int32_t FHighlighted = -1;
    int32_t FTop = 0;
};

} // namespace Vcl
