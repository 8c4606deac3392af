// TComboBox: its items, the chosen one and the text, and its look.
#include <flipbook/platform/vcl/ComboBox.h>

#include "ComboList.h"

#include "NotifyingStrings.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

// The thickness of the sunken frame that DrawEdge paints, two lines of one pixel.
constexpr int32_t Edge = 2;

} // namespace

const TClassInfo TComboBox::ClassInfo = Publish<TComboBox>(
    "TComboBox", &TCustomControl::ClassInfo,
    {
        Prop::Boolean("AutoComplete", &TComboBox::AutoComplete, &TComboBox::SetAutoComplete, true),
        Prop::Boolean("AutoDropDown", &TComboBox::AutoDropDown, &TComboBox::SetAutoDropDown, false),
        Prop::Boolean("AutoCloseUp", &TComboBox::AutoCloseUp, &TComboBox::SetAutoCloseUp, false),
        P::Align(),
        P::Anchors(),
        Prop::Enum(
            "Style",
            {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"},
            &TComboBox::Style, &TComboBox::SetStyle, csDropDown),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        Prop::Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount, 8),
        P::Enabled(),
        P::ControlFont(),
        Prop::Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight),
        Prop::Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1),
        Prop::Integer("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength, 0),
        P::ParentColor(false),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        Prop::Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted, false),
        P::TabOrder(),
        P::TabStop(true),
        Prop::String("Text", &TComboBox::Text, &TComboBox::SetText, std::string()),
        P::Visible(true),
        Prop::Event("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange),
        P::OnClick(),
        Prop::Event("OnCloseUp", &TComboBox::OnCloseUp, &TComboBox::SetOnCloseUp),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        Prop::Event("OnDropDown", &TComboBox::OnDropDown, &TComboBox::SetOnDropDown),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        Prop::Event("OnSelect", &TComboBox::OnSelect, &TComboBox::SetOnSelect),
        P::OnStartDrag(),
        Prop::Object("Items", &TComboBox::Items),
    });

TComboBox::TComboBox(TComponent* AOwner)
    : TCustomEdit(AOwner), FItems(std::make_unique<TNotifyingStrings>([this] { ItemsChanged(); })) {
    SetBounds(0, 0, 145, 21);
}

// Defined here, where the list and strings classes are included, because unique_ptr needs their
// full types to delete them.
TComboBox::~TComboBox() = default;

TStrings* TComboBox::Items() const {
    return FItems.get();
}

TCustomControl* TComboBox::ListWindow() const {
    return FList.get();
}

void TComboBox::Loaded() {
    TCustomEdit::Loaded();
    // ItemsChanged does nothing during loading, so the stored index is checked against the items
    // now that the base has finished.
    ItemsChanged();
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Invalidate();
}

void TComboBox::ItemsChanged() {
    if (ComponentState().Contains(csLoading)) return;
    // An index beyond the shortened list becomes -1; the text is left as it is.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    // A closed list is not told of changes.
    if (FList && FDropped) FList->Changed();
}

void TComboBox::SetItemIndex(int32_t Value) {
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = Value; // Items come after it; Text says what was chosen
        return;
    }
    // Here -1 is valid: it means no choice and empties the text. Other values outside the items
    // throw, whereas Choose ignores them.
    if (Value < -1 || Value >= FItems->Count())
        throw EListError(Format("List index out of bounds (%d)", {Value}));
    FItemIndex = Value;
    // Setting the index from code raises neither OnClick nor OnSelect, unlike Choose.
    SetText(Value >= 0 ? FItems->Strings(Value) : std::string());
    SelectAll();
    if (FList && FDropped) FList->Changed();
}

void TComboBox::SetSorted(bool Value) {
    if (Value == FSorted) return;
    FSorted = Value;
    FItems->SetSorted(Value);
    ItemsChanged();
}

void TComboBox::Change() {
    // Text set by SetItemIndex or Choose is not typing, so it must not start a search or be
    // reported from here.
    if (!FTyping) return;
    // A typed text that is an item's chooses it.
    FItemIndex = -1;
    // The first match wins, without regard to case: with the items "One" and "Two", typing "TWO"
    // gives index 1, and "Tw" leaves -1.
    for (int32_t I = 0; I < FItems->Count(); ++I)
        if (AnsiSameText(FItems->Strings(I), Text())) {
            FItemIndex = I;
            break;
        }
    TCustomEdit::Change();
}

void TComboBox::Choose(int32_t Index) {
    if (Index < 0 || Index >= FItems->Count()) return;
    // Compared before FItemIndex is overwritten. Choosing the present item again still restores
    // its text and selects it, but raises no events.
    const bool Changed = Index != FItemIndex;
    FItemIndex = Index;
    SetText(FItems->Strings(Index));
    SelectAll();
    if (FList && FDropped) FList->Changed();
    if (!Changed) return;
    // The flag opens Click for this one call, so OnClick comes from a choice and not from a mere
    // press on the control. Index and text are already set when the handlers run.
    FChoosing = true;
    Click();
    FChoosing = false;
    Select();
}

void TComboBox::Click() {
    if (FChoosing) TCustomEdit::Click();
}

void TComboBox::Select() {
    if (FOnSelect)
        FOnSelect(this);
    else
        TCustomEdit::Change();
}

void TComboBox::DropDown() {
    FOnDropDown(this);
}

void TComboBox::CloseUp() {
    FOnCloseUp(this);
}

void TComboBox::SetDroppedDown(bool Value) {
    if (Value == FDropped) return;
    if (Value) {
        // The event comes before the list exists or opens, so a handler can still fill Items and
        // the list opens with them. FDropped is false until then, so those changes do not touch
        // the list.
        DropDown();
        if (!FList) FList = std::make_unique<TComboList>(this);
        FDropped = true;
        FList->Open();
    } else {
        // The flag is cleared before Close, so a nested request to close returns at the first
        // test. The list object is kept for the next opening.
        FDropped = false;
        FList->Close();
        CloseUp();
    }
    Invalidate();
}

Win::TRect TComboBox::ButtonRect() const {
    // The button is a square as high as the inside of the frame. At 145 x 21 the side is 17 and
    // the button spans 126 to 143 across and 2 to 19 down. The limits keep it from starting left
    // of the frame in a very narrow control.
    const int32_t Side = std::max(Height() - 2 * Edge, 0);
    return Win::Rect(std::max(Width() - Edge - Side, Edge), Edge, Width() - Edge, Height() - Edge);
}

Win::TRect TComboBox::TextArea() const {
    Win::TRect Area = TCustomEdit::TextArea();
    // The text stops one pixel short of the button, at 125 in a control of 145 x 21. The limit
    // keeps the area from turning inside out when there is no room.
    Area.Right = std::max(ButtonRect().Left - 1, Area.Left);
    return Area;
}

void TComboBox::Paint() {
    TCanvas* C = Canvas();
    // A list style has no editable text, so the frame, the background and the chosen text are
    // painted here; otherwise the edit control paints itself.
    if (IsList()) {
        Win::TRect R = ClientRect();
        DrawEdge(C, R, TEdgeKind::Sunken);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
        C->FillRect(R);
        const Win::TRect Area = TextArea();
        // The highlight shows only while the control has the focus and its list is closed.
        const bool Lit = Focused() && !FDropped;
        if (Lit) {
            C->Brush()->SetColor(clHighlight);
            C->FillRect(Area);
        }
        C->SetFont(Font());
        // Taking the handle selects the new font and may reset the background mode, so the mode
        // and text colour are set only after it.
        Win::HDC DC = C->Handle();
        Win::SetBkMode(DC, Win::TRANSPARENT);
        Win::SetTextColor(DC, ColorToRGB(!Enabled() ? clGrayText
                                         : Lit      ? clHighlightText
                                                    : Font()->Color()));
        Win::ExtTextOutA(DC, Area.Left + 1, Area.Top, Win::ETO_CLIPPED, &Area, Text().data(),
                         static_cast<Win::UINT>(Text().size()), nullptr);
        if (Lit) DrawFocusDots(C, Area, clHighlightText);
    } else {
        TCustomEdit::Paint();
    }
    Win::TRect Button = ButtonRect();
    // The frame calls below shrink Button, so the full rectangle is kept for centring the arrow.
    const Win::TRect Whole = Button;
    if (FDropped) {
        Frame3D(C, Button, clBtnShadow, clBtnShadow, 1);
    } else {
        DrawEdge(C, Button, TEdgeKind::Raised);
    }
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Button);
    // The arrow: rows 7, 5, 3 and 1 wide, pointing down, centred (a pixel on while pressed).
    const int32_t Shift = FDropped ? 1 : 0;
    const int32_t CentreX = (Whole.Left + Whole.Right - 1) / 2 + Shift;
    const int32_t Top = (Whole.Top + Whole.Bottom) / 2 - 2 + Shift;
    C->Brush()->SetColor(Enabled() ? clBtnText : clBtnShadow);
    for (int32_t Row = 0; Row < 4; ++Row)
        C->FillRect(Win::Rect(CentreX - 3 + Row, Top + Row, CentreX + 4 - Row, Top + Row + 1));
}

} // namespace Vcl
