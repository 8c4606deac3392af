// What a program is told about its forms' mistakes: an exception in OnCreate, components its
// class publishes no field for, and reading errors that name the resource and the line. Each
// message comes once and names what to fix; a correct form prints nothing.
#include "common/HeadlessApp.h"

#include <flipbook/platform/host/Warnings.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Menus.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Overlapping matches count too, because the search resumes one character after the last hit: "aa"
// in "aaa" gives 2.
int Occurrences(const std::string& Text, const std::string& Part) {
    int Count = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++Count;
    return Count;
}

// A form whose OnCreate raises a framework exception after making half of what it should.
class TFailingForm : public Vcl::TForm {
public:
    using Vcl::TForm::TForm;
    // The name returned here, the one given to Publish and the one in the resource text have to
    // agree, since the classes are looked up by name.
    const char* ClassName() const override { return "TFailingForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Stays false because the throw in Start leaves the handler before the assignment; the test
    // reads it to see that the rest of the handler did not run.
    bool Finished = false;
    void Start(Vcl::TObject*) {
        throw Vcl::EConvertError("'12x' is not a valid integer value");
        Finished = true;
    }
};
// Start is published under the same name that the resource gives in "OnCreate = Start", which is
// how the text reaches the C++ method.
const Vcl::TClassInfo TFailingForm::ClassInfo = Vcl::Publish<TFailingForm>(
    "TFailingForm", &Vcl::TForm::ClassInfo, {Vcl::Method("Start", &TFailingForm::Start)});
// Initialising this constant is what registers the resource, before any test runs; SetUp checks
// the result. The root object's name, Game, differs from the class name so that the expected
// message shows which of the two is printed where.
const bool FailingRegistered =
    Vcl::RegisterFormResource("TFailingForm", R"(object Game: TFailingForm
  OnCreate = Start
end
)");

// Publishes a field for Play but none for Quit: its code would find Quit nil.
class TMenuForm : public Vcl::TForm {
public:
    using Vcl::TForm::TForm;
    const char* ClassName() const override { return "TMenuForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    // The only published field of the three components, so reading the form sets this pointer.
    Vcl::TPopupMenu* Menu = nullptr;
    // Left out of the published list on purpose: the component is made, but this pointer stays
    // nil.
    Vcl::TPopupMenu* Popup = nullptr;
};
const Vcl::TClassInfo TMenuForm::ClassInfo = Vcl::Publish<TMenuForm>(
    "TMenuForm", &Vcl::TForm::ClassInfo, {Vcl::Field("Menu", &TMenuForm::Menu)});
const bool MenuRegistered = Vcl::RegisterFormResource("TMenuForm", R"(object MenuForm: TMenuForm
  object Menu: TPopupMenu
  end
  object Popup: TPopupMenu
  end
  object Spare: TPopupMenu
  end
end
)");

// Publishes every field its form needs: nothing to say.
class TCompleteForm : public Vcl::TForm {
public:
    using Vcl::TForm::TForm;
    const char* ClassName() const override { return "TCompleteForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    Vcl::TPopupMenu* Menu = nullptr;
    // Set by the OnCreate handler, so an empty output cannot be mistaken for a handler that never
    // ran.
    bool Created = false;
    void Start(Vcl::TObject*) { Created = true; }
};
const Vcl::TClassInfo TCompleteForm::ClassInfo = Vcl::Publish<TCompleteForm>(
    "TCompleteForm", &Vcl::TForm::ClassInfo,
    {Vcl::Field("Menu", &TCompleteForm::Menu), Vcl::Method("Start", &TCompleteForm::Start)});
const bool CompleteRegistered =
    Vcl::RegisterFormResource("TCompleteForm", R"(object Complete: TCompleteForm
  OnCreate = Start
  object Menu: TPopupMenu
  end
end
)");

// A form class of the given name that publishes nothing.
template <const char* Text> class TEmptyForm : public Vcl::TForm {
public:
    using Vcl::TForm::TForm;
    // The template argument is the name itself, so each name makes a separate class with its own
    // ClassInfo.
    const char* ClassName() const override { return Text; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
};
template <const char* Text>
const Vcl::TClassInfo
    TEmptyForm<Text>::ClassInfo = Vcl::Publish<TEmptyForm<Text>>(Text, &Vcl::TForm::ClassInfo, {});

// Publishes no field at all: components without fields are then its plain choice (the VCL's
// rule), not a forgotten entry.
constexpr char FieldlessName[] = "TFieldlessForm";
using TFieldlessForm = TEmptyForm<FieldlessName>;
const bool FieldlessRegistered =
    Vcl::RegisterFormResource(FieldlessName, R"(object Fieldless: TFieldlessForm
  object Menu: TPopupMenu
  end
end
)");

// Form resources with a mistake on a known line.
constexpr char MistypedName[] = "TMistypedForm";
// These names are arrays at namespace scope because a string literal cannot be a template
// argument.
constexpr char BadValueName[] = "TBadValueForm";
constexpr char BrokenSyntaxName[] = "TBrokenSyntaxForm";
// A static member of a class template is defined only where something uses it. Taking these
// addresses creates the three ClassInfo objects and so runs their Publish calls, which the lookup
// by name in the reading test needs. TDescendantForm is not a template, so its own definition is
// enough.
const Vcl::TClassInfo* const MistakeClasses[] = {&TEmptyForm<MistypedName>::ClassInfo,
                                                 &TEmptyForm<BadValueName>::ClassInfo,
                                                 &TEmptyForm<BrokenSyntaxName>::ClassInfo};
const bool MistypedRegistered = Vcl::RegisterFormResource(MistypedName, R"(object F: TMistypedForm
  Width = 200
  object Menu: TMainMenuu
  end
end
)");
const bool BadValueRegistered = Vcl::RegisterFormResource(BadValueName, R"(object F: TBadValueForm
  Width = 200

  Height = 'tall'
end
)");
const bool BrokenSyntaxRegistered =
    Vcl::RegisterFormResource(BrokenSyntaxName, "object F: TBrokenSyntaxForm\n  Width 200\nend\n");

// A form class derived from another form class: the ancestor's resource holds the mistake, on
// its line 3, and the derived one's is right.
constexpr char AncestorName[] = "TAncestorForm";
using TAncestorForm = TEmptyForm<AncestorName>;
class TDescendantForm : public TAncestorForm {
public:
    using TAncestorForm::TAncestorForm;
    const char* ClassName() const override { return "TDescendantForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
};
// The parent is the ancestor form's class info, not TForm's; this link makes the reader go through
// the ancestor's resource as well.
const Vcl::TClassInfo TDescendantForm::ClassInfo =
    Vcl::Publish<TDescendantForm>("TDescendantForm", &TAncestorForm::ClassInfo, {});
const bool AncestorRegistered = Vcl::RegisterFormResource(AncestorName, R"(object A: TAncestorForm
  Width = 200
  object Menu: TPopupMenuu
  end
end
)");
// This text is correct, so creating the derived class can fail only in the ancestor's resource,
// and the error has to name that one.
const bool DescendantRegistered =
    Vcl::RegisterFormResource("TDescendantForm", R"(inherited A: TDescendantForm
  Height = 100
end
)");

class FormDiagnostics : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a missing resource is reported
        // as such and not as a wrong message.
        ASSERT_TRUE(FailingRegistered && MenuRegistered && CompleteRegistered &&
                    FieldlessRegistered && MistypedRegistered && BadValueRegistered &&
                    BrokenSyntaxRegistered && AncestorRegistered && DescendantRegistered);
        // The missing field warning comes once per class, so one remembered from an earlier test
        // would leave this test's output empty.
        Host::ForgetWarnings();
    }
    // The switch outlives a single test; it is put back here because TearDown also runs when the
    // test body stops at a failed assertion.
    void TearDown() override { Vcl::SetMissingFieldWarnings(true); }
    HeadlessApp::TScope App;
};

TEST_F(FormDiagnostics, AnExceptionInOnCreateIsShownWithTheFormAndTheHandler) {
    CaptureStderr();
    TFailingForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    const std::string Printed = GetCapturedStderr();
    // The VCL's way: shown once, not passed on, and the form stays, half made.
    ASSERT_NE(Form, nullptr);
    EXPECT_FALSE(Form->Finished);
    // The form becomes the main form even though its OnCreate handler failed.
    EXPECT_EQ(Vcl::Application->MainForm(), Form);
    EXPECT_EQ(Printed, "EConvertError: Game.OnCreate handler TFailingForm.Start failed, the form "
                       "goes on half made: '12x' is not a valid integer value\n");
}

TEST_F(FormDiagnostics, AnExceptionInOnCreateKeepsItsClassForTheApplicationsHandler) {
    std::string Class;
    Vcl::Application->SetOnException([&](Vcl::TObject*, const std::exception& E) {
        // The cast succeeds only if the original exception object arrives; a copy cut down to
        // std::exception would leave Class empty.
        if (const auto* Framework = dynamic_cast<const Vcl::EConvertError*>(&E))
            Class = Framework->ClassName();
    });
    CaptureStderr();
    TFailingForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    EXPECT_EQ(GetCapturedStderr(), "") << "the program's own handler decides what to show";
    EXPECT_EQ(Class, "EConvertError");
}

TEST_F(FormDiagnostics, ComponentsWithoutAFieldAreNamedOncePerClass) {
    CaptureStderr();
    auto First = std::make_unique<TMenuForm>(nullptr);
    Vcl::ReadComponentRes(First.get());
    // A second instance of the same class has the same gaps, but must not add a second warning.
    auto Second = std::make_unique<TMenuForm>(nullptr);
    Vcl::ReadComponentRes(Second.get());
    const std::string Printed = GetCapturedStderr();
    ASSERT_NE(First, nullptr);
    EXPECT_NE(First->Menu, nullptr);
    EXPECT_EQ(First->Popup, nullptr) << "the component is made; only the field stays nil";
    EXPECT_NE(First->FindComponent("Popup"), nullptr);
    // One line break for two forms and two missing fields: the components are gathered in a single
    // line.
    EXPECT_EQ(Occurrences(Printed, "\n"), 1) << Printed;
    EXPECT_EQ(Occurrences(Printed, "TMenuForm publishes no field for Popup (TPopupMenu, line 4), "
                                   "Spare (TPopupMenu, line 6) of its form"),
              1)
        << Printed;
    EXPECT_EQ(Occurrences(Printed, "add Vcl::Field(\"Popup\", &TMenuForm::Popup) and the like"), 1)
        << Printed;
    EXPECT_EQ(Occurrences(Printed, "Menu ("), 0) << "Menu has its field: " << Printed;
}

TEST_F(FormDiagnostics, TheFieldWarningCanBeTurnedOff) {
    // SetUp has just cleared the remembered warnings, so the silence comes from this switch and
    // not from a warning already given.
    Vcl::SetMissingFieldWarnings(false);
    CaptureStderr();
    TMenuForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST_F(FormDiagnostics, CorrectFormsPrintNothing) {
    CaptureStderr();
    TCompleteForm* Complete = nullptr;
    Vcl::Application->CreateForm(Complete);
    TFieldlessForm* Fieldless = nullptr;
    Vcl::Application->CreateForm(Fieldless);
    EXPECT_EQ(GetCapturedStderr(), "");
    ASSERT_NE(Complete, nullptr);
    EXPECT_TRUE(Complete->Created);
    EXPECT_NE(Complete->Menu, nullptr);
}

// Each case: the registered class, the exception's class and its whole message.
struct TReadingError {
    // The class to create, which need not be the resource in the message: TDescendantForm fails in
    // the resource of TAncestorForm.
    const char* Class;
    const char* ExceptionClass;
    const char* Message;
};

// GoogleTest finds this overload by the argument's namespace and shows the class name for a
// failing case instead of raw bytes.
void PrintTo(const TReadingError& Case, std::ostream* Out) {
    *Out << Case.Class;
}

class FormReadingErrors : public FormDiagnostics,
                          public ::testing::WithParamInterface<TReadingError> {};

TEST_P(FormReadingErrors, NameTheResourceAndTheLine) {
    const TReadingError& Case = GetParam();
    ASSERT_EQ(std::size(MistakeClasses), 3u);
    const Vcl::TClassInfo* Info = Vcl::FindClass(Case.Class);
    ASSERT_NE(Info, nullptr);
    // Made without an owner, so the unique_ptr alone deletes the form, also when reading throws.
    std::unique_ptr<Vcl::TComponent> Form(Info->ComponentFactory()(nullptr));
    try {
        Vcl::ReadComponentRes(Form.get());
        FAIL() << "no error";
    } catch (const Vcl::EFilerError& E) {
        // Both expected classes are caught through their common base by reference, so the virtual
        // ClassName still tells them apart.
        EXPECT_STREQ(E.ClassName(), Case.ExceptionClass);
        EXPECT_EQ(E.Message(), Case.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormReadingErrors,
    ::testing::Values(
        TReadingError{"TMistypedForm", "EClassNotFound",
                      "Form resource TMistypedForm: Line 3: Class TMainMenuu not found"},
        TReadingError{"TBadValueForm", "EFormReadError",
                      "Form resource TBadValueForm: Line 4: Property Height needs an integer, not "
                      "a string"},
        TReadingError{"TDescendantForm", "EClassNotFound",
                      "Form resource TAncestorForm: Line 3: Class TPopupMenuu not found"},
        TReadingError{"TBrokenSyntaxForm", "EFormReadError",
                      "Form resource TBrokenSyntaxForm: Line 2: Expected '=' but found a number"}));

TEST_F(FormDiagnostics, ABareTextNamesTheLineOnly) {
    TFieldlessForm Form(nullptr);
    try {
        // The text is passed in directly and belongs to no registered resource, so there is no
        // resource name to put before the line.
        Vcl::ReadComponentText("object F: TFieldlessForm\n  Width = 'wide'\nend\n", &Form);
        FAIL() << "no error";
    } catch (const Vcl::EFormReadError& E) {
        EXPECT_EQ(E.Line(), 2);
        // Searching backwards from position 0 can match only at the very start, so a message with
        // a resource name in front would fail.
        EXPECT_EQ(E.Message().rfind("Line 2: ", 0), 0u) << E.Message();
    }
}

} // namespace
