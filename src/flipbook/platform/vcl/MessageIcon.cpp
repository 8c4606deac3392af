// The message dialogs' icons.
#include "MessageIcon.h"

#include <flipbook/platform/vcl/Canvas.h>

#include <array>

namespace Vcl {

// Draws a message dialog's icon in a fixed 32 x 32 control that stays out of the tab order. Paint
// picks the figure from the kind given at construction and builds it from a disc or triangle with
// bars or strokes on top, so the background shape has to be drawn first.
TMessageIcon::TMessageIcon(TComponent* AOwner, TMsgDlgType Kind)
    : TCustomControl(AOwner), FKind(Kind) {
    SetBounds(0, 0, 32, 32);
    LeaveTabOrder(); // drawn only, as a graphic control is
    SetColor(clBtnFace);
}

namespace {

// A disc filling the 32 x 32 box, outlined in black.
void Disc(TCanvas* C, TColor Fill) {
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Brush()->SetColor(Fill);
    C->Ellipse(0, 0, 32, 32);
}

// Right and bottom are exclusive: 14, 9, 18, 21 is 4 wide and 12 high. Only the brush is used, so
// the pen doesn't matter.
void Bar(TCanvas* C, TColor Color, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    C->Brush()->SetColor(Color);
    C->FillRect(Win::Rect(Left, Top, Right, Bottom));
}

} // namespace

void TMessageIcon::Paint() {
    TCanvas* C = Canvas();
    switch (FKind) {
    case mtWarning: {
        const std::array<Win::TPoint, 3> Triangle = {Win::Point(15, 0), Win::Point(31, 30),
                                                     Win::Point(0, 30)};
        C->Pen()->SetColor(clBlack);
        C->Pen()->SetWidth(1);
        C->Brush()->SetColor(clYellow);
        C->Polygon(Triangle);
        Bar(C, clBlack, 14, 9, 18, 21); // the '!'
        Bar(C, clBlack, 14, 23, 18, 27);
        break;
    }
    case mtError:
        Disc(C, clRed);
        // Set after Disc, which leaves the pen black and 1 wide for its outline.
        C->Pen()->SetColor(clWhite);
        C->Pen()->SetWidth(4);
        C->MoveTo(10, 10);
        C->LineTo(22, 22);
        C->MoveTo(22, 10);
        C->LineTo(10, 22);
        break;
    case mtInformation:
        Disc(C, clWhite);
        Bar(C, clBlue, 14, 7, 18, 11); // the 'i'
        Bar(C, clBlue, 14, 13, 18, 25);
        break;
    case mtConfirmation:
        Disc(C, clWhite);
        Bar(C, clBlue, 11, 7, 21, 10); // the '?': a hook over a stem and a dot
        Bar(C, clBlue, 18, 10, 21, 15);
        // The stem starts at y = 14, one row above the hook's end at 15, and touches it at x = 18,
        // so the two join.
        Bar(C, clBlue, 14, 14, 18, 20);
        Bar(C, clBlue, 14, 22, 18, 26);
        break;
    // Draws nothing over the control's background.
    case mtCustom:
        break;
    }
}

} // namespace Vcl
