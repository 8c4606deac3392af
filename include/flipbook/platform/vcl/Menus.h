// Menus: TMenuItem (Caption with an '&' accelerator, Enabled, Checked, RadioItem, ShortCut,
// OnClick; a caption of "-" is a separator line; items under an item are its sub-menu), TMainMenu
// (the menu bar of the form whose Menu it is) and TPopupMenu, which a right click on a control
// whose PopupMenu it is opens at the mouse.
//
// Usage:
//     auto* Menu = new Vcl::TMainMenu(Form);
//     auto* File = new Vcl::TMenuItem(Form);  File->SetCaption("&File");
//     auto* Save = new Vcl::TMenuItem(Form);  Save->SetCaption("&Save");
//     Save->SetShortCut(Vcl::TextToShortCut("Ctrl+S"));
//     Save->SetOnClick(TNotifyEvent(Form, &TForm1::SaveClick));
//     File->Add(Save);  Menu->Items()->Add(File);
//     Form->SetMenu(Menu);   // the bar takes the top of the form; ClientHeight shrinks by it
//
// In a form the items are the menu's child objects:
//     object MainMenu1: TMainMenu
//       object File1: TMenuItem
//         Caption = '&File'
//         object Save1: TMenuItem
//           Caption = '&Save'
//           ShortCut = 16467
//           OnClick = Save1Click
//         end
//       end
//     end
//
// An open menu is a chain of small windows of their own (a drop-down under the bar or the popup,
// then one per open sub-menu), drawn in the classic look. While one is open it holds the mouse and
// the keys: Up and Down move within the deepest list, Right opens the selected item's sub-menu
// (on the bar's first level it moves to the next bar item), Left closes a sub-menu (or moves to
// the previous bar item), Return chooses or opens, Esc closes one level, a letter picks the item
// whose accelerator it is; separators and disabled items are passed over and never chosen. Alt
// alone and F10 select the bar's first item, Alt with an accelerator opens that drop-down (when
// no control on the form takes the accelerator first). A ShortCut fires its item's OnClick from
// anywhere on the form while no menu is open.
//
// OnClick order, as the VCL gives it: an item with a sub-menu hears OnClick just before its
// sub-menu opens; a chosen item hears it after every menu has closed; a ShortCut clicks the
// item's parents from the top down, then the item if it is (still) enabled.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

#include <memory>
#include <string>
#include <vector>

namespace Vcl {

// A key with its modifiers as the VCL stores it: the virtual key in the low byte, scShift,
// scCtrl and scAlt above it (Ctrl+S is 16467). 0 is none.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
TShortCut ShortCut(uint16_t Key, TShiftState Shift);
// "Ctrl+S", "Shift+Ctrl+F5", "Alt+Del": modifiers in the order Shift, Ctrl, Alt, then the key's
// name (a letter or digit, F1..F24, Ins, Del, Home, End, PgUp, PgDn, Up, Down, Left, Right, Esc,
// Enter, Space, Tab, BkSp). ShortCutToText gives "" for 0 or a key without a name;
// TextToShortCut reads any letter case and gives 0 for text it does not know.
std::string ShortCutToText(TShortCut Value);
TShortCut TextToShortCut(const std::string& Text);
// A caption without its '&' marks ("&&" gives one '&').
std::string StripHotkey(const std::string& Caption);

class EMenuError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EMenuError"; }
};

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    // Frees the items under this one too.
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // A change of the caption, Enabled, Visible or the items under an item shows on the form's
    // bar at once.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Checked() const { return FChecked; }
    // Checking a RadioItem unchecks the RadioItems of the same GroupIndex beside it.
    void SetChecked(bool Value);
    // Drawn with a dot instead of a check mark.
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    uint8_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(uint8_t Value) { FGroupIndex = Value; }
    // Click toggles Checked (a RadioItem is checked) before OnClick.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
    // A separator line.
    bool IsLine() const { return FCaption == "-"; }

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TMenuItem* Items(int32_t Index) const;
    // Appends Item (taking it from any other parent).
    void Add(TMenuItem* Item);
    void Remove(TMenuItem* Item);
    TMenuItem* Parent() const { return FParent; }

    // Fires OnClick (after AutoCheck's change).
    virtual void Click();
    // The visible item under this one whose '&' accelerator Key is, else nullptr.
    TMenuItem* FindAccel(char Key) const;
    // The enabled-or-not item at any depth under this one with the ShortCut, else nullptr.
    TMenuItem* FindShortCut(TShortCut Value) const;

    // In a form: the menu, or the item, above this one.
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TMenu;
    // Tells the main menu above the item, if any, that its bar may have changed.
    void Changed();
    std::string FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    bool FVisible = true;
    bool FRadioItem = false;
    bool FAutoCheck = false;
    uint8_t FGroupIndex = 0;
    TShortCut FShortCut = 0;
    std::string FHint;
    TNotifyEvent FOnClick;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    class TMenu* FMenu = nullptr; // set on the root item of a menu
};

class TMenuList;

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    const char* ClassName() const override { return "TMenu"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // The root item, whose items are the menu's.
    TMenuItem* Items() const { return FItems.get(); }
    // Finds the item with the ShortCut and clicks it as the VCL does (its parents first, from
    // the top down, then the item if it is enabled); false when no item has it.
    bool IsShortCut(TShortCut Value);

    // The menu that is open now (its bar selected or a list shown), if any.
    static TMenu* OpenMenu();
    // Closes every open list of the menu (and leaves its bar) without choosing.
    void CloseMenu();
    // The window of the open list at Level (0: the drop-down or popup, 1: its open sub-menu
    // ...), else nullptr.
    TWinControl* ListWindow(int32_t Level) const;

private:
    friend class TMenuLoop;
    std::unique_ptr<TMenuItem> FItems;
    std::vector<std::unique_ptr<TMenuList>> FLists; // one window a level, kept once made
};

class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;
    const char* ClassName() const override { return "TMainMenu"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // The form whose Menu this is (set by the form), else nullptr.
    class TCustomForm* Form() const {
        return FForm;
    }
    // The form's bar shows a change of the items (the form repaints it; ClientHeight follows
    // when the bar appears or goes); the items call it themselves.
    void Changed();

private:
    friend class TCustomForm;
    class TCustomForm* FForm = nullptr;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // Whether a right click on the control opens the menu.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // The control that was right-clicked.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);
    const TNotifyEvent& OnPopup() const { return FOnPopup; }
    void SetOnPopup(const TNotifyEvent& Value) { FOnPopup = Value; }

    // Fires OnPopup and opens the menu with its top-left corner at a screen point.
    virtual void Popup(int32_t X, int32_t Y);
    // The menu's window while it is open, else nullptr.
    TWinControl* PopupWindow() const { return ListWindow(0); }

    // The popup menu that is open now, if any.
    static TPopupMenu* OpenMenu();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    TNotifyEvent FOnPopup;
};

} // namespace Vcl
