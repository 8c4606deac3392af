// What a backend owes: the one bridge between the window system and the machine. A backend shows
// the top-level windows (their areas of the virtual screen, Host::Screen()) to a person, or to
// nobody, and turns what happens to them into window messages and input.
//
// The window system calls it (window changes, looking for messages), the DirectDraw layers call
// it (Flip, the vertical-blank wait), the audio device asks it for the sound output; the backends
// (platform/backends/headless, sdl, web) implement it. The headless backend is the reference: it
// does what every call below must do with no display at all, and the tests run on it.
//
// The calls in brief:
//     windows        WindowChanged, WindowDestroyed (full screen is decided there)
//     events in      PumpEvents, WaitForEvents (the cursor is shown there too)
//     frames out     Present, WaitForVerticalBlank
//     sound          Audio
//     clipboard      ClipboardText, SetClipboardText
// Every call comes from the program's main thread. PumpEvents is never re-entered; the other calls
// may come while it runs (a message it sends may show a window or flip a frame).
#pragma once

#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>
#include <string>

namespace Host {

class TAudioDevice;

// When Present puts the frame out.
enum class TPresentTiming : uint8_t {
    Now,            // at once
    AtVerticalBlank // at the display's next vertical blank, so that the frame shows whole
};

class TBackend {
public:
    virtual ~TBackend() = default;
    // A short name for messages: "headless", "sdl", "web".
    virtual const char* Name() const = 0;

    // --- Windows ---

    // A top-level window was made, shown, hidden, moved, resized, restyled or retitled. A visible
    // window with a non-empty rectangle is shown (its rectangle of the virtual screen, with its
    // title); any other is hidden. Full screen: a window that covers the whole virtual screen and
    // has no frame, or covers it in a display mode other than the desktop's, is shown over the
    // whole display, the mode scaled with its aspect kept and black bars beside it; when it stops
    // doing so it is a window again. It may change the window itself (its size, to fit the
    // display) and send messages of its own.
    virtual void WindowChanged(Win::HWND Window) = 0;
    // A top-level window is about to go: what shows it goes with it, now.
    virtual void WindowDestroyed(Win::HWND Window) = 0;

    // --- Events in ---

    // Turns what arrived since the last call into window messages (activation, close, size,
    // repaint) and input (Win::Input: keys, text, mouse, wheel), in the order it happened; shows
    // the window system's cursor (Win::GetCursor, Win::IsCursorShown) if it changed; then brings
    // what changed on the virtual screen to the display, as Present(Now) does (window drawing has
    // no Flip). Never waits.
    virtual void PumpEvents() = 0;
    // Waits until an event may have arrived (a backend may come back early, with nothing: the
    // loop looks again), showing what changed on the screen before it waits. False when no event
    // can ever arrive: the loop must not wait for one.
    virtual bool WaitForEvents() = 0;

    // --- Frames out ---

    // Shows the frame: the pixels of the virtual screen that changed since the last present
    // reach the display before it returns (nothing to do when none changed). With
    // AtVerticalBlank the backend does all its own work on the frame first (conversion, scaling)
    // and then waits as WaitForVerticalBlank does, once, just before the pixels go out, so that
    // the frame is shown as the refresh begins. Called at every Flip of a DirectDraw surface or
    // of the display control, so a frame is shown when it is flipped, not at the next look for
    // messages. Never sends messages.
    virtual void Present(TPresentTiming Timing) = 0;
    // Returns when the display's next vertical blank begins (the next refresh); at once when no
    // display refreshes (headless, and a web page, whose passes the browser paces). For a program
    // that asks for the wait itself (IDirectDraw::WaitForVerticalBlank).
    virtual void WaitForVerticalBlank() = 0;

    // --- Sound ---

    // The sound output that goes with this backend (not owned; it lives as long as the backend
    // is installed); nullptr for the headless default, which renders by the clock instead.
    virtual TAudioDevice* Audio() { return nullptr; }

    // --- Clipboard ---

    // The text on the clipboard (UTF-8), empty when it holds none: the desktop's on a desktop,
    // the process's own without one.
    virtual std::string ClipboardText() = 0;
    // Puts Text on the clipboard in place of what it held; an empty Text empties it.
    virtual void SetClipboardText(const std::string& Text) = 0;
};

// The installed backend: the headless one unless another was installed.
TBackend& Backend();
// Installs a backend (not owned; nullptr goes back to the headless one) and returns the previous.
TBackend* InstallBackend(TBackend* Backend);

// Called by the application's message loop after each pass that went idle. In a web page the
// frame is shown there and the thread handed back to the browser until its next display frame;
// elsewhere nothing happens. It is a direct call on purpose: the web build can suspend only the
// chain of direct calls from main through the loop to here.
void EndOfIdlePass();

// Installs a backend for the lifetime of the scope.
class TBackendScope {
public:
    explicit TBackendScope(TBackend* Backend) : FPrevious(InstallBackend(Backend)) {}
    ~TBackendScope() { InstallBackend(FPrevious); }
    TBackendScope(const TBackendScope&) = delete;
    TBackendScope& operator=(const TBackendScope&) = delete;

private:
    TBackend* FPrevious;
};

} // namespace Host
