// TStatusBar: its panels, the simple panel and the sizing grip.
#include <flipbook/platform/vcl/StatusBar.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

const TClassInfo TStatusPanel::ClassInfo = Publish<TStatusPanel>(
    "TStatusPanel", &TCollectionItem::ClassInfo,
    {
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"},
                   &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify),
        Prop::Enum("Bevel", {"pbNone", "pbLowered", "pbRaised"}, &TStatusPanel::Bevel,
                   &TStatusPanel::SetBevel, pbLowered),
        Prop::Enum("Style", {"psText", "psOwnerDraw"}, &TStatusPanel::Style,
                   &TStatusPanel::SetStyle, psText),
        Prop::String("Text", &TStatusPanel::Text, &TStatusPanel::SetText, std::string()),
        Prop::Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50),
    });

// Changed(false) reports a change to this panel alone, as alignment, bevel, style and text do not
// move its neighbours. SetWidth passes true, because the panels after it shift.
void TStatusPanel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
    FBevel = Value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
    FStyle = Value;
    Changed(false);
}

void TStatusPanel::SetText(const std::string& Value) {
    FText = Value;
    Changed(false);
}

void TStatusPanel::SetWidth(int32_t Value) {
    // PanelRect adds the widths up to find where a panel starts, so a negative one would pull the
    // later panels back over the earlier ones.
    FWidth = std::max(Value, 0);
    Changed(true);
}

// The fields are copied directly and the width goes last through its setter, so the whole copy is
// reported by a single Changed(true). A source that is not a status panel is left to the base
// class.
void TStatusPanel::Assign(TPersistent* Source) {
    if (auto* S = dynamic_cast<TStatusPanel*>(Source)) {
        FAlignment = S->FAlignment;
        FBevel = S->FBevel;
        FStyle = S->FStyle;
        FText = S->FText;
        SetWidth(S->FWidth);
        return;
    }
    TCollectionItem::Assign(Source);
}

// The bar holds this collection as a member, so FBar stays valid for as long as the collection
// lives.
TStatusPanels::TStatusPanels(TStatusBar* Bar)
    : TOwnedCollection(Bar, CollectionItemClass<TStatusPanel>), FBar(Bar) {}

// Whichever item changed, the whole bar is repainted; the argument is not looked at.
void TStatusPanels::Update(TCollectionItem*) {
    FBar->Invalidate();
}

const TClassInfo TStatusBar::ClassInfo = Publish<TStatusBar>(
    "TStatusBar", &TCustomControl::ClassInfo,
    {
        Prop::Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
                   &TControl::Align, &TControl::SetAlign, alBottom),
        P::Color(clBtnFace),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Object("Panels", &TStatusBar::Panels),
        P::ParentColor(false),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        Prop::Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false),
        Prop::String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText,
                     std::string()),
        Prop::Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true),
        P::Visible(true),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TStatusBar::TStatusBar(TComponent* AOwner) : TCustomControl(AOwner), FPanels(this) {
    LeaveTabOrder(); // never focused
    SetBounds(0, 0, 150, 19);
    SetColor(clBtnFace);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool Value) {
    if (Value == FSimplePanel) return;
    FSimplePanel = Value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
    FSimpleText = Value;
    // In panel mode the text is only stored; it is drawn once SimplePanel is switched on, which
    // repaints by itself.
    if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool Value) {
    if (Value == FSizeGrip) return;
    FSizeGrip = Value;
    Invalidate();
}

// A negative index stands for the simple panel, which takes the full width. Otherwise Index must
// be below the panel count. Panels are 2 pixels apart and the last one runs to the bar's right
// edge, whatever its Width: widths 50, 60 and 50 in a bar of 200 give 0 to 48, 50 to 108 and 110
// to 200.
Win::TRect TStatusBar::PanelRect(int32_t Index) const {
    const int32_t Top = 2;
    if (Index < 0) return Win::Rect(0, Top, ClientWidth(), ClientHeight());
    int32_t Left = 0;
    for (int32_t I = 0; I < Index; ++I)
        Left += FPanels.Items(I)->Width();
    const bool Last = Index == FPanels.Count() - 1;
    const int32_t Right = Last ? ClientWidth() : Left + FPanels.Items(Index)->Width() - 2;
    // A panel narrower than the gap, or a last panel that starts beyond the right edge, becomes
    // empty instead of having its right side left of its left side. A width of 1 at 50 gives 50 to
    // 50, not 50 to 49.
    return Win::Rect(Left, Top, std::max(Right, Left), ClientHeight());
}

void TStatusBar::DrawPanel(const Win::TRect& Rect, TStatusPanelBevel Bevel, const std::string& Text,
                           TAlignment Alignment) {
    TCanvas* C = Canvas();
    // Frame3D moves the rectangle it is given inwards, so it works on a copy, and the text is then
    // placed inside the bevel. With pbNone the text has the full panel.
    Win::TRect R = Rect;
    if (Bevel == pbLowered) Frame3D(C, R, clBtnShadow, clBtnHighlight, 1);
    if (Bevel == pbRaised) Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
    if (Text.empty()) return;
    // Indexed by TAlignment, so the order here must stay that of the enumeration: left, right,
    // centre.
    static constexpr Win::UINT Alignments[] = {Win::DT_LEFT, Win::DT_RIGHT, Win::DT_CENTER};
    C->SetFont(Font());
    // DT_NOPREFIX makes an '&' in a panel's text appear as written instead of underlining the next
    // character.
    DrawCaption(C, Text, Win::Rect(R.Left + 2, R.Top, R.Right - 2, R.Bottom),
                Alignments[Alignment] | Win::DT_VCENTER | Win::DT_SINGLELINE | Win::DT_NOPREFIX,
                Enabled());
}

// Three ridges from the bottom edge to the right edge, each a highlight line above two shadow
// lines, 4 pixels apart.
void TStatusBar::DrawSizeGrip() {
    TCanvas* C = Canvas();
    const int32_t W = ClientWidth();
    const int32_t H = ClientHeight();
    for (int32_t Ridge = 0; Ridge < 3; ++Ridge) {
        const int32_t Reach = 4 + Ridge * 4; // from the corner along each edge
        const TColor Lines[] = {clBtnHighlight, clBtnShadow, clBtnShadow};
        for (int32_t L = 0; L < 3; ++L) {
            C->Pen()->SetColor(Lines[L]);
            C->MoveTo(W - Reach + L, H);
            C->LineTo(W, H - Reach + L);
        }
    }
}

void TStatusBar::Paint() {
    if (FSimplePanel) {
        DrawPanel(PanelRect(-1), pbLowered, FSimpleText, taLeftJustify);
    } else {
        for (int32_t I = 0; I < FPanels.Count(); ++I) {
            const TStatusPanel* Panel = FPanels.Items(I);
            // A panel that is not psText is given an empty text, at which DrawPanel stops after
            // drawing the bevel.
            DrawPanel(PanelRect(I), Panel->Bevel(),
                      Panel->Style() == psText ? Panel->Text() : std::string(), Panel->Alignment());
        }
    }
    // The grip is drawn last, because the last panel and the simple panel reach the right edge and
    // would otherwise cover it.
    if (FSizeGrip) DrawSizeGrip();
}

} // namespace Vcl
