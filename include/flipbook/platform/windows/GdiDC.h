// Device contexts and the object handles they select: memory DCs, DCs over any pixel buffer
// (window areas of the screen, DirectDraw surfaces), and the common object calls.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>
#include <flipbook/platform/types/GdiTypes.h>

#include <functional>

namespace Win {

// Told after each drawing call that changed pixels of a buffer DC, with the changed rectangle in
// buffer coordinates (already clipped).
using TDCChangeHandler = std::function<void(const TRect&)>;

// A DC that draws into Buffer: logical 0, 0 lies at Origin of the buffer, and nothing outside
// Clip (buffer coordinates, cut to the buffer) is touched. At 8 bits or less colours are matched
// to the buffer's palette. The DC describes the buffer, it does not own it; DeleteDC frees it.
// 0 when the buffer description is not valid.
HDC CreateBufferDC(const Host::TPixelBuffer& Buffer, TPoint Origin, const TRect& Clip,
                   TDCChangeHandler OnChange = {});
// Points a buffer DC at another buffer, origin or clip (the window moved, the mode changed).
BOOL SetBufferDCTarget(HDC DC, const Host::TPixelBuffer& Buffer, TPoint Origin, const TRect& Clip);
// The pixels a DC draws into: its buffer, or the bitmap selected into a memory DC.
BOOL GetDCBuffer(HDC DC, Host::TPixelBuffer& Buffer);

// A memory DC with a 1 x 1 monochrome bitmap selected. The argument is ignored: every memory DC
// is compatible with the screen.
HDC CreateCompatibleDC(HDC DC);
BOOL DeleteDC(HDC DC);

// Selects a bitmap (memory DCs only; a bitmap is selected into one DC at a time), pen, brush or
// font; returns the object selected before, 0 on failure. Palettes go through SelectPalette.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
HGDIOBJ GetCurrentObject(HDC DC, UINT ObjectType);
// Fails (FALSE) for a bitmap still selected into a DC. A pen, brush, font or palette still
// selected is replaced by the stock default in that DC. Stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ Object);
DWORD GetObjectType(HGDIOBJ Object); // 0 for an unknown handle
HGDIOBJ GetStockObject(int Index);

// Bitmaps: BITMAP (24 bytes) or, for a DIB section with room for it, DIBSECTION (84 bytes);
// palettes: the entry count as a WORD; pens: LOGPEN; brushes: LOGBRUSH; fonts: LOGFONTA.
// With a null buffer: the byte count it would take. 0 on failure.
int GetObjectA(HGDIOBJ Object, int BufferSize, void* Buffer);
inline int GetObject(HGDIOBJ Object, int BufferSize, void* Buffer) {
    return GetObjectA(Object, BufferSize, Buffer);
}

int GetDeviceCaps(HDC DC, int Index);

// Every stretch mode copies the nearest source pixel; the mode is only kept and reported.
int SetStretchBltMode(HDC DC, int Mode); // previous mode, 0 on failure
int GetStretchBltMode(HDC DC);

COLORREF SetTextColor(HDC DC, COLORREF Color); // previous colour, CLR_INVALID on failure
COLORREF GetTextColor(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
int SetBkMode(HDC DC, int Mode); // TRANSPARENT or OPAQUE; previous mode, 0 on failure
int GetBkMode(HDC DC);

// The logical rectangle that drawing can reach; SIMPLEREGION, NULLREGION, or ERROR.
int GetClipBox(HDC DC, TRect* Rect);

// Drawing here is never deferred, so there is nothing to wait for.
BOOL GdiFlush();

// Objects (DCs included) not deleted yet, stock objects excluded (for leak checks in tests).
size_t GdiObjectCount();

} // namespace Win
