/*
 * Checks how a form gets from a registered resource, a class name or a stream into components, and
 * how the root's fields follow the names of its components. One text, registered before the tests
 * start, serves the resource, creation, stream and field tests. The FormText tests at the end
 * build forms in code instead, write them and read them back, to probe strings and numbers that
 * are hard to carry as text.
 */
#include "FormFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormTest;

namespace {

// Spelled exactly as the writer prints it, because StreamsCarryTheText compares the two character
// for character. The Font, Items.Table and Items lines hold starting values that the writer prints
// anyway.
const char* const SmallForm = R"(object Form1: TTestForm
  Caption = 'From the resource'
  object Part1: TTestPart
    Count = 2
    Size = 5
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
  end
end
)";

// Runs during static initialisation. The result is kept so that a test can assert it and report a
// failed registration as such.
const bool Registered = Vcl::RegisterFormResource("TTestForm", SmallForm);

} // namespace

TEST(FormResources, ReadsTheResourceOfTheRootsClass) {
    ASSERT_TRUE(Registered);
    // Names are matched without regard to case, so this is a second registration of the same
    // class. It is refused, and the next line shows that the first text stays.
    EXPECT_FALSE(Vcl::RegisterFormResource("ttestform", "object X: TTestForm\nend"));
    EXPECT_EQ(*Vcl::FindFormResource("TTESTFORM"), SmallForm);
    TTestForm Form(nullptr);
    Vcl::ReadComponentRes(&Form);
    EXPECT_EQ(Form.Caption(), "From the resource");
    ASSERT_NE(Form.Part1, nullptr);
    EXPECT_EQ(Form.Part1->Count(), 2);
}

TEST(FormResources, MissingResourceIsResNotFound) {
    TBareForm Form(nullptr);
    // Caught by hand because the message is checked too; FAIL covers the case where nothing is
    // thrown.
    try {
        Vcl::ReadComponentRes(&Form);
        FAIL();
    } catch (const Vcl::EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource TBareForm not found");
    }
}

TEST(FormResources, CreatesTheRootByClassName) {
    // Must outlive Root, which it owns and frees at the end of the test.
    Vcl::TComponent Owner(nullptr);
    Vcl::TComponent* Root = Vcl::CreateComponentFromText(SmallForm, &Owner);
    auto* Form = dynamic_cast<TTestForm*>(Root);
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Root->Owner(), &Owner);
    EXPECT_EQ(Owner.FindComponent("Form1"), Root);
    EXPECT_EQ(Form->Part1->Owner(), Root);
    EXPECT_EQ(Vcl::FindClass("ttestpart"), &TTestPart::ClassInfo);
    EXPECT_EQ(Vcl::FindClass("TTestFont"), nullptr); // not a component: not registered
}

TEST(FormResources, StreamsCarryTheText) {
    TTestForm Form(nullptr);
    Vcl::ReadComponentText(SmallForm, &Form);
    Vcl::TMemoryStream Stream;
    // Puts four bytes in front of the form, to show that writing and reading start at the stream's
    // current position and not at its beginning.
    Stream.WriteBuffer("junk", 4);
    Vcl::WriteComponentStream(&Stream, &Form);
    Stream.SetPosition(4);
    TTestForm Copy(nullptr);
    Vcl::ReadComponentStream(&Stream, &Copy);
    EXPECT_EQ(Copy.Part1->Count(), 2);
    EXPECT_EQ(Vcl::WriteComponentText(&Copy), SmallForm);
}

TEST(FormResources, FreeingAComponentClearsTheRootsField) {
    TTestForm Form(nullptr);
    Vcl::ReadComponentText(SmallForm, &Form);
    // The form still owns the part here, so its field has to be cleared or it would dangle.
    delete Form.Part1;
    EXPECT_EQ(Form.Part1, nullptr);
    auto* Part = new TTestPart(&Form);
    Part->SetName("Part1"); // naming a component fills the field of that name
    EXPECT_EQ(Form.Part1, Part);
    Part->SetName("Other");
    EXPECT_EQ(Form.Part1, nullptr);
}

TEST(FormText, ValuesSurviveWritingAndReading) {
    struct Case {
        std::string Caption;
        double Ratio;
    };
    // The captions cover an empty string, a quote, control and high bytes, and text longer than
    // one line. The numbers reach from 1e300 down to 5e-324, the smallest positive double.
    const Case Cases[] = {
        {"", 250.0},
        {"quote ' and bytes \x01\x7F\xFF", -0.5},
        {std::string(150, 'x') + "'" + std::string(70, 'y'), 1e300},
        {"tab\tnew\nline", 5e-324},
    };
    for (const Case& C : Cases) {
        TTestForm Form(nullptr);
        Form.SetName("Form1");
        auto* Part = new TTestPart(&Form);
        Part->SetCaption(C.Caption);
        Part->SetRatio(C.Ratio);
        std::string Text = Vcl::WriteComponentText(&Form);
        TTestForm Copy(nullptr);
        Vcl::ReadComponentText(Text, &Copy);
        // The part was given no name, so Copy.Part1 stays null and the part is fetched by
        // position.
        auto* Read = static_cast<TTestPart*>(Copy.Components(0));
        EXPECT_EQ(Read->Caption(), C.Caption) << Text;
        // Compared exactly, so the text must carry enough digits to restore the same double.
        EXPECT_EQ(Read->Ratio(), C.Ratio) << Text;
    }
}

TEST(FormText, LongStringsAreSplitIntoLines) {
    TTestForm Form(nullptr);
    Form.SetCaption(std::string(100, 'a'));
    std::string Text = Vcl::WriteComponentText(&Form);
    // A hundred characters do not fit on one line: the piece ends with a plus sign, and the next
    // one starts two spaces deeper than the property.
    EXPECT_NE(Text.find("' +\n    'aaa"), std::string::npos) << Text;
}

TEST(FormText, WritingANonFiniteNumberFails) {
    TTestForm Form(nullptr);
    auto* Part = new TTestPart(&Form);
    Part->SetRatio(std::numeric_limits<double>::infinity());
    EXPECT_THROW(Vcl::WriteComponentText(&Form), Vcl::EWriteError);
}
