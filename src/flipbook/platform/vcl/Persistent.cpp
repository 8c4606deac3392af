/*
 * Copies between objects by asking twice: Assign lets the source fill the target through AssignTo,
 * and a pair that neither class handles ends in EConvertError.
 */
#include <flipbook/platform/vcl/Persistent.h>

namespace Vcl {

void TPersistent::Assign(TPersistent* Source) {
    if (Source != nullptr)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    const char* SourceName = Source != nullptr ? Source->ClassName() : "nil";
    throw EConvertError(Format("Cannot assign a %s to a %s", {SourceName, ClassName()}));
}

void TPersistent::DefineProperties(TFiler*) {}

} // namespace Vcl
