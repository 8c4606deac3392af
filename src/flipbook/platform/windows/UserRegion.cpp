// Visible regions: what of a window's client area no window in front of it covers.
#include <flipbook/platform/windows/UserState.h>

#include <algorithm>

namespace Win {

using UserState::Find;
using UserState::State;
using UserState::TWindow;

namespace {

// Rects less Cut, as the pieces of each rectangle that lie outside it. Scratch is room for the
// result that keeps its storage from call to call.
void Subtract(std::vector<RECT>& Rects, const RECT& Cut, std::vector<RECT>& Scratch) {
    if (IsEmpty(Cut)) return;
    Scratch.clear();
    for (const RECT& R : Rects) {
        if (!Overlap(R, Cut)) {
            Scratch.push_back(R);
            continue;
        }
        const int32_t Top = std::max(R.Top, Cut.Top);
        const int32_t Bottom = std::min(R.Bottom, Cut.Bottom);
        if (R.Top < Cut.Top) Scratch.push_back(RECT{R.Left, R.Top, R.Right, Cut.Top});
        if (R.Left < Cut.Left) Scratch.push_back(RECT{R.Left, Top, Cut.Left, Bottom});
        if (Cut.Right < R.Right) Scratch.push_back(RECT{Cut.Right, Top, R.Right, Bottom});
        if (Cut.Bottom < R.Bottom) Scratch.push_back(RECT{R.Left, Cut.Bottom, R.Right, R.Bottom});
    }
    Rects.assign(Scratch.begin(), Scratch.end());
}

// Takes away from Rects every visible window in front of Window among its siblings.
void SubtractSiblingsInFront(const TWindow& Window, std::vector<RECT>& Rects,
                             std::vector<RECT>& Scratch) {
    const std::vector<TWindow*>& List =
        Window.Parent != nullptr ? Window.Parent->Children : State().TopLevel;
    for (const TWindow* Sibling : List) {
        if (Sibling == &Window || Rects.empty()) return;
        if (Sibling->Visible) Subtract(Rects, UserState::ScreenRect(*Sibling), Scratch);
    }
}

} // namespace

namespace UserState {

void VisibleRegion(const TWindow& Window, std::vector<RECT>& Rects) {
    static std::vector<RECT> Scratch;
    Rects.clear();
    const RECT Start = VisibleScreenRect(Window);
    if (IsEmpty(Start)) return;
    Rects.push_back(Start);
    for (const TWindow* Level = &Window; Level != nullptr; Level = Level->Parent)
        SubtractSiblingsInFront(*Level, Rects, Scratch);
}

RECT BoundingBox(const std::vector<RECT>& Rects) {
    RECT Box{};
    for (const RECT& R : Rects)
        Box = Union(Box, R);
    return Box;
}

} // namespace UserState

BOOL GetVisibleRegion(HWND Handle, std::vector<RECT>& Rects) {
    Rects.clear();
    const TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    UserState::VisibleRegion(*Window, Rects);
    return TRUE;
}

} // namespace Win
