// What the SDL backend watches for itself on X11: another X client may destroy one of its
// windows (a window manager's kill, a test, a broken session), and Xlib's default answer to the
// next request about that window is to end the program ("BadWindow"). While watching, errors
// about watched windows are noted and passed over (every other error goes to the handler that
// was there before), and so are the X events that say a watched window was destroyed; those
// events never enter SDL's queue, so that SDL never wakes a wait through a dead window.
//
// When the connection to the X server is lost, the program ends at once with status 1 (Xlib would
// call exit, and the teardown would wait on the dead connection for ever).
//
// Only the SDL backend uses this; nothing here does anything unless SDL runs on X11.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace Host::X11 {

// Starts watching (SDL's video must be running): puts in the error handlers and an event filter
// in front of SDL's (kept, and called for every other event). Stop syncs with the server, so
// that the errors of requests already made still meet the handler, and puts back what was there.
void StartWatching();
void StopWatching();

// The X window of an SDL window, watched from now on; 0 when SDL does not run on X11.
uint64_t Watch(SDL_Window* Window);
// The backend destroys a watched window itself: it is watched until the next Settle, which syncs
// with the server first, so that errors about it that are still on their way are passed over.
void Unwatch(uint64_t Window);
void Settle();
// Waits until the X server has something for SDL, or for Ms milliseconds. SDL's own wait would
// arm its wake-up message, addressed to one of the windows, which may be dead by then. False
// when not watching: then SDL's wait is the one to use.
bool WaitForEvents(uint32_t Ms);
// A watched X window that was destroyed by someone else (an event said so, or an error showed
// it) since the last call, or 0. It stays watched.
uint64_t TakeLostWindow();
// Puts the X window of an SDL window in desktop full screen over the display's bounds, in front:
// a window manager does so when it takes the full-screen state, and without one nothing would.
void CoverDisplay(SDL_Window* Window, int X, int Y, int Width, int Height);

} // namespace Host::X11
