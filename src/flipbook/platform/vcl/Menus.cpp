// Menu items, popup menus, and the window an open popup menu is shown in.
#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/PopupWindow.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

const TClassInfo TMenuItem::ClassInfo = Publish<TMenuItem>(
    "TMenuItem", &TComponent::ClassInfo,
    {
        Prop::String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, std::string()),
        Prop::Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false),
        Prop::Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true),
        Prop::Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true),
        Prop::Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick),
    });

const TClassInfo TMenu::ClassInfo = Publish<TMenu>("TMenu", &TComponent::ClassInfo, {});

const TClassInfo TPopupMenu::ClassInfo = Publish<TPopupMenu>(
    "TPopupMenu", &TMenu::ClassInfo,
    {
        Prop::Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true),
        Prop::Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup),
    });

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    while (!FItems.empty())
        delete FItems.back();
    if (FParent != nullptr) FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        throw EMenuError(Format("Menu index out of range (%d)", {Index}));
    return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
    if (Item == nullptr || Item == this) return;
    for (TMenuItem* P = this; P != nullptr; P = P->FParent)
        if (P == Item) throw EMenuError("Menu inserted twice");
    if (Item->FParent != nullptr) Item->FParent->Remove(Item);
    FItems.push_back(Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It == FItems.end()) return;
    FItems.erase(It);
    Item->FParent = nullptr;
}

void TMenuItem::Click() {
    FOnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    if (FParent == nullptr) return nullptr;
    if (FParent->FMenu != nullptr) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* Menu = dynamic_cast<TMenu*>(Value))
        Menu->Items()->Add(this);
    else if (auto* Item = dynamic_cast<TMenuItem*>(Value))
        Item->Add(this);
}

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

// The open menu: its items in rows, the one under the mouse (or chosen by the arrows) selected.
class TPopupList : public TPopupWindow {
public:
    explicit TPopupList(TPopupMenu* Menu) : TPopupWindow(nullptr), FMenu(Menu) {}
    const char* ClassName() const override { return "TPopupList"; }

    void Open(int32_t X, int32_t Y) {
        FSelected = -1;
        FRows.clear();
        HandleNeeded();
        int32_t Width = 0;
        int32_t Top = Border;
        TMenuItem* Root = FMenu->Items();
        for (int32_t I = 0; I < Root->Count(); ++I) {
            TMenuItem* Item = Root->Items(I);
            if (!Item->Visible()) continue;
            const int32_t Height = Item->IsLine() ? SeparatorHeight : ItemHeight();
            FRows.push_back({Item, Top, Height});
            Top += Height;
            if (!Item->IsLine()) Width = std::max(Width, Canvas()->TextWidth(Item->Caption()));
        }
        Width += CheckWidth + 2 * TextMargin + 2 * Border;
        ShowAt(Win::Bounds(X, Y, Width, Top + Border));
        Win::SetCapture(Handle());
    }

    void Close() {
        if (MouseCapture()) Win::ReleaseCapture();
        HideWindow();
        FRows.clear();
    }

    // Up, Down, Return and Esc; every other key is swallowed while the menu is open.
    void Key(uint16_t Key) {
        switch (Key) {
        case Win::VK_ESCAPE:
            FMenu->CloseMenu();
            break;
        case Win::VK_UP:
        case Win::VK_DOWN:
            MoveSelection(Key == Win::VK_DOWN ? 1 : -1);
            break;
        case Win::VK_RETURN:
            Choose(FSelected);
            break;
        default:
            break;
        }
    }

protected:
    void WndProc(TMessage& Message) override {
        const Win::TPoint At =
            Win::Point(Win::GET_X_LPARAM(Message.LParam), Win::GET_Y_LPARAM(Message.LParam));
        switch (Message.Msg) {
        case Win::WM_MOUSEMOVE:
            Select(RowAt(At));
            return;
        case Win::WM_LBUTTONDOWN:
        case Win::WM_RBUTTONDOWN:
        case Win::WM_MBUTTONDOWN:
            // A press outside the menu closes it.
            if (!Inside(At)) FMenu->CloseMenu();
            return;
        case Win::WM_LBUTTONUP:
        case Win::WM_RBUTTONUP:
            if (Inside(At)) Choose(RowAt(At));
            return;
        case Win::WM_CAPTURECHANGED:
            if (reinterpret_cast<Win::HWND>(Message.LParam) != Handle() &&
                TPopupMenu::OpenMenu() == FMenu)
                FMenu->CloseMenu();
            return;
        default:
            if (Message.Msg >= Win::WM_MOUSEMOVE && Message.Msg <= Win::WM_MBUTTONDBLCLK) return;
            TPopupWindow::WndProc(Message);
        }
    }

    void Paint() override {
        TCanvas* C = Canvas();
        C->Brush()->SetColor(clMenu);
        C->Pen()->SetColor(clBtnShadow);
        C->Rectangle(0, 0, Width(), Height());
        for (size_t I = 0; I < FRows.size(); ++I) {
            const TRow& Row = FRows[I];
            if (Row.Item->IsLine()) {
                C->Brush()->SetColor(clBtnShadow);
                C->FillRect(
                    Win::Bounds(Border, Row.Top + SeparatorHeight / 2, Width() - 2 * Border, 1));
                continue;
            }
            const bool Selected = static_cast<int32_t>(I) == FSelected;
            C->Brush()->SetColor(Selected ? clHighlight : clMenu);
            C->FillRect(Win::Bounds(Border, Row.Top, Width() - 2 * Border, Row.Height));
            const TColor Text = !Row.Item->Enabled() ? clGrayText
                                : Selected           ? clHighlightText
                                                     : clMenuText;
            C->Font()->SetColor(Text);
            C->TextOut(Border + CheckWidth + TextMargin, Row.Top + 2, Row.Item->Caption());
            if (Row.Item->Checked()) {
                C->Brush()->SetColor(Text);
                C->FillRect(Win::Bounds(Border + 4, Row.Top + Row.Height / 2 - 2, 5, 5));
            }
        }
    }

private:
    struct TRow {
        TMenuItem* Item;
        int32_t Top;
        int32_t Height;
    };
    static constexpr int32_t Border = 2;
    static constexpr int32_t SeparatorHeight = 7;
    static constexpr int32_t CheckWidth = 12;
    static constexpr int32_t TextMargin = 6;

    int32_t ItemHeight() { return Canvas()->TextHeight("Wg") + 4; }

    bool Inside(Win::TPoint At) const {
        return At.X >= 0 && At.Y >= 0 && At.X < Width() && At.Y < Height();
    }

    int32_t RowAt(Win::TPoint At) const {
        if (At.X < 0 || At.X >= Width()) return -1;
        for (size_t I = 0; I < FRows.size(); ++I)
            if (At.Y >= FRows[I].Top && At.Y < FRows[I].Top + FRows[I].Height)
                return static_cast<int32_t>(I);
        return -1;
    }

    bool Selectable(int32_t Row) const {
        return Row >= 0 && Row < static_cast<int32_t>(FRows.size()) &&
               !FRows[static_cast<size_t>(Row)].Item->IsLine();
    }

    void Select(int32_t Row) {
        if (!Selectable(Row)) Row = -1;
        if (Row == FSelected) return;
        FSelected = Row;
        Invalidate();
    }

    void MoveSelection(int32_t Step) {
        const auto Count = static_cast<int32_t>(FRows.size());
        int32_t Row = FSelected;
        for (int32_t Tries = 0; Tries < Count; ++Tries) {
            Row = Row < 0 ? (Step > 0 ? 0 : Count - 1) : (Row + Step + Count) % Count;
            if (Selectable(Row)) {
                Select(Row);
                return;
            }
        }
    }

    // Closes the menu, then fires the item's OnClick when it is enabled.
    void Choose(int32_t Row) {
        if (!Selectable(Row)) return;
        TMenuItem* Item = FRows[static_cast<size_t>(Row)].Item;
        if (!Item->Enabled()) return;
        FMenu->CloseMenu();
        Item->Click();
    }

    TPopupMenu* FMenu;
    std::vector<TRow> FRows;
    int32_t FSelected = -1;
};

namespace {
TPopupMenu* OpenPopup = nullptr;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() {
    CloseMenu();
}

TPopupMenu* TPopupMenu::OpenMenu() {
    return OpenPopup;
}

TWinControl* TPopupMenu::PopupWindow() const {
    return OpenPopup == this ? FWindow.get() : nullptr;
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
    if (OpenPopup != nullptr) OpenPopup->CloseMenu();
    FOnPopup(this);
    if (!FWindow) FWindow = std::make_unique<TPopupList>(this);
    OpenPopup = this;
    FWindow->Open(X, Y);
}

void TPopupMenu::CloseMenu() {
    if (OpenPopup != this) return;
    OpenPopup = nullptr;
    FWindow->Close();
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (Value == FPopupComponent) return;
    if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

bool TPopupMenu::MenuKey(uint16_t Key) {
    if (OpenPopup == nullptr) return false;
    OpenPopup->FWindow->Key(Key);
    return true;
}

} // namespace Vcl
