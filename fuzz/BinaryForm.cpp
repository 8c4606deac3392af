// Reads arbitrary bytes as a binary form (behind a resource header or not). A form that reads
// must print as binary that reads back to the same bytes, and as text (when its names can be
// written as text) that reads back to the same binary.
#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    Vcl::FormTree::TFormObject Tree;
    try {
        Tree = Vcl::FormBinary::Parse({reinterpret_cast<const char*>(Data), Size});
    } catch (const Vcl::EReadError&) {
        return 0;
    }
    const std::string Binary = Vcl::FormBinary::Print(Tree);
    if (Vcl::FormBinary::Print(Vcl::FormBinary::Parse(Binary)) != Binary) __builtin_trap();
    std::string Text;
    try {
        Text = Vcl::FormText::Print(Tree);
    } catch (const Vcl::EWriteError&) {
        return 0; // a name that is no identifier
    }
    if (Vcl::FormBinary::Print(Vcl::FormText::Parse(Text)) != Binary) __builtin_trap();
    return 0;
}
