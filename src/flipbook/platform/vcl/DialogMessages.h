// Offering a dialog message (CM_DIALOGKEY, CM_DIALOGCHAR) to every control inside a form.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

// Sends the message to each control inside Root, depth first in child order, until one answers
// non-zero; true when one did.
bool BroadcastToControls(TWinControl* Root, Win::UINT Msg, Win::WPARAM WParam, Win::LPARAM LParam);

} // namespace Vcl
