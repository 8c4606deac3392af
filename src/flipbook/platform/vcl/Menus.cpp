// Menu items, main and popup menus, and finding an item by its ShortCut.
#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/MenuList.h>
#include <flipbook/platform/vcl/MenuLoop.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

// Holds the tree of menu items, the menus that own such trees and the lookup of items by
// accelerator or shortcut. Each TMenu has a hidden root item that points back to it; top-level
// items are children of that root but report the menu as their parent component. A change to an
// item climbs to the root and, for a main menu, goes on to the form. Showing a menu is left to
// TMenuLoop, which the menus start, query and end. The tables below publish the properties and
// events.
const TClassInfo TMenuItem::ClassInfo = Publish<TMenuItem>(
    "TMenuItem", &TComponent::ClassInfo,
    {
        Prop::Boolean("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck, false),
        Prop::String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, std::string()),
        Prop::Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false),
        Prop::Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true),
        Prop::Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0),
        Prop::String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint, std::string()),
        Prop::Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false),
        Prop::Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0),
        Prop::Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true),
        Prop::Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick),
    });

const TClassInfo TMenu::ClassInfo = Publish<TMenu>("TMenu", &TComponent::ClassInfo, {});

const TClassInfo TMainMenu::ClassInfo = Publish<TMainMenu>("TMainMenu", &TMenu::ClassInfo, {});

const TClassInfo TPopupMenu::ClassInfo = Publish<TPopupMenu>(
    "TPopupMenu", &TMenu::ClassInfo,
    {
        Prop::Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true),
        Prop::Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup),
    });

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // Deleting a child makes it remove itself from FItems through its own destructor, which is
    // what ends this loop. An item therefore owns its children.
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
    // Refuses to put an item under itself: if A holds B, B->Add(A) climbs from B to A and throws.
    // Nothing has been changed by then.
    for (TMenuItem* P = this; P != nullptr; P = P->FParent)
        if (P == Item) throw EMenuError("Menu inserted twice");
    // An item has one parent at most. Adding it again to the same parent moves it to the end.
    if (Item->FParent != nullptr) Item->FParent->Remove(Item);
    FItems.push_back(Item);
    Item->FParent = this;
    Changed();
}

// Only unlinks: the item is not deleted, and its destructor no longer removes it from here. An
// item that is not a child is ignored.
void TMenuItem::Remove(TMenuItem* Item) {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    if (It == FItems.end()) return;
    FItems.erase(It);
    Item->FParent = nullptr;
    Changed();
}

void TMenuItem::SetCaption(const std::string& Value) {
    FCaption = Value;
    Changed();
}

void TMenuItem::SetEnabled(bool Value) {
    FEnabled = Value;
    Changed();
}

void TMenuItem::SetVisible(bool Value) {
    FVisible = Value;
    Changed();
}

// Only a root item has FMenu set, so the climb has to reach the top. For a popup menu or a
// detached tree the cast gives null and nobody is told.
void TMenuItem::Changed() {
    const TMenuItem* Root = this;
    while (Root->FParent != nullptr)
        Root = Root->FParent;
    if (auto* Main = dynamic_cast<TMainMenu*>(Root->FMenu)) Main->Changed();
}

void TMenuItem::SetChecked(bool Value) {
    FChecked = Value;
    // Checking a radio item clears the other radio items with the same GroupIndex under the same
    // parent. Unchecking one touches no other, so a group can have none checked.
    if (!Value || !FRadioItem || FParent == nullptr) return;
    for (TMenuItem* Sibling : FParent->FItems)
        if (Sibling != this && Sibling->FRadioItem && Sibling->FGroupIndex == FGroupIndex)
            Sibling->FChecked = false;
}

void TMenuItem::SetRadioItem(bool Value) {
    FRadioItem = Value;
    // Applies the group rule to an item that was checked before it became a radio item, so the two
    // properties can be set in either order.
    if (Value && FChecked) SetChecked(true);
}

void TMenuItem::Click() {
    // A radio item is always set to checked, another AutoCheck item toggles, and OnClick sees the
    // new value. Enabled is not tested here; Choose and IsShortCut test it before they call.
    if (FAutoCheck) SetChecked(FRadioItem || !FChecked);
    FOnClick(this);
}

TMenuItem* TMenuItem::FindAccel(char Key) const {
    for (TMenuItem* Item : FItems)
        if (Item->FVisible && !Item->IsLine() && IsAccel(Key, Item->FCaption)) return Item;
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut Value) const {
    // 0 means no shortcut, so searching for it would match the first item without one.
    if (Value == 0) return nullptr;
    // Each item comes before its children and the first match wins. Hidden and disabled items are
    // found too.
    for (TMenuItem* Item : FItems) {
        if (Item->FShortCut == Value) return Item;
        if (TMenuItem* Inner = Item->FindShortCut(Value)) return Inner;
    }
    return nullptr;
}

TComponent* TMenuItem::GetParentComponent() const {
    if (FParent == nullptr) return nullptr;
    // The parent is the hidden root, so the menu is given in its place; SetParentComponent does
    // the reverse and adds to the menu's root.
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
    // The root has no owner component and belongs to the unique_ptr. This back pointer is what
    // marks it as a root.
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    // The loop keeps a plain pointer to the menu and uses lists the menu owns, so it has to end
    // before they go.
    if (TMenuLoop::Menu() == this) TMenuLoop::End();
}

// The parents are clicked from the top down (their OnClick may change what is under them); the
// item is clicked if it still has the ShortCut and is enabled. A disabled parent stops it.
bool TMenu::IsShortCut(TShortCut Value) {
    TMenuItem* Item = FItems->FindShortCut(Value);
    if (Item == nullptr) return false;
    std::vector<TMenuItem*> Parents;
    // Each parent goes in at the front, which turns the climb into top-down order. The hidden root
    // is left out and not clicked.
    for (TMenuItem* P = Item->Parent(); P != nullptr && P != FItems.get(); P = P->Parent())
        Parents.insert(Parents.begin(), P);
    for (TMenuItem* P : Parents) {
        if (!P->Enabled()) return true;
        P->Click();
    }
    // The second search compares pointers before Item is dereferenced, so an item that a parent's
    // OnClick deleted is not touched. The result is true even if nothing is clicked: the key
    // belonged to this menu.
    if (FItems->FindShortCut(Value) == Item && Item->Enabled()) Item->Click();
    return true;
}

TMenu* TMenu::OpenMenu() {
    return TMenuLoop::Menu();
}

void TMenu::CloseMenu() {
    if (TMenuLoop::Menu() == this) TMenuLoop::End();
}

TWinControl* TMenu::ListWindow(int32_t Level) const {
    return TMenuLoop::Menu() == this ? TMenuLoop::List(Level) : nullptr;
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() {
    // The form lets go of the menu before it is gone.
    if (FForm != nullptr) FForm->SetMenu(nullptr);
}

void TMainMenu::Changed() {
    if (FForm != nullptr) FForm->MenuChanged();
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() = default;

TPopupMenu* TPopupMenu::OpenMenu() {
    return dynamic_cast<TPopupMenu*>(TMenuLoop::Menu());
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
    // The running menu ends first, so OnPopup runs with none open and can change the items before
    // StartPopup lays them out.
    TMenuLoop::End();
    FOnPopup(this);
    TMenuLoop::StartPopup(this, X, Y);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (Value == FPopupComponent) return;
    // Only the current component is watched. If it is destroyed first, Notification clears the
    // pointer.
    if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

} // namespace Vcl
