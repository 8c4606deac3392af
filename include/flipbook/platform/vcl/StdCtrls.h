// The standard controls: labels, push buttons, check boxes, radio buttons, edits, list boxes,
// group boxes, memos, combo boxes, scroll bars and static texts, drawn in the classic look and
// registered for forms.
//
// Including this header (or any one of the controls') keeps the controls' classes in a
// statically linked program, so that forms naming them can be read.
#pragma once

#include <flipbook/platform/vcl/Button.h>
#include <flipbook/platform/vcl/CheckBox.h>
#include <flipbook/platform/vcl/ComboBox.h>
#include <flipbook/platform/vcl/Edit.h>
#include <flipbook/platform/vcl/GroupBox.h>
#include <flipbook/platform/vcl/Label.h>
#include <flipbook/platform/vcl/ListBox.h>
#include <flipbook/platform/vcl/Memo.h>
#include <flipbook/platform/vcl/RadioButton.h>
#include <flipbook/platform/vcl/ScrollBar.h>
#include <flipbook/platform/vcl/StaticText.h>

namespace Vcl {

// Refers to every class of the standard and extra controls, so that the linker keeps them;
// true.
bool StandardControlsRegistered();

namespace Detail {
inline const bool StandardControlsKept = StandardControlsRegistered();
} // namespace Detail

} // namespace Vcl
