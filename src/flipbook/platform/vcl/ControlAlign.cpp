// Alignment: the controls of a windowed control with an Align other than alNone, placed in the
// client area in the order alTop, alBottom, alLeft, alRight, alClient; then the others that
// are anchored otherwise than to the left and top.
#include <flipbook/platform/vcl/Controls.h>

#include <algorithm>
#include <vector>

namespace Vcl {

namespace {

// Whether Control goes before Other among the controls of one alignment: the nearer to the
// edge it aligns to first; a control that ties with one before it goes in front of it for
// alBottom and alRight.
bool GoesBefore(const TControl* Control, const TControl* Other, TAlign Align) {
    switch (Align) {
    case alTop:
        return Control->Top() < Other->Top();
    case alBottom:
        return Control->Top() + Control->Height() >= Other->Top() + Other->Height();
    case alLeft:
        return Control->Left() < Other->Left();
    case alRight:
        return Control->Left() + Control->Width() >= Other->Left() + Other->Width();
    default:
        return false;
    }
}

void Place(TControl* Control, TAlign Align, Win::TRect& Rect) {
    const int32_t Width = std::max(0, Rect.Right - Rect.Left);
    const int32_t Height = std::max(0, Rect.Bottom - Rect.Top);
    switch (Align) {
    case alTop:
        Control->SetBounds(Rect.Left, Rect.Top, Width, Control->Height());
        Rect.Top += Control->Height();
        break;
    case alBottom:
        Control->SetBounds(Rect.Left, Rect.Bottom - Control->Height(), Width, Control->Height());
        Rect.Bottom -= Control->Height();
        break;
    case alLeft:
        Control->SetBounds(Rect.Left, Rect.Top, Control->Width(), Height);
        Rect.Left += Control->Width();
        break;
    case alRight:
        Control->SetBounds(Rect.Right - Control->Width(), Rect.Top, Control->Width(), Height);
        Rect.Right -= Control->Width();
        break;
    case alClient:
        Control->SetBounds(Rect.Left, Rect.Top, Width, Height);
        break;
    case alNone:
        break;
    }
}

} // namespace

void TWinControl::Realign() {
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* AControl) {
    if (FAligning || ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csDestroying))
        return;
    FAligning = true;
    try {
        Win::TRect Rect = ClientRect();
        AlignControls(AControl, Rect);
    } catch (...) {
        FAligning = false;
        throw;
    }
    FAligning = false;
}

void TWinControl::AlignControls(TControl* AControl, Win::TRect& Rect) {
    std::vector<TControl*> Aligned;
    for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
        Aligned.clear();
        if (AControl != nullptr && AControl->Align() == Align && AControl->Visible())
            Aligned.push_back(AControl);
        for (TControl* Control : FControls) {
            if (Control->Align() != Align || !Control->Visible() || Control == AControl) continue;
            auto Place = std::find_if(Aligned.begin(), Aligned.end(), [&](const TControl* Other) {
                return GoesBefore(Control, Other, Align);
            });
            Aligned.insert(Place, Control);
        }
        for (TControl* Control : Aligned)
            Place(Control, Align, Rect);
    }
    const TAnchors Default{akLeft, akTop};
    // By index: a control's resize may add controls here.
    for (size_t I = 0; I < FControls.size(); ++I)
        if (TControl* Control = FControls[I];
            Control->Align() == alNone && Control->Anchors() != Default)
            Control->FollowAnchors(ClientWidth(), ClientHeight());
}

} // namespace Vcl
