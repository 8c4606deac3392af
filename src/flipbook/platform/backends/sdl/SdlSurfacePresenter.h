// Frames shown through an SDL window's surface, in software: the display's own framebuffer
// (shared memory on X11), with no OpenGL context to make first. A window shows its rectangle of
// the virtual screen converted straight into the surface when the surface is 8-8-8 and the frame
// is not scaled, so that the only copies are the conversion and the display's; full screen (or
// in another format) the frame is converted into a buffer of its own and SDL scales and converts
// it into the surface, between black bars.
#pragma once

#include <flipbook/platform/backends/Presenter.h>

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace Host {

class TSdlSurfacePresenter final : public TPresenter {
public:
    explicit TSdlSurfacePresenter(SDL_Window* Window) : FWindow(Window) {}
    ~TSdlSurfacePresenter() override;
    TSdlSurfacePresenter(const TSdlSurfacePresenter&) = delete;
    TSdlSurfacePresenter& operator=(const TSdlSurfacePresenter&) = delete;

    void SetSource(const Win::TRect& Rect, bool FullScreen) override;
    bool Prepare(const TPixelBuffer& Screen) override;
    void Show() override;

private:
    // Converts into the converted frame (FPixels), which SDL then blits into Target; false when
    // SDL cannot.
    bool PrepareThroughBuffer(const TPixelBuffer& Screen, SDL_Surface* Target);

    SDL_Window* FWindow;
    Win::TRect FRect;
    bool FFullScreen = false;
    // The converted frame, 8-8-8, and an SDL surface over it; made when first needed.
    std::vector<uint32_t> FPixels;
    SDL_Surface* FConverted = nullptr;
};

} // namespace Host
