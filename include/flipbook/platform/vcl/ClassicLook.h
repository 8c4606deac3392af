// The classic look of the standard controls, drawn on a canvas in the system colours: 3D frames
// and edges, the dotted focus rectangle, captions with '&' accelerators, and the engraved text of
// a disabled control.
//
// Usage:
//     Win::TRect R = ClientRect();
//     Vcl::Frame3D(Canvas(), R, Vcl::clBtnHighlight, Vcl::clBtnShadow, 1);  // R shrinks by 1
//     Vcl::DrawEdge(Canvas(), R, Vcl::TEdgeKind::Sunken);                   // an edit's frame
//
// Frame3D draws Width rings from the outside in: the top and left lines in TopColor, the bottom
// and right lines in BottomColor, which also takes the top-right and bottom-left corners.
#pragma once

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/Colors.h>

#include <string>

namespace Vcl {

void Frame3D(TCanvas* Canvas, Win::TRect& Rect, TColor TopColor, TColor BottomColor, int32_t Width);

// Two rings: a raised button (highlight and dark shadow outside, light and shadow inside), the
// same pressed in, and a sunken field (shadow and highlight outside, dark shadow and light
// inside). Rect shrinks by 2.
enum class TEdgeKind : uint8_t { Raised, Pressed, Sunken };
void DrawEdge(TCanvas* Canvas, Win::TRect& Rect, TEdgeKind Kind);

// Every other pixel of Rect's outline in Color, starting at its top-left corner.
void DrawFocusDots(TCanvas* Canvas, const Win::TRect& Rect, TColor Color);

// Text in Rect with DrawText's Format (the '&' accelerators underlined unless DT_NOPREFIX),
// without background, in the font's colour; a disabled caption is engraved: highlight one pixel
// down and right, then shadow. Answers the text's height.
int32_t DrawCaption(TCanvas* Canvas, const std::string& Text, Win::TRect Rect, Win::UINT Format,
                    bool Enabled);
// The rectangle DrawCaption needs for Text in Font at Rect's top-left (DT_CALCRECT), measured
// on a memory DC so that a control without a window can size itself.
Win::TRect MeasureCaption(TFont* Font, const std::string& Text, Win::TRect Rect, Win::UINT Format);

// Whether Key (any letter case) is the '&' accelerator of Caption ("&&" is a plain '&').
bool IsAccel(char Key, const std::string& Caption);

} // namespace Vcl
