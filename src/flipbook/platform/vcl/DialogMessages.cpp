// Dialog messages offered to every control of a form.
#include <flipbook/platform/vcl/DialogMessages.h>

namespace Vcl {

bool BroadcastToControls(TWinControl* Root, Win::UINT Msg, Win::WPARAM WParam, Win::LPARAM LParam) {
    for (int32_t I = 0; I < Root->ControlCount(); ++I) {
        TControl* Child = Root->Controls(I);
        if (Child->Perform(Msg, WParam, LParam) != 0) return true;
        if (auto* Windowed = dynamic_cast<TWinControl*>(Child))
            if (BroadcastToControls(Windowed, Msg, WParam, LParam)) return true;
    }
    return false;
}

} // namespace Vcl
