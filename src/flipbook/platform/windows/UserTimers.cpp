// Window timers: kept per window and id, made into WM_TIMER when the queue is otherwise empty.
#include <flipbook/platform/windows/UserTimers.h>

#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/windows/UserInput.h>
#include <flipbook/platform/windows/UserState.h>

#include <algorithm>
#include <vector>

namespace Win {

namespace {

// Window and Id together are the key; SetTimer keeps at most one entry for each pair.
struct TTimer {
    HWND Window;
    UINT_PTR Id;
    UINT Elapse;
    uint32_t Start; // the clock's reading the period runs from
    TIMERPROC Proc;
};

std::vector<TTimer>& Timers() {
    static std::vector<TTimer> Instance;
    return Instance;
}

// For example, with Start 0xFFFFFFF0 and Now 0x10 the difference is 0x20, so 32 ms have passed.
bool Due(const TTimer& T, uint32_t Now) {
    return Now - T.Start >= T.Elapse; // unsigned: right across the clock's wrap
}

} // namespace

UINT_PTR SetTimer(HWND Window, UINT_PTR Id, UINT Elapse, TIMERPROC Proc) {
    if (Window == nullptr || UserState::Find(Window) == nullptr) return 0;
    // A period of 0 would be due again at the very moment it was taken, and WaitMessage would
    // never get to wait.
    Elapse = std::clamp<UINT>(Elapse, 1, 0x7FFFFFFF);
    const uint32_t Now = Host::Milliseconds();
    std::vector<TTimer>& List = Timers();
    for (TTimer& T : List)
        if (T.Window == Window && T.Id == Id) {
            // Setting a timer that exists replaces its period and procedure and starts the period
            // anew.
            T = {Window, Id, Elapse, Now, Proc};
            return Id;
        }
    List.push_back({Window, Id, Elapse, Now, Proc});
    return Id;
}

BOOL KillTimer(HWND Window, UINT_PTR Id) {
    std::vector<TTimer>& List = Timers();
    const auto It = std::find_if(List.begin(), List.end(),
                                 [&](const TTimer& T) { return T.Window == Window && T.Id == Id; });
    if (It == List.end()) return FALSE;
    // WM_TIMER is made only on demand, so no message of this timer is left behind in the queue by
    // TakeDueTimer.
    List.erase(It);
    return TRUE;
}

namespace UserState {

void DropTimers(HWND Window) {
    std::vector<TTimer>& List = Timers();
    List.erase(std::remove_if(List.begin(), List.end(),
                              [Window](const TTimer& T) { return T.Window == Window; }),
               List.end());
}

bool TimerDue() {
    const uint32_t Now = Host::Milliseconds();
    return std::any_of(Timers().begin(), Timers().end(),
                       [Now](const TTimer& T) { return Due(T, Now); });
}

// The first due entry in the list wins, not the one overdue the longest.
bool TakeDueTimer(HWND Filter, bool Remove, MSG& Msg) {
    const uint32_t Now = Host::Milliseconds();
    for (TTimer& T : Timers()) {
        if (!Due(T, Now) || (Filter != nullptr && Filter != T.Window)) continue;
        Msg.hwnd = T.Window;
        Msg.message = WM_TIMER;
        Msg.wParam = T.Id;
        Msg.lParam = reinterpret_cast<LPARAM>(T.Proc);
        Msg.time = Now;
        // The period restarts from now, so missed periods are not made up: a 10 ms timer taken 35
        // ms after its start gives one message and is due again at 45 ms.
        if (Remove) T.Start = Now;
        return true;
    }
    return false;
}

} // namespace UserState

} // namespace Win
