// Reads arbitrary bytes as a binary form (behind a resource header or not). A form that reads
// must print as binary that reads back to the same tree, and as text that reads back to the same
// binary: both readers accept exactly what both writers write, so a refusal on the way back is a
// finding.
#include "FuzzTarget.h"

#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    namespace FormBinary = Vcl::FormBinary;
    namespace FormText = Vcl::FormText;
    Vcl::FormTree::TFormObject Tree;
    try {
        Tree = FormBinary::Parse({reinterpret_cast<const char*>(Data), Size});
    } catch (const Vcl::EReadError&) {
        return 0;
    }
    const std::string Binary =
        MustSucceed("binary written", [&] { return FormBinary::Print(Tree); });
    if (MustSucceed("binary read back", [&] { return FormBinary::Parse(Binary); }) != Tree)
        Finding("binary read back", "a different tree");
    MustSucceed("resource read back",
                [&] { return FormBinary::Parse(FormBinary::PrintResource(Tree)); });
    const std::string Text = MustSucceed("text written", [&] { return FormText::Print(Tree); });
    const auto FromText = MustSucceed("text read back", [&] { return FormText::Parse(Text); });
    if (FormBinary::Print(FromText) != Binary) Finding("text read back", "a different binary");
    return 0;
}
