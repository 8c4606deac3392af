// The line every outline of the GDI is drawn with.
#pragma once

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>

namespace Win::Gdi {

// A line with the DC's pen (its style, width and colour) from From up to, not including, To.
void DrawLine(TDCObject& DC, TPainter& Painter, TPoint From, TPoint To);

} // namespace Win::Gdi
