// Fuzz target: the headless backend's input scripts. A script that reads is played into a window
// with a child through the window manager's input routing, one tick at a time, and the messages
// it makes are handled.
#include "FuzzTarget.h"

#include <flipbook/platform/backends/InputScript.h>
#include <flipbook/platform/backends/headless/HeadlessBackend.h>
#include <flipbook/platform/windows/Windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Alt+F4 in a script would close the window for the inputs after it.
Win::LRESULT KeepOpen(Win::HWND Window, Win::UINT Message, Win::WPARAM WParam, Win::LPARAM LParam) {
    if (Message == Win::WM_CLOSE) return 0;
    return Win::DefWindowProcA(Window, Message, WParam, LParam);
}

Win::HWND FuzzWindow() {
    static const bool Registered = [] {
        Win::WNDCLASSA Class;
        Class.style = Win::CS_DBLCLKS;
        Class.lpfnWndProc = &KeepOpen;
        Class.lpszClassName = "InputScriptFuzz";
        return Win::RegisterClassA(&Class) != 0;
    }();
    static Win::HWND Window = nullptr;
    if (Registered && !Win::IsWindow(Window)) {
        Window = Win::CreateWindowExA(0, "InputScriptFuzz", "", Win::WS_VISIBLE, 0, 0, 320, 240,
                                      nullptr, nullptr, nullptr, nullptr);
        Win::CreateWindowExA(0, "InputScriptFuzz", "", Win::WS_CHILD | Win::WS_VISIBLE, 10, 10, 50,
                             50, Window, nullptr, nullptr, nullptr);
    }
    return Window;
}

void HandleMessages() {
    Win::MSG Msg;
    while (Win::PeekMessageA(&Msg, nullptr, 0, 0, Win::PM_REMOVE)) {
        Win::TranslateMessage(&Msg);
        Win::DispatchMessageA(&Msg);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > (1u << 16)) return 0;
    Host::TInputScript Script;
    if (!Script.Parse(std::string_view(reinterpret_cast<const char*>(Data), Size))) return 0;
    Win::HWND Window = FuzzWindow();
    for (const Host::TInputEvent& Event : Script.Events())
        if (Script.DeliverDue(Event.Tick, Host::Headless(), Window) > 0) HandleMessages();
    Win::Input::ReleaseAll();
    HandleMessages();
    return 0;
}
