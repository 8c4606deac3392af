// Anti-aliased ellipses, rounded rectangles, arcs, pies, chords, polygons and lines, for DCs that
// ask for them (SetAntiAliasing) and draw into 16, 24 or 32 bits. Internal to the GDI stand-in.
//
// Each pixel takes the colour in the proportion of its square that the shape covers, measured on
// 16 rows across the pixel, exactly along each row. The shapes are the ones the plain drawing
// covers by pixel centres: the ellipse inscribed in the box (its outline the band of the pen's
// width inside it; rounded rectangles, arcs, pies and chords are cut from the same, their curves
// followed by straight pieces within 1/500 of a pixel up to radii of 6,800 pixels), the polygon
// through its points (pixel corners), and for lines the band of the pen's width along the line
// through the centres of the end pixels, starting half a pen before the first and, as a plain
// line leaves out its last pixel, ending a pixel short of half a pen past the last (open ends;
// corners inside an outline are squared).
//
// Only solid pens and solid brushes are drawn this way: each call answers false, having drawn
// nothing, when the DC does not smooth, the target has fewer than 16 bits (a palette has no
// colours in between: those targets always draw plainly), or the pen or brush is styled, and
// the caller draws the shape plainly.
#pragma once

#include <flipbook/platform/windows/GdiObjects.h>
#include <flipbook/platform/windows/GdiPainter.h>

namespace Win::Gdi {

// The lines from each point to the next with the DC's pen (Closed: back to the first too).
bool DrawSmoothLines(const TDCObject& DC, TPainter& Painter, const TPoint* Points, int Count,
                     bool Closed);
// The inside of the polygon, by the DC's fill mode, with its brush.
bool FillSmoothPolygon(const TDCObject& DC, TPainter& Painter, const TPoint* Points, int Count);
// The ellipse inscribed in [Left, Right) x [Top, Bottom): the band of the pen's width inside the
// box with the pen, what lies inside that with the brush (when Filled).
bool DrawSmoothEllipse(const TDCObject& DC, TPainter& Painter, double Left, double Top,
                       double Right, double Bottom, bool Filled);
// The box [Left, Right) x [Top, Bottom) with corners cut by quarter ellipses of radii RX, RY: the
// band of the pen's width inside it with the pen (its corners of radii less by the width), the
// rest with the brush.
bool DrawSmoothRoundRect(const TDCObject& DC, TPainter& Painter, double Left, double Top,
                         double Right, double Bottom, double RX, double RY);
// The part of the ellipse inscribed in the box that the arc from angle From (radians about its
// centre, counterclockwise on the screen from the right) through Sweep (0 < Sweep < 2 pi) takes:
// the arc's band of the pen's width inside the ellipse (Arc, no brush); the sector, outlined by
// that band and the bands of the pen's width along its two radii (Pie); the part beyond the chord
// between the arc's ends, outlined by the band and the chord's band (Chord). Inside with the
// brush.
enum class TCut { Arc, Pie, Chord };
bool DrawSmoothCut(const TDCObject& DC, TPainter& Painter, double Left, double Top, double Right,
                   double Bottom, double From, double Sweep, TCut Cut);

} // namespace Win::Gdi
