// Window timers: WM_TIMER to a window every Elapse milliseconds of the clock (Host::Milliseconds,
// the manual clock in tests).
//
//     Win::SetTimer(Window, 1, 250, nullptr);   // WM_TIMER, WParam 1, each 250 ms from now
//     Win::KillTimer(Window, 1);
//
// As in Windows a timer's message is made when the queue is looked at and holds nothing else
// (no posted message, no WM_QUIT, no window to paint); there is at most one for each timer, and
// when it is taken the next is due Elapse after that moment (missed periods do not pile up).
// Due timers are made in the order they were set. WaitMessage returns at once while one is due.
#pragma once

#include <flipbook/platform/types/WinTypes.h>

namespace Win {

using UINT_PTR = uintptr_t;
// Called instead of posting WM_TIMER: the window, WM_TIMER, the timer's id, the clock's reading.
using TIMERPROC = void (*)(HWND Window, UINT Message, UINT_PTR Id, DWORD Time);

// Starts the timer Id of Window, or restarts it with the new Elapse (0 is taken as 1; more than
// 0x7FFFFFFF as 0x7FFFFFFF, as Windows does). Answers Id; 0 for a window that does not exist or
// no window. (Timers without a window are not kept.)
UINT_PTR SetTimer(HWND Window, UINT_PTR Id, UINT Elapse, TIMERPROC Proc);
// Stops the timer; FALSE when there is none. A timer's WM_TIMER not yet taken is not made.
BOOL KillTimer(HWND Window, UINT_PTR Id);

} // namespace Win
