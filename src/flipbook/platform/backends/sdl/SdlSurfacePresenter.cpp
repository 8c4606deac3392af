/*
 * Puts a rectangle of the program's pixel buffer into an SDL window's surface. SetSource fixes the
 * rectangle and the mode, Prepare converts the pixels by one of two paths, and Show only hands the
 * finished surface to the display, so a frame needs them in that order. The direct path writes
 * into the surface's own memory. The other goes through FPixels, which FConverted wraps without
 * owning, so both are dropped and made together.
 */
#include <flipbook/platform/backends/sdl/SdlSurfacePresenter.h>

#include <flipbook/platform/backends/Presentation.h>

#include <SDL.h>

#include <algorithm>

namespace Host {

namespace {

SDL_Rect ToSdl(const Win::TRect& Rect) {
    return SDL_Rect{Rect.Left, Rect.Top, Rect.Width(), Rect.Height()};
}

} // namespace

TSdlSurfacePresenter::~TSdlSurfacePresenter() {
    SDL_FreeSurface(FConverted);
}

void TSdlSurfacePresenter::SetSource(const Win::TRect& Rect, bool FullScreen) {
    if (Rect.Width() != FRect.Width() || Rect.Height() != FRect.Height()) {
        // Made again at the new size when next needed.
        SDL_FreeSurface(FConverted);
        // Null is what tells PrepareThroughBuffer to size the pixels again. A rectangle that only
        // moves keeps its buffer.
        FConverted = nullptr;
        FPixels.clear();
    }
    FRect = Rect;
    FFullScreen = FullScreen;
}

bool TSdlSurfacePresenter::Prepare(const TPixelBuffer& Screen) {
    // Asked for at each frame, because SDL makes the surface invalid when the window changes size.
    SDL_Surface* Target = SDL_GetWindowSurface(FWindow);
    if (Target == nullptr || FRect.Width() <= 0 || FRect.Height() <= 0) return false;
    if (FFullScreen || Target->format->format != SDL_PIXELFORMAT_RGB888)
        return PrepareThroughBuffer(Screen, Target);
    // The window shows its rectangle at the top-left of the surface, as far as the surface goes.
    const Win::TRect Shown = Win::Bounds(FRect.Left, FRect.Top, std::min(FRect.Width(), Target->w),
                                         std::min(FRect.Height(), Target->h));
    if (SDL_MUSTLOCK(Target) && SDL_LockSurface(Target) != 0) return false;
    // SDL's pitch counts bytes and the conversion takes 32-bit words: a pitch of 2560 is a stride
    // of 640.
    ConvertForShow(Screen, Shown, static_cast<uint32_t*>(Target->pixels),
                   static_cast<size_t>(Target->pitch) / 4, TShownLayout::Xrgb);
    if (SDL_MUSTLOCK(Target)) SDL_UnlockSurface(Target);
    return true;
}

bool TSdlSurfacePresenter::PrepareThroughBuffer(const TPixelBuffer& Screen, SDL_Surface* Target) {
    const int32_t Width = FRect.Width(), Height = FRect.Height();
    if (FConverted == nullptr) {
        FPixels.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0);
        FConverted = SDL_CreateRGBSurfaceWithFormatFrom(FPixels.data(), Width, Height, 32,
                                                        Width * 4, SDL_PIXELFORMAT_RGB888);
        if (FConverted == nullptr) return false;
    }
    ConvertForShow(Screen, FRect, FPixels.data(), static_cast<size_t>(Width), TShownLayout::Xrgb);
    if (!FFullScreen) return SDL_BlitSurface(FConverted, nullptr, Target, nullptr) == 0;
    SDL_Rect Shows = ToSdl(Letterbox(Width, Height, Target->w, Target->h));
    // The whole surface is cleared before the blit, or the bars would keep pixels of earlier
    // frames.
    SDL_FillRect(Target, nullptr, SDL_MapRGB(Target->format, 0, 0, 0));
    return SDL_BlitScaled(FConverted, nullptr, Target, &Shows) == 0;
}

void TSdlSurfacePresenter::Show() {
    SDL_UpdateWindowSurface(FWindow);
}

} // namespace Host
