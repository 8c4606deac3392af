// The part of the screen that a clipper's window lets blits reach, and its clip list.
#include <flipbook/platform/directx/Clipper.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/User.h>

#include <cstddef>
#include <cstring>

namespace DirectX::Software {

namespace {

// Keeps the rectangles' parts inside Area and drops those with nothing left.
void CutTo(std::vector<Win::TRect>& Rects, const Win::TRect& Area) {
    // Compacts in place. Kept never passes the entry being read, and Cut is a copy made before the
    // write, so no unread rectangle is overwritten.
    size_t Kept = 0;
    for (const Win::TRect& R : Rects) {
        const Win::TRect Cut = Win::Intersect(R, Area);
        if (!Win::IsEmpty(Cut)) Rects[Kept++] = Cut;
    }
    Rects.resize(Kept);
}

} // namespace

// The result refers to FRects, which the next ClipRects or GetClipList call refills, so it must be
// used before then. Without a window, or off screen, Area comes back as the only rectangle.
const std::vector<Win::TRect>& TClipper::ClipRects(const Win::TRect& Area, bool OnScreen) {
    FRects.clear();
    if (FWnd == nullptr || !OnScreen) {
        FRects.push_back(Area);
        return FRects;
    }
    Win::GetVisibleRegion(FWnd, FRects);
    CutTo(FRects, Area);
    return FRects;
}

HRESULT TClipper::GetClipList(const RECT* Clip, RGNDATA* ClipList, DWORD* Size) {
    if (Size == nullptr) return DDERR_INVALIDPARAMS;
    if (FWnd == nullptr) return DDERR_NOCLIPLIST;
    const Host::TVirtualScreen& Screen = Host::Screen();
    Win::TRect Area{0, 0, Screen.Width(), Screen.Height()};
    if (Clip != nullptr) Area = Win::Intersect(Area, *Clip);
    Win::GetVisibleRegion(FWnd, FRects);
    CutTo(FRects, Area);
    const size_t Bytes = offsetof(RGNDATA, Buffer) + FRects.size() * sizeof(RECT);
    if (ClipList == nullptr) {
        *Size = static_cast<DWORD>(Bytes);
        return DD_OK;
    }
    // *Size is only read here; the needed size is written just when ClipList is null, so a caller
    // asks once with null and then again with a buffer.
    if (*Size < Bytes) return DDERR_REGIONTOOSMALL;
    RGNDATAHEADER& Header = ClipList->rdh;
    Header.dwSize = sizeof(RGNDATAHEADER);
    Header.iType = RDH_RECTANGLES;
    Header.nCount = static_cast<DWORD>(FRects.size());
    Header.nRgnSize = static_cast<DWORD>(FRects.size() * sizeof(RECT));
    Header.rcBound = RECT{};
    for (const Win::TRect& R : FRects)
        Header.rcBound = Win::Union(Header.rcBound, R);
    // Copying the bytes relies on TRect having the layout of RECT. An empty vector may give a null
    // pointer, which memcpy must not get even for zero bytes.
    if (!FRects.empty()) std::memcpy(ClipList->Buffer, FRects.data(), Header.nRgnSize);
    return DD_OK;
}

} // namespace DirectX::Software
