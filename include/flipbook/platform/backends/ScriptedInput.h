// A queue of what a person would do to the program (activate, show, close, repaint and resize
// windows; press keys, type, move the mouse and click), written down by a test, a runner or an
// input script and handed to the window manager, in order, when Deliver is called. The headless
// backend delivers it whenever the window manager looks for messages; the web backend delivers
// the page's input scripts through one.
//
// Usage:
//     Host::TScriptedInput Input;
//     Input.Click(Form->Handle(), 100, 80); // press and release, in order
//     Input.Deliver();                      // now handled by the window manager
#pragma once

#include <flipbook/platform/windows/UserInput.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

class TScriptedInput {
public:
    TScriptedInput();

    // Hands the events written down so far to the window manager, in order; those written down
    // while they are delivered wait for the next call.
    void Deliver();

    // Window events.
    void Activate(Win::HWND Window); // the window becomes the active one
    void Deactivate();               // the application loses activation
    void Show(Win::HWND Window);     // shown and activated
    void Hide(Win::HWND Window);
    void Close(Win::HWND Window); // WM_CLOSE, as from the window's close box
    void Paint(Win::HWND Window); // all of the window needs repainting
    void Resize(Win::HWND Window, int32_t Width, int32_t Height);

    // Input, handed to the window manager's input routing (Win::Input). Mouse points are client
    // coordinates of Window (any window; its top-level window is searched for the window under
    // the cursor). Deactivate releases the keys still held first.
    void KeyDown(int VirtualKey, bool Repeat = false) { Key(VirtualKey, true, Repeat); }
    void KeyUp(int VirtualKey) { Key(VirtualKey, false); }
    // Extended: the key of the numeric keypad's Enter, where VK_RETURN alone is the main one.
    void Key(int VirtualKey, bool Down, bool Repeat = false, bool Extended = false);
    void Text(std::string_view Utf8);
    void MouseMove(Win::HWND Window, int32_t X, int32_t Y);
    void MouseButton(Win::HWND Window, int32_t X, int32_t Y, Win::Input::TButton Button, bool Down);
    void Click(Win::HWND Window, int32_t X, int32_t Y,
               Win::Input::TButton Button = Win::Input::TButton::Left) {
        MouseButton(Window, X, Y, Button, true);
        MouseButton(Window, X, Y, Button, false);
    }
    void MouseWheel(Win::HWND Window, int32_t X, int32_t Y, int32_t Delta);

    bool HasPendingEvents() const { return !FPending.empty(); }
    void ClearPendingEvents() {
        FPending.clear();
        FPendingText.clear();
    }

private:
    enum class TKind : uint8_t {
        Activate,
        Deactivate,
        Show,
        Hide,
        Close,
        Paint,
        Resize,
        Key,
        Text,
        MouseMove,
        MouseButton,
        MouseWheel
    };
    struct TEvent {
        TKind Kind;
        Win::HWND Window = nullptr;
        int32_t X = 0;      // or the width
        int32_t Y = 0;      // or the height
        int32_t Code = 0;   // the virtual key, the wheel's delta, or where the text starts
        int32_t Length = 0; // of the text
        Win::Input::TButton Button = Win::Input::TButton::Left;
        bool Down = false;
        bool Repeat = false;
        bool Extended = false;
    };
    void Add(const TEvent& Event) { FPending.push_back(Event); }
    void Deliver(const TEvent& Event);
    std::vector<TEvent> FPending;
    std::vector<TEvent> FDelivering;
    // The characters of the Text events, one after the other.
    std::string FPendingText;
    std::string FDeliveringText;
};

} // namespace Host
