/*
 * Reads form text into live components and writes components back as text, checking values, event
 * order and the exact output. SampleForm serves as input for the reading tests and also as the
 * expected output of the round trip, so it has to keep the writer's own layout, property order and
 * omission of defaults. The remaining tests build a part in code, or read children without names
 * and send them through the text and the binary form. The components report to a shared Log as
 * they are set and loaded, which is how the order of loading is checked.
 */
#include "FormFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace FormTest;

namespace {

// Every kind of property, nested objects, a collection whose items carry binary data, a forward
// component reference, events of two signatures, design positions and a control inside another.
const char* const SampleForm = R"(object Form1: TTestForm
  Caption = 'Main'
  OnCreate = Fire
  object Part1: TTestPart
    Count = 3
    Size = 4294967295
    Enabled = False
    Ratio = 0.1
    Caption = 'It''s'#13#10'done'#233
    Align = alClient
    Options = [opB, opC]
    Color = clRed
    Buddy = Panel1
    OnFire = Fire
    OnTick = Tick
    Font.Color = clRed
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [opA, opC]
    Items.Table = {
      000102030405060708090A0B0C0D0E0F}
    Items = <
      item
        Name = 'sprite'
        Width = 28
        Transparent = False
        Picture.Data = {
          000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
          2021}
      end
      item
        Name = 'ball'
        Width = 0
      end>
    Left = 336
    Top = 8
  end
  object Panel1: TTestControl
    Tag = -7
    Size = 0
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
    object Inner: TTestControl
      Size = 1
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      Items.Table = {
        00000000000000000000000000000000}
      Items = <>
    end
  end
end
)";

// Log does not belong to the fixture, so entries from an earlier test would remain without the
// clearing; it also drops what building Form may have logged, as members are built before SetUp.
// Form has no owner, so the unique_ptr alone frees it.
class FormStreamingTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    std::unique_ptr<TTestForm> Form = std::make_unique<TTestForm>(nullptr);
};

} // namespace

TEST_F(FormStreamingTest, ReadsEveryKindOfProperty) {
    Vcl::ReadComponentText(SampleForm, Form.get());
    EXPECT_EQ(Form->Name(), "Form1");
    EXPECT_EQ(Form->Caption(), "Main");
    // Part1, Panel1 and Inner: the control nested in Panel1 counts too, because the root form owns
    // it.
    ASSERT_EQ(Form->ComponentCount(), 3);
    TTestPart* Part = Form->Part1;
    ASSERT_NE(Part, nullptr);
    EXPECT_EQ(Form->Components(0), Part);
    EXPECT_EQ(Part->Count(), 3);
    // The largest unsigned 32-bit number, which would come out as -1 on a path through a signed
    // 32-bit integer.
    EXPECT_EQ(Part->Size(), 4294967295u);
    EXPECT_FALSE(Part->Enabled());
    EXPECT_DOUBLE_EQ(Part->Ratio(), 0.1);
    // The doubled quote stands for one quote, #13#10 for a line break and #233 for the single byte
    // E9.
    EXPECT_EQ(Part->Caption(), "It's\r\ndone\xE9");
    EXPECT_EQ(Part->Align(), alClient);
    EXPECT_EQ(Part->Options(), (TOptions{opB, opC}));
    EXPECT_EQ(Part->Color(), clRed);
    EXPECT_EQ(Part->Buddy(), Form->Panel1); // a reference to a component read later
    EXPECT_EQ(Part->Font()->Color(), clRed);
    EXPECT_EQ(Part->Font()->Height(), -13);
    EXPECT_EQ(Part->Font()->Style(), (TOptions{opA, opC}));
    // The text does not mention Charset, so the font must still have its initial value.
    EXPECT_EQ(Part->Font()->Charset(), DEFAULT_CHARSET);
    // Left goes into the low 16 bits and Top into the high ones: 8 * 65536 + 336 = 524624.
    EXPECT_EQ(Part->DesignInfo(), (8 << 16) | 336);
    EXPECT_EQ(Part->Items()->Table[15], 0x0F);
    ASSERT_EQ(Part->Items()->Count(), 2);
    TTestItem* Sprite = Part->Items()->Item(0);
    EXPECT_EQ(Sprite->Name(), "sprite");
    EXPECT_EQ(Sprite->Width(), 28);
    EXPECT_FALSE(Sprite->Transparent());
    // The data spans two lines of text, 32 bytes and then 2, which must be joined into one block
    // of 34 ending in 21.
    ASSERT_EQ(Sprite->Picture()->Data.size(), 34u);
    EXPECT_EQ(Sprite->Picture()->Data[33], 0x21);
    // The second item leaves Transparent out, so it keeps the default of true.
    EXPECT_TRUE(Part->Items()->Item(1)->Transparent());

    TTestControl* Panel = Form->Panel1;
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(Panel->Tag(), -7);
    EXPECT_EQ(Panel->GetParentComponent(), Form.get());
    auto* Inner = dynamic_cast<TTestControl*>(Form->FindComponent("Inner"));
    ASSERT_NE(Inner, nullptr);
    // Nesting in the text sets the parent, not the owner: Inner sits in Panel1 but belongs to the
    // form.
    EXPECT_EQ(Inner->Owner(), Form.get());
    EXPECT_EQ(Inner->GetParentComponent(), Panel);

    // Events are bound to the root's published methods.
    Part->OnFire()(Part);
    Part->OnTick()(Part, 3);
    Form->OnCreate()(Form.get());
    // OnFire and OnCreate both name Fire, so the two calls add up on the same form.
    EXPECT_EQ(Form->Fired, 2);
    EXPECT_EQ(Form->LastLag, 3);
    EXPECT_EQ(Part->OnTick().MethodName(), "Tick");
}

TEST_F(FormStreamingTest, SetsStateFlagsAndCallsLoadedInStreamOrder) {
    Vcl::ReadComponentText(SampleForm, Form.get());
    // Properties are set while reading; references are resolved after the whole text, while
    // still loading; then Loaded runs on the root and each component in stream order.
    EXPECT_EQ(Log, (std::vector<std::string>{"Count Part1 LR", "Buddy Part1 L", "Loaded Form1",
                                             "Loaded Part1", "Loaded Panel1", "Loaded Inner"}));
    // The product of two sets is what they share, so an empty product means that neither flag is
    // left on the component.
    const Vcl::TComponentState Reading{Vcl::csLoading, Vcl::csReading};
    for (int32_t I = 0; I < Form->ComponentCount(); ++I)
        EXPECT_TRUE((Form->Components(I)->ComponentState() * Reading).Empty()) << I;
    EXPECT_TRUE((Form->ComponentState() * Reading).Empty());
}

// Compares the whole text, so it also covers what the writer leaves out, such as Transparent for
// the item where it is true, and the break after 32 bytes of binary data.
TEST_F(FormStreamingTest, WritesBackTheSameText) {
    Vcl::ReadComponentText(SampleForm, Form.get());
    EXPECT_EQ(Vcl::WriteComponentText(Form.get()), SampleForm);
}

// Size is written although it is still 0, because it has no default to compare with, whereas Count
// and Tag are left out while they hold theirs.
TEST_F(FormStreamingTest, WritesDefaultsOnlyWhereThereAreNone) {
    Form->SetName("Form1");
    auto* Part = new TTestPart(Form.get());
    Part->SetName("Part1");
    Part->SetOnFire([](Vcl::TObject*) {}); // set from code: no method name to write
    EXPECT_EQ(Vcl::WriteComponentText(Form.get()), R"(object Form1: TTestForm
  Caption = ''
  object Part1: TTestPart
    Size = 0
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
  end
end
)");
}

// Components made at run time often have no name; the writer must not take two of them for one.
TEST_F(FormStreamingTest, WritesUnnamedChildrenInTheirOrder) {
    // The three parts differ only in Tag, so a writer that matched children by name would mix up
    // or repeat them, and the numbers would show it.
    const char* const Text = R"(object Form1: TTestForm
  Caption = ''
  object TTestPart
    Tag = 1
    Size = 0
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
  end
  object TTestPart
    Tag = 2
    Size = 0
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
  end
  object TTestPart
    Tag = 3
    Size = 0
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
  end
end
)";
    Vcl::ReadComponentText(Text, Form.get());
    ASSERT_EQ(Form->ComponentCount(), 3);
    EXPECT_EQ(Vcl::WriteComponentText(Form.get()), Text);
    auto Again = std::make_unique<TTestForm>(nullptr);
    // The same reading function takes the binary form as well. A second form filled from it must
    // print the same text, so the order of unnamed children survives both formats.
    Vcl::ReadComponentText(Vcl::WriteComponentBinary(Form.get()), Again.get());
    EXPECT_EQ(Vcl::WriteComponentText(Again.get()), Text);
}
