/*
 * Turns a parsed form into the C++ source of a form class: includes, the form's text as a string
 * constant, the class with its component pointers and empty handlers, its registration and, if
 * asked for, a main function. TClassWriter works in two passes: it first walks the object tree,
 * checking names and gathering fields, handlers and headers, and then const methods build the text
 * from what was gathered. Whatever cannot be written raises Vcl::EReadError with the form's line
 * during the first pass, so no partial source is returned.
 */
#include "FormClass.h"

#include "ComponentTypes.h"

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <algorithm>
#include <set>
#include <vector>

namespace FormTool {

using namespace Vcl::FormTree;

namespace {

// Form names that C++ cannot take as the names of members.
const char* const Keywords[] = {
    "alignas",       "alignof",     "and",
    "and_eq",        "asm",         "auto",
    "bitand",        "bitor",       "bool",
    "break",         "case",        "catch",
    "char",          "char8_t",     "char16_t",
    "char32_t",      "class",       "compl",
    "concept",       "const",       "consteval",
    "constexpr",     "constinit",   "const_cast",
    "continue",      "co_await",    "co_return",
    "co_yield",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "requires",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq",
};

// A raw string literal may be at most this long for every compiler to take it.
constexpr size_t LiteralPiece = 60000;

// Being noreturn, it lets callers use a pointer right after the check that would have failed on
// null.
[[noreturn]] void Fail(int32_t Line, const std::string& Message) {
    throw Vcl::EReadError(Vcl::Format("Line %d: %s", {Line, Message}));
}

struct TField {
    std::string Name;
    // Points into the constant table of ComponentTypes.cpp; not owned.
    const TComponentType* Type;
};

// One method of the generated class, however many events name it.
struct THandler {
    std::string Name;
    std::string Parameters;
    std::string Event; // the first event that names it, for messages
};

// Keeps references to its three inputs, which must outlive it. The lists grow as the tree is
// walked, so one writer serves one call of Write.
class TClassWriter {
public:
    TClassWriter(const TFormObject& Root, const std::string& FormText,
                 const TFormClassOptions& Options)
        : FRoot(Root), FFormText(FormText), FOptions(Options) {}

    std::string Write() {
        if (FRoot.Kind != TObjectKind::Object)
            Fail(FRoot.Line, "An inherited form needs its ancestor's class; write the ancestor's "
                             "first and derive from it by hand");
        // Both lookups are needed: the table knows the classes that can be written as members,
        // FindClass those registered with the framework, and a name in either is taken.
        if (FindComponentType(FRoot.ClassName) != nullptr || Vcl::FindClass(FRoot.ClassName))
            Fail(FRoot.Line, "The form's class " + FRoot.ClassName +
                                 " is the framework's; give the form a class of its own "
                                 "(object Form1: TForm1)");
        CheckName(FRoot.ClassName, FRoot.Line);
        // The form's own class does not exist yet, so its events are looked up in TForm, from
        // which the generated class derives.
        CollectEvents(FRoot, Vcl::TForm::ClassInfo);
        for (const TFormObject& Child : FRoot.Children)
            CollectObject(Child);
        // Waits until the whole tree is collected, because a handler can be met before the
        // component of the same name: the form's own events come before its children.
        for (const THandler& Handler : FHandlers)
            if (std::any_of(FFields.begin(), FFields.end(),
                            [&](const TField& F) { return F.Name == Handler.Name; }))
                Fail(FRoot.Line, Handler.Name + " names both a component and a method");
        // The order matters in the generated file: FormResource is defined above FormRegistered,
        // whose initializer uses it, and objects of one source file are initialized in the order
        // of their definitions.
        return Header() + Resource() + Class() + Registration() + (FOptions.Main ? Main() : "");
    }

private:
    // Keywords are compared exactly, so "Class" passes where "class" fails. The declared names are
    // compared without case, so "classname" is refused too.
    void CheckName(const std::string& Name, int32_t Line) {
        for (const char* Keyword : Keywords)
            if (Name == Keyword)
                Fail(Line, "'" + Name + "' is a C++ keyword; give it another name");
        for (const char* Declared : {"ClassName", "ClassType", "ClassInfo", "PublishedClassInfo"})
            if (Vcl::AnsiSameText(Name, Declared))
                Fail(Line, "'" + Name +
                               "' is a name the form class declares itself; give it "
                               "another name");
    }

    // Goes depth first, a parent before its children, so a button inside a panel becomes a member
    // of the form class just as the panel does, right after it.
    void CollectObject(const TFormObject& Object) {
        if (Object.Kind != TObjectKind::Object)
            Fail(Object.Line, Object.Name + " is an inherited or inline object, which needs the "
                                            "classes of another form");
        const TComponentType* Type = FindComponentType(Object.ClassName);
        const Vcl::TClassInfo* Info = Vcl::FindClass(Object.ClassName);
        // The table supplies the C++ type and header, the registered class the properties that
        // tell which values are events; a class missing from either is refused.
        if (Type == nullptr || Info == nullptr)
            Fail(Object.Line, "Class " + Object.ClassName + " is none of the framework's");
        CheckName(Object.Name, Object.Line);
        FFields.push_back({Object.Name, Type});
        FHeaders.insert(Type->Header);
        CollectEvents(Object, *Info);
        for (const TFormObject& Child : Object.Children)
            CollectObject(Child);
    }

    void CollectEvents(const TFormObject& Object, const Vcl::TClassInfo& Info) {
        for (const TProperty& Property : Object.Properties) {
            const Vcl::TPropInfo* Prop = Info.FindProperty(Property.Name);
            // The property's kind has to be checked as well as the value's, since an enumeration
            // value such as alClient is a plain word too. Properties the class does not know are
            // passed over here without an error.
            if (Prop == nullptr || Prop->Kind != Vcl::TPropKind::Event ||
                Property.Value.Kind != TValueKind::Ident)
                continue;
            AddHandler(Property.Value.Text, *Prop, Property.Line);
        }
    }

    // Events may share a method when their parameter lists are the same text. Names match without
    // case and the first spelling is kept: Button1Click followed by button1click gives one method,
    // Button1Click.
    void AddHandler(const std::string& Name, const Vcl::TPropInfo& Event, int32_t Line) {
        CheckName(Name, Line);
        const std::string Parameters = HandlerParameters(Event);
        for (const THandler& Handler : FHandlers) {
            if (!Vcl::AnsiSameText(Handler.Name, Name)) continue;
            if (Handler.Parameters != Parameters)
                Fail(Line, "Method " + Name + " serves " + Handler.Event + " and " + Event.Name +
                               ", whose handlers take different parameters");
            return;
        }
        FHandlers.push_back({Name, Parameters, Event.Name});
    }

    std::string Header() const {
        std::string Text = "// " + FRoot.ClassName + ", the form class of " + FOptions.SourceName +
                           ", written by flipbook-form class.\n";
        // A copy, since this method is const. The set drops repeated headers and puts the includes
        // in sorted order, so the output does not depend on the order of the components.
        std::set<std::string> Headers = FHeaders;
        Headers.insert("flipbook/platform/vcl/FormStreaming.h");
        Headers.insert("flipbook/platform/vcl/Forms.h");
        if (FOptions.Main) Headers.insert("flipbook/platform/host/Display.h");
        for (const std::string& Name : Headers)
            Text += "#include <" + Name + ">\n";
        return Text + "\n#include <cstdint>\n#include <cstdio>\n#include <string>\n\n";
    }

    // The form as one or more raw string literals, split after a line.
    std::string Resource() const {
        // A raw string ends at ")", its delimiter and a quote, so the delimiter must be one the
        // form does not close by itself. A form that contains )form" gets form1, and if it
        // contains )form1" as well, form2. The whole text is searched because the pieces share one
        // delimiter.
        std::string Delimiter = "form";
        for (int32_t N = 1; FFormText.find(")" + Delimiter + "\"") != std::string::npos; ++N)
            Delimiter = "form" + std::to_string(N);
        std::string Text = "// The form, as " + FOptions.SourceName +
                           " holds it.\n"
                           "const std::string FormResource =";
        for (size_t Start = 0, Piece = 0; Start < FFormText.size(); ++Piece) {
            size_t End = std::min(FFormText.size(), Start + LiteralPiece);
            if (End < FFormText.size()) {
                // Cuts after the last line break within the piece; a piece without one is cut at
                // its full length. The break must not lie before Start: with Start at 60000 and
                // the last break at 59999, End would be 60000 again and the loop would never
                // advance.
                const size_t LineEnd = FFormText.rfind('\n', End - 1);
                if (LineEnd != std::string::npos && LineEnd >= Start) End = LineEnd + 1;
            }
            // Later pieces are wrapped in std::string because two literals cannot be added with +.
            // Leaving out the + would not do, as the compiler joins adjacent literals into one
            // long literal again.
            Text += Piece == 0 ? " R\"" : "\n    + std::string(R\"";
            Text += Delimiter + "(" + FFormText.substr(Start, End - Start) + ")" + Delimiter +
                    "\"" + (Piece == 0 ? "" : ")");
            Start = End;
        }
        return Text + ";\n\n";
    }

    // The published list and the declarations are written from the same two vectors, fields first,
    // so they name the same members.
    std::string Class() const {
        const std::string& Name = FRoot.ClassName;
        std::string Published = "    FLIPBOOK_PUBLISHED(" + Name + ", Vcl::TForm";
        size_t Column = Published.size();
        const auto Add = [&](const std::string& Member) {
            // The 3 stands for the ", " before the member and the comma or parenthesis after it. A
            // member of 12 characters still fits at column 85 (85 + 12 + 3 = 100) and wraps at 86.
            if (Column + Member.size() + 3 > 100) {
                Published += ",\n                       " + Member;
                // 23 is the width of the indent, which lines up with the text after "
                // FLIPBOOK_PUBLISHED(".
                Column = 23 + Member.size();
            } else {
                Published += ", " + Member;
                Column += Member.size() + 2;
            }
        };
        for (const TField& Field : FFields)
            Add(Field.Name);
        for (const THandler& Handler : FHandlers)
            Add(Handler.Name);
        std::string Text = "class " + Name + " : public Vcl::TForm {\npublic:\n" + Published +
                           ")\n    using Vcl::TForm::TForm;\n";
        if (!FFields.empty()) Text += "\n    // The components, filled in when the form is read.\n";
        for (const TField& Field : FFields)
            Text +=
                "    " + std::string(Field.Type->TypeName) + "* " + Field.Name + " = nullptr;\n";
        if (!FHandlers.empty()) Text += "\n    // The handlers the form's events name.\n";
        for (const THandler& Handler : FHandlers)
            Text += HandlerLine(Handler);
        return Text + "};\n\n";
    }

    // "    void Name(A a, B b) {}", the parameters wrapped under the first one past 100 columns.
    static std::string HandlerLine(const THandler& Handler) {
        std::string Line = "    void " + Handler.Name + "(";
        const std::string Indent(Line.size(), ' ');
        std::string Text;
        const std::string& Parameters = Handler.Parameters;
        // The <= lets an empty parameter list through once, which is what writes ") {}" for a
        // handler without parameters.
        for (size_t Start = 0; Start <= Parameters.size();) {
            size_t End = Parameters.find(", ", Start);
            const bool Last = End == std::string::npos;
            const std::string Parameter =
                Parameters.substr(Start, Last ? std::string::npos : End - Start) +
                (Last ? ") {}" : ",");
            // The first parameter stays beside the parenthesis and an overlong one is never pushed
            // off an otherwise empty line. For Button1MouseDown the indent is 26; Sender and
            // Button bring the line to 81 columns, and Shift with its comma needs 28 more, so it
            // starts the next line.
            if (Line.size() + 1 + Parameter.size() > 100 && Line != Indent && Line.back() != '(') {
                Text += Line + "\n";
                Line = Indent;
            } else if (Line != Indent && Line.back() != '(') {
                Line += " ";
            }
            Line += Parameter;
            if (Last) break;
            Start = End + 2;
        }
        return Text + Line + "\n";
    }

    // The generated variable exists for its initializer, which registers the form's text under its
    // class name at program start, before main asks for the form.
    std::string Registration() const {
        return "const bool FormRegistered = Vcl::RegisterFormResource(\"" + FRoot.ClassName +
               "\", FormResource);\n";
    }

    std::string Main() const {
        // A form without a name of its own takes its class name as the window title.
        const std::string Title = FRoot.Name.empty() ? FRoot.ClassName : FRoot.Name;
        // The generated main returns 1 before it touches Application when no display opens. After
        // that it deletes Application on both ways out, following an exception as well as a normal
        // run.
        return "\nint main() {\n"
               "    if (!Host::OpenDisplay(\"" +
               Title +
               "\")) return 1;\n"
               "    " +
               FRoot.ClassName +
               "* Form = nullptr;\n"
               "    try {\n"
               "        Vcl::Application->Initialize();\n"
               "        Vcl::Application->CreateForm(Form); // reads FormResource\n"
               "        Vcl::Application->Run();\n"
               "    } catch (const Vcl::Exception& E) {\n"
               "        std::fprintf(stderr, \"%s\\n\", E.Message().c_str());\n"
               "        delete Vcl::Application;\n"
               "        return 1;\n"
               "    }\n"
               "    delete Vcl::Application;\n"
               "    return 0;\n"
               "}\n";
    }

    const TFormObject& FRoot;
    const std::string& FFormText;
    const TFormClassOptions& FOptions;
    std::vector<TField> FFields;
    std::vector<THandler> FHandlers;
    std::set<std::string> FHeaders;
};

} // namespace

// Root must be the tree parsed from FormText: the class is written from the one and the resource
// from the other, and nothing here compares them.
std::string FormClassSource(const TFormObject& Root, const std::string& FormText,
                            const TFormClassOptions& Options) {
    return TClassWriter(Root, FormText, Options).Write();
}

} // namespace FormTool
