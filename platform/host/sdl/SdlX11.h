// What the SDL backend watches for itself on X11: another X client may destroy one of its
// windows (a window manager's kill, a test, a broken session), and Xlib's default answer to the
// next request about that window is to end the program ("BadWindow"). While watching, errors
// about watched windows are noted and passed over (every other error goes to the handler that
// was there before), and the X events that say a watched window was destroyed are recognised.
//
// Only the SDL backend uses this; nothing here does anything unless SDL runs on X11.
#pragma once

#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace Host::X11 {

// Starts watching (SDL's video must be running): puts in the error handler and asks SDL for the
// X events. Stop syncs with the server, so that the errors of requests already made still meet
// the handler, and puts back the previous one.
void StartWatching();
void StopWatching();

// The X window of an SDL window, watched from now on; 0 when SDL does not run on X11.
uint64_t Watch(SDL_Window* Window);
// The backend destroys a watched window itself: it is watched until the next Settle, which syncs
// with the server first, so that errors about it that are still on their way are passed over.
void Unwatch(uint64_t Window);
void Settle();
// The watched X window that an SDL_SYSWMEVENT says was destroyed, or 0.
uint64_t DestroyedWindow(const SDL_Event& Event);
// A watched X window that an error showed to be gone since the last call, or 0.
uint64_t TakeFailedWindow();
// Puts the X window of an SDL window in desktop full screen over the display's bounds, in front:
// a window manager does so when it takes the full-screen state, and without one nothing would.
void CoverDisplay(SDL_Window* Window, int X, int Y, int Width, int Height);

} // namespace Host::X11
