// Ellipses and polygons, drawn with the DC's pen and filled with its brush.
//
// Coverage: a pixel belongs to a shape when its centre lies inside it (for edges through a pixel
// centre: inside on the left and top edges, outside on the right and bottom ones), so that, as for
// Rectangle, Right and Bottom lie outside and shapes that share an edge share no pixel. Ellipse
// outlines are the pen's width inside the bounding box, always solid; polygon and polyline
// outlines are the pen's lines, styled as LineTo's. Without a pen, an ellipse is one pixel
// smaller each way, as a rectangle is.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom);
// The closed outline through Count points, filled as the DC's fill mode says (ALTERNATE unless
// SetPolyFillMode chose WINDING). Fewer than two points draw nothing and fail.
BOOL Polygon(HDC DC, const POINT* Points, int Count);
// Lines from each point to the next, the last point left out as LineTo leaves it; the current
// position does not move.
BOOL Polyline(HDC DC, const POINT* Points, int Count);
// ALTERNATE or WINDING; the previous mode, 0 for another value or DC.
int SetPolyFillMode(HDC DC, int Mode);
int GetPolyFillMode(HDC DC);

} // namespace Win
