// TBitBtn: its kinds and its glyph.
#include <flipbook/platform/vcl/BitBtn.h>

#include "GlyphCell.h"

#include <flipbook/platform/vcl/ControlsPublished.h>
#include <flipbook/platform/vcl/Forms.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

// What a kind presets besides the default and cancel flags. The table below is indexed directly by
// the kind, so a new kind needs its row at the matching position.
struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};

// In the order of TBitBtnKind.
constexpr TKindInfo Kinds[] = {
    {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
    {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
    {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
};

bool KindDefault(TBitBtnKind Kind) {
    return Kind == bkOK || Kind == bkYes;
}

bool KindCancel(TBitBtnKind Kind) {
    return Kind == bkCancel || Kind == bkNo;
}

} // namespace

// The StoredWhen conditions compare a property with the preset of the current kind. A bkOK button
// captioned "OK" needs only its Kind stored; once captioned "Go", it needs the caption too.
const TClassInfo TBitBtn::ClassInfo = Publish<TBitBtn>(
    "TBitBtn", &TButton::ClassInfo,
    {
        Prop::StoredWhen(Prop::Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
                         &TBitBtn::IsCustomCancel),
        Prop::StoredWhen(P::Caption(), &TBitBtn::IsCustomCaption),
        Prop::StoredWhen(Prop::Boolean("Default", &TButton::Default, &TButton::SetDefault, false),
                         &TBitBtn::IsCustomDefault),
        Prop::StoredWhen(
            Prop::Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone),
            &TBitBtn::IsCustomModalResult),
        Prop::Object("Glyph", &TBitBtn::Glyph),
        Prop::Enum("Kind",
                   {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                    "bkRetry", "bkIgnore", "bkAll"},
                   &TBitBtn::Kind, &TBitBtn::SetKind, bkCustom),
        Prop::Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1),
    });

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TBitmap>()) {
    // Changes made inside the bitmap, not through this button, also have to repaint it.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TBitBtn::~TBitBtn() {
    // Unhooked first, because the lambda holds this and must not run while the button is being
    // taken apart.
    FGlyph->OnChange = nullptr;
}

// As in the VCL, a form being read keeps a caption it already set.
void TBitBtn::SetKind(TBitBtnKind Value) {
    if (Value == FKind) return;
    FKind = Value;
    // bkCustom has no presets: the caption, flags and modal result of the former kind stay.
    if (Value == bkCustom) return;
    SetDefault(KindDefault(Value));
    SetCancel(KindCancel(Value));
    if (!ComponentState().Contains(csLoading) || Caption().empty())
        SetCaption(Kinds[Value].Caption);
    SetModalResult(Kinds[Value].Result);
}

void TBitBtn::SetNumGlyphs(int32_t Value) {
    // Out-of-range counts are pulled in, not refused: 0 becomes 1 and 9 becomes 4.
    FNumGlyphs = std::clamp(Value, 1, 4);
    Invalidate();
}

bool TBitBtn::IsCustomCaption() const {
    // A custom button has no preset to fall back on, so its value always counts as its own. The
    // three tests below follow the same rule.
    return FKind == bkCustom || Caption() != Kinds[FKind].Caption;
}

bool TBitBtn::IsCustomModalResult() const {
    return FKind == bkCustom || ModalResult() != Kinds[FKind].Result;
}

bool TBitBtn::IsCustomDefault() const {
    return FKind == bkCustom || Default() != KindDefault(FKind);
}

bool TBitBtn::IsCustomCancel() const {
    return FKind == bkCustom || Cancel() != KindCancel(FKind);
}

// bkClose closes the form, then fires OnClick.
void TBitBtn::Toggle() {
    // A button without a parent form skips the closing and still goes on to the normal click.
    if (FKind == bkClose)
        if (TCustomForm* Form = GetParentForm(this)) Form->Close();
    TButton::Toggle();
}

void TBitBtn::Paint() {
    TButton::Paint();
    // The glyph moves with the caption of a pressed button. With a height of 25 and a glyph of 16
    // its top is at 4, or 5 when pressed.
    const int32_t Shift = Pressed() ? 1 : 0;
    DrawGlyphCell(Canvas(), FGlyph.get(), FNumGlyphs, 4 + Shift,
                  (Height() - FGlyph->Height()) / 2 + Shift);
}

} // namespace Vcl
