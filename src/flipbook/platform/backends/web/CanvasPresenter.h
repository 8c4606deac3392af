// Frames shown on the page's canvas: the shown rectangle of the screen converted into RGBA words
// (a canvas's image data), which the page puts on the canvas; full screen the page scales the
// canvas itself.
#pragma once

#include <flipbook/platform/backends/Presenter.h>

#include <cstdint>
#include <vector>

namespace Host {

class TCanvasPresenter final : public TPresenter {
public:
    void SetSource(const Win::TRect& Rect, bool FullScreen) override;
    bool Prepare(const TPixelBuffer& Screen) override;
    void Show() override;

private:
    Win::TRect FRect;
    std::vector<uint32_t> FPixels; // one word a pixel of FRect
};

} // namespace Host
