// TWinControl's keyboard and focus: the key events (the form's first with KeyPreview), Tab and
// Shift+Tab, tab order, focusing and the cursor over a control.
#include <flipbook/platform/vcl/Controls.h>

#include <flipbook/platform/vcl/DialogMessages.h>
#include <flipbook/platform/vcl/DragDrop.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Hints.h>
#include <flipbook/platform/vcl/MenuLoop.h>
#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace {

// Alt from the key data's context bit, Shift and Ctrl from the key-state table.
TShiftState KeyDataToShiftState(Win::LPARAM KeyData) {
    TShiftState Shift;
    if (Win::GetKeyState(Win::VK_SHIFT) < 0) Shift.Include(ssShift);
    if (Win::GetKeyState(Win::VK_CONTROL) < 0) Shift.Include(ssCtrl);
    if ((static_cast<Win::DWORD>(KeyData) & 0x20000000u) != 0) Shift.Include(ssAlt);
    return Shift;
}

// The dialog code a control answers to keep a key from the form; 0 for keys the form never takes.
Win::LRESULT DialogKeyCode(uint16_t Key) {
    if (Key == Win::VK_TAB) return Win::DLGC_WANTTAB;
    if (Key == Win::VK_RETURN || Key == Win::VK_ESCAPE) return Win::DLGC_WANTALLKEYS;
    return 0;
}

// A ShortCut of the control's popup menu (or a parent's), else of the form's main menu, clicks
// its item, as the VCL does before the key events.
bool IsMenuKey(TWinControl* Control, uint16_t Key, TShiftState Shift) {
    if (Key == Win::VK_SHIFT || Key == Win::VK_CONTROL || Key == Win::VK_MENU) return false;
    const TShortCut Value = ShortCut(Key, Shift);
    for (TControl* C = Control; C != nullptr; C = C->Parent())
        if (C->PopupMenu() != nullptr && C->PopupMenu()->IsShortCut(Value)) return true;
    TCustomForm* Form = GetParentForm(Control);
    return Form != nullptr && Form->Menu() != nullptr && Form->MenuBarShown() &&
           Form->Menu()->IsShortCut(Value);
}

bool Repeated(Win::LPARAM KeyData) {
    return (static_cast<Win::DWORD>(KeyData) & 0x40000000u) != 0;
}

} // namespace

bool TWinControl::KeyMessage(TMessage& Message) {
    const Win::UINT Msg = Message.Msg;
    const bool Down = Msg == Win::WM_KEYDOWN || Msg == Win::WM_SYSKEYDOWN;
    const bool Up = Msg == Win::WM_KEYUP || Msg == Win::WM_SYSKEYUP;
    const bool Char = Msg == Win::WM_CHAR || Msg == Win::WM_SYSCHAR;
    if (!Down && !Up && !Char) return false;
    // An open menu or a drag takes the keys first. A key taken here answers 1, and the message
    // loop makes no character of it.
    if (TMenuLoop::Running()) {
        if (Down) TMenuLoop::Key(static_cast<uint16_t>(Message.WParam));
        Message.Result = 1;
        return true;
    }
    if (Down && TDragSession::CancelKey(static_cast<uint16_t>(Message.WParam))) {
        Message.Result = 1;
        return true;
    }
    if (!EnabledWithParents()) {
        Message.Result = 1;
        return true;
    }
    if (Char) {
        TMenuLoop::KeyTyped();
        char Key = static_cast<char>(Message.WParam);
        // A character the control does not type (and any with Alt) may be an accelerator.
        if ((Msg == Win::WM_SYSCHAR || (Perform(Win::WM_GETDLGCODE) & Win::DLGC_WANTCHARS) == 0))
            if (TCustomForm* Form = GetParentForm(this);
                Form != nullptr && BroadcastToControls(Form, CM_DIALOGCHAR, Message.WParam,
                                                       Msg == Win::WM_SYSCHAR ? 1 : 0)) {
                Message.Result = 1;
                return true;
            }
        // Then an Alt accelerator of the form's menu bar.
        if (Msg == Win::WM_SYSCHAR && TMenuLoop::FormSysChar(GetParentForm(this), Key)) {
            Message.Result = 1;
            return true;
        }
        if (DoKeyPress(Key)) return true;
        Message.WParam = static_cast<uint8_t>(Key);
    } else {
        uint16_t Key = static_cast<uint16_t>(Message.WParam);
        const TShiftState Shift = KeyDataToShiftState(Message.LParam);
        if (Down) {
            THintTracker::Cancel();
            Message.Result = 1;
            if (TMenuLoop::FormKeyDown(GetParentForm(this), Key, Repeated(Message.LParam)) ||
                IsMenuKey(this, Key, Shift))
                return true;
            // Tab, Enter and Esc are the form's unless the control wants them itself.
            if (const Win::LRESULT Wanted = DialogKeyCode(Key);
                Wanted != 0 && (Perform(Win::WM_GETDLGCODE) & Wanted) == 0)
                if (TWinControl* Form = GetParentForm(this))
                    if (Form->DialogKey(Key, Shift)) return true;
            if (DoKeyDown(Key, Shift)) return true;
            Message.Result = 0;
        } else if (DoKeyUp(Key, Shift) || TMenuLoop::FormKeyUp(GetParentForm(this), Key)) {
            return true;
        }
        Message.WParam = Key;
    }
    DefaultHandler(Message);
    return true;
}

// With KeyPreview the form sees the key first; a handler that sets it to 0 swallows it.
TWinControl* TWinControl::PreviewForm() {
    TCustomForm* Form = GetParentForm(this);
    return Form != nullptr && Form != this && Form->KeyPreview() ? Form : nullptr;
}

bool TWinControl::DoKeyDown(uint16_t& Key, TShiftState Shift) {
    if (TWinControl* Form = PreviewForm(); Form != nullptr && Form->DoKeyDown(Key, Shift))
        return true;
    KeyDown(Key, Shift);
    return Key == 0;
}

bool TWinControl::DoKeyUp(uint16_t& Key, TShiftState Shift) {
    if (TWinControl* Form = PreviewForm(); Form != nullptr && Form->DoKeyUp(Key, Shift))
        return true;
    KeyUp(Key, Shift);
    return Key == 0;
}

bool TWinControl::DoKeyPress(char& Key) {
    if (TWinControl* Form = PreviewForm(); Form != nullptr && Form->DoKeyPress(Key)) return true;
    KeyPress(Key);
    return Key == 0;
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
    FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
    FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
    FOnKeyPress(this, Key);
}

bool TWinControl::DialogKey(uint16_t, TShiftState) {
    return false;
}

void TWinControl::DoEnter() {
    FOnEnter(this);
}

void TWinControl::DoExit() {
    FOnExit(this);
}

bool TWinControl::CanFocus() const {
    const TCustomForm* Form = GetParentForm(const_cast<TWinControl*>(this));
    if (Form == nullptr || !Form->Enabled()) return false;
    for (const TControl* C = this; C != Form; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    Win::SetFocus(Handle());
}

std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> List;
    for (TControl* C : FControls)
        if (auto* Windowed = dynamic_cast<TWinControl*>(C); Windowed && Windowed->FInTabOrder)
            List.push_back(Windowed);
    std::stable_sort(List.begin(), List.end(), [](const TWinControl* A, const TWinControl* B) {
        return A->FTabOrder < B->FTabOrder;
    });
    return List;
}

void TWinControl::SetTabOrder(int32_t Value) {
    if (!FInTabOrder) return;
    // A form stores each control's place; they are in order once all are read.
    if (Parent() == nullptr || ComponentState().Contains(csReading)) {
        FTabOrder = Value;
        return;
    }
    std::vector<TWinControl*> List = Parent()->TabList();
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
    const auto Count = static_cast<int32_t>(List.size());
    const int32_t Place = Value < 0 || Value > Count ? Count : Value;
    List.insert(List.begin() + Place, this);
    int32_t Order = 0;
    for (TWinControl* C : List)
        C->FTabOrder = Order++;
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
    std::vector<TWinControl*> List;
    for (TWinControl* C : TabList()) {
        List.push_back(C);
        std::vector<TWinControl*> Inner = C->TabOrderList();
        List.insert(List.end(), Inner.begin(), Inner.end());
    }
    return List;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    const std::vector<TWinControl*> List = TabOrderList();
    const auto Count = static_cast<int32_t>(List.size());
    if (Count == 0) return;
    auto Found = std::find(List.begin(), List.end(), CurControl);
    // Without a current control the search starts before the first (or after the last).
    int32_t Index = Found != List.end() ? static_cast<int32_t>(Found - List.begin())
                    : GoForward         ? -1
                                        : Count;
    for (int32_t Step = 0; Step < Count; ++Step) {
        Index = ((GoForward ? Index + 1 : Index - 1) % Count + Count) % Count;
        TWinControl* C = List[static_cast<size_t>(Index)];
        if (C == CurControl) return;
        if (C->CanFocus() && (!CheckTabStop || C->TabStop())) {
            C->SetFocus();
            return;
        }
    }
}

// The screen's cursor, else the control's, else the parent's; the arrow where none chooses.
bool TWinControl::SetCursorMessage(TMessage& Message) {
    if (Message.LParamLo() != Win::HTCLIENT) return false;
    TCursor Cursor = Screen != nullptr ? Screen->Cursor() : crDefault;
    if (Cursor == crDefault) Cursor = this->Cursor();
    if (Cursor == crDefault && Parent() != nullptr) {
        Message.Result = Parent()->Perform(Win::WM_SETCURSOR, Message.WParam, Message.LParam);
        return true;
    }
    if (Screen != nullptr) Win::SetCursor(Screen->Cursors(Cursor));
    Message.Result = 1;
    return true;
}

} // namespace Vcl
