// Keeps the classes of the standard and extra controls in statically linked programs.
#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/StdCtrls.h>

namespace Vcl {

// Only the addresses are taken: this may run before the tables are made. The table is volatile so
// that the optimiser cannot answer without it and drop the references that keep the classes.
bool StandardControlsRegistered() {
    static const TClassInfo* volatile const Classes[] = {
        &TLabel::ClassInfo,       &TButton::ClassInfo,     &TCheckBox::ClassInfo,
        &TRadioButton::ClassInfo, &TEdit::ClassInfo,       &TListBox::ClassInfo,
        &TGroupBox::ClassInfo,    &TPanel::ClassInfo,      &TProgressBar::ClassInfo,
        &TTrackBar::ClassInfo,    &TMemo::ClassInfo,       &TComboBox::ClassInfo,
        &TScrollBar::ClassInfo,   &TRadioGroup::ClassInfo, &TShape::ClassInfo,
        &TBevel::ClassInfo,       &TPaintBox::ClassInfo,   &TTimer::ClassInfo,
        &TImage::ClassInfo,       &TBitBtn::ClassInfo,     &TSpeedButton::ClassInfo,
        &TStatusBar::ClassInfo,   &TUpDown::ClassInfo,     &TStaticText::ClassInfo,
        &TPageControl::ClassInfo, &TTabSheet::ClassInfo,
    };
    return Classes[0] != nullptr;
}

} // namespace Vcl
