// What a backend that shows the screen to a person needs of it: a rectangle of its pixels as
// 8-8-8 colours in the layout the output takes, and where a mode shows on a larger display.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstddef>
#include <cstdint>

namespace Host {

// How one shown pixel is stored in a 32-bit word.
enum class TShownLayout : uint8_t {
    Xrgb, // the word 0x00RRGGBB
    Rgba  // the bytes red, green, blue, 255 in this order (a canvas's image data)
};

// Converts Rect of Buffer (through its palette at 8 bits or less) into Out, top row first, each
// row OutStride words after the one above (at least Rect.Width(); the words between rows are
// left as they are); the parts of Rect outside the buffer come out black.
void ConvertForShow(const TPixelBuffer& Buffer, const Win::TRect& Rect, uint32_t* Out,
                    size_t OutStride, TShownLayout Layout);

// Where a mode of Width x Height shows on a display of DisplayWidth x DisplayHeight: as large as
// it fits with its aspect kept, centred, black bars at the sides left over. The whole display for
// an empty mode or display.
Win::TRect Letterbox(int32_t Width, int32_t Height, int32_t DisplayWidth, int32_t DisplayHeight);
// The point of such a mode under the display's point (X, Y) (outside the mode for a point on a
// bar); (X, Y) itself on an empty display.
Win::POINT FromLetterbox(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t DisplayWidth,
                         int32_t DisplayHeight);

// What the backends read of a top-level window: its style, its rectangle on the screen, and
// whether a style has no frame (a popup without a caption: a borderless form, a hint, a menu).
Win::DWORD StyleOf(Win::HWND Window);
Win::TRect WindowScreenRect(Win::HWND Window);
bool IsBorderless(Win::DWORD Style);

// Whether a top-level window shows full screen: it covers the whole virtual screen, and it has no
// frame or the screen is in a mode other than the desktop's (DesktopWidth x DesktopHeight).
bool ShowsFullScreen(Win::HWND Window, int32_t DesktopWidth, int32_t DesktopHeight);

} // namespace Host
