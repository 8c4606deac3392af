// The names forms write modal results with.
#include <flipbook/platform/vcl/ControlTypes.h>

namespace Vcl {

// Built on the first call and handed out by reference after that, so every caller reads the same
// map for the life of the program.
const TIdentMap& ModalResultIdents() {
    static const TIdentMap Names = {
        {mrNone, "mrNone"},   {mrOk, "mrOk"},         {mrCancel, "mrCancel"},
        {mrAbort, "mrAbort"}, {mrRetry, "mrRetry"},   {mrIgnore, "mrIgnore"},
        {mrYes, "mrYes"},     {mrNo, "mrNo"},         {mrAll, "mrAll"},
        {mrNoToAll, "mrNoToAll"}, {mrYesToAll, "mrYesToAll"},
    };
    return Names;
}

} // namespace Vcl
