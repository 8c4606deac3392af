// Basic types of the Windows API subset: integer widths, handles, points and rectangles.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Win {

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using BOOL = int32_t;
using HRESULT = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are distinct pointer types so that they cannot be mixed up; 0 (nullptr) is "none".
#define FLIPBOOK_DECLARE_HANDLE(name)                                                              \
    struct name##__;                                                                               \
    using name = name##__*
FLIPBOOK_DECLARE_HANDLE(HWND);
FLIPBOOK_DECLARE_HANDLE(HDC);
FLIPBOOK_DECLARE_HANDLE(HGDIOBJ);
FLIPBOOK_DECLARE_HANDLE(HBITMAP);
FLIPBOOK_DECLARE_HANDLE(HPALETTE);
FLIPBOOK_DECLARE_HANDLE(HBRUSH);
FLIPBOOK_DECLARE_HANDLE(HPEN);
FLIPBOOK_DECLARE_HANDLE(HFONT);
FLIPBOOK_DECLARE_HANDLE(HGLOBAL);
FLIPBOOK_DECLARE_HANDLE(HMODULE);
#undef FLIPBOOK_DECLARE_HANDLE

using HINSTANCE = HMODULE;

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};
using POINT = TPoint;

// Right and Bottom lie outside the rectangle.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};
using RECT = TRect;

constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    return TRect{Left, Top, Right, Bottom};
}
constexpr TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    return TRect{Left, Top, Left + Width, Top + Height};
}
constexpr TPoint Point(int32_t X, int32_t Y) {
    return TPoint{X, Y};
}
// Whether two rectangles share a pixel (an empty one shares none).
constexpr bool Overlap(const TRect& A, const TRect& B) {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
// Whether a rectangle holds no pixel.
constexpr bool IsEmpty(const TRect& R) {
    return R.Right <= R.Left || R.Bottom <= R.Top;
}
// The pixels both rectangles hold; the empty TRect{} when they share none.
constexpr TRect Intersect(const TRect& A, const TRect& B) {
    const TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                  std::min(A.Bottom, B.Bottom)};
    return IsEmpty(R) ? TRect{} : R;
}
// The smallest rectangle around both; an empty one adds nothing.
constexpr TRect Union(const TRect& A, const TRect& B) {
    if (IsEmpty(A)) return B;
    if (IsEmpty(B)) return A;
    return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom)};
}

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

} // namespace Win
