/*
 * Routes a control's messages through a hook, which is handed the old window procedure to pass
 * them on.
 */
#include <flipbook/support/ControlSubClass.h>

namespace DXClass {

TControlSubClass::TControlSubClass(Vcl::TControl* Control, TControlSubClassProc HookProc)
    : FControl(Control), FOldWindowProc(Control->WindowProc()) {
    FControl->SetWindowProc([this](Vcl::TMessage& Message) { WndProc(Message); });
    FHookProc = std::move(HookProc);
}

TControlSubClass::~TControlSubClass() {
    // The installed procedure captures this, so it must be replaced before the object goes.
    FControl->SetWindowProc(FOldWindowProc);
}

void TControlSubClass::WndProc(Vcl::TMessage& Message) {
    FHookProc(Message, FOldWindowProc);
}

} // namespace DXClass
