/*
 * Keeps the program running when X reports errors about windows that are already gone.
 * StartWatching installs OnError, and Watch enters window ids in the one shared TWatch, against
 * which errors and destroy events are checked. OnError only notes a failed window; the backend
 * collects it later with TakeFailedWindow. A window the backend destroys itself goes through
 * Unwatch and is forgotten at the next Settle. Where SDL is built without X11, the same functions
 * do nothing.
 */
#include <flipbook/platform/host/sdl/SdlX11.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Host::X11 {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using THandler = int (*)(Display*, XErrorEvent*);

// Fixed room, as the error handler may run inside any Xlib call and must not allocate.
struct TWatch {
    bool Active = false;
    // Connection of the window last passed to Watch; while it is null there is nothing to sync.
    Display* Server = nullptr;
    THandler Previous = nullptr;
    std::array<uint64_t, 64> Windows{}; // watched; 0 is a free place
    std::array<uint64_t, 16> Leaving{}; // watched until the next Settle
    std::array<uint64_t, 16> Failed{};  // shown gone by an error, not taken yet
};

TWatch& State() {
    static TWatch Instance;
    return Instance;
}

bool IsWatched(uint64_t Window) {
    const auto& W = State().Windows;
    // Free places hold 0, so without the first test an id of 0 would count as watched.
    return Window != 0 && std::find(W.begin(), W.end(), Window) != W.end();
}

// Notes each failed window once, however many requests about it fail. With Failed full the note is
// dropped, but the error is still passed over.
int OnError(Display* Server, XErrorEvent* Error) {
    const uint64_t Resource = Error->resourceid;
    const bool AboutGoneWindow = Error->error_code == BadWindow ||
                                 Error->error_code == BadDrawable || Error->error_code == BadMatch;
    if (AboutGoneWindow && IsWatched(Resource)) {
        auto& Failed = State().Failed;
        if (std::find(Failed.begin(), Failed.end(), Resource) == Failed.end()) {
            auto Free = std::find(Failed.begin(), Failed.end(), uint64_t{0});
            if (Free != Failed.end()) *Free = Resource;
        }
        return 0;
    }
    return State().Previous != nullptr ? State().Previous(Server, Error) : 0;
}

bool OnX11() {
    // Null while SDL's video is not running.
    const char* Driver = SDL_GetCurrentVideoDriver();
    return Driver != nullptr && std::strcmp(Driver, "x11") == 0;
}

} // namespace

void StartWatching() {
    TWatch& W = State();
    // A second start must not reach XSetErrorHandler: it would return OnError itself as Previous,
    // and OnError would then call itself without end.
    if (W.Active || !OnX11()) return;
    W.Active = true;
    W.Previous = XSetErrorHandler(&OnError);
    // SDL leaves these events off unless asked, and DestroyedWindow depends on them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void StopWatching() {
    TWatch& W = State();
    if (!W.Active) return;
    if (W.Server != nullptr) XSync(W.Server, False);
    XSetErrorHandler(W.Previous);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    // Clears all lists as well, so a later StartWatching begins with nothing watched.
    W = TWatch{};
}

uint64_t Watch(SDL_Window* Window) {
    TWatch& W = State();
    SDL_SysWMinfo Info;
    // SDL reads the version to know which layout of the structure the caller has, so it must be
    // filled in before the query.
    SDL_VERSION(&Info.version);
    if (!W.Active || Window == nullptr || !SDL_GetWindowWMInfo(Window, &Info) ||
        Info.subsystem != SDL_SYSWM_X11)
        return 0;
    W.Server = Info.info.x11.display;
    const uint64_t Id = Info.info.x11.window;
    // Watching a window again takes no second place.
    if (!IsWatched(Id)) {
        auto Free = std::find(W.Windows.begin(), W.Windows.end(), uint64_t{0});
        if (Free == W.Windows.end()) return 0; // beyond the room: unwatched, as without this
        *Free = Id;
    }
    return Id;
}

// The id stays in Windows as well, so OnError goes on recognising it until Settle.
void Unwatch(uint64_t Window) {
    auto& Leaving = State().Leaving;
    auto Free = std::find(Leaving.begin(), Leaving.end(), uint64_t{0});
    if (IsWatched(Window) && Free != Leaving.end()) *Free = Window;
}

void Settle() {
    TWatch& W = State();
    // XSync waits for a round trip to the server, so it is skipped when no window is leaving.
    if (std::all_of(W.Leaving.begin(), W.Leaving.end(), [](uint64_t Id) { return Id == 0; }))
        return;
    if (W.Server != nullptr) XSync(W.Server, False);
    for (uint64_t& Id : W.Leaving) {
        // For a free place this replaces 0 with 0 and changes nothing.
        std::replace(W.Windows.begin(), W.Windows.end(), Id, uint64_t{0});
        Id = 0;
    }
}

uint64_t DestroyedWindow(const SDL_Event& Event) {
    if (Event.type != SDL_SYSWMEVENT || Event.syswm.msg == nullptr ||
        Event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& X = Event.syswm.msg->msg.x11.event;
    if (X.type != DestroyNotify) return 0;
    // The window that was destroyed; the event's other window field names the one it was reported
    // to.
    const uint64_t Id = X.xdestroywindow.window;
    return IsWatched(Id) ? Id : 0;
}

// Hands out one window a call and frees its place, so a caller repeats it until it gets 0.
uint64_t TakeFailedWindow() {
    auto& Failed = State().Failed;
    for (uint64_t& Id : Failed)
        if (Id != 0) return std::exchange(Id, 0);
    return 0;
}

void CoverDisplay(SDL_Window* Window, int X, int Y, int Width, int Height) {
    SDL_SysWMinfo Info;
    SDL_VERSION(&Info.version);
    // X refuses a width or height of 0, and a negative one would turn into a huge unsigned number.
    if (Width <= 0 || Height <= 0 || !SDL_GetWindowWMInfo(Window, &Info) ||
        Info.subsystem != SDL_SYSWM_X11)
        return;
    ::Display* Server = Info.info.x11.display;
    XMoveResizeWindow(Server, Info.info.x11.window, X, Y, static_cast<unsigned>(Width),
                      static_cast<unsigned>(Height));
    XRaiseWindow(Server, Info.info.x11.window);
    // Xlib buffers requests; this sends them now without waiting for the server's answer.
    XFlush(Server);
}

#else

void StartWatching() {}
void StopWatching() {}
uint64_t Watch(SDL_Window*) {
    return 0;
}
void Unwatch(uint64_t) {}
void Settle() {}
uint64_t DestroyedWindow(const SDL_Event&) {
    return 0;
}
uint64_t TakeFailedWindow() {
    return 0;
}
void CoverDisplay(SDL_Window*, int, int, int, int) {}

#endif

} // namespace Host::X11
