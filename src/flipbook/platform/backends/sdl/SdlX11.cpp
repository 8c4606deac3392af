/*
 * Keeps one process-wide record of watched X window ids, which an Xlib error handler and an SDL
 * event filter consult to recognise a window that is gone. StartWatching has to come first, since
 * Watch gives 0 while the record is inactive. Watch also stores the display connection that
 * Settle, WaitForEvents and StopWatching use. An id named by an error or a destroy event is copied
 * from Windows to Lost, where TakeLostWindow finds it, and it leaves Windows only through Settle
 * or StopWatching. When SDL is built without X11, the same functions do nothing.
 */
#include <flipbook/platform/backends/sdl/SdlX11.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace Host::X11 {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using THandler = int (*)(Display*, XErrorEvent*);

// Fixed room: the error handler and the event filter run inside Xlib and SDL calls and must not
// allocate.
struct TWatch {
    bool Active = false;
    // Null until the first successful Watch, so its users test it before any X call.
    Display* Server = nullptr;
    THandler PreviousHandler = nullptr;
    SDL_EventFilter PreviousFilter = nullptr;
    void* PreviousFilterData = nullptr;
    std::array<uint64_t, 64> Windows{}; // watched; 0 is a free place
    std::array<uint64_t, 16> Leaving{}; // watched until the next Settle
    std::array<uint64_t, 16> Lost{};    // destroyed by someone else, not taken yet
};

TWatch& State() {
    static TWatch Instance;
    return Instance;
}

// Id 0 is refused because it marks free places: without the test, a list with room would seem to
// hold it.
template <size_t N> bool Holds(const std::array<uint64_t, N>& List, uint64_t Id) {
    return Id != 0 && std::find(List.begin(), List.end(), Id) != List.end();
}

// An id already present is not added twice, and a full list leaves it out. Watch looks the id up
// afterwards to learn which happened.
template <size_t N> void Add(std::array<uint64_t, N>& List, uint64_t Id) {
    if (Holds(List, Id)) return;
    auto Free = std::find(List.begin(), List.end(), uint64_t{0});
    if (Free != List.end()) *Free = Id;
}

void NoteLost(uint64_t Id) {
    if (Holds(State().Windows, Id)) Add(State().Lost, Id);
}

int OnError(Display* Server, XErrorEvent* Error) {
    // The id that the failed request named, which can be compared directly with the watched window
    // ids.
    const uint64_t Resource = Error->resourceid;
    const bool AboutGoneWindow = Error->error_code == BadWindow ||
                                 Error->error_code == BadDrawable || Error->error_code == BadMatch;
    if (AboutGoneWindow && Holds(State().Windows, Resource)) {
        NoteLost(Resource);
        return 0;
    }
    return State().PreviousHandler != nullptr ? State().PreviousHandler(Server, Error) : 0;
}

int OnEvent(void* Data, SDL_Event* Event) {
    const TWatch& W = State();
    // A filter's result of 1 lets an event into SDL's queue and 0 drops it. System events are all
    // dropped here, whether or not they tell of a destroyed window.
    if (Event->type != SDL_SYSWMEVENT)
        return W.PreviousFilter != nullptr ? W.PreviousFilter(W.PreviousFilterData, Event) : 1;
    const SDL_SysWMmsg* Message = Event->syswm.msg;
    if (Message != nullptr && Message->subsystem == SDL_SYSWM_X11 &&
        Message->msg.x11.event.type == DestroyNotify)
        NoteLost(Message->msg.x11.event.xdestroywindow.window);
    (void)Data;
    return 0;
}

// The connection to the X server is gone (the server died or dropped it). Xlib's own answer
// calls exit, whose handlers would close the backend, whose X calls wait on the dead connection
// for ever; the program ends here instead, with what it printed but without its teardown.
int OnConnectionLost(Display*) {
    static constexpr char Message[] = "The connection to the X server was lost\n";
    // _exit does not flush the C streams, so buffered output has to be written out first.
    std::fflush(nullptr);
    (void)!write(STDERR_FILENO, Message, sizeof Message - 1);
    _exit(1);
}

bool OnX11() {
    const char* Driver = SDL_GetCurrentVideoDriver();
    return Driver != nullptr && std::strcmp(Driver, "x11") == 0;
}

} // namespace

void StartWatching() {
    TWatch& W = State();
    // A second start must not get past this: XSetErrorHandler would return OnError as the previous
    // handler, and OnError would then call itself without end.
    if (W.Active || !OnX11()) return;
    W.Active = true;
    W.PreviousHandler = XSetErrorHandler(&OnError);
    XSetIOErrorHandler(&OnConnectionLost); // stays: the connection may die during the teardown
    if (SDL_GetEventFilter(&W.PreviousFilter, &W.PreviousFilterData) == SDL_FALSE)
        W.PreviousFilter = nullptr;
    SDL_SetEventFilter(&OnEvent, nullptr);
    // SDL leaves these events off by default, and the filter would see no X events without this.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void StopWatching() {
    TWatch& W = State();
    if (!W.Active) return;
    if (W.Server != nullptr) XSync(W.Server, False);
    // Turned off before the old filter returns, so that it is not handed system events that were
    // enabled only for this watch.
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SDL_SetEventFilter(W.PreviousFilter, W.PreviousFilterData);
    XSetErrorHandler(W.PreviousHandler);
    // Forgets the ids and the connection too, so a later start begins with empty lists.
    W = TWatch{};
}

uint64_t Watch(SDL_Window* Window) {
    TWatch& W = State();
    SDL_SysWMinfo Info;
    // SDL reads the version from the structure to know which layout the caller was built with, so
    // it must be set before the query.
    SDL_VERSION(&Info.version);
    if (!W.Active || Window == nullptr || !SDL_GetWindowWMInfo(Window, &Info) ||
        Info.subsystem != SDL_SYSWM_X11)
        return 0;
    W.Server = Info.info.x11.display;
    const uint64_t Id = Info.info.x11.window;
    Add(W.Windows, Id);
    return Holds(W.Windows, Id) ? Id : 0; // beyond the room: unwatched, as without this
}

// Only marks the window. It stays in Windows, so OnError still recognises it until Settle has
// synced.
void Unwatch(uint64_t Window) {
    if (Holds(State().Windows, Window)) Add(State().Leaving, Window);
}

void Settle() {
    TWatch& W = State();
    // With nothing leaving, the round trip to the server is saved.
    if (std::all_of(W.Leaving.begin(), W.Leaving.end(), [](uint64_t Id) { return Id == 0; }))
        return;
    if (W.Server != nullptr) XSync(W.Server, False);
    for (uint64_t& Id : W.Leaving) {
        // For a free place in Leaving this replaces 0 by 0, which changes nothing.
        std::replace(W.Windows.begin(), W.Windows.end(), Id, uint64_t{0});
        Id = 0;
    }
}

bool WaitForEvents(uint32_t Ms) {
    Display* Server = State().Server;
    if (!State().Active || Server == nullptr) return false;
    // poll sees only bytes still unread on the socket. Events already in SDL's queue or read by
    // Xlib would not wake it, and the wait could last the full Ms with work pending.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XPending(Server) > 0) return true;
    pollfd Connection{ConnectionNumber(Server), POLLIN, 0};
    poll(&Connection, 1, static_cast<int>(Ms));
    // True says that the waiting was done here, not that an event came: a timeout gives it as
    // well.
    return true;
}

uint64_t TakeLostWindow() {
    // Taking an id frees its place, so one call reports one loss and several losses need several
    // calls.
    for (uint64_t& Id : State().Lost)
        if (Id != 0) return std::exchange(Id, 0);
    return 0;
}

void CoverDisplay(SDL_Window* Window, int X, int Y, int Width, int Height) {
    SDL_SysWMinfo Info;
    SDL_VERSION(&Info.version);
    if (Width <= 0 || Height <= 0 || !SDL_GetWindowWMInfo(Window, &Info) ||
        Info.subsystem != SDL_SYSWM_X11)
        return;
    ::Display* Server = Info.info.x11.display;
    // The sizes were tested to be positive above, so the casts cannot wrap to huge values.
    XMoveResizeWindow(Server, Info.info.x11.window, X, Y, static_cast<unsigned>(Width),
                      static_cast<unsigned>(Height));
    XRaiseWindow(Server, Info.info.x11.window);
    // Xlib buffers requests; this sends them now without waiting for the server to carry them out.
    XFlush(Server);
}

#else

// These give callers the same answers as a run of SDL on another video driver: no window id, no
// wait done, no lost window.
void StartWatching() {}
void StopWatching() {}
uint64_t Watch(SDL_Window*) {
    return 0;
}
void Unwatch(uint64_t) {}
void Settle() {}
bool WaitForEvents(uint32_t) {
    return false;
}
uint64_t TakeLostWindow() {
    return 0;
}
void CoverDisplay(SDL_Window*, int, int, int, int) {}

#endif

} // namespace Host::X11
