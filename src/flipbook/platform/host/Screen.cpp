/*
 * Keeps the pixels, the 256-entry palette and the listeners of a display that lives in memory.
 * Mode, palette and pixel changes all end in Notify, which tells the listeners in the order they
 * were added. FBuffer holds no data of its own: it points into FPixels and FPalette, so a copy of
 * it goes stale at the next mode change or reset.
 */
#include <flipbook/platform/host/Screen.h>

#include <flipbook/platform/types/SystemPalette.h>

#include <algorithm>
#include <new>

namespace Host {

TVirtualScreen::TVirtualScreen() {
    Reset();
}

void TVirtualScreen::MakeBuffer(int32_t Width, int32_t Height, int32_t BitCount) {
    const int32_t Pitch = AlignedRowBytes(Width, BitCount);
    std::vector<uint8_t> Pixels(size_t(Pitch) * size_t(Height),
                                0); // may throw: nothing changed yet
    // From here on nothing throws. The old pixels move into the local vector and are freed on
    // return, so earlier Bits pointers must not be kept.
    FPixels.swap(Pixels);
    FBuffer = TPixelBuffer{};
    FBuffer.Bits = FPixels.data();
    FBuffer.Width = Width;
    FBuffer.Height = Height;
    FBuffer.Pitch = Pitch;
    FBuffer.BitCount = BitCount;
    if (BitCount == 16) {
        FBuffer.RedMask = Mask565Red, FBuffer.GreenMask = Mask565Green;
        FBuffer.BlueMask = Mask565Blue;
    } else if (BitCount == 32) {
        FBuffer.RedMask = Mask888Red, FBuffer.GreenMask = Mask888Green;
        FBuffer.BlueMask = Mask888Blue;
    }
    // Points at the member itself, so SetPalette can change entries in place without rebuilding
    // the buffer.
    FBuffer.Palette = FPalette.data();
    FBuffer.PaletteCount = 256;
    FBuffer.PaletteLayout = TPaletteLayout::PaletteEntry;
}

bool TVirtualScreen::SetDisplayMode(int32_t Width, int32_t Height, int32_t BitCount) {
    if (Width < 1 || Height < 1 || Width > MaxSide || Height > MaxSide) return false;
    if (BitCount != 8 && BitCount != 16 && BitCount != 24 && BitCount != 32) return false;
    try {
        MakeBuffer(Width, Height, BitCount);
    } catch (const std::bad_alloc&) {
        return false;
    }
    Notify([](TScreenListener* L) { L->ScreenModeChanged(); });
    return true;
}

void TVirtualScreen::Reset() {
    // Listeners are dropped before the mode is set up again, and none of them hears of the reset.
    FListeners.clear();
    FListenersRemoved = false;
    FPalette = Win::SystemPalette();
    MakeBuffer(DefaultWidth, DefaultHeight, DefaultBitCount);
}

bool TVirtualScreen::SetPalette(int32_t First, int32_t Count, const Win::PALETTEENTRY* Entries) {
    // Subtracting, not adding, avoids overflow: First 250 allows a Count up to 6, and First 256
    // only an empty range.
    if (First < 0 || Count < 0 || First > 256 || Count > 256 - First) return false;
    if (Count > 0 && Entries == nullptr) return false;
    std::copy(Entries, Entries + Count, FPalette.begin() + First);
    Notify([](TScreenListener* L) { L->ScreenPaletteChanged(); });
    return true;
}

void TVirtualScreen::NotifyPixelsChanged(const Win::TRect& Rect) {
    // Right and Bottom are exclusive. A Left of -5 with a Right of 20 becomes 0 to 20; a rectangle
    // wholly outside the screen comes out empty and is not reported.
    const Win::TRect Clipped{std::max(Rect.Left, 0), std::max(Rect.Top, 0),
                             std::min(Rect.Right, Width()), std::min(Rect.Bottom, Height())};
    if (Clipped.Left >= Clipped.Right || Clipped.Top >= Clipped.Bottom) return;
    Notify([&](TScreenListener* L) { L->ScreenPixelsChanged(Clipped); });
}

void TVirtualScreen::AddListener(TScreenListener* Listener) {
    if (Listener && std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
        FListeners.push_back(Listener);
}

void TVirtualScreen::RemoveListener(TScreenListener* Listener) {
    auto It = std::find(FListeners.begin(), FListeners.end(), Listener);
    if (It == FListeners.end()) return;
    if (FNotifying > 0) {
        // Listeners are being walked: leave a gap that the walk skips, close it afterwards.
        *It = nullptr;
        FListenersRemoved = true;
    } else {
        FListeners.erase(It);
    }
}

template <typename Call> void TVirtualScreen::Notify(Call&& Tell) {
    ++FNotifying;
    // By index: a listener may add another one while it is told.
    for (size_t I = 0; I < FListeners.size(); ++I)
        if (FListeners[I]) Tell(FListeners[I]);
    // A listener may cause another notification while it is told. Only the outermost walk closes
    // the gaps, since erasing earlier would shift entries under the walks still running.
    if (--FNotifying == 0 && FListenersRemoved) {
        std::erase(FListeners, nullptr);
        FListenersRemoved = false;
    }
}

TVirtualScreen& Screen() {
    static TVirtualScreen TheScreen;
    return TheScreen;
}

} // namespace Host
