// The virtual screen: the desktop that windows live on and that the DirectDraw primary surface
// is, with its display mode, pixels and (at 8 bits) the palette the hardware shows.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Host {

// Told about changes of the screen. A backend shows the new pixels; the software DirectDraw marks
// its surfaces lost when the mode changes.
class TScreenListener {
public:
    // After each change of pixels that reaches the screen, with the rectangle changed.
    virtual void ScreenPixelsChanged(const Win::TRect& Rect) { (void)Rect; }
    // After the display mode changed (size or bit count); the pixels are cleared then.
    virtual void ScreenModeChanged() {}
    // After the hardware palette changed.
    virtual void ScreenPaletteChanged() {}

protected:
    ~TScreenListener() = default;
};

class TVirtualScreen {
public:
    static constexpr int32_t DefaultWidth = 1024;
    static constexpr int32_t DefaultHeight = 768;
    static constexpr int32_t DefaultBitCount = 32;
    static constexpr int32_t MaxSide = 8192;

    TVirtualScreen();
    TVirtualScreen(const TVirtualScreen&) = delete;
    TVirtualScreen& operator=(const TVirtualScreen&) = delete;

    int32_t Width() const { return FBuffer.Width; }
    int32_t Height() const { return FBuffer.Height; }
    int32_t BitCount() const { return FBuffer.BitCount; }
    // The pixels (black after each mode change). At 16 bits the format is 5-6-5, at 32 bits 8-8-8.
    // The description stays valid until the next mode change.
    const TPixelBuffer& Buffer() const { return FBuffer; }

    // Sets size and depth (8, 16, 24 or 32 bits; sides of 1 to MaxSide); false, changing nothing,
    // for anything else or when the memory cannot be had. Listeners hear of it even when the mode
    // is the same, as the pixels are reset.
    bool SetDisplayMode(int32_t Width, int32_t Height, int32_t BitCount);
    // Back to the default mode and palette, with no listeners: a clean start for each test.
    void Reset();

    // The hardware palette (used at 8 bits; kept at the other depths). Starts as the system
    // palette. SetPalette changes Count entries from First on and returns false for a range
    // outside 0..255.
    const std::array<Win::PALETTEENTRY, 256>& Palette() const { return FPalette; }
    bool SetPalette(int32_t First, int32_t Count, const Win::PALETTEENTRY* Entries);

    // Tells the listeners that pixels in Rect (clipped to the screen) changed; nothing when the
    // clipped rectangle is empty.
    void NotifyPixelsChanged(const Win::TRect& Rect);

    void AddListener(TScreenListener* Listener);
    void RemoveListener(TScreenListener* Listener); // safe during a notification

private:
    template <typename Call> void Notify(Call&& Tell);
    void MakeBuffer(int32_t Width, int32_t Height, int32_t BitCount);

    std::vector<uint8_t> FPixels;
    TPixelBuffer FBuffer;
    std::array<Win::PALETTEENTRY, 256> FPalette;
    std::vector<TScreenListener*> FListeners;
    int32_t FNotifying = 0;
    bool FListenersRemoved = false;
};

// The one screen of the process.
TVirtualScreen& Screen();

} // namespace Host
