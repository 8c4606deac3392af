// Painting: update rectangles, WM_PAINT, and device contexts over the windows' areas of the
// virtual screen.
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/UserState.h>

#include <algorithm>

namespace Win {

using UserState::Find;
using UserState::TWindow;

namespace {

// Room for the pieces of a visible region, kept from call to call.
std::vector<RECT>& Pieces() {
    static std::vector<RECT> List;
    return List;
}

int64_t Area(const RECT& R) {
    return int64_t(R.Width()) * R.Height();
}

RECT LargestPiece(const TWindow& Window) {
    UserState::VisibleRegion(Window, Pieces());
    RECT Largest{};
    for (const RECT& R : Pieces())
        if (Area(R) > Area(Largest)) Largest = R;
    return Largest;
}

struct TWindowDC {
    HDC DC = nullptr;
    HWND Window = nullptr; // 0 for the whole screen
    RECT ClipInClient;     // limits the DC further (the update rectangle while painting)
    bool Limited = false;
};

// Keeps the open window DCs aimed at the screen's pixels when the display mode changes.
class TWindowDCs final : private Host::TScreenListener {
public:
    TWindowDCs() { List.reserve(16); }
    ~TWindowDCs() = default;
    std::vector<TWindowDC> List;

    // Each time: a screen reset drops its listeners.
    void Listen() { Host::Screen().AddListener(this); }

    static void Aim(const TWindowDC& Entry) {
        const Host::TPixelBuffer& Buffer = Host::Screen().Buffer();
        TPoint Origin;
        RECT Clip = Buffer.BoundsRect();
        if (TWindow* Window = Find(Entry.Window)) {
            RECT Screen = UserState::ScreenRect(*Window);
            Origin = TPoint{Screen.Left, Screen.Top};
            // A DC's clip is one rectangle: a paint DC's is a piece of the visible region
            // already, any other DC gets the largest piece.
            if (Entry.Limited)
                Clip = UserState::Offset(Entry.ClipInClient, Screen.Left, Screen.Top);
            else
                Clip = LargestPiece(*Window);
        }
        SetBufferDCTarget(Entry.DC, Buffer, Origin, Clip);
    }

private:
    void ScreenModeChanged() override {
        for (const TWindowDC& Entry : List)
            Aim(Entry);
    }
};

TWindowDCs& WindowDCs() {
    static TWindowDCs Instance;
    return Instance;
}

HDC OpenDC(HWND Window, const RECT* Limit) {
    TWindowDCs& DCs = WindowDCs();
    DCs.Listen();
    HDC DC = CreateBufferDC(Host::Screen().Buffer(), TPoint{}, RECT{}, [](const TRect& Changed) {
        Host::Screen().NotifyPixelsChanged(Changed);
    });
    if (DC == nullptr) return nullptr;
    TWindowDC Entry{DC, Window, Limit != nullptr ? *Limit : RECT{}, Limit != nullptr};
    TWindowDCs::Aim(Entry);
    DCs.List.push_back(Entry);
    return DC;
}

BOOL CloseDC(HWND Window, HDC DC) {
    std::vector<TWindowDC>& List = WindowDCs().List;
    auto It = std::find_if(List.begin(), List.end(),
                           [&](const TWindowDC& E) { return E.DC == DC && E.Window == Window; });
    if (It == List.end()) return FALSE;
    List.erase(It);
    DeleteDC(DC);
    return TRUE;
}

void Invalidate(TWindow& Window, const RECT& InClient, bool Erase) {
    RECT Client{0, 0, Window.Bounds.Width(), Window.Bounds.Height()};
    RECT R = Intersect(InClient, Client);
    if (IsEmpty(R)) return;
    Window.Update = Union(Window.Update, R);
    Window.UpdateErase = Window.UpdateErase || Erase;
    Window.UpdatePieces.clear();
    // Parents paint over their children here, so children repaint what they cover afterwards:
    // all of the update rectangle, which may have grown beyond R to hold an earlier part.
    const RECT Painted = Window.Update;
    for (TWindow* Child : Window.Children)
        if (Child->Visible)
            Invalidate(*Child, UserState::Offset(Painted, -Child->Bounds.Left, -Child->Bounds.Top),
                       Erase);
}

// The part of the update area to paint now (client coordinates): what shows of it when that is
// one rectangle, else one piece of it, the others left for the next WM_PAINTs.
RECT TakeUpdatePiece(TWindow& Window) {
    const RECT Screen = UserState::ScreenRect(Window);
    std::vector<RECT>& Region = Pieces();
    UserState::VisibleRegion(Window, Region);
    if (Window.UpdatePieces.empty()) Window.UpdatePieces.push_back(Window.Update);
    // Each piece of the update area, cut by each piece of the region, in screen coordinates.
    static std::vector<RECT> Cut;
    Cut.clear();
    for (const RECT& U : Window.UpdatePieces)
        for (const RECT& R : Region) {
            const RECT Piece = Intersect(UserState::Offset(U, Screen.Left, Screen.Top), R);
            if (!IsEmpty(Piece)) Cut.push_back(Piece);
        }
    Window.UpdatePieces.clear();
    Window.Update = RECT{};
    if (Cut.empty()) return RECT{};
    for (size_t I = 1; I < Cut.size(); ++I)
        Window.UpdatePieces.push_back(UserState::Offset(Cut[I], -Screen.Left, -Screen.Top));
    Window.Update = UserState::BoundingBox(Window.UpdatePieces);
    return UserState::Offset(Cut.front(), -Screen.Left, -Screen.Top);
}

} // namespace

namespace UserState {

void ReleaseWindowDCs(HWND Window) {
    std::vector<TWindowDC>& List = WindowDCs().List;
    for (auto It = List.begin(); It != List.end();) {
        if (It->Window == Window) {
            DeleteDC(It->DC);
            It = List.erase(It);
        } else {
            ++It;
        }
    }
}

} // namespace UserState

BOOL InvalidateRect(HWND Handle, const RECT* Rect, BOOL Erase) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    RECT Whole{0, 0, Window->Bounds.Width(), Window->Bounds.Height()};
    Invalidate(*Window, Rect != nullptr ? *Rect : Whole, Erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND Handle, const RECT* Rect) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    // The update area is one rectangle: validating a part that leaves no rectangle behind keeps it.
    if (Rect == nullptr || Intersect(Window->Update, *Rect) == Window->Update) {
        Window->Update = RECT{};
        Window->UpdateErase = false;
        Window->UpdatePieces.clear();
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND Handle, RECT* Rect, BOOL) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    if (Rect != nullptr) *Rect = Window->Update;
    return IsEmpty(Window->Update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND Handle) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr) return FALSE;
    if (Window->Visible && !IsEmpty(Window->Update)) SendMessageA(Handle, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND Handle, PAINTSTRUCT* Paint) {
    TWindow* Window = Find(Handle);
    if (Window == nullptr || Paint == nullptr) return nullptr;
    RECT Update = TakeUpdatePiece(*Window);
    bool Erase = Window->UpdateErase;
    if (IsEmpty(Window->Update)) Window->UpdateErase = false;
    *Paint = PAINTSTRUCT{};
    Paint->rcPaint = Update;
    Paint->hdc = OpenDC(Handle, &Update);
    if (Paint->hdc == nullptr) return nullptr;
    if (Erase)
        Paint->fErase =
            SendMessageA(Handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Paint->hdc), 0) == 0;
    return Paint->hdc;
}

BOOL EndPaint(HWND Handle, const PAINTSTRUCT* Paint) {
    if (Paint == nullptr) return FALSE;
    return CloseDC(Handle, Paint->hdc);
}

HDC GetDC(HWND Window) {
    if (Window != nullptr && Find(Window) == nullptr) return nullptr;
    return OpenDC(Window, nullptr);
}

int ReleaseDC(HWND Window, HDC DC) {
    return CloseDC(Window, DC) ? 1 : 0;
}

} // namespace Win
