/*
 * A backend without an output: waiting is left to the OnWait callback, presenting only paces and
 * counts frames, and pixels are read back through the screen's device context.
 */
#include <flipbook/platform/backends/headless/HeadlessBackend.h>

#include <flipbook/platform/windows/Windows.h>

namespace Host {

bool THeadlessBackend::WaitForEvents() {
    if (HasPendingEvents()) return true;
    // With nothing pending and no callback the answer is false.
    return OnWait ? OnWait() : false;
}

void THeadlessBackend::Present(TPresentTiming Timing) {
    if (Timing == TPresentTiming::AtVerticalBlank) WaitForVerticalBlank();
    ++FFramesPresented;
}

Win::COLORREF THeadlessBackend::ScreenPixel(int32_t X, int32_t Y) {
    Win::HDC DC = Win::GetDC(nullptr);
    Win::COLORREF Color = Win::GetPixel(DC, X, Y);
    Win::ReleaseDC(nullptr, DC);
    return Color;
}

THeadlessBackend& Headless() {
    // Made at the first call and shared with DefaultBackend.
    static THeadlessBackend Instance;
    return Instance;
}

TBackend& DefaultBackend() {
    return Headless();
}

} // namespace Host
