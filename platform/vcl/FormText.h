// The textual form format, parsed into a tree before anything is built from it:
//
//     object Form1: TForm1             an object: name (optional) and class
//       Caption = 'It''s'#13'x'        properties: dotted name = value
//       Options = [doCenter, doFlip]   a set of identifiers
//       Data = { 0A0B }                binary data in hexadecimal
//       Items = < item Name = 'a' end >   a collection of items
//       object DXDraw1: TDXDraw ... end   owned objects, after the properties
//     end
//
// Values are integers (decimal or $hex), numbers with a fraction or exponent, strings ('...'
// with '' for a quote, #nnn for a byte, pieces joined with +), identifiers, sets, binary blocks
// and collections. A syntax error raises EReadError with the line: "Line 3: ...".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vcl::FormText {

// The deepest nesting of objects and collections accepted.
constexpr int32_t MaxDepth = 32;

enum class TValueKind : uint8_t { Integer, Float, String, Ident, Set, Binary, Collection };

struct TItem;

struct TValue {
    TValueKind Kind = TValueKind::Integer;
    int32_t Line = 0;
    int64_t Int = 0;
    double Float = 0;
    std::string Text;                // String, Ident
    std::vector<std::string> Idents; // Set
    std::vector<uint8_t> Bytes;      // Binary
    std::vector<TItem> Items;        // Collection
};

struct TProperty {
    std::string Name; // dotted path
    int32_t Line = 0;
    TValue Value;
};

struct TItem {
    int32_t Line = 0;
    std::vector<TProperty> Properties;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    int32_t Line = 0;
    std::vector<TProperty> Properties;
    std::vector<TFormObject> Children;
};

TFormObject Parse(std::string_view Text);

// Text forms of values, as the writer puts them.
std::string QuoteString(std::string_view S, std::string_view ContinuationIndent);
std::string FormatFloat(double Value);

} // namespace Vcl::FormText
