// Keeps the classes of the standard and extra controls in statically linked programs.
#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/StdCtrls.h>

namespace Vcl {

// Only the addresses are taken: this may run before the tables are made.
bool StandardControlsRegistered() {
    static const TClassInfo* const Classes[] = {
        &TLabel::ClassInfo,       &TButton::ClassInfo,      &TCheckBox::ClassInfo,
        &TRadioButton::ClassInfo, &TEdit::ClassInfo,        &TListBox::ClassInfo,
        &TGroupBox::ClassInfo,    &TPanel::ClassInfo,       &TProgressBar::ClassInfo,
        &TTrackBar::ClassInfo,    &TShape::ClassInfo,       &TBevel::ClassInfo,
        &TPaintBox::ClassInfo,    &TTimer::ClassInfo,       &TImage::ClassInfo,
        &TBitBtn::ClassInfo,      &TSpeedButton::ClassInfo, &TStatusBar::ClassInfo,
        &TUpDown::ClassInfo,
    };
    return Classes[0] != nullptr;
}

} // namespace Vcl
