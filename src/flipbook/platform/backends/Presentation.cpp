/*
 * Turns a rectangle of the virtual screen's pixel buffer into 32-bit words for an output, and
 * works out where the picture sits when a mode is scaled to a display. ConvertForShow takes one of
 * three paths for a row inside the buffer: a palette lookup, a direct 8-8-8 shuffle, or a codec
 * read per pixel. FromLetterbox calls Letterbox, so pointer positions follow the same geometry as
 * the picture. The window helpers ask the window afresh at each call and keep no state.
 */
#include <flipbook/platform/backends/Presentation.h>

#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/windows/GdiPixels.h>
#include <flipbook/platform/windows/Windows.h>

#include <algorithm>
#include <cstring>

namespace Host {

namespace {

// Xrgb leaves the top byte 0 and Rgba sets it to 255: red 0x12, green 0x34, blue 0x56 gives
// 0x00123456 or 0xFF563412.
uint32_t Pack(Win::Gdi::TRGB C, TShownLayout Layout) {
    if (Layout == TShownLayout::Xrgb) return (uint32_t(C.R) << 16) | (uint32_t(C.G) << 8) | C.B;
    // Little-endian words: the first byte in memory is the lowest.
    return 0xFF000000u | (uint32_t(C.B) << 16) | (uint32_t(C.G) << 8) | C.R;
}

// The two layouts a backend shows most, a row at a time: 8 bits through the palette and 32 bits
// of 8-8-8.
uint32_t* ConvertRow8(const uint8_t* Row, int32_t Count, const uint32_t* Palette, uint32_t* Out) {
    for (int32_t X = 0; X < Count; ++X)
        *Out++ = Palette[Row[X]];
    // The position after the last word written, from which ConvertForShow blackens the rest of the
    // row.
    return Out;
}

bool Is888(const TPixelBuffer& Buffer) {
    return Buffer.BitCount == 32 && Buffer.RedMask == Mask888Red &&
           Buffer.GreenMask == Mask888Green && Buffer.BlueMask == Mask888Blue;
}

uint32_t* ConvertRow888(const uint8_t* Row, int32_t Count, TShownLayout Layout, uint32_t* Out) {
    for (int32_t X = 0; X < Count; ++X, Row += 4) {
        uint32_t Value;
        // Copied rather than read through a cast pointer, which would need an aligned row and
        // break the aliasing rules.
        std::memcpy(&Value, Row, 4);
        // 0x00RRGGBB in memory order blue, green, red.
        *Out++ = Layout == TShownLayout::Xrgb
                     ? Value & 0xFFFFFFu
                     : 0xFF000000u | (Value & 0xFF00u) | ((Value >> 16) & 0xFFu) |
                           ((Value & 0xFFu) << 16);
    }
    return Out;
}

} // namespace

void ConvertForShow(const TPixelBuffer& Buffer, const Win::TRect& Rect, uint32_t* Out,
                    size_t OutStride, TShownLayout Layout) {
    const int32_t Width = Rect.Width();
    if (Width <= 0 || Rect.Height() <= 0) return;
    const uint32_t Black = Pack(Win::Gdi::TRGB{0, 0, 0}, Layout);
    const Win::Gdi::TPixelCodec Codec(Buffer);
    // A palettised screen converts each of its few colours once.
    uint32_t Palette[256];
    const bool Indexed = Buffer.BitCount <= 8;
    // Entries past the codec's palette are set too, so an index up to 255 finds a defined colour.
    if (Indexed)
        for (int32_t I = 0; I < 256; ++I)
            Palette[I] =
                I < Codec.PaletteSize() ? Pack(Codec.PaletteColor(uint32_t(I)), Layout) : Black;
    // With a buffer 640 wide and Rect from -10 to 700, Left is 0 and Right 640: a row gets 10
    // black words, 640 pixels and 60 black words.
    const int32_t Left = std::clamp(Rect.Left, 0, Buffer.Width);
    const int32_t Right = std::clamp(Rect.Right, Left, Buffer.Width);
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y, Out += OutStride) {
        // With no column in common, Left - Rect.Left can exceed Width (20 for a Rect from -20 to
        // -10), so such a row must not reach the fills below.
        if (Y < 0 || Y >= Buffer.Height || Left == Right) {
            std::fill(Out, Out + Width, Black);
            continue;
        }
        std::fill(Out, Out + (Left - Rect.Left), Black);
        uint32_t* Shown = Out + (Left - Rect.Left);
        if (Indexed && Buffer.BitCount == 8)
            Shown = ConvertRow8(Buffer.Row(Y) + Left, Right - Left, Palette, Shown);
        else if (Is888(Buffer))
            Shown = ConvertRow888(Buffer.Row(Y) + 4 * intptr_t(Left), Right - Left, Layout, Shown);
        else
            for (int32_t X = Left; X < Right; ++X) {
                const uint32_t Value = Codec.Read(X, Y);
                *Shown++ = Indexed ? Palette[Value & 0xFF] : Pack(Codec.ToRGB(Value), Layout);
            }
        std::fill(Shown, Out + Width, Black);
    }
}

Win::TRect Letterbox(int32_t Width, int32_t Height, int32_t DisplayWidth, int32_t DisplayHeight) {
    if (Width <= 0 || Height <= 0 || DisplayWidth <= 0 || DisplayHeight <= 0)
        return Win::TRect{0, 0, DisplayWidth, DisplayHeight};
    int32_t W = DisplayWidth;
    // Full width is tried first, then full height if that is too tall. 640 x 480 on 1920 x 1080
    // gives H = 1440, too tall, so H = 1080 and W = 1440, with X = 240 and Y = 0. The products are
    // 64-bit so that they cannot overflow.
    auto H = static_cast<int32_t>(int64_t{DisplayWidth} * Height / Width);
    if (H > DisplayHeight) {
        H = DisplayHeight;
        W = static_cast<int32_t>(int64_t{DisplayHeight} * Width / Height);
    }
    const int32_t X = (DisplayWidth - W) / 2, Y = (DisplayHeight - H) / 2;
    return Win::TRect{X, Y, X + W, Y + H};
}

Win::POINT FromLetterbox(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t DisplayWidth,
                         int32_t DisplayHeight) {
    const Win::TRect Shows = Letterbox(Width, Height, DisplayWidth, DisplayHeight);
    // Also catches a mode so thin that its scaled side rounds down to 0, which would divide by
    // zero below.
    if (Shows.Width() <= 0 || Shows.Height() <= 0) return Win::Point(X, Y);
    // For 640 x 480 on 1920 x 1080 the display's point (960, 540) gives (960 - 240) * 640 / 1440 =
    // 320 and 540 * 480 / 1080 = 240.
    return Win::Point(static_cast<int32_t>(int64_t{X - Shows.Left} * Width / Shows.Width()),
                      static_cast<int32_t>(int64_t{Y - Shows.Top} * Height / Shows.Height()));
}

Win::DWORD StyleOf(Win::HWND Window) {
    return static_cast<Win::DWORD>(Win::GetWindowLongPtrA(Window, Win::GWL_STYLE));
}

Win::TRect WindowScreenRect(Win::HWND Window) {
    Win::TRect Rect;
    Win::GetWindowRect(Window, &Rect);
    return Rect;
}

bool IsBorderless(Win::DWORD Style) {
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a popup with either of them counts as
    // framed.
    return (Style & Win::WS_POPUP) != 0 && (Style & Win::WS_CAPTION) == 0;
}

bool ShowsFullScreen(Win::HWND Window, int32_t DesktopWidth, int32_t DesktopHeight) {
    Win::TRect Rect;
    if (!Win::GetWindowRect(Window, &Rect)) return false;
    const int32_t Width = Screen().Width(), Height = Screen().Height();
    // All four edges must match exactly: a window that reaches past the screen does not count.
    if (Rect.Left != 0 || Rect.Top != 0 || Rect.Right != Width || Rect.Bottom != Height)
        return false;
    return IsBorderless(StyleOf(Window)) || Width != DesktopWidth || Height != DesktopHeight;
}

} // namespace Host
