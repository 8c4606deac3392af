// TRadioGroup: a group box holding one radio button per line of Items, in Columns columns (the
// first column filled from the top, then the next), one of them checked: ItemIndex (-1 for
// none). A click on a button, Space on it, or an arrow key moving through the group checks one;
// each change of ItemIndex, by the person or by code, fires OnClick (as the VCL does; reading a
// form fires nothing). The buttons are the group's own (not the form's components, so forms do
// not store them) and follow its Enabled and Font.
//
// Usage:
//     Speed->Items()->Add("Slow");  Speed->Items()->Add("Fast");  Speed->SetItemIndex(0);
//     Speed->SetOnClick([this](Vcl::TObject*) { SetSpeed(Speed->ItemIndex()); });
#pragma once

#include <flipbook/platform/vcl/GroupBox.h>
#include <flipbook/platform/vcl/RadioButton.h>
#include <flipbook/platform/vcl/Strings.h>

#include <memory>
#include <vector>

namespace Vcl {

class TNotifyingStrings;

class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* AOwner);
    ~TRadioGroup() override;
    const char* ClassName() const override { return "TRadioGroup"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TStrings* Items() const;
    void SetItems(TStrings* Value) { Items()->Assign(Value); }
    // -1 .. the number of items less one; a value out of that range is brought into it.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    // 1 .. 16.
    int32_t Columns() const { return FColumns; }
    void SetColumns(int32_t Value);
    // The button of an item.
    TRadioButton* Buttons(int32_t Index) const;

    void Loaded() override;

protected:
    void Resize() override;
    void EnabledChanged() override;

private:
    // One button per item, captioned, placed and checked as ItemIndex says.
    void UpdateButtons();
    void ArrangeButtons();
    void ButtonClicked(int32_t Index);

    std::unique_ptr<TNotifyingStrings> FItems;
    std::vector<TRadioButton*> FButtons;
    int32_t FItemIndex = -1;
    int32_t FColumns = 1;
    bool FUpdating = false;
};

} // namespace Vcl
