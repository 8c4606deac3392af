/*
 * Feeds faulty form texts to the component reader and checks both the error raised and what is
 * left afterwards. A table of texts drives the main test, which reads each into a new TTestForm
 * and compares the whole message, line number included. The messages depend on the properties,
 * fields and methods that the FormFixtures classes publish, so a change there can change what is
 * expected here. The other tests cover the exception types, the nesting limit, a root the reader
 * creates itself, and references that fail after others have been linked.
 */
#include "FormFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormTest;

namespace {

struct TBadForm {
    const char* Text;
    const char* Message;
};

// Each text is wrong in one way; the message names the line.
const TBadForm BadForms[] = {
    // syntax
    {"object Form1: TTestForm\n  Caption 'x'\nend", "Line 2: Expected '=' but found a string"},
    {"object Form1: TTestForm\n  Caption = 'x\nend", "Line 2: Unterminated string"},
    {"object Form1: TTestForm\n  object Part1: TTestPart\n    Count = 1\n",
     "Line 4: Object Part1 (line 2) has no 'end'"},
    {"object Form1: TTestForm\nend\nend", "Line 3: Text after the end of the form"},
    {"object Form1: TTestForm\n  Caption = #65536\nend", "Line 2: Character code is out of range"},
    {"object Form1: TTestForm\n  Caption = 'a'#$\nend",
     "Line 2: Expected a character code after '#'"},
    {"object Form1: TTestForm\n  Caption =\nend",
     "Line 2: Expected a value for Caption but found 'end'"},
    {"object Form1: TTestForm\n  Caption = \n\n  object P: TTestPart\n  end\nend",
     "Line 2: Expected a value for Caption but found 'object'"},
    {"object Form1: TTestForm\n  Caption = 'a' +\nend",
     "Line 3: Expected a string after '+' but found 'end'"},
    {"object Form1: TTestForm\n  Tag = 1.5x\nend", "Line 2: Invalid number"},
    {"object Form1: TTestForm\n  Tag = 1E\nend", "Line 2: Invalid number"},
    {"object Form1: TTestForm\n  Tag = $10000000000000000\nend", "Line 2: Number is too large"},
    {"object Form1: TTestForm\n  Tag = 1.23456C\nend", "Line 2: A currency has at most 4 decimals"},
    {"object Form1: TTestForm\n  object P: TTestPart [x]\n  end\nend",
     "Line 2: Expected an index but found 'x'"},
    {"object Form1: TTestForm\n  Caption = (\n    'a'\nend", "Line 4: List (line 2) has no ')'"},
    {"object Form1: TTestForm\n  Caption = \x01\nend", "Line 2: Invalid character #1"},
    {"object Form1: TTestForm\n  Caption = (1 2)\nend",
     "Line 2: Property Caption needs a string, not a list"},
    {"inherited Form1: TTestForm\n  inherited Nobody: TTestPart\n  end\nend",
     "Line 2: Ancestor for 'Nobody' not found"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Lines.Strings = (\n      'a'\n      5)\n"
     "  end\nend",
     "Line 5: Property Strings needs a string, not an integer"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Lines.Strings = 'a'\n  end\nend",
     "Line 3: Property Strings needs a list ( ... ), not a string"},
    {"object Form1: TTestForm\n  Tag = 99999999999999999999\nend", "Line 2: Number is too large"},
    // binary blocks
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items.Table = {\n      0A0\n    }\n"
     "  end\nend",
     "Line 5: Binary data has an odd number of hexadecimal digits"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items.Table = {\n      0A0B",
     "Line 4: Unterminated binary data (missing '}')"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items.Table = { 0G }\n  end\nend",
     "Line 3: Invalid character in binary data"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items.Table = { 0001 }\n  end\nend",
     "Line 3: Error reading P.Items.Table: Stream read error"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items = <\n      item\n"
     "        Picture.Data = { EE }\n      end>\n  end\nend",
     "Line 5: Error reading P.Items[0].Picture.Data: Broken picture"},
    // classes, properties and values
    {"object Form1: TTestForm\n  object P: TNoSuchClass\n  end\nend",
     "Line 2: Class TNoSuchClass not found"},
    {"object Form1: TNoSuchForm\nend",
     "Line 1: The form holds a TNoSuchForm, which is not a TTestForm"},
    {"object Form1: TTestForm\n  Colour = 1\nend",
     "Line 2: Property Colour does not exist in TTestForm"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Font.Size = 8\n  end\nend",
     "Line 3: Property Size does not exist in TTestFont"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Caption.Size = 8\n  end\nend",
     "Line 3: TTestPart has no nested object Caption"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Align = alLeft\n  end\nend",
     "Line 3: 'alLeft' is not a valid value for property Align"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Options = [opA, opZ]\n  end\nend",
     "Line 3: 'opZ' is not a member of set Options"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Color = clBlue\n  end\nend",
     "Line 3: 'clBlue' is not a valid value for property Color"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Enabled = 1\n  end\nend",
     "Line 3: Property Enabled needs True or False, not an integer"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Count = 'three'\n  end\nend",
     "Line 3: Property Count needs an integer, not a string"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Caption = Main\n  end\nend",
     "Line 3: Property Caption needs a string, not an identifier"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Font = 1\n  end\nend",
     "Line 3: Property Font needs nested properties, not an integer"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items = [opA]\n  end\nend",
     "Line 3: Property Items needs a collection, not a set"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items.Table = 5\n  end\nend",
     "Line 3: Property Table needs binary data { ... }, not an integer"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Count = 2147483648\n  end\nend",
     "Line 3: Value 2147483648 is out of range for property Count"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Size = -1\n  end\nend",
     "Line 3: Value -1 is out of range for property Size"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Left = 4294967296\n  end\nend",
     "Line 3: Value 4294967296 is out of range for property Left"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Items = <\n      item\n"
     "        Width = 1\n      end>\n    Items = <>\n  end\nend",
     "Line 7: Collection P.Items is given twice"},
    // names, references and events
    {"object Form1: TTestForm\n  object P: TTestPart\n  end\n  object p: TTestPart\n  end\nend",
     "Line 4: Error reading p: A component named p already exists"},
    {"object Form1: TTestForm\n  object Panel1: TTestPart\n  end\nend",
     "Line 2: Panel1 is a TTestPart, which field TTestForm.Panel1 cannot hold"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Buddy = Nobody\n  end\nend",
     "Line 3: Component Nobody not found for Buddy"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    Buddy = Form1\n  end\nend",
     "Line 3: Form1 is a TTestForm, which Buddy cannot refer to"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    OnFire = Missing\n  end\nend",
     "Line 3: Method Missing not found in TTestForm"},
    {"object Form1: TTestForm\n  object P: TTestPart\n    OnFire = Tick\n  end\nend",
     "Line 3: Method Tick does not fit event OnFire"},
};

} // namespace

TEST(FormErrors, BadInputRaisesWithTheLineAndLeavesNothingBehind) {
    for (const TBadForm& Bad : BadForms) {
        SCOPED_TRACE(Bad.Text);
        // A new form for each row keeps anything one failed read leaves behind from reaching the
        // next row's checks.
        auto Form = std::make_unique<TTestForm>(nullptr);
        // EXPECT_THROW would check the type alone, so the exception is caught by hand to compare
        // its message. The catch takes the base class EFilerError because the rows raise different
        // kinds, unknown classes among them; an exception outside that family escapes and fails
        // the test.
        try {
            Vcl::ReadComponentText(Bad.Text, Form.get());
            // Reached only when the read returns normally, which is a failure for every row. The
            // checks below still run.
            ADD_FAILURE() << "no error";
        } catch (const Vcl::EFilerError& E) {
            EXPECT_EQ(E.Message(), Bad.Message);
        }
        // Many rows name a child component before the point of the error, and a child that was
        // created must have been freed again, not left with the form as its owner.
        EXPECT_EQ(Form->ComponentCount(), 0);
        // Part1 is a published field that a read can fill in. If it kept its value after the child
        // was freed, it would point to a dead object.
        EXPECT_EQ(Form->Part1, nullptr);
        // Flags such as csLoading and csReading must be taken back on the error path too, or the
        // form would go on behaving as if a read were in progress.
        EXPECT_TRUE(Form->ComponentState().Empty());
    }
}

TEST(FormErrors, UnknownClassIsClassNotFound) {
    TTestForm Form(nullptr);
    // The root already exists and its class matches the text, so the class that cannot be found is
    // the child's.
    EXPECT_THROW(Vcl::ReadComponentText("object F: TTestForm\n object P: TNope\n end\nend", &Form),
                 Vcl::EClassNotFound);
    // Here the reader has to create the root as well, so the lookup fails on the first object and
    // there is nothing to return.
    EXPECT_THROW(Vcl::CreateComponentFromText("object F: TNope\nend", nullptr),
                 Vcl::EClassNotFound);
}

TEST(FormErrors, NestingIsBounded) {
    // Deep enough to overflow the stack if the reader recursed without a limit.
    std::string Deep = "object Form1: TTestForm\n";
    // None of these objects has a name or an 'end', so each opens one level deeper than the last.
    for (int I = 0; I < 100000; ++I)
        Deep += "object TTestControl\n";
    // The same form serves both texts, so it must still be usable after the first read has failed.
    TTestForm Form(nullptr);
    try {
        Vcl::ReadComponentText(Deep, &Form);
        FAIL();
    } catch (const Vcl::EReadError& E) {
        EXPECT_EQ(E.Message(), "Line 33: Objects and collections are nested too deeply");
    }
    std::string DeepItems = "object Form1: TTestForm\n object P: TTestPart\n";
    // Nested collections are bounded as well as objects. A hundred levels are far beyond the depth
    // at which the objects above are refused.
    for (int I = 0; I < 100; ++I)
        DeepItems += "Items = < item ";
    EXPECT_THROW(Vcl::ReadComponentText(DeepItems, &Form), Vcl::EReadError);
    EXPECT_EQ(Form.ComponentCount(), 0);
}

TEST(FormErrors, AFailedReadOfANewRootFreesIt) {
    // The new root is given to this owner, so the owner's component count shows whether a
    // half-read form is still alive.
    Vcl::TComponent Owner(nullptr);
    EXPECT_THROW(
        Vcl::CreateComponentFromText(
            "object Form1: TTestForm\n  object P: TTestPart\n    Count = x\n  end\nend", &Owner),
        Vcl::EReadError);
    // The caller gets no pointer when the call throws, so the reader has to free the root itself;
    // otherwise it would stay here until the owner goes.
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST(FormErrors, AReferenceFailingAfterOthersResolvedUndoesTheRead) {
    // A's reference to B is resolved (and links the two) before B's fails; freeing both must
    // leave no link to a freed component (ASan checks it).
    TTestForm Form(nullptr);
    // A names B before B is declared, so that reference can be set only once B exists.
    // TTestPart::SetBuddy then asks B to tell A when it is freed, and this is the link that the
    // undoing has to take apart.
    EXPECT_THROW(Vcl::ReadComponentText(
                     "object Form1: TTestForm\n  object A: TTestPart\n    Buddy = B\n  end\n"
                     "  object B: TTestPart\n    Buddy = Missing\n  end\nend",
                     &Form),
                 Vcl::EReadError);
    // Both parts must go, including A, whose own properties were all valid.
    EXPECT_EQ(Form.ComponentCount(), 0);
}
