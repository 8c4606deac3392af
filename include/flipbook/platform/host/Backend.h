// The bridge between the window manager and the machine: a backend shows top-level windows to a
// person (or to nobody) and turns what happens to them into window messages.
//
// The window manager tells the installed backend about every change of a top-level window and
// asks it for events whenever it looks for messages. Three backends exist: headless (tests and
// the runner script events themselves), sdl (real windows) and web (a canvas on a web page).
#pragma once

#include <flipbook/platform/types/WinTypes.h>

namespace Host {

class TAudioDevice;

class TBackend {
public:
    virtual ~TBackend() = default;
    virtual const char* Name() const = 0;

    // A top-level window was made, shown, hidden, moved, resized or retitled.
    virtual void WindowChanged(Win::HWND Window) = 0;
    // A top-level window is about to go.
    virtual void WindowDestroyed(Win::HWND Window) = 0;
    // Turns the events that arrived into window messages and shows what changed on the screen.
    // Never waits.
    virtual void PumpEvents() = 0;
    // Waits until an event may have arrived. False when none can ever arrive.
    virtual bool WaitForEvents() = 0;
    // The sound output that goes with this backend; none for the headless default (which
    // renders by the clock instead).
    virtual TAudioDevice* Audio() { return nullptr; }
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
