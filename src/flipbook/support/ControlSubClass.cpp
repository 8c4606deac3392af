#include <flipbook/support/ControlSubClass.h>

namespace DXClass {

TControlSubClass::TControlSubClass(Vcl::TControl* Control, TControlSubClassProc HookProc)
    : FControl(Control), FOldWindowProc(Control->WindowProc()) {
    FControl->SetWindowProc([this](Vcl::TMessage& Message) { WndProc(Message); });
    FHookProc = std::move(HookProc);
}

TControlSubClass::~TControlSubClass() {
    FControl->SetWindowProc(FOldWindowProc);
}

// The hook gets copies: it may free this subclass (putting the old procedure back) and still
// pass the message on.
void TControlSubClass::WndProc(Vcl::TMessage& Message) {
    const TControlSubClassProc HookProc = FHookProc;
    const Vcl::TWndMethod OldWindowProc = FOldWindowProc;
    HookProc(Message, OldWindowProc);
}

} // namespace DXClass
