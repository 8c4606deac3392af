/*
 * Walks a form tree depth first and gathers its text in one string, indented two spaces a level.
 * An object leads to its properties and then to its child objects, while collections and lists
 * lead back into the same functions at a deeper level. Line is the one place that adds to the
 * text, so indents and line ends are settled there. DumpTree makes a new dumper for its call.
 */
#include "FormDump.h"

#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/SysUtils.h>

namespace FormTool {

using namespace Vcl::FormTree;

namespace {

const char* FloatTypeName(TFloatType Type) {
    switch (Type) {
    case TFloatType::Extended:
        return "extended";
    case TFloatType::Single:
        return "single";
    case TFloatType::Double:
        return "double";
    case TFloatType::Currency:
        return "currency";
    case TFloatType::Date:
        return "date";
    }
    return "?";
}

class TDumper {
public:
    std::string Dump(const TFormObject& Root) {
        DumpObject(Root, 0);
        // Moving the text out spares a copy but leaves FText unspecified, so a dumper serves for
        // one Dump.
        return std::move(FText);
    }

private:
    void Line(int32_t Level, const std::string& Text) {
        FText.append(static_cast<size_t>(Level) * 2, ' ');
        FText += Text;
        FText += '\n';
    }

    void DumpObject(const TFormObject& Object, int32_t Level) {
        Line(Level, Vcl::FormText::ObjectHeader(Object));
        DumpProperties(Object.Properties, Level + 1);
        for (const TFormObject& Child : Object.Children)
            DumpObject(Child, Level + 1);
        Line(Level, "end");
    }

    void DumpProperties(const std::vector<TProperty>& Properties, int32_t Level) {
        for (const TProperty& Property : Properties)
            DumpValue(Property.Name + " = ", Property.Value, Level);
    }

    // Prefix is a property's name and equals sign, or empty for a list element, which has no name.
    void DumpValue(const std::string& Prefix, const TValue& Value, int32_t Level) {
        switch (Value.Kind) {
        case TValueKind::Integer:
            return Line(Level, Prefix + Vcl::Format("integer %d", {Value.Int}));
        case TValueKind::Float:
            return Line(Level, Prefix + FloatTypeName(Value.FloatType) + " " +
                                   Vcl::FormText::FormatFloat(Value.Float));
        case TValueKind::String:
            return Line(Level, Prefix + "string " + Vcl::FormText::QuoteString(Value.Chars, ""));
        case TValueKind::Ident:
            return Line(Level, Prefix + "ident " + Value.Text);
        case TValueKind::Set: {
            std::string Members;
            // The separator goes before a member once Members holds text: a and b give [a, b], and
            // an empty set gives [].
            for (const std::string& Ident : Value.Idents)
                Members += (Members.empty() ? "" : ", ") + Ident;
            return Line(Level, Prefix + "set [" + Members + "]");
        }
        case TValueKind::Binary: {
            static const char Digits[] = "0123456789ABCDEF";
            std::string Hex;
            for (uint8_t B : Value.Bytes) {
                // The high half comes first: byte 0xA5 picks digit 10, A, and then digit 5.
                Hex += Digits[B >> 4];
                Hex += Digits[B & 15];
            }
            return Line(Level, Prefix + Vcl::Format("binary of %d ", {Value.Bytes.size()}) + Hex);
        }
        case TValueKind::Collection:
            Line(Level, Prefix + Vcl::Format("collection of %d", {Value.Items.size()}));
            for (const TItem& Item : Value.Items) {
                // An item without an index stays distinct from one whose index is 0, which prints
                // as item [0].
                Line(Level + 1, Item.HasIndex ? Vcl::Format("item [%d]", {Item.Index}) : "item");
                DumpProperties(Item.Properties, Level + 2);
                Line(Level + 1, "end");
            }
            return;
        case TValueKind::List:
            Line(Level, Prefix + Vcl::Format("list of %d", {Value.Elements.size()}));
            // A list gets no end line; the count above and the deeper indent of its elements show
            // where it stops.
            for (const TValue& Element : Value.Elements)
                DumpValue("", Element, Level + 1);
            return;
        }
    }

    std::string FText;
};

} // namespace

std::string DumpTree(const TFormObject& Root) {
    return TDumper().Dump(Root);
}

} // namespace FormTool
