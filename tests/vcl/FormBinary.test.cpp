// The binary form format: every value tag read, the tags the writer picks, resource headers,
// broken bytes, and forms that go from text to binary and back unchanged.
#include "FormFixtures.h"
#include "common/SourceFile.h"

#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormText.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Vcl::FormTree;

namespace {

// A binary form of one object "A: TA" with the one property P = the value bytes.
std::string FormWith(const std::string& Value);

// The text of the value of P, as the text printer writes it.
std::string ValueText(const TFormObject& Form) {
    std::string Text = Vcl::FormText::Print(Form);
    size_t Start = Text.find("P = ") + 4;
    return Text.substr(Start, Text.rfind("\nend") - Start);
}

std::string Bytes(std::initializer_list<int> Values) {
    std::string S;
    for (int V : Values)
        S += static_cast<char>(V);
    return S;
}

// The message of the EReadError that Parse raises on Bytes; "" when they read.
std::string ReadError(TFormObject (*Parse)(std::string_view), const std::string& Bytes) {
    try {
        Parse(Bytes);
    } catch (const Vcl::EReadError& E) {
        return E.Message();
    }
    return "";
}

// Bytes that a reader refuses, and its message.
struct TBadForm {
    std::string Bytes;
    const char* Message;
};

std::string FormWith(const std::string& Value) {
    return "TPF0" + Bytes({2, 'T', 'A', 1, 'A', 1, 'P'}) + Value + Bytes({0, 0});
}

struct TTagCase {
    std::string Value; // tag and data
    const char* Text;  // the value as text
};

const TTagCase TagCases[] = {
    {Bytes({0}), "Null"},
    {Bytes({1, 2, 7, 6, 1, 'a', 0}), "(\n    7\n    'a')"},
    {Bytes({2, 0xF9}), "-7"},
    {Bytes({3, 0x00, 0x80}), "-32768"},
    {Bytes({4, 0x00, 0x00, 0x00, 0x80}), "-2147483648"},
    {Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0}), "4294967296"},
    {Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), "1.5"},
    {Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFD, 0xBF}), "-0.25"},
    {Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "0.0"},
    {Bytes({15, 0, 0, 0xC0, 0x3F}), "1.5S"},
    {Bytes({21, 0, 0, 0, 0, 0, 0, 0x02, 0x40}), "2.25F"},
    {Bytes({17, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), "1.0D"},
    {Bytes({16, 0x40, 0xE2, 0x01, 0, 0, 0, 0, 0}), "12.3456C"},
    {Bytes({16, 0x04, 0x29, 0, 0, 0, 0, 0, 0}), "1.05C"},
    {Bytes({16, 0x01, 0, 0, 0, 0, 0, 0, 0}), "0.0001C"},
    {Bytes({16, 0x0C, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), "-0.05C"},
    {Bytes({6, 3, 'I', 't', 0xE9}), "'It'#233"},
    {Bytes({12, 2, 0, 0, 0, 0x80, 'x'}), "#8364'x'"},
    // The bytes the code page leaves undefined fit it: a one-byte string.
    {Bytes({6, 5, 0x81, 0x8D, 0x8F, 0x90, 0x9D}), "#129#141#143#144#157"},
    {Bytes({18, 2, 0, 0, 0, 0x1F, 0x04, 0xAC, 0x20}), "#1055#8364"},
    {Bytes({20, 5, 0, 0, 0, 0xD0, 0x9F, 0xE2, 0x82, 0xAC}), "#1055#8364"},
    {Bytes({7, 5, 'c', 'l', 'R', 'e', 'd'}), "clRed"},
    {Bytes({8}), "False"},
    {Bytes({9}), "True"},
    {Bytes({13}), "nil"},
    {Bytes({10, 3, 0, 0, 0, 1, 2, 0xFF}), "{\n    0102FF}"},
    {Bytes({11, 2, 'o', 'a', 2, 'o', 'b', 0}), "[oa, ob]"},
    {Bytes({11, 0}), "[]"},
    {Bytes({14, 1, 1, 'W', 2, 5, 0, 2, 3, 1, 0, 0}),
     "<\n    item\n      W = 5\n    end\n    item [3]\n    end>"},
    {Bytes({14, 0}), "<>"},
};

} // namespace

TEST(FormBinary, ReadsEveryValueTag) {
    for (const TTagCase& Case : TagCases) {
        SCOPED_TRACE(Case.Text);
        TFormObject Form = Vcl::FormBinary::Parse(FormWith(Case.Value));
        EXPECT_EQ(ValueText(Form), Case.Text);
    }
}

TEST(FormBinary, WritesTheTagsThatHoldTheValue) {
    // The writer picks the smallest integer, a short, long or wide string as the characters
    // need, the float type the text gives, and the tags of True, False, nil and Null.
    for (const TTagCase& Case : TagCases) {
        SCOPED_TRACE(Case.Text);
        TFormObject Form =
            Vcl::FormText::Parse(std::string("object A: TA\n  P = ") + Case.Text + "\nend\n");
        std::string Binary = Vcl::FormBinary::Print(Form);
        // UTF-8 and long strings that fit a short one come back in their smallest form.
        if (Case.Value[0] != 20 && Case.Value[0] != 12) {
            EXPECT_EQ(Binary, FormWith(Case.Value));
        }
        EXPECT_EQ(Vcl::FormBinary::Parse(Binary), Vcl::FormBinary::Parse(FormWith(Case.Value)));
    }
    std::string Long(300, 'x');
    TFormObject Form = Vcl::FormText::Parse("object A: TA\n  P = '" + Long + "'\nend\n");
    EXPECT_EQ(Vcl::FormBinary::Print(Form), FormWith(Bytes({12, 44, 1, 0, 0}) + Long));
}

// True, False, nil and Null have tags of their own, which read back in one spelling: the readers
// spell them so in any case they are given, and the tree reads back the same.
TEST(FormBinary, TaggedIdentifiersReadInOneSpelling) {
    const std::pair<std::string, const char*> Spellings[] = {
        {"tRUE", "True"}, {"fALSE", "False"}, {"NIL", "nil"},
        {"null", "Null"}, {"cLrEd", "cLrEd"}, {"Falsely", "Falsely"}};
    for (const auto& [Given, Read] : Spellings) {
        SCOPED_TRACE(Given);
        const TFormObject FromBinary =
            Vcl::FormBinary::Parse(FormWith(Bytes({7, static_cast<int>(Given.size())}) + Given));
        const TFormObject FromText =
            Vcl::FormText::Parse("object A: TA\n  P = " + Given + "\nend\n");
        EXPECT_EQ(FromBinary.Properties[0].Value.Text, Read);
        EXPECT_EQ(FromText.Properties[0].Value.Text, Read);
        EXPECT_EQ(Vcl::FormBinary::Parse(Vcl::FormBinary::Print(FromBinary)), FromBinary);
    }
}

TEST(FormBinary, ObjectFlagsCarryInheritedInlineAndTheCreationIndex) {
    TFormObject Form = Vcl::FormText::Parse("inherited F: TF\n"
                                            "  inherited B: TB [2]\n  end\n"
                                            "  inline Fr: TFr\n  end\n"
                                            "  object TC [300]\n  end\n"
                                            "end\n");
    std::string Binary = Vcl::FormBinary::Print(Form);
    EXPECT_EQ(Binary.substr(0, 5), "TPF0\xF1");
    EXPECT_NE(Binary.find(Bytes({0xF3, 2, 2, 2, 'T', 'B', 1, 'B'})), std::string::npos);
    EXPECT_NE(Binary.find(Bytes({0xF4, 3, 'T', 'F', 'r'})), std::string::npos);
    EXPECT_NE(Binary.find(Bytes({0xF2, 3, 0x2C, 0x01, 2, 'T', 'C', 0})), std::string::npos);
    EXPECT_EQ(Vcl::FormText::Print(Vcl::FormBinary::Parse(Binary)), Vcl::FormText::Print(Form));
}

TEST(FormBinary, FindsTheFormBehindResourceHeaders) {
    TFormObject Form = Vcl::FormText::Parse("object Form1: TForm1\n  Tag = 1\nend\n");
    std::string Plain = Vcl::FormBinary::Print(Form);
    // The 16-bit header of binary .dfm files: $FF, type 10, the name, flags, the size.
    std::string Res16 = Vcl::FormBinary::PrintResource(Form);
    EXPECT_EQ(Res16.substr(0, 10), std::string("\xFF\x0A\0TFORM1\0", 10));
    // A 32-bit resource file: the empty 32-byte entry, then an entry holding the form.
    std::string Res32 = Bytes({0, 0, 0, 0, 32, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}) +
                        std::string(16, '\0');
    std::string Header = Bytes({0xFF, 0xFF, 10, 0, 0xFF, 0xFF, 1, 0}) + std::string(16, '\0');
    uint32_t Size = static_cast<uint32_t>(Plain.size());
    Res32 += Bytes({static_cast<int>(Size & 0xFF), static_cast<int>(Size >> 8), 0, 0,
                    static_cast<int>(8 + Header.size()), 0, 0, 0}) +
             Header + Plain;
    std::string Bare32 = Res32.substr(0, 32) + Plain; // the form right after the empty entry
    std::vector<std::string> Files = {Plain, Res16, Res32, Bare32};
    // Another entry before the form, its data 1 to 8 bytes: padded to 4 bytes.
    for (int DataSize = 1; DataSize <= 8; ++DataSize) {
        std::string Other = Bytes({DataSize, 0, 0, 0, 8 + 16, 0, 0, 0}) +
                            Bytes({0xFF, 0xFF, 6, 0, 0xFF, 0xFF, 2, 0}) + std::string(8, '\0') +
                            std::string(size_t(DataSize), 'T') +
                            std::string(size_t((4 - DataSize % 4) % 4), '\0');
        Files.push_back(Res32.substr(0, 32) + Other + Res32.substr(32));
    }
    for (const std::string& File : Files) {
        SCOPED_TRACE(File.size());
        EXPECT_TRUE(Vcl::FormBinary::IsBinary(File));
        EXPECT_EQ(Vcl::FormText::Print(Vcl::ParseForm(File)), Vcl::FormText::Print(Form));
    }
    EXPECT_FALSE(Vcl::FormBinary::IsBinary("object Form1: TForm1\nend"));
}

TEST(FormBinary, BrokenBytesRaiseAReadErrorAtEveryCut) {
    TFormObject Form = Vcl::FormText::Parse(
        "object F: TF\n  A = (1 'x' [a] {01} <item end>)\n  B = #1055\n  C = 1.5\n"
        "  inherited X: TX [1]\n    D = 5C\n  end\nend\n");
    std::string Binary = Vcl::FormBinary::PrintResource(Form);
    for (size_t Cut = 0; Cut < Binary.size(); ++Cut) {
        SCOPED_TRACE(Cut);
        EXPECT_THROW(Vcl::ParseForm(Binary.substr(0, Cut)), Vcl::EReadError);
    }
    const TBadForm Broken[] = {
        {"TPF1", "Offset 0: The form has no TPF0 signature"},
        {FormWith(Bytes({99})), "Offset 11: Unknown value type 99"},
        {FormWith(Bytes({10, 0xFF, 0xFF, 0xFF, 0xFF})), "Offset 12: Negative length"},
        {FormWith(Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F})), "Offset 16: Unexpected end of the form"},
        {FormWith(Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})),
         "Offset 22: Number is out of range"},
        {FormWith(Bytes({14, 5})), "Offset 12: Expected a collection item"},
        {FormWith(Bytes({2, 1})) + "x", "Offset 15: Bytes after the end of the form"},
        {Bytes({0xFF, 10, 0, 'F', 0, 0x30, 0x10, 4, 0, 0, 0}) + "ABCD",
         "The resource holds no binary form"},
    };
    for (const TBadForm& B : Broken)
        EXPECT_EQ(ReadError(Vcl::FormBinary::Parse, B.Bytes), B.Message);
}

TEST(FormBinary, NestingIsBounded) {
    std::string Deep = "TPF0\x01T\x01X";
    Deep += '\0';
    for (int I = 0; I < 100000; ++I)
        Deep += "\x01T\x00"; // a child object with no name, and again
    EXPECT_THROW(Vcl::ParseForm(Deep), Vcl::EReadError);
    std::string Lists = FormWith(std::string(100000, '\x01'));
    EXPECT_THROW(Vcl::ParseForm(Lists), Vcl::EReadError);
}

TEST(FormBinary, ComponentsWrittenAsBinaryReadBackTheSame) {
    using namespace FormTest;
    // A form of every kind of property, written as text by the writer.
    TTestForm Source(nullptr);
    Source.SetName("Form1");
    Source.SetCaption("Caf\xE9 \x80");
    auto* Part = new TTestPart(&Source);
    Part->SetName("Part1");
    Part->SetCount(-70000);
    Part->SetRatio(0.1);
    Part->SetOptions({opB, opC});
    Part->Lines()->SetText("one\r\ntwo\r\n");
    Part->Items()->Add();
    Part->SetBuddy(Part);
    std::string Text = Vcl::WriteComponentText(&Source);
    std::string Binary = Vcl::WriteComponentBinary(&Source);
    EXPECT_EQ(Vcl::FormText::Print(Vcl::ParseForm(Binary)), Text);
    TTestForm Copy(nullptr);
    Vcl::ReadComponentText(Binary, &Copy);
    EXPECT_EQ(Vcl::WriteComponentText(&Copy), Text);
    EXPECT_EQ(Copy.Part1->Lines()->Count(), 2);
    EXPECT_EQ(Copy.Part1->Buddy(), Copy.Part1);
    // Streams and resources tell the formats apart by their first bytes.
    Vcl::TMemoryStream Stream;
    Vcl::WriteComponentStream(&Stream, &Source, Vcl::TFormFormat::Binary);
    Stream.SetPosition(0);
    TTestForm FromStream(nullptr);
    Vcl::ReadComponentStream(&Stream, &FromStream);
    EXPECT_EQ(FromStream.Caption(), "Caf\xE9 \x80");
}

// Both readers refuse a name that is no identifier (dotted where a property's may be), with the
// offset or the line; both writers refuse to write one.
TEST(FormBinary, NamesFollowOneRuleInBothFormats) {
    const TBadForm BadBinary[] = {
        {FormWith(Bytes({7, 3, 'a', ' ', 'b'})), "Offset 12: Invalid identifier 'a b'"},
        {FormWith(Bytes({7, 3, 'e', 'n', 'd'})), "Offset 12: Invalid identifier 'end'"},
        {FormWith(Bytes({7, 2, 'a', '.'})), "Offset 12: Invalid identifier 'a.'"},
        {FormWith(Bytes({11, 1, 'a', 2, '1', 'x', 0})), "Offset 14: Invalid set member '1x'"},
        {"TPF0" + Bytes({3, 'T', 0, 'A', 0, 0, 0}), "Offset 4: Invalid class name"},
        {"TPF0" + Bytes({2, 'T', 'A', 3, 'A', '.', 'B', 0, 0}),
         "Offset 7: Invalid object name 'A.B'"},
        {"TPF0" + Bytes({2, 'T', 'A', 0, 3, '.', 'P', 'Q', 2, 1, 0, 0}),
         "Offset 8: Invalid property name '.PQ'"},
    };
    for (const TBadForm& B : BadBinary)
        EXPECT_EQ(ReadError(Vcl::FormBinary::Parse, B.Bytes), B.Message);
    const TBadForm BadText[] = {
        {"object end: TA\nend\n", "Line 1: Invalid object name 'end'"},
        {"object A: Inline\nend\n", "Line 1: Invalid class name 'Inline'"},
        {"object A: TA\n  P = [a, end]\nend\n", "Line 2: Invalid set member 'end'"},
        {"object A: TA\n  P = (\n    object)\nend\n", "Line 3: Invalid identifier 'object'"},
        {"object A: TA\n  " + std::string(256, 'p') + " = 1\nend\n",
         "Line 2: The property name is longer than 255 characters"},
    };
    for (const TBadForm& B : BadText)
        EXPECT_EQ(ReadError(Vcl::FormText::Parse, B.Bytes), B.Message);
    // A tree made in code with such names is written in neither format.
    TFormObject Good = Vcl::FormText::Parse("object A: TA\n  P = a.b\n  Q = [x]\nend\n");
    std::vector<TFormObject> Bad(4, Good);
    Bad[0].ClassName = "T A";
    Bad[1].Name = "end";
    Bad[2].Properties[0].Value.Text = std::string("a\0b", 3);
    Bad[3].Properties[1].Value.Idents[0] = std::string(256, 'x');
    for (const TFormObject& Form : Bad) {
        EXPECT_THROW(Vcl::FormBinary::Print(Form), Vcl::EWriteError);
        EXPECT_THROW(Vcl::FormText::Print(Form), Vcl::EWriteError);
    }
    EXPECT_EQ(ValueText(Vcl::FormBinary::Parse(Vcl::FormBinary::Print(Good))), "a.b\n  Q = [x]");
}

// A class name of 240 characters or more has a length byte that would read as a flags byte: the
// writer puts a flags byte of no flags before it. 239 and 255 are the edges.
TEST(FormBinary, LongClassNamesReadBack) {
    for (size_t Length : {239u, 240u, 255u}) {
        SCOPED_TRACE(Length);
        TFormObject Form;
        Form.ClassName = "T" + std::string(Length - 1, 'x');
        Form.Name = "F";
        const std::string Binary = Vcl::FormBinary::Print(Form);
        EXPECT_EQ(Binary.size(), 4 + (Length >= 240 ? 1u : 0u) + 1 + Length + 2 + 1 + 1);
        EXPECT_EQ(Vcl::FormBinary::Parse(Binary), Form);
        EXPECT_EQ(Vcl::FormBinary::Parse(Vcl::FormBinary::PrintResource(Form)), Form);
        EXPECT_EQ(Vcl::FormBinary::Print(Vcl::FormText::Parse(Vcl::FormText::Print(Form))), Binary);
    }
    TFormObject TooLong;
    TooLong.ClassName = "T" + std::string(255, 'x');
    EXPECT_THROW(Vcl::FormBinary::Print(TooLong), Vcl::EWriteError);
}

// A form a fuzz run found: its 250-byte class name holds NULs. It is refused at the first read,
// where the name starts, rather than read and then written as a form that does not read back.
TEST(FormBinary, AClassNameOfOtherBytesIsRefusedWhereItStarts) {
    const std::string Bytes =
        SourceFile::Read("fuzz/corpus/BinaryForm/long-class-name-with-nul-bytes.res");
    ASSERT_EQ(Bytes.size(), 343u);
    EXPECT_EQ(ReadError(Vcl::FormBinary::Parse, Bytes), "Offset 5: Invalid class name");
}
