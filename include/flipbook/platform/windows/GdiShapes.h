// Ellipses, rounded rectangles, arcs, pies, chords and polygons, drawn with the DC's pen and filled
// with its brush.
//
// Plain coverage: a pixel belongs to a shape when its centre lies inside it (for edges through a
// pixel centre: inside on the left and top edges, outside on the right and bottom ones), so that,
// as for Rectangle, Right and Bottom lie outside and shapes that share an edge share no pixel.
// Ellipse outlines are the pen's width inside the bounding box; polygon and polyline outlines are
// the pen's lines, as LineTo draws them. Without a pen, an ellipse is one pixel smaller each way,
// as a rectangle is.
//
// Pens: every shape and line takes the pen's style (GdiDraw.h); a styled outline's pattern runs
// on along it, counterclockwise from the right end of the horizontal through the centre for
// ellipses and rounded rectangles, from the first radial for arcs, pies and chords (then into
// their radii or chord), from the first point for polygons and polylines. Outlines lie inside the
// box for every pen, as PS_INSIDEFRAME asks. Brushes: solid, hollow, or hatched (GdiDraw.h).
//
// Anti-aliasing (SetAntiAliasing) smooths every shape here and LineTo lines drawn with solid pens
// and solid brushes into 16, 24 and 32 bits: each pixel takes the share of its square that the
// shape covers. Targets of 8 bits or fewer, styled pens and hatched brushes draw plainly, as
// without it.
#pragma once

#include <flipbook/platform/types/GdiTypes.h>

namespace Win {

BOOL Ellipse(HDC DC, int Left, int Top, int Right, int Bottom);
// The rectangle with its corners rounded by quarters of a Width x Height ellipse (at most the
// box's own size); 0 and 0 give the rectangle, the box's size the ellipse.
BOOL RoundRect(HDC DC, int Left, int Top, int Right, int Bottom, int Width, int Height);
// Parts of the ellipse in the box, cut by the radials from its centre through (X1, Y1) and (X2, Y2)
// and the way counterclockwise from the first to the second (the same point twice: all of it).
// Arc draws that part of the outline only; Pie fills the sector and outlines it with its two
// radii; Chord fills what the line between the radials' ends cuts off and outlines it with that
// line. The outlines' band is the pen's width inside the box, as Ellipse's.
BOOL Arc(HDC DC, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2);
BOOL Pie(HDC DC, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2);
BOOL Chord(HDC DC, int Left, int Top, int Right, int Bottom, int X1, int Y1, int X2, int Y2);
// The closed outline through Count points, filled as the DC's fill mode says (ALTERNATE unless
// SetPolyFillMode chose WINDING). Fewer than two points draw nothing and fail.
BOOL Polygon(HDC DC, const POINT* Points, int Count);
// Lines from each point to the next, the last point left out as LineTo leaves it; the current
// position does not move.
BOOL Polyline(HDC DC, const POINT* Points, int Count);
// ALTERNATE or WINDING; the previous mode, 0 for another value or DC.
int SetPolyFillMode(HDC DC, int Mode);
int GetPolyFillMode(HDC DC);
// Not in the Windows API: whether the DC anti-aliases what it can (off for a new DC). FALSE for
// an unknown DC.
BOOL SetAntiAliasing(HDC DC, BOOL Enable);
BOOL GetAntiAliasing(HDC DC);

} // namespace Win
