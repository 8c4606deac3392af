// The textual form format: every construct parsed into the tree, printed back and parsed again.
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <gtest/gtest.h>

#include <string>

using namespace Vcl::FormTree;

namespace {

// A short, kind-revealing description of a value: "int 5", "ext 0.5", "str 'a'#233", ...
std::string Describe(const TValue& V) {
    switch (V.Kind) {
    case TValueKind::Integer:
        return "int " + std::to_string(V.Int);
    case TValueKind::Float: {
        // Indexed by the number of the enumerator, so the names must stay in the order in which
        // TFloatType declares its members.
        static const char* const Types[] = {"ext", "single", "double", "currency", "date"};
        std::string Text = std::string(Types[static_cast<int>(V.FloatType)]) + " " +
                           Vcl::FormText::FormatFloat(V.Float);
        // Currency also keeps an exact integer in ten-thousandths, shown in brackets: 12.3456
        // gives 123456. Without it, a wrong integer beside a correct float would go unnoticed.
        if (V.FloatType == TFloatType::Currency) Text += " (" + std::to_string(V.Int) + ")";
        return Text;
    }
    case TValueKind::String:
        // Quoting again brings different spellings to one form, so #65#66 and 'AB' both read str
        // 'AB', while characters such as #233 stay visible as codes.
        return "str " + Vcl::FormText::QuoteString(V.Chars, "");
    case TValueKind::Ident:
        return "ident " + V.Text;
    case TValueKind::Set: {
        std::string Text = "set";
        for (const std::string& I : V.Idents)
            Text += " " + I;
        return Text;
    }
    case TValueKind::Binary: {
        std::string Text = "bin";
        for (uint8_t B : V.Bytes)
            Text += Vcl::Format(" %.2x", {B});
        return Text;
    }
    case TValueKind::Collection: {
        std::string Text = "coll";
        for (const TItem& Item : V.Items) {
            // Whether an index was given is a flag of its own, so an item without one is described
            // differently from an item marked [0].
            Text += Item.HasIndex ? " [" + std::to_string(Item.Index) + "](" : " (";
            for (const TProperty& P : Item.Properties)
                Text += P.Name + "=" + Describe(P.Value) + ";";
            Text += ")";
        }
        return Text;
    }
    case TValueKind::List: {
        std::string Text = "list(";
        // Elements are described by the same function, so lists within lists come out nested: (1
        // (2)) gives list(int 1;list(int 2;);).
        for (const TValue& E : V.Elements)
            Text += Describe(E) + ";";
        return Text + ")";
    }
    }
    // Reached only for a kind that no case handles; the switch has no default branch.
    return "?";
}

// Wraps the value in the smallest complete object, so it is parsed as part of a real form and is
// found as the first property.
TFormObject ParseValue(const std::string& ValueText) {
    return Vcl::FormText::Parse("object A: TA\n  P = " + ValueText + "\nend\n");
}

// A value as it might stand in a form, and the text that Describe must give for it.
struct TValueCase {
    const char* Text;
    const char* Parsed;
};

// Hexadecimal numbers fill the 64 bits as a pattern, so sixteen F digits give -1. In currency
// values the zeros after the point count: 1.05 is 10500 ten-thousandths and not 15000, and the
// sign must survive a whole part of 0, as in -0.05.
const TValueCase ValueCases[] = {
    // integers
    {"0", "int 0"},
    {"-12", "int -12"},
    {"+5", "int 5"},
    {"2147483648", "int 2147483648"},
    {"-9223372036854775808", "int -9223372036854775808"},
    {"$FF", "int 255"},
    {"$FFFFFFFFF", "int 68719476735"},
    {"-$10", "int -16"},
    {"$FFFFFFFFFFFFFFFF", "int -1"},
    // floats in every form the IDE writes, and the typed ones
    {"0.5", "ext 0.5"},
    {".5", "ext 0.5"},
    {"-.25", "ext -0.25"},
    {"1.", "ext 1.0"},
    {"1.5E+10", "ext 1.5e+10"},
    {"1.5e-3", "ext 0.0015"},
    {"2E3", "ext 2000.0"},
    {"-0.25", "ext -0.25"},
    {"1.5S", "single 1.5"},
    {"2.25F", "double 2.25"},
    {"45000.5D", "date 45000.5"},
    {"12.3456C", "currency 12.3456 (123456)"},
    {"-7C", "currency -7.0 (-70000)"},
    {"1.05C", "currency 1.05 (10500)"}, // fractions that start with zeros
    {"0.0001C", "currency 1e-04 (1)"},
    {"-0.05C", "currency -0.05 (-500)"},
    {"-0.0001C", "currency -1e-04 (-1)"},
    {"0.5C", "currency 0.5 (5000)"},
    // strings: pieces, codes, concatenation across lines
    {"''", "str ''"},
    {"'It''s'", "str 'It''s'"},
    {"#65#66", "str 'AB'"},
    {"#$41#$4a", "str 'AJ'"},
    {"'a'#13#10'b'", "str 'a'#13#10'b'"},
    {"#233", "str #233"},
    {"#8364#1056", "str #8364#1056"},
    {"#55357#56832", "str #55357#56832"},
    {"'x' + 'y'", "str 'xy'"},
    {"'first' +\n    'second' +\n    #33", "str 'firstsecond!'"},
    {"'\x80\xE9'", "str #8364#233"}, // bytes of the ANSI code page
    // identifiers
    {"True", "ident True"},
    {"nil", "ident nil"},
    {"tRUE", "ident True"}, // spelt as the binary form's tag reads back
    {"NULL", "ident Null"},
    {"clBtnFace", "ident clBtnFace"},
    {"Form2.Button1", "ident Form2.Button1"},
    // sets, binary, collections, lists
    {"[]", "set"},
    {"[akLeft, akTop]", "set akLeft akTop"},
    {"{}", "bin"},
    {"{\n  0A0b\n  FF}", "bin 0A 0B FF"},
    {"<>", "coll"},
    {"<\n  item\n    Width = 5\n  end\n  item [3]\n    Name = 'x'\n  end>",
     "coll (Width=int 5;) [3](Name=str 'x';)"},
    {"()", "list()"},
    {"(\n  'a'\n  'b')", "list(str 'a';str 'b';)"},
    {"(1 -2 $10)", "list(int 1;int -2;int 16;)"},
    {"(Ident 'x' 1.5 (1 2))", "list(ident Ident;str 'x';ext 1.5;list(int 1;int 2;);)"},
};

} // namespace

TEST(FormSyntax, EveryValueParsesPrintsAndParsesAgain) {
    for (const TValueCase& Case : ValueCases) {
        // Adds the text of the case to any failure in this pass, since the whole table runs inside
        // one test.
        SCOPED_TRACE(Case.Text);
        TFormObject Form = ParseValue(Case.Text);
        // Stops before the index below could reach into an empty list; a failure here ends the
        // test with the later cases not run.
        ASSERT_EQ(Form.Properties.size(), 1u);
        EXPECT_EQ(Describe(Form.Properties[0].Value), Case.Parsed);
        std::string Printed = Vcl::FormText::Print(Form);
        TFormObject Again = Vcl::FormText::Parse(Printed);
        // The printed text is not compared with the original, as one value can be spelt in several
        // ways, such as $FF and 255. It must mean the same when parsed again, and printing that
        // result must change nothing more.
        EXPECT_EQ(Describe(Again.Properties[0].Value), Case.Parsed) << Printed;
        EXPECT_EQ(Vcl::FormText::Print(Again), Printed);
    }
}

TEST(FormSyntax, ObjectHeadersKeepKindNameClassAndIndex) {
    // Already in the printer's layout, with two blanks for each level, so the last check can
    // compare the printed form with it directly.
    const std::string Text = "inherited Form2: TForm2\n"
                             "  object TTimer\n  end\n"
                             "  inherited Button1: TButton [2]\n  end\n"
                             "  inline Frame11: TFrame1 [0]\n"
                             "    inherited Label1: TLabel\n    end\n"
                             "  end\n"
                             "end\n";
    TFormObject Form = Vcl::FormText::Parse(Text);
    EXPECT_EQ(Form.Kind, TObjectKind::Inherited);
    EXPECT_EQ(Form.Name, "Form2");
    ASSERT_EQ(Form.Children.size(), 3u);
    // A header with a single word and no colon gives the class, and the name stays empty.
    EXPECT_EQ(Form.Children[0].Name, "");
    EXPECT_EQ(Form.Children[0].ClassName, "TTimer");
    // A missing index is -1, which keeps it apart from the [0] of Frame11 further down.
    EXPECT_EQ(Form.Children[0].Index, -1);
    EXPECT_EQ(Form.Children[1].Kind, TObjectKind::Inherited);
    EXPECT_EQ(Form.Children[1].Index, 2);
    EXPECT_EQ(Form.Children[1].Line, 4);
    EXPECT_EQ(Form.Children[2].Kind, TObjectKind::Inline);
    EXPECT_EQ(Form.Children[2].Index, 0);
    EXPECT_EQ(Form.Children[2].Children[0].ClassName, "TLabel");
    EXPECT_EQ(Vcl::FormText::Print(Form), Text);
}

TEST(FormSyntax, ByteOrderMarkCrLfAndTabs) {
    // UTF-8 inside quotes after a byte-order mark; CRLF line ends and tabs count as blanks.
    TFormObject Form =
        Vcl::FormText::Parse("\xEF\xBB\xBFobject\tA: TA\r\n\tP =\t'\xD0\x9F\xE2\x82\xAC'"
                             "\r\n\tQ = 1\r\nend\r\n");
    ASSERT_EQ(Form.Properties.size(), 2u);
    // Two characters from five bytes: D0 9F is 1055 and E2 82 AC is 8364. Read byte by byte in the
    // code page, they would give five.
    EXPECT_EQ(Describe(Form.Properties[0].Value), "str #1055#8364");
    EXPECT_EQ(Form.Properties[1].Line, 3);
}

TEST(FormSyntax, StringsReachPropertiesInTheAnsiCodePage) {
    // These cases go in one direction only, because some of them lose characters and could not be
    // read back.
    struct TCase {
        std::u16string Chars;
        std::string Ansi;
    };
    const TCase Cases[] = {
        {u"Caf\u00E9", "Caf\xE9"},
        {u"\u20AC\u201C\u0178", "\x80\x93\x9F"}, // the code page's own characters
        {u"\u0080\u0081", "\x80\x81"},           // byte codes of forms written in a code page
        {u"\u041F\u0440", "??"},                 // none in the code page
        {u"a\U0001F600b", "a?b"},                // a surrogate pair is one character
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(AnsiFromWide(Case.Chars), Case.Ansi);
    }
    // The way back is not the mirror image: byte 80 always becomes the euro sign, even if it came
    // from U+0080.
    EXPECT_EQ(WideFromAnsi("\x80\xE9\x81"), u"\u20AC\u00E9\u0081");
    // Fitting means surviving the trip there and back. U+0080 can be written, as byte 80, but
    // returns as U+20AC, so it does not fit.
    EXPECT_TRUE(FitsAnsi(u"\u20AC\u00E9"));
    EXPECT_FALSE(FitsAnsi(u"\u0080")); // reads back as the euro sign
    EXPECT_FALSE(FitsAnsi(u"\u009E")); // reads back as z with caron
    // The five bytes the code page leaves undefined stand for themselves.
    EXPECT_TRUE(FitsAnsi(u"\u0081\u008D\u008F\u0090\u009D"));
    EXPECT_EQ(AnsiFromWide(u"\u0081\u008D\u008F\u0090\u009D"), "\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(WideFromAnsi("\x81\x8D\x8F\x90\x9D"), u"\u0081\u008D\u008F\u0090\u009D");
    // F0 9F 98 80 is one character and becomes a surrogate pair. FF cannot occur in UTF-8, so it
    // turns into the replacement character U+FFFD and does not stop the conversion.
    EXPECT_EQ(WideFromUtf8("\xD0\x9F\xF0\x9F\x98\x80\xFF"), u"\u041F\U0001F600\uFFFD");
    // The surrogate pair has to be joined before encoding, to give one sequence of four bytes and
    // not two of three.
    EXPECT_EQ(Utf8FromWide(u"\u041F\U0001F600"), "\xD0\x9F\xF0\x9F\x98\x80");
}
