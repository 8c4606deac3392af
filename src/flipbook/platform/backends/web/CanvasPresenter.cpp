/*
 * Converts a rectangle of the screen into a pixel vector and hands that to the page: SetSource
 * sizes the vector, Prepare fills it and Show passes it on, in that order.
 */
#include <flipbook/platform/backends/web/CanvasPresenter.h>

#include <flipbook/platform/backends/Presentation.h>
#include <flipbook/platform/backends/web/WebPage.h>

#include <algorithm>

namespace Host {

void TCanvasPresenter::SetSource(const Win::TRect& Rect, bool) {
    // Negative sides count as 0, since the cast to size_t would otherwise ask for a huge vector.
    if (Rect.Width() != FRect.Width() || Rect.Height() != FRect.Height())
        FPixels.assign(static_cast<size_t>(std::max(Rect.Width(), 0)) *
                           static_cast<size_t>(std::max(Rect.Height(), 0)),
                       0);
    FRect = Rect;
}

bool TCanvasPresenter::Prepare(const TPixelBuffer& Screen) {
    if (FRect.Width() <= 0 || FRect.Height() <= 0) return false;
    ConvertForShow(Screen, FRect, FPixels.data(), static_cast<size_t>(FRect.Width()),
                   TShownLayout::Rgba);
    return true;
}

void TCanvasPresenter::Show() {
    flipbook_page_show(FPixels.data(), FRect.Width(), FRect.Height());
}

} // namespace Host
