// The tree of a form, as both the textual and the binary form format hold it: objects with their
// properties and the objects inside them. The readers of both formats make one, the writers of
// both print one, and the component reader and writer work on it alone.
//
// Strings are kept as UTF-16 code units, exactly as the form holds them, so that a tool that
// converts a form between the formats keeps every character. Component properties hold strings
// of the ANSI code page (Windows-1252); AnsiFromWide and WideFromAnsi convert, by one rule:
//     - a character of the code page becomes its byte (U+20AC becomes $80), and back;
//     - U+0080..U+009F become the bytes $80..$9F, so that the byte codes #128..#159 of forms
//       written in an ANSI code page keep their bytes;
//     - any other character (Cyrillic, CJK, a surrogate pair) becomes '?', as the system's
//       conversion with its default character does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vcl::FormTree {

// The deepest nesting of objects, collections and lists accepted.
constexpr int32_t MaxDepth = 32;

// The one rule for names, which both readers enforce and both writers keep to. Class and object
// names are identifiers (a letter or '_', then letters, digits and '_'); property names,
// identifier values and set members may be dotted (Font.Name, Form2.Button1). A name is at most
// MaxNameLength characters (a short string of the binary form) and is none of the words that end
// a value or start an object in the text form (end, object, inherited, inline).
constexpr size_t MaxNameLength = 255;
bool IsName(std::string_view Name, bool Dotted);
// The message for a name that breaks the rule: "Invalid class name 'a b'" (What: "class name").
std::string InvalidName(std::string_view What, std::string_view Name);

enum class TValueKind : uint8_t {
    Integer,
    Float,
    String,
    Ident, // also True, False, nil and Null
    Set,
    Binary,
    Collection,
    List,
};

// How a float is stored; the text form marks all but Extended with a suffix (1.5S, 2C, 3D, 4F).
enum class TFloatType : uint8_t { Extended, Single, Double, Currency, Date };

struct TItem;

struct TValue {
    TValueKind Kind = TValueKind::Integer;
    TFloatType FloatType = TFloatType::Extended;
    int32_t Line = 0;
    int64_t Int = 0;                 // Integer; Currency as its value times 10000
    double Float = 0;                // Float (Currency too)
    std::string Text;                // Ident
    std::u16string Chars;            // String
    std::vector<std::string> Idents; // Set
    std::vector<uint8_t> Bytes;      // Binary
    std::vector<TItem> Items;        // Collection
    std::vector<TValue> Elements;    // List

    bool operator==(const TValue&) const;
};

struct TProperty {
    std::string Name; // dotted path
    int32_t Line = 0;
    TValue Value;
    bool operator==(const TProperty&) const = default;
};

struct TItem {
    int32_t Line = 0;
    bool HasIndex = false; // an order index, "item [2]"
    int64_t Index = 0;
    std::vector<TProperty> Properties;
    bool operator==(const TItem&) const = default;
};

// object makes a component; inherited changes one that an ancestor's form made; inline makes a
// frame, which reads its own form first.
enum class TObjectKind : uint8_t { Object, Inherited, Inline };

struct TFormObject {
    TObjectKind Kind = TObjectKind::Object;
    std::string Name;
    std::string ClassName;
    int32_t Index = -1; // the creation position "[n]"; -1 when not given
    int32_t Line = 0;
    std::vector<TProperty> Properties;
    std::vector<TFormObject> Children;
    bool operator==(const TFormObject&) const = default;
};

// The code-page conversions of the rule above.
std::string AnsiFromWide(std::u16string_view Chars);
std::u16string WideFromAnsi(std::string_view Bytes);
// The code unit of one Windows-1252 byte.
char16_t WideFromAnsiByte(uint8_t Byte);
// True when every unit has a byte of the code page that converts back to it.
bool FitsAnsi(std::u16string_view Chars);
// UTF-8 to UTF-16 and back; a malformed sequence becomes U+FFFD.
std::u16string WideFromUtf8(std::string_view Bytes);
std::string Utf8FromWide(std::u16string_view Chars);

TValue IntegerValue(int64_t Value);
TValue StringValue(std::u16string Chars);
// True, False, nil and Null in any case are spelt so: the binary form stores them as tags of
// their own, and they read back so.
TValue IdentValue(std::string Ident);

} // namespace Vcl::FormTree
