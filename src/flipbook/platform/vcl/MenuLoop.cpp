// The menu loop: which menu is open, its bar selection and open lists, and what the mouse and
// the keys do to them.
#include <flipbook/platform/vcl/MenuLoop.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/MenuBar.h>
#include <flipbook/platform/vcl/MenuList.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {

// Runs the one menu that can be open, from a single static state: the menu, the form whose bar it
// is, the selected bar item and the number of open lists. StartBar and StartPopup fill that state,
// and Key and Mouse turn input into selecting, opening, closing or choosing. Lists form a chain in
// which level L + 1 hangs off a row of level L, so closing a level closes the deeper ones first.
// The mouse capture stays with the first list or the form, and losing it to another window ends
// the loop.
struct TLoopState {
    TMenu* Menu = nullptr;
    TCustomForm* Form = nullptr; // the bar's form; nullptr for a popup
    int32_t Bar = -1;            // the selected bar item
    int32_t Open = 0;            // lists shown
    bool AltAlone = false;       // Alt went down and nothing else since
};

TLoopState State;

// Needs a running loop, as State.Menu is dereferenced unchecked.
TMenuItem* Root() {
    return State.Menu->Items();
}

// Decides between sub-menu and command throughout the loop: an item whose children are all hidden
// is chosen like a plain one.
bool HasList(const TMenuItem* Item) {
    for (int32_t I = 0; I < Item->Count(); ++I)
        if (Item->Items(I)->Visible()) return true;
    return false;
}

bool BarItemUsable(const TMenuItem* Bar, int32_t Index) {
    const TMenuItem* Item = Bar->Items(Index);
    return Item->Visible() && Item->Enabled();
}

// Does nothing for a popup, which has no form. The repaint comes later, so the bar is drawn from
// the State of that moment.
void InvalidateBar() {
    if (State.Form != nullptr && State.Form->HandleAllocated()) {
        const Win::TRect R = Win::Rect(0, 0, State.Form->Width(), MenuBarHeight());
        Win::InvalidateRect(State.Form->Handle(), &R, Win::TRUE);
    }
}

bool IsLoopWindow(Win::HWND Window) {
    // Capture released to no window arrives as null, which counts as outside the loop.
    if (Window == nullptr) return false;
    if (State.Form != nullptr && State.Form->HandleAllocated() && Window == State.Form->Handle())
        return true;
    for (int32_t L = 0; L < State.Open; ++L)
        if (TMenuList* List = TMenuLoop::List(L);
            List->HandleAllocated() && List->Handle() == Window)
            return true;
    return false;
}

// The window that holds the mouse: the first list, or the form while only the bar is selected.
void TakeCapture() {
    if (State.Open > 0)
        Win::SetCapture(TMenuLoop::List(0)->Handle());
    else if (State.Form != nullptr)
        Win::SetCapture(State.Form->Handle());
}

// Lists from Level on close.
void CloseFrom(int32_t Level) {
    const int32_t WasOpen = State.Open;
    if (Level >= WasOpen) return;
    for (int32_t L = WasOpen - 1; L >= Level; --L) {
        // List(L) returns null once State.Open has dropped to L, so the list is closed before the
        // count goes down.
        TMenuLoop::List(L)->Close();
        State.Open = L;
    }
    if (Level == 0) {
        InvalidateBar();
        // No list is left at this point, so the form takes the capture and the bar stays usable
        // with its item selected. A popup has no form to fall back on.
        if (State.Form != nullptr) TakeCapture();
    }
}

// Opens Parent's list at Level, after Parent's OnClick (which may change its items); with
// SelectFirst the first selectable row is selected (as the keyboard opens it).
void OpenList(int32_t Level, TMenuItem* Parent, Win::TPoint At, bool SelectFirst) {
    CloseFrom(Level);
    // Remembered because the OnClick below can end this loop or start another menu.
    TMenu* Menu = State.Menu;
    Parent->Click();
    if (State.Menu != Menu || !HasList(Parent)) return; // the handler closed or emptied it
    TMenuList* List = TMenuLoop::MakeList(State.Menu, Level);
    List->Open(Parent, At.X, At.Y);
    // Raised before TakeCapture: SetCapture makes the form lose the capture, and CaptureChanged
    // keeps the loop alive only if it finds the new window among the open lists.
    State.Open = Level + 1;
    if (SelectFirst) List->MoveSelection(1);
    if (Level == 0) {
        InvalidateBar();
        TakeCapture();
    }
}

// The new list overlaps its parent by 3 pixels and starts 2 higher, the height of its frame, so
// its first row is level with the row it came from: a row at y = 100 puts the window at 98 and the
// first row at 100.
void OpenSubMenu(int32_t Level, int32_t Row, bool SelectFirst) {
    TMenuList* List = TMenuLoop::List(Level);
    const Win::TRect R = List->RowScreenRect(Row);
    OpenList(Level + 1, List->RowItem(Row), Win::Point(R.Right - 3, R.Top - 2), SelectFirst);
}

void OpenBarItem(int32_t Index, bool SelectFirst) {
    State.Bar = Index;
    InvalidateBar();
    TMenuItem* Item = Root()->Items(Index);
    // A bar item without a list acts as a command. Choose ends the loop, so State must not be used
    // after it.
    if (!HasList(Item)) {
        TMenuLoop::Choose(Item);
        return;
    }
    const Win::TRect R = MenuBarItemRect(Root(), Index);
    Win::TPoint At = Win::Point(R.Left, R.Bottom);
    Win::ClientToScreen(State.Form->Handle(), &At);
    OpenList(0, Item, At, SelectFirst);
}

// Steps over hidden and disabled items and wraps round: left from item 0 of 4 is (0 - 1 + 4) % 4 =
// 3.
void MoveBar(int32_t Step) {
    const int32_t Count = Root()->Count();
    int32_t Index = State.Bar;
    for (int32_t Tries = 0; Tries < Count; ++Tries) {
        Index = (Index + Step + Count) % Count;
        if (!BarItemUsable(Root(), Index)) continue;
        // Read before CloseFrom(0) sets State.Open to 0. The neighbour's list opens only if one
        // was open; an item without a list is just selected, since OpenBarItem would choose it.
        const bool Reopen = State.Open > 0;
        CloseFrom(0);
        State.Bar = Index;
        InvalidateBar();
        if (Reopen && HasList(Root()->Items(Index))) OpenBarItem(Index, true);
        return;
    }
}

// A row chosen (Return, a letter, a click): a sub-menu opens, an item is chosen.
void Activate(int32_t Level, int32_t Row, bool SelectFirst) {
    TMenuList* List = TMenuLoop::List(Level);
    // A separator, or -1 for no row, is ignored and the menu stays open. A disabled item is
    // highlighted below but goes no further.
    if (!List->Selectable(Row)) return;
    List->Select(Row);
    TMenuItem* Item = List->RowItem(Row);
    if (!Item->Enabled()) return;
    if (!HasList(Item)) {
        TMenuLoop::Choose(Item);
        return;
    }
    // A sub-menu already showing for this row is left as it is, so clicking its parent doesn't
    // rebuild it or fire OnClick again.
    if (State.Open > Level + 1 && TMenuLoop::List(Level + 1)->ParentItem() == Item) return;
    OpenSubMenu(Level, Row, SelectFirst);
}

void Hover(int32_t Level, int32_t Row) {
    TMenuList* List = TMenuLoop::List(Level);
    List->Select(Row);
    // Null for a separator, the frame or a disabled item; none of these closes an open sub-menu.
    TMenuItem* Item =
        List->Selectable(Row) && List->RowItem(Row)->Enabled() ? List->RowItem(Row) : nullptr;
    const bool SubOpen = State.Open > Level + 1;
    if (SubOpen && Item != nullptr && TMenuLoop::List(Level + 1)->ParentItem() == Item) return;
    if (Item == nullptr && SubOpen) return; // over a separator the sub-menu stays
    // Another enabled item replaces the deeper lists at once, and its own sub-menu opens with
    // nothing selected.
    CloseFrom(Level + 1);
    if (Item != nullptr && HasList(Item)) OpenSubMenu(Level, Row, false);
}

int32_t BarAccel(const TMenuItem* Bar, char Key) {
    for (int32_t I = 0; I < Bar->Count(); ++I)
        if (BarItemUsable(Bar, I) && IsAccel(Key, Bar->Items(I)->Caption())) return I;
    return -1;
}

int32_t FirstBarItem(const TMenuItem* Bar) {
    for (int32_t I = 0; I < Bar->Count(); ++I)
        if (BarItemUsable(Bar, I)) return I;
    return -1;
}

// The virtual key codes of digits and letters equal their ASCII capitals, which is why Key can
// cast the code to a char.
bool IsAccelKey(uint16_t Key) {
    return (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z');
}

} // namespace

bool TMenuLoop::Running() {
    return State.Menu != nullptr;
}

TMenu* TMenuLoop::Menu() {
    return State.Menu;
}

TMenuList* TMenuLoop::List(int32_t Level) {
    // With no menu running State.Open is 0, so this returns before State.Menu is dereferenced. Key
    // relies on the null for level -1.
    if (Level < 0 || Level >= State.Open) return nullptr;
    return State.Menu->FLists[static_cast<size_t>(Level)].get();
}

TMenuList* TMenuLoop::MakeList(TMenu* Menu, int32_t Level) {
    // The menu owns its lists and reuses them at the next opening. They are held by pointer, so a
    // TMenuList stays in place when the vector grows.
    while (static_cast<int32_t>(Menu->FLists.size()) <= Level)
        Menu->FLists.push_back(std::make_unique<TMenuList>());
    return Menu->FLists[static_cast<size_t>(Level)].get();
}

int32_t TMenuLoop::BarSelected(const TCustomForm* Form) {
    return State.Menu != nullptr && State.Form == Form ? State.Bar : -1;
}

bool TMenuLoop::BarOpen() {
    return State.Form != nullptr && State.Open > 0;
}

void TMenuLoop::StartBar(TCustomForm* Form, int32_t Index, bool OpenList) {
    // Has to come first, because End resets the whole State.
    if (Running()) End();
    State.Menu = Form->Menu();
    State.Form = Form;
    State.Bar = Index;
    State.Open = 0;
    InvalidateBar();
    // Either way the capture is taken: by the new list inside OpenList, or here by the form.
    if (OpenList)
        OpenBarItem(Index, false);
    else
        TakeCapture();
}

void TMenuLoop::StartPopup(TPopupMenu* Menu, int32_t X, int32_t Y) {
    if (Running()) End();
    State.Menu = Menu;
    State.Form = nullptr;
    State.Bar = -1;
    State.Open = 0;
    OpenList(0, Menu->Items(), Win::Point(X, Y), false);
    // The root's OnClick may have left nothing visible to show; without this the loop would keep
    // running with no window.
    if (State.Open == 0) End();
}

void TMenuLoop::End() {
    if (!Running()) return;
    // Asked while State still names the loop's windows; after the reset none would be recognised.
    const bool Held = IsLoopWindow(Win::GetCapture());
    CloseFrom(0);
    InvalidateBar();
    // Reset before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, and
    // CaptureChanged then finds no loop running and does not enter End again.
    State = TLoopState{};
    if (Held) Win::ReleaseCapture();
}

void TMenuLoop::Choose(TMenuItem* Item) {
    if (!Item->Enabled()) return;
    // The OnClick handler runs with the lists closed and State cleared, so it can open a menu of
    // its own. A disabled item returns earlier and leaves the menu open.
    End();
    Item->Click();
}

void TMenuLoop::CaptureChanged(Win::HWND Window) {
    if (Running() && !IsLoopWindow(Window)) End();
}

void TMenuLoop::Key(uint16_t Key) {
    // Keys act on the deepest list. With only the bar selected Deep is -1 and List is null.
    const int32_t Deep = State.Open - 1;
    TMenuList* List = TMenuLoop::List(Deep);
    switch (Key) {
    case Win::VK_ESCAPE:
        // Escape goes back one step: with two lists on a bar, the first press closes the sub-menu,
        // the second the drop-down, the third leaves the bar. A popup ends from its first list.
        if (State.Open > 1 || (State.Open == 1 && State.Form != nullptr))
            CloseFrom(Deep);
        else
            End();
        return;
    case Win::VK_MENU:
    case Win::VK_F10:
        End();
        return;
    case Win::VK_LEFT:
        if (State.Open > 1)
            CloseFrom(Deep);
        else if (State.Form != nullptr)
            MoveBar(-1);
        return;
    case Win::VK_RIGHT:
        // Right opens the selected row's sub-menu if it has one; otherwise it moves along the bar,
        // even from a deep list. In a popup it then does nothing.
        if (List != nullptr && List->Selected() >= 0 &&
            List->RowItem(List->Selected())->Enabled() && HasList(List->RowItem(List->Selected())))
            Activate(Deep, List->Selected(), true);
        else if (State.Form != nullptr)
            MoveBar(1);
        return;
    case Win::VK_UP:
    case Win::VK_DOWN:
    case Win::VK_RETURN:
        if (List == nullptr) {
            if (State.Bar >= 0) OpenBarItem(State.Bar, true);
        } else if (Key == Win::VK_RETURN) {
            // With no row selected this passes -1, which Activate ignores.
            Activate(Deep, List->Selected(), true);
        } else {
            List->MoveSelection(Key == Win::VK_DOWN ? 1 : -1);
        }
        return;
    default:
        break;
    }
    if (!IsAccelKey(Key)) return;
    const char Letter = static_cast<char>(Key);
    if (List == nullptr) {
        if (const int32_t Index = BarAccel(Root(), Letter); Index >= 0) OpenBarItem(Index, true);
    } else if (const int32_t Row = List->AccelRow(Letter); Row >= 0) {
        Activate(Deep, Row, true);
    }
}

void TMenuLoop::Mouse(Win::UINT Msg, Win::TPoint At) {
    if (!Running()) return;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK instead of a button-down
    // message, so it counts as a press.
    const bool Down = Msg == Win::WM_LBUTTONDOWN || Msg == Win::WM_RBUTTONDOWN ||
                      Msg == Win::WM_MBUTTONDOWN || Msg == Win::WM_LBUTTONDBLCLK;
    const bool Up = Msg == Win::WM_LBUTTONUP || Msg == Win::WM_RBUTTONUP;
    // Deepest first, as a sub-menu overlaps its parent and lies over it. A press on a list is
    // swallowed; the release activates the row.
    for (int32_t L = State.Open - 1; L >= 0; --L) {
        TMenuList* List = TMenuLoop::List(L);
        if (!List->Contains(At)) continue;
        const int32_t Row = List->RowAt(At);
        if (Msg == Win::WM_MOUSEMOVE)
            Hover(L, Row);
        else if (Up)
            Activate(L, Row, false);
        return;
    }
    if (State.Form != nullptr) {
        Win::TPoint InForm = At;
        Win::ScreenToClient(State.Form->Handle(), &InForm);
        if (InForm.Y >= 0 && InForm.Y < MenuBarHeight() && InForm.X >= 0 &&
            InForm.X < State.Form->Width()) {
            const int32_t Index = MenuBarItemAt(Root(), InForm);
            if (Down) {
                // Pressing the item whose list is open closes the menu. A release on the bar does
                // nothing, so a list opened by the press stays open.
                if (Index == State.Bar && State.Open > 0)
                    End();
                else if (Index >= 0 && BarItemUsable(Root(), Index))
                    OpenBarItem(Index, false);
            } else if (Msg == Win::WM_MOUSEMOVE && Index >= 0 && Index != State.Bar &&
                       State.Open > 0 && BarItemUsable(Root(), Index)) {
                CloseFrom(0);
                OpenBarItem(Index, false);
            }
            return;
        }
    }
    // Only a press outside ends the loop. The release of the button that brought up a popup leaves
    // it open.
    if (Down) End();
}

bool TMenuLoop::FormKeyDown(TCustomForm* Form, uint16_t Key, bool Repeat) {
    const bool Alt = Key == Win::VK_MENU;
    const bool WasAlone = State.AltAlone;
    // Auto-repeat of a held Alt keeps the flag but cannot set it again: after Alt, X, a repeated
    // Alt finds WasAlone false. It is updated before the form checks, so each key that comes here
    // counts.
    State.AltAlone = Alt && (!Repeat || WasAlone);
    if (Form == nullptr || Form->Menu() == nullptr || !Form->MenuBarShown()) return false;
    if (Key != Win::VK_F10 || Win::GetKeyState(Win::VK_SHIFT) < 0 ||
        Win::GetKeyState(Win::VK_CONTROL) < 0)
        return false;
    if (const int32_t First = FirstBarItem(Form->Menu()->Items()); First >= 0)
        StartBar(Form, First, false);
    // F10 counts as handled even if no bar item is usable.
    return true;
}

bool TMenuLoop::FormKeyUp(TCustomForm* Form, uint16_t Key) {
    if (Key != Win::VK_MENU || !State.AltAlone) return false;
    State.AltAlone = false;
    if (Form == nullptr || Form->Menu() == nullptr || !Form->MenuBarShown()) return false;
    const int32_t First = FirstBarItem(Form->Menu()->Items());
    if (First < 0) return false;
    StartBar(Form, First, false);
    return true;
}

void TMenuLoop::KeyTyped() {
    State.AltAlone = false;
}

bool TMenuLoop::FormSysChar(TCustomForm* Form, char Key) {
    if (Form == nullptr || Form->Menu() == nullptr || !Form->MenuBarShown()) return false;
    const int32_t Index = BarAccel(Form->Menu()->Items(), Key);
    if (Index < 0) return false;
    StartBar(Form, Index, false);
    // Opened separately because StartBar opens a list without a selection, while the keyboard
    // wants the first row selected.
    OpenBarItem(Index, true);
    return true;
}

} // namespace Vcl
