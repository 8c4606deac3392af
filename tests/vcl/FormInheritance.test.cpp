// Form inheritance and frames: a form class derived from another reads its ancestor's form first
// and then its own, and is written as the difference; an inline frame reads its own form. Also
// references to components of other forms.
#include "FormFixtures.h"

#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

using namespace FormTest;

namespace {

class TTestFrame : public Vcl::TComponent {
public:
    using TComponent::TComponent;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTestFrame"; }
    void FrameFire(Vcl::TObject*) { ++Fired; }
    TTestPart* Knob = nullptr;
    int32_t Fired = 0;
};

class TBaseForm : public Vcl::TComponent {
public:
    using TComponent::TComponent;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TBaseForm"; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    void BaseFire(Vcl::TObject*) {}
    TTestPart* A = nullptr;
    TTestPart* B = nullptr;
    TTestPart* C = nullptr;

private:
    std::string FCaption;
};

class TDerivedForm : public TBaseForm {
public:
    using TBaseForm::TBaseForm;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TDerivedForm"; }
    void DerivedFire(Vcl::TObject*) {}
    TTestPart* D = nullptr;
    TTestFrame* Frame1 = nullptr;
};

const Vcl::TClassInfo TTestFrame::ClassInfo = Vcl::Publish<TTestFrame>(
    "TTestFrame", &Vcl::TComponent::ClassInfo,
    {Vcl::Field("Knob", &TTestFrame::Knob), Vcl::Method("FrameFire", &TTestFrame::FrameFire)});
const Vcl::TClassInfo TBaseForm::ClassInfo = Vcl::Publish<TBaseForm>(
    "TBaseForm", &Vcl::TComponent::ClassInfo,
    {Vcl::Prop::String("Caption", &TBaseForm::Caption, &TBaseForm::SetCaption, ""),
     Vcl::Field("A", &TBaseForm::A), Vcl::Field("B", &TBaseForm::B), Vcl::Field("C", &TBaseForm::C),
     Vcl::Method("BaseFire", &TBaseForm::BaseFire)});
const Vcl::TClassInfo TDerivedForm::ClassInfo = Vcl::Publish<TDerivedForm>(
    "TDerivedForm", &TBaseForm::ClassInfo,
    {Vcl::Field("D", &TDerivedForm::D), Vcl::Field("Frame1", &TDerivedForm::Frame1),
     Vcl::Method("DerivedFire", &TDerivedForm::DerivedFire)});

const char* const FrameForm = R"(object TestFrame: TTestFrame
  object Knob: TTestPart
    Count = 3
    OnFire = FrameFire
  end
end
)";

const char* const BaseFormText = R"(object BaseForm: TBaseForm
  Caption = 'Base'
  object A: TTestPart
    Count = 1
    Caption = 'a'
    OnFire = BaseFire
  end
  object B: TTestPart
    Count = 2
    Left = 8
  end
  object C: TTestPart
    Buddy = A
  end
end
)";

// What the writer makes of a derived form: the ancestor's components as "inherited" objects
// with what changed, B moved to the front, new components in full, the frame inline.
const char* const DerivedFormText = R"(inherited BaseForm: TDerivedForm
  Caption = 'Derived'
  inherited B: TTestPart [0]
    Count = 20
  end
  inherited A: TTestPart
    Caption = ''
  end
  inherited C: TTestPart
  end
  object D: TTestPart
    Size = 0
    Buddy = B
    OnFire = DerivedFire
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Items.Table = {
      00000000000000000000000000000000}
    Items = <>
  end
  inline Frame1: TTestFrame
    inherited Knob: TTestPart
      Count = 4
    end
  end
end
)";

// The frame's resource is binary, as a .dfm file of the binary format holds it.
const bool Registered =
    Vcl::RegisterFormResource("TTestFrame",
                              Vcl::FormBinary::PrintResource(Vcl::FormText::Parse(FrameForm))) &&
    Vcl::RegisterFormResource("TBaseForm", BaseFormText) &&
    Vcl::RegisterFormResource("TDerivedForm", DerivedFormText);

std::vector<std::string> Names(Vcl::TComponent* Owner) {
    std::vector<std::string> Result;
    for (int32_t I = 0; I < Owner->ComponentCount(); ++I)
        Result.push_back(Owner->Components(I)->Name());
    return Result;
}

} // namespace

TEST(FormInheritance, ADerivedFormReadsItsAncestorsFormFirst) {
    ASSERT_TRUE(Registered);
    Log.clear();
    TDerivedForm Form(nullptr);
    Vcl::ReadComponentRes(&Form);
    EXPECT_EQ(Form.Caption(), "Derived");
    EXPECT_EQ(Names(&Form), (std::vector<std::string>{"B", "A", "C", "D", "Frame1"}));
    ASSERT_NE(Form.A, nullptr);
    EXPECT_EQ(Form.A->Count(), 1);    // from the ancestor
    EXPECT_EQ(Form.A->Caption(), ""); // changed by the descendant
    EXPECT_EQ(Form.B->Count(), 20);
    EXPECT_EQ(Form.C->Buddy(), Form.A);
    EXPECT_EQ(Form.D->Buddy(), Form.B);
    EXPECT_EQ(Form.A->OnFire().MethodName(), "BaseFire");
    // The frame read its own form, then the inline object changed it.
    ASSERT_NE(Form.Frame1, nullptr);
    ASSERT_NE(Form.Frame1->Knob, nullptr);
    EXPECT_EQ(Form.Frame1->Knob->Owner(), Form.Frame1);
    EXPECT_EQ(Form.Frame1->Knob->Count(), 4);
    Form.Frame1->Knob->OnFire()(Form.Frame1->Knob);
    EXPECT_EQ(Form.Frame1->Fired, 1); // bound to the frame's own method
    // Loaded runs once for each component, after both forms are read.
    std::vector<std::string> Loaded;
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(Loaded),
                 [](const std::string& Line) { return Line.rfind("Loaded ", 0) == 0; });
    EXPECT_EQ(Loaded, (std::vector<std::string>{"Loaded A", "Loaded B", "Loaded C", "Loaded D",
                                                "Loaded Knob"}));
}

TEST(FormInheritance, ADerivedFormIsWrittenAsTheDifferenceFromItsAncestor) {
    ASSERT_TRUE(Registered);
    TDerivedForm Form(nullptr);
    Vcl::ReadComponentRes(&Form);
    EXPECT_EQ(Vcl::WriteComponentText(&Form), DerivedFormText);
    // What is not changed is not written; a new change is.
    Form.C->SetCount(9);
    std::string Text = Vcl::WriteComponentText(&Form);
    EXPECT_NE(Text.find("  inherited C: TTestPart\n    Count = 9\n  end\n"), std::string::npos)
        << Text;
    // A handler or a position the descendant clears is written as such, and read back.
    Form.A->SetOnFire({});
    Form.B->SetDesignInfo(0);
    Text = Vcl::WriteComponentText(&Form);
    EXPECT_NE(Text.find("  inherited A: TTestPart\n    Caption = ''\n    OnFire = nil\n  end\n"),
              std::string::npos)
        << Text;
    EXPECT_NE(Text.find("  inherited B: TTestPart [0]\n    Count = 20\n    Left = 0\n  end\n"),
              std::string::npos)
        << Text;
    TDerivedForm Again(nullptr);
    Vcl::ReadComponentRes(&Again);
    ASSERT_TRUE(static_cast<bool>(Again.A->OnFire()));
    Vcl::ReadComponentText("inherited BaseForm: TDerivedForm\n  inherited B: TTestPart\n"
                           "    Left = 0\n  end\n  inherited A: TTestPart\n    OnFire = nil\n"
                           "  end\nend\n",
                           &Again);
    EXPECT_FALSE(static_cast<bool>(Again.A->OnFire()));
    EXPECT_EQ(Again.B->DesignInfo(), 0);
    // The same difference goes through the binary format.
    EXPECT_EQ(Vcl::FormText::Print(Vcl::ParseForm(Vcl::WriteComponentBinary(&Form))), Text);
}

// A descendant's collection items with an order index change the ancestor's item at that index,
// in any order; an index past the ancestor's last item (its count) is an item the descendant
// added.
TEST(FormInheritance, IndexedCollectionItemsChangeTheirItemOrAddOne) {
    TTestPart Part(nullptr);
    Vcl::ReadComponentText("object P: TTestPart\n  Items = <\n    item\n      Name = 'a'\n    end\n"
                           "    item\n      Name = 'b'\n    end>\nend\n",
                           &Part);
    ASSERT_EQ(Part.Items()->Count(), 2);
    Vcl::ReadComponentText("inherited P: TTestPart\n  Items = <\n"
                           "    item [1]\n      Width = 1\n    end\n"
                           "    item [2]\n      Name = 'c'\n    end\n"
                           "    item [0]\n      Width = 3\n    end>\nend\n",
                           &Part);
    ASSERT_EQ(Part.Items()->Count(), 3);
    const std::pair<const char*, int32_t> Expected[] = {{"a", 3}, {"b", 1}, {"c", 0}};
    for (int32_t I = 0; I < 3; ++I) {
        EXPECT_EQ(Part.Items()->Item(I)->Name(), Expected[I].first) << I;
        EXPECT_EQ(Part.Items()->Item(I)->Width(), Expected[I].second) << I;
    }
}

TEST(FormInheritance, UnnamedComponentsOfADerivedFormAreWrittenAfterTheAncestors) {
    ASSERT_TRUE(Registered);
    TDerivedForm Form(nullptr);
    Vcl::ReadComponentRes(&Form);
    for (int32_t Tag : {1, 2})
        (new TTestPart(&Form))->SetTag(Tag);
    std::string Text = Vcl::WriteComponentText(&Form);
    TDerivedForm Again(nullptr);
    Vcl::ReadComponentText(BaseFormText, &Again); // what ReadComponentRes reads first
    Vcl::ReadComponentText(Text, &Again);
    EXPECT_EQ(Names(&Again), (std::vector<std::string>{"B", "A", "C", "D", "Frame1", "", ""}));
    EXPECT_EQ(Again.Components(5)->Tag(), 1);
    EXPECT_EQ(Again.Components(6)->Tag(), 2);
    EXPECT_EQ(Vcl::WriteComponentText(&Again), Text);
}

TEST(FormInheritance, AFailedReadOverAnExistingFormLeavesItsComponentsUsable) {
    TBaseForm Form(nullptr);
    Vcl::ReadComponentRes(&Form);
    EXPECT_THROW(Vcl::ReadComponentText("inherited BaseForm: TBaseForm\n  inherited A: TTestPart\n"
                                        "    Count = 5\n  end\n  object E: TTestPart\n"
                                        "    Count = x\n  end\nend",
                                        &Form),
                 Vcl::EReadError);
    EXPECT_EQ(Form.ComponentCount(), 3); // E is gone again
    EXPECT_TRUE(
        (Form.A->ComponentState() * Vcl::TComponentState{Vcl::csLoading, Vcl::csReading}).Empty());
    EXPECT_EQ(Form.A->Count(), 5);
}

TEST(FormInheritance, AnInheritedObjectMustExistInTheAncestor) {
    TBaseForm Form(nullptr);
    try {
        Vcl::ReadComponentText(
            "inherited BaseForm: TBaseForm\n  inherited Z: TTestPart\n  end\nend", &Form);
        FAIL();
    } catch (const Vcl::EReadError& E) {
        EXPECT_EQ(E.Message(), "Line 2: Ancestor for 'Z' not found");
    }
}

TEST(FormReferences, DottedNamesReachComponentsOfOtherForms) {
    // Form Y refers to a component of form X, read after it: the reference waits for X.
    auto Y = std::make_unique<TTestForm>(nullptr);
    Vcl::ReadComponentText("object FormY: TTestForm\n  object Part1: TTestPart\n"
                           "    Buddy = FormX.P9\n  end\nend\n",
                           Y.get());
    EXPECT_EQ(Y->Part1->Buddy(), nullptr);
    auto X = std::make_unique<TTestForm>(nullptr);
    Vcl::ReadComponentText("object FormX: TTestForm\n  object P9: TTestPart\n  end\nend\n",
                           X.get());
    ASSERT_NE(Y->Part1->Buddy(), nullptr);
    EXPECT_EQ(Y->Part1->Buddy()->Owner(), X.get());
    // The writer names it the same way, and it reads back while X is there.
    std::string Text = Vcl::WriteComponentText(Y.get());
    EXPECT_NE(Text.find("Buddy = FormX.P9"), std::string::npos) << Text;
    TTestForm Z(nullptr);
    Vcl::ReadComponentText(Text, &Z);
    EXPECT_EQ(Z.Part1->Buddy(), Y->Part1->Buddy());
    // A form that goes takes its waiting references with it; one that names a missing
    // component of a form that is there fails.
    auto W = std::make_unique<TTestForm>(nullptr);
    Vcl::ReadComponentText("object FormW: TTestForm\n  object Part1: TTestPart\n"
                           "    Buddy = FormNone.P1\n  end\nend\n",
                           W.get());
    W.reset();
    TTestForm None(nullptr);
    Vcl::ReadComponentText("object FormNone: TTestForm\n  object P1: TTestPart\n  end\nend\n",
                           &None);
    TTestForm Bad(nullptr);
    EXPECT_THROW(Vcl::ReadComponentText("object F: TTestForm\n  object Part1: TTestPart\n"
                                        "    Buddy = FormX.Nobody\n  end\nend\n",
                                        &Bad),
                 Vcl::EReadError);
    Z.Part1->SetBuddy(nullptr);
    Y->Part1->SetBuddy(nullptr);
}

// Components moved in a derived form carry the place the reader must give them: each one that
// reading in order would put elsewhere (new ones go after the ancestor's).
TEST(FormInheritance, MovedComponentsAreWrittenWithTheirPlace) {
    ASSERT_TRUE(Registered);
    TDerivedForm Form(nullptr);
    Vcl::ReadComponentRes(&Form);
    Form.C->SetComponentIndex(0);
    Form.D->SetComponentIndex(1);
    ASSERT_EQ(Names(&Form), (std::vector<std::string>{"C", "D", "B", "A", "Frame1"}));
    std::string Text = Vcl::WriteComponentText(&Form);
    for (const char* Line : {"  inherited C: TTestPart [0]\n", "  object D: TTestPart [1]\n",
                             "  inherited B: TTestPart [2]\n", "  inherited A: TTestPart\n",
                             "  inline Frame1: TTestFrame\n"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << Text;
    TDerivedForm Again(nullptr);
    Vcl::ReadComponentText(BaseFormText, &Again);
    Vcl::ReadComponentText(Text, &Again);
    EXPECT_EQ(Names(&Again), (std::vector<std::string>{"C", "D", "B", "A", "Frame1"}));
}
