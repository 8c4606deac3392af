// TRadioButton: its group, the arrow keys among it, and its circle.
#include <flipbook/platform/vcl/RadioButton.h>

#include <flipbook/platform/vcl/ControlsPublished.h>

#include <flipbook/platform/windows/Windows.h>

#include <vector>

namespace Vcl {

namespace P = Published;

// Keeps one radio button checked among those with the same parent, moves the check with the arrow
// keys and paints the circle pixel by pixel. SetChecked is the centre: checking a button unchecks
// its siblings through the same method, and only the button being checked calls Changed. WndProc
// asks for the arrow keys, KeyDown turns them into a direction, and MoveInGroup focuses and checks
// the next button. The tab stop follows the check, so Tab enters a group at its checked button.
const TClassInfo TRadioButton::ClassInfo = Publish<TRadioButton>(
    "TRadioButton", &TCheckControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Enum("Alignment", {"taLeftJustify", "taRightJustify"}, &TRadioButton::Alignment,
                   &TRadioButton::SetAlignment, taRightJustify),
        P::Caption(),
        Prop::Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false),
        P::Color(clWindow),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        P::ParentColor(true),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(false),
        P::Visible(true),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TRadioButton::TRadioButton(TComponent* AOwner) : TCheckControl(AOwner) {
    SetBounds(0, 0, 113, 17);
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool Value) {
    if (Value == FChecked) return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    // Unchecking ends here, without touching siblings or calling Changed, so the SetChecked(false)
    // calls below go one level deep.
    if (!Value) return;
    if (TWinControl* Group = Parent())
        for (int32_t I = 0; I < Group->ControlCount(); ++I)
            if (auto* Other = dynamic_cast<TRadioButton*>(Group->Controls(I));
                Other != this && Other)
                Other->SetChecked(false);
    // Runs last, so that whatever it calls finds the siblings already unchecked.
    Changed();
}

void TRadioButton::MoveInGroup(bool Forward) {
    if (Parent() == nullptr) return;
    std::vector<TRadioButton*> Group;
    // The parent test keeps out radio buttons that sit in a container nested under the same
    // parent.
    for (TWinControl* C : Parent()->TabOrderList())
        if (auto* Radio = dynamic_cast<TRadioButton*>(C); Radio && Radio->Parent() == Parent())
            Group.push_back(Radio);
    const auto Count = static_cast<int32_t>(Group.size());
    int32_t Index = 0;
    while (Index < Count && Group[static_cast<size_t>(Index)] != this)
        ++Index;
    // Stopping at Count - 1 leaves out this button itself. If no other can take the focus, the
    // check stays where it is.
    for (int32_t Step = 1; Step < Count; ++Step) {
        // The remainder of a negative number is negative in C++, so Count is added before a second
        // remainder. Going back from index 0 of 3: -1 % 3 is -1, and (-1 + 3) % 3 is 2, the last
        // button.
        TRadioButton* Next = Group[static_cast<size_t>(
            ((Index + (Forward ? Step : -Step)) % Count + Count) % Count)];
        if (!Next->CanFocus()) continue;
        Next->SetFocus();
        Next->SetChecked(true);
        return;
    }
}

void TRadioButton::KeyDown(uint16_t& Key, TShiftState Shift) {
    // The inherited call gets Key by reference and comes first, so a key it changes is seen
    // changed by the switch.
    TCheckControl::KeyDown(Key, Shift);
    switch (Key) {
    case Win::VK_LEFT:
    case Win::VK_UP:
        MoveInGroup(false);
        break;
    case Win::VK_RIGHT:
    case Win::VK_DOWN:
        MoveInGroup(true);
        break;
    default:
        break;
    }
}

void TRadioButton::WndProc(TMessage& Message) {
    if (Message.Msg == Win::WM_GETDLGCODE) {
        // Without this answer, dialog-style keyboard navigation would take the arrows before
        // KeyDown sees them.
        Message.Result = Win::DLGC_WANTARROWS;
        return;
    }
    TCheckControl::WndProc(Message);
}

namespace {

// The classic 12 x 12 circle: shadow (w) and highlight (h) outside, dark shadow (d) and light
// (l) inside, the field (i); the dot (X) over the field when checked.
constexpr const char* Circle[12] = {
    "....wwww....", "..wwddddhh..", ".wddiiiillh.", ".wdiiiiiilh.", "wdiiiiiiiilh", "wdiiiiiiiilh",
    "wdiiiiiiiilh", "wdiiiiiiiilh", ".wdiiiiiilh.", ".wlliiiillh.", "..hhllllhh..", "....hhhh....",
};
constexpr const char* Dot[4] = {".XX.", "XXXX", "XXXX", ".XX."};

} // namespace

void TRadioButton::PaintBox(int32_t X, int32_t Y) {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    const TColor Field = !Enabled() || Pressed() ? clBtnFace : clWindow;
    for (int32_t Row = 0; Row < 12; ++Row)
        for (int32_t Column = 0; Column < 12; ++Column) {
            TColor Color;
            switch (Circle[Row][Column]) {
            case 'w':
                Color = clBtnShadow;
                break;
            case 'h':
                Color = clBtnHighlight;
                break;
            case 'd':
                Color = cl3DDkShadow;
                break;
            case 'l':
                Color = cl3DLight;
                break;
            case 'i':
                Color = Field;
                break;
            default:
                // Continues the column loop, so the corner pixels outside the circle keep the
                // background they have.
                continue;
            }
            C->Brush()->SetColor(Color);
            C->FillRect(Win::Bounds(X + Column, Y + Row, 1, 1));
        }
    if (!FChecked) return;
    C->Brush()->SetColor(Enabled() ? clWindowText : clBtnShadow);
    // The 4 x 4 dot starts (12 - 4) / 2 = 4 pixels in, which centres it.
    for (int32_t Row = 0; Row < 4; ++Row)
        for (int32_t Column = 0; Column < 4; ++Column)
            if (Dot[Row][Column] == 'X')
                C->FillRect(Win::Bounds(X + 4 + Column, Y + 4 + Row, 1, 1));
}

} // namespace Vcl
