// The part of the screen that a clipper's window lets blits reach, and its clip list.
#include <flipbook/platform/directx/Clipper.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/User.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace DirectX::Software {

namespace {

Win::TRect Intersect(const Win::TRect& A, const Win::TRect& B) {
    return Win::TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                      std::min(A.Bottom, B.Bottom)};
}

bool IsEmpty(const Win::TRect& R) {
    return R.Left >= R.Right || R.Top >= R.Bottom;
}

// Keeps the rectangles' parts inside Area and drops those with nothing left.
void CutTo(std::vector<Win::TRect>& Rects, const Win::TRect& Area) {
    size_t Kept = 0;
    for (const Win::TRect& R : Rects) {
        const Win::TRect Cut = Intersect(R, Area);
        if (!IsEmpty(Cut)) Rects[Kept++] = Cut;
    }
    Rects.resize(Kept);
}

} // namespace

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
    if (Clip != nullptr) Area = Intersect(Area, *Clip);
    Win::GetVisibleRegion(FWnd, FRects);
    CutTo(FRects, Area);
    const size_t Bytes = offsetof(RGNDATA, Buffer) + FRects.size() * sizeof(RECT);
    if (ClipList == nullptr) {
        *Size = static_cast<DWORD>(Bytes);
        return DD_OK;
    }
    if (*Size < Bytes) return DDERR_REGIONTOOSMALL;
    RGNDATAHEADER& Header = ClipList->rdh;
    Header.dwSize = sizeof(RGNDATAHEADER);
    Header.iType = RDH_RECTANGLES;
    Header.nCount = static_cast<DWORD>(FRects.size());
    Header.nRgnSize = static_cast<DWORD>(FRects.size() * sizeof(RECT));
    Header.rcBound = RECT{};
    for (const Win::TRect& R : FRects)
        Header.rcBound = IsEmpty(Header.rcBound)
                             ? R
                             : Win::TRect{std::min(Header.rcBound.Left, R.Left),
                                          std::min(Header.rcBound.Top, R.Top),
                                          std::max(Header.rcBound.Right, R.Right),
                                          std::max(Header.rcBound.Bottom, R.Bottom)};
    if (!FRects.empty()) std::memcpy(ClipList->Buffer, FRects.data(), Header.nRgnSize);
    return DD_OK;
}

} // namespace DirectX::Software
