// Window messages as the component framework passes them around: TMessage, the views that read
// its parameters for one message, and the framework's own CM_ messages.
//
// Usage:
//     void TMyControl::WndProc(Vcl::TMessage& Message) {
//         if (Message.Msg == Win::WM_ACTIVATE && Vcl::TWMActivate(Message).Active() ==
//         Win::WA_INACTIVE)
//             ...;
//         Vcl::TCustomControl::WndProc(Message);      // everything else goes on as usual
//     }
#pragma once

#include <flipbook/platform/windows/User.h>

#include <functional>

namespace Vcl {

struct TMessage {
    Win::UINT Msg = 0;
    Win::WPARAM WParam = 0;
    Win::LPARAM LParam = 0;
    Win::LRESULT Result = 0;

    Win::WORD WParamLo() const { return Win::LOWORD(static_cast<Win::DWORD>(WParam)); }
    Win::WORD WParamHi() const { return Win::HIWORD(static_cast<Win::DWORD>(WParam)); }
    Win::WORD LParamLo() const { return Win::LOWORD(static_cast<Win::DWORD>(LParam)); }
    Win::WORD LParamHi() const { return Win::HIWORD(static_cast<Win::DWORD>(LParam)); }
};

// The procedure through which a control receives all its messages.
using TWndMethod = std::function<void(TMessage&)>;

// The framework's own messages, above the range of the system's.
constexpr Win::UINT CM_BASE = 0xB000;
constexpr Win::UINT CM_ACTIVATE = CM_BASE + 0;
constexpr Win::UINT CM_DEACTIVATE = CM_BASE + 1;
// Posted by TCustomForm::Release: the form frees itself.
constexpr Win::UINT CM_RELEASE = CM_BASE + 2;
// Offered to every control of a form, WParam the key: a dialog key (Enter, Esc) that the focused
// control did not want, and a character that may be a control's accelerator (LParam 1 when Alt
// is held). A control that takes it answers 1.
constexpr Win::UINT CM_DIALOGKEY = CM_BASE + 3;
constexpr Win::UINT CM_DIALOGCHAR = CM_BASE + 4;
// Offered to every control of a form once the focus moved (LParam the control that has it).
constexpr Win::UINT CM_FOCUSCHANGED = CM_BASE + 5;
// Posted to a form in ShowModalAsync's run once its ModalResult was set: the run ends (or is
// refused) after the message at hand, as ShowModal's loop would end it.
constexpr Win::UINT CM_MODALRESULT = CM_BASE + 0x20;

// Views of one message's parameters.
struct TWMActivate {
    explicit TWMActivate(const TMessage& M) : Message(M) {}
    Win::WORD Active() const {
        return Message.WParamLo();
    } // WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE
    bool Minimized() const { return Message.WParamHi() != 0; }
    Win::HWND ActiveWindow() const { return reinterpret_cast<Win::HWND>(Message.LParam); }
    const TMessage& Message;
};

struct TWMActivateApp {
    explicit TWMActivateApp(const TMessage& M) : Message(M) {}
    bool Active() const { return Message.WParam != 0; }
    const TMessage& Message;
};

struct TWMWindowPosMsg {
    explicit TWMWindowPosMsg(const TMessage& M) : Message(M) {}
    const Win::WINDOWPOS* WindowPos() const {
        return reinterpret_cast<const Win::WINDOWPOS*>(Message.LParam);
    }
    const TMessage& Message;
};

} // namespace Vcl
