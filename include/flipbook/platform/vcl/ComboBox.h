// TComboBox: a line of text with a list of Items to choose it from, dropped down below it.
//
// Usage:
//     Mode->SetStyle(Vcl::csDropDownList);  Mode->Items()->Add("Window");  Mode->SetItemIndex(0);
//     Mode->SetOnSelect([this](Vcl::TObject*) { ApplyMode(Mode->ItemIndex()); });
//
// Styles: csDropDown edits its text as an edit does (keys, mouse, clipboard; typing fires
// OnChange); csDropDownList shows the chosen item only, highlighted while it has the focus, and
// a letter typed chooses the next item that starts with it (the other styles act as csDropDown).
// Keys: Alt+Down, Alt+Up and F4 open and close the list; Up and Down choose the item before or
// after (csDropDownList also Left and Right, Page Up and Page Down, Home and End), open or
// closed; Enter and Esc close an open list (closed, they are left to the form). Mouse: a press
// on the button (or anywhere on a csDropDownList) opens or closes the list; in the open list the
// item under the mouse is highlighted and a click chooses it; a press outside closes it.
// The list: a popup window (PopupWindow.h) below the box (above it if the screen has no room),
// as wide as the box, DropDownCount rows high at most, the item under the mouse highlighted.
// Events, in this order: OnDropDown before the list opens; OnCloseUp after it closed; a choice
// (by a key or a click, after OnCloseUp when the list closes with it) sets Text, then fires
// OnClick, then OnSelect (or, without an OnSelect handler, OnChange, as the VCL does). Setting
// ItemIndex or Text by code fires nothing. Sorted keeps Items in order, letter case ignored.
// Drawn sunken in the window colour with the raised button (its arrow black) at the right.
#pragma once

#include <flipbook/platform/vcl/Edit.h>
#include <flipbook/platform/vcl/Strings.h>

#include <memory>

namespace Vcl {

class TNotifyingStrings;

enum TComboBoxStyle : uint8_t {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};

class TComboBox : public TCustomEdit {
public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;
    const char* ClassName() const override { return "TComboBox"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* Items() const;
    void SetItems(TStrings* Value) { Items()->Assign(Value); }
    // -1 .. Count - 1, else EListError "List index out of bounds (%d)"; setting it sets Text.
    // Typing a text that is not an item's leaves it -1.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    // The rows the open list shows at most (at least 1).
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t Value) { FDropDownCount = Value < 1 ? 1 : Value; }
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t Value) { FItemHeight = Value < 1 ? 1 : Value; }
    // Kept and stored for forms, not acted on yet: completing typed text from the items,
    // opening the list when typing starts, closing it when an item is chosen by the arrows.
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool Value) { FAutoComplete = Value; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    bool AutoCloseUp() const { return FAutoCloseUp; }
    void SetAutoCloseUp(bool Value) { FAutoCloseUp = Value; }
    bool DroppedDown() const { return FDropped; }
    void SetDroppedDown(bool Value);
    // The open list's window (made when first opened), for tests and for pictures of it.
    TCustomControl* ListWindow() const;

    void Loaded() override;

    const TNotifyEvent& OnSelect() const { return FOnSelect; }
    void SetOnSelect(const TNotifyEvent& Value) { FOnSelect = Value; }
    const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(const TNotifyEvent& Value) { FOnDropDown = Value; }
    const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(const TNotifyEvent& Value) { FOnCloseUp = Value; }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void Change() override;
    // Fires OnClick for a choice only: a press and release on the box is no click.
    void Click() override;
    Win::TRect TextArea() const override;
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

private:
    class TComboList;
    friend class TComboList;
    void ItemsChanged();
    // The person chose an item: Text, OnClick, then OnSelect (or OnChange).
    void Choose(int32_t Index);
    Win::TRect ButtonRect() const;
    bool IsList() const { return FStyle == csDropDownList; }

    std::unique_ptr<TNotifyingStrings> FItems;
    std::unique_ptr<TComboList> FList;
    TComboBoxStyle FStyle = csDropDown;
    int32_t FItemIndex = -1;
    int32_t FDropDownCount = 8;
    int32_t FItemHeight = 13;
    bool FSorted = false;
    bool FAutoComplete = true;
    bool FAutoDropDown = false;
    bool FAutoCloseUp = false;
    bool FDropped = false;
    bool FChoosing = false;
    bool FTyping = false; // a key changes the text: OnChange (code changes fire nothing)
    TNotifyEvent FOnSelect;
    TNotifyEvent FOnDropDown;
    TNotifyEvent FOnCloseUp;
};

} // namespace Vcl
