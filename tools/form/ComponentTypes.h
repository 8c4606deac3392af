// What C++ code writes for the framework's component classes and event types: a class's C++
// type and the header that declares it, a handler's parameters for an event.
#pragma once

#include <flipbook/platform/vcl/TypeInfo.h>

#include <string>
#include <string_view>

namespace FormTool {

struct TComponentType {
    const char* ClassName; // as forms name it: "TDXTimer"
    const char* TypeName;  // as C++ names it: "DXClass::TDXTimer"
    const char* Header;    // "flipbook/support/DXClass.h"
};

// The framework's component class of that name (ignoring case); nullptr when there is none.
const TComponentType* FindComponentType(std::string_view ClassName);

// The parameters of a handler for the event, names in comments:
// "Vcl::TObject* /*Sender*/, int32_t /*LagCount*/". An event type this table does not know
// gets its parameters' types as the compiler names them, and the names A1, A2, ...
std::string HandlerParameters(const Vcl::TPropInfo& Event);

} // namespace FormTool
