// One way of showing frames of the virtual screen on one output (an SDL window's surface, a web
// page's canvas; a GPU texture would be another): a backend keeps one presenter per output and,
// at each present, has every output whose part of the screen changed prepare its frame, waits
// for the vertical blank if asked, and then has them show it. A new way of showing frames is one
// class that implements this; the windows, the events and the timing stay with the backend.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>
#include <flipbook/platform/types/WinTypes.h>

namespace Host {

class TPresenter {
public:
    virtual ~TPresenter() = default;

    // The output shows Rect of the virtual screen from now on: at its own size, or, FullScreen,
    // scaled to the whole output with its aspect kept and black bars beside it (Letterbox).
    virtual void SetSource(const Win::TRect& Rect, bool FullScreen) = 0;
    // Does all the work on the frame (conversion, scaling) from Screen into the output's own
    // pixels, so that Show has only to put them out. False when the output cannot show one now.
    virtual bool Prepare(const TPixelBuffer& Screen) = 0;
    // Puts the frame that Prepare made out to the display.
    virtual void Show() = 0;
};

} // namespace Host
