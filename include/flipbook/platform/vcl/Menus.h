// Popup menus: TMenuItem (Caption, Enabled, Checked, OnClick; a caption of "-" is a separator
// line) and TPopupMenu, which a right click on a control whose PopupMenu it is opens at the mouse.
//
// Usage:
//     auto* Menu = new Vcl::TPopupMenu(Form);
//     auto* Go = new Vcl::TMenuItem(Form);
//     Go->SetCaption("Go");  Go->SetOnClick(TNotifyEvent(Form, &TForm1::GoClick));
//     Menu->Items()->Add(Go);
//     Control->SetPopupMenu(Menu);
//
// In a form the items are the menu's child objects:
//     object PopupMenu1: TPopupMenu
//       object Item1: TMenuItem
//         Caption = 'Go'
//         OnClick = Item1Click
//       end
//     end
//
// The open menu is a small window of its own at the given screen point, drawn with the system's
// menu colours. It holds the mouse: a click on an enabled item closes the menu and fires the
// item's OnClick, a click anywhere else closes it. Up and Down move the selection, Return chooses
// it, Esc closes the menu.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

#include <memory>
#include <string>
#include <vector>

namespace Vcl {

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

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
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

    // Fires OnClick.
    virtual void Click();

    // In a form: the menu, or the item, above this one.
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TMenu;
    std::string FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    bool FVisible = true;
    TNotifyEvent FOnClick;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    class TMenu* FMenu = nullptr; // set on the root item of a menu
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;
    const char* ClassName() const override { return "TMenu"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // The root item, whose items are the menu's.
    TMenuItem* Items() const { return FItems.get(); }

private:
    std::unique_ptr<TMenuItem> FItems;
};

class TPopupList;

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
    // Closes the open menu without choosing.
    void CloseMenu();
    // The menu's window while it is open, else nullptr.
    TWinControl* PopupWindow() const;

    // The menu that is open now, if any.
    static TPopupMenu* OpenMenu();
    // A key while a menu is open goes to it; true when one was open.
    static bool MenuKey(uint16_t Key);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    TNotifyEvent FOnPopup;
    std::unique_ptr<TPopupList> FWindow;
};

} // namespace Vcl
