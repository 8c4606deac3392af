// Checking a form against the framework's registered classes: it is read as a program reads it,
// into components of those classes, so every class, property, value and component name is
// checked; the methods its events name are not (the form's own class is not at hand).
#pragma once

#include <string_view>

namespace FormTool {

// Raises what reading raises (Vcl::EReadError, Vcl::EClassNotFound: "Line 7: ...").
void CheckForm(std::string_view Form);

} // namespace FormTool
