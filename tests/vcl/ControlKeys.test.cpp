// Keyboard input: the key events of the focused control and of a form that previews keys,
// swallowed and replaced keys, and Tab order.
#include "InputFixture.h"

#include <algorithm>
#include "common/CaseName.h"

namespace {

using CaseName::PrintTo;

using InputTest::TInputFixture;

// Sends key messages to a form holding a few controls and compares the handler calls, noted in the
// fixture's Log, with an exact expected sequence. A case first sets what is swallowed or replaced
// and whether the form previews; then the form is shown, the keys are sent, Run lets them take
// effect, and the Log is compared. The later tests use the same fixture without a table, for a
// form that has the focus itself and for Tab moving the focus.
struct TKeyCase {
    const char* Name;
    bool KeyPreview;
    // Name of the one whose handlers swallow the key, "Form" or "A" in the cases below. It is
    // copied to the fixture's member of the same name before any key is sent.
    const char* SwallowIn;
    const char* ReplaceIn;
    std::vector<std::string> Expected;
};

class ControlKeys : public TInputFixture, public ::testing::WithParamInterface<TKeyCase> {};

// 'A' down, the character 'a', 'A' up, to the focused control.
TEST_P(ControlKeys, ReachTheHandlersInOrder) {
    auto* A = AddControl("A", 10, 10, 50, 40);
    A->SetTabStop(true);
    Form->SetKeyPreview(GetParam().KeyPreview);
    SwallowIn = GetParam().SwallowIn;
    ReplaceIn = GetParam().ReplaceIn;
    Show();
    ASSERT_TRUE(A->Focused());
    KeyDown('A');
    Type("a");
    KeyUp('A');
    Run();
    EXPECT_EQ(Log, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlKeys,
    ::testing::Values(
        TKeyCase{
            "WithoutPreview", false, "", "", {"A keydown 65 []", "A press a", "A keyup 65 []"}},
        TKeyCase{"WithPreviewTheFormFirst",
                 true,
                 "",
                 "",
                 {"Form keydown 65 []", "A keydown 65 []", "Form press a", "A press a",
                  "Form keyup 65 []", "A keyup 65 []"}},
        TKeyCase{"TheFormSwallowsThem",
                 true,
                 "Form",
                 "",
                 {"Form keydown 65 []", "Form press a", "Form keyup 65 []"}},
        TKeyCase{"TheFormReplacesTheKey",
                 true,
                 "",
                 "Form",
                 {"Form keydown 65 []", "A keydown 32 []", "Form press a", "A press a",
                  "Form keyup 65 []", "A keyup 65 []"}},
        TKeyCase{"SwallowedByTheControl",
                 false,
                 "A",
                 "",
                 {"A keydown 65 []", "A press a", "A keyup 65 []"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TInputFixture, KeysToTheFormItselfWhenNoControlHasTheFocus) {
    AddControl("A", 10, 10, 50, 40); // no TabStop
    Show();
    ASSERT_TRUE(Form->Focused());
    Press(Win::VK_LEFT);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"Form keydown 37 []", "Form keyup 37 []"}));
}

// Shift and Ctrl come from the key state, Alt from the key data's context bit: the handlers of
// 'A' see what was held, and an auto-repeat or a release without Alt does not count as Alt.
TEST_F(TInputFixture, KeyEventsCarryTheModifiersHeld) {
    auto* A = AddControl("A", 10, 10, 50, 40);
    A->SetTabStop(true);
    Show();
    ASSERT_TRUE(A->Focused());
    struct TStep {
        int Key;
        bool Down;
        bool Repeat = false;
    };
    const std::vector<TStep> Steps = {
        {'A', true},
        {'A', true, true},
        {'A', false}, // nothing held
        {Win::VK_SHIFT, true},
        {'A', true},
        {'A', false},
        {Win::VK_SHIFT, false},
        {Win::VK_CONTROL, true},
        {'A', true},
        {'A', false},
        {Win::VK_CONTROL, false},
        {Win::VK_MENU, true},
        {'A', true},
        {'A', true, true},
        {'A', false},
        {Win::VK_MENU, false},
        {'A', true, true},
        {'A', false}, // held on after Alt went up
        {'A', false}, // a release of a key never seen down
    };
    for (const TStep& Step : Steps)
        Win::Input::Key(Step.Key, 0, Step.Down, Step.Repeat, false);
    Run();
    std::vector<std::string> OfA;
    for (const std::string& Line : Log)
        if (Line.find(" 65 ") != std::string::npos) OfA.push_back(Line);
    EXPECT_EQ(OfA, (std::vector<std::string>{
                       "A keydown 65 []", "A keydown 65 []", "A keyup 65 []",    // nothing
                       "A keydown 65 [S]", "A keyup 65 [S]",                     // Shift
                       "A keydown 65 [C]", "A keyup 65 [C]",                     // Ctrl
                       "A keydown 65 [A]", "A keydown 65 [A]", "A keyup 65 [A]", // Alt
                       "A keydown 65 []", "A keyup 65 []", "A keyup 65 []"}));
}

// A, B (disabled), C (invisible), D and E (no TabStop), in tab order; F inside panel P.
TEST_F(TInputFixture, TabMovesTheFocusInTabOrderPastThoseThatCannotTakeIt) {
    auto* A = AddControl("A", 0, 0, 20, 20);
    auto* B = AddControl("B", 30, 0, 20, 20);
    auto* C = AddControl("C", 60, 0, 20, 20);
    auto* D = AddControl("D", 90, 0, 20, 20);
    auto* E = AddControl("E", 120, 0, 20, 20);
    auto* P = AddControl("P", 0, 50, 100, 100);
    auto* F = AddControl("F", 10, 10, 20, 20, P);
    for (Vcl::TWinControl* W : {A, B, C, D, F})
        W->SetTabStop(true);
    B->SetEnabled(false);
    C->SetVisible(false);
    (void)E;
    LogKeys = false;
    Show();
    ASSERT_TRUE(A->Focused());
    struct TStep {
        bool Forward;
        Vcl::TWinControl* Expected;
    };
    const std::vector<TStep> Steps = {{true, D}, {true, F}, {true, A}, {false, F}, {false, D}};
    for (const TStep& Step : Steps) {
        if (!Step.Forward) KeyDown(Win::VK_SHIFT);
        Press(Win::VK_TAB);
        if (!Step.Forward) KeyUp(Win::VK_SHIFT);
        Run();
        EXPECT_TRUE(Step.Expected->Focused()) << Step.Expected->Name();
        EXPECT_EQ(Form->ActiveControl(), Step.Expected);
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"A exit", "D enter", "D exit", "F enter", "F exit",
                                             "A enter", "A exit", "F enter", "F exit", "D enter"}));

    D->SetTabOrder(0);
    EXPECT_EQ(D->TabOrder(), 0);
    EXPECT_EQ(A->TabOrder(), 1);
    EXPECT_EQ(P->TabOrder(), 5);
    EXPECT_THROW(B->SetFocus(), Vcl::EInvalidOperation);
}

// Ctrl+Tab and Alt+Tab do not move the focus: they are keys for the focused control.
TEST_F(TInputFixture, TabWithCtrlOrAltIsAKeyForTheControl) {
    auto* A = AddControl("A", 0, 0, 20, 20);
    auto* B = AddControl("B", 30, 0, 20, 20);
    A->SetTabStop(true);
    B->SetTabStop(true);
    Show();
    ASSERT_TRUE(A->Focused());
    for (const int Modifier : {Win::VK_CONTROL, Win::VK_MENU}) {
        const std::string Tab = Modifier == Win::VK_CONTROL ? "A keydown 9 [C]" : "A keydown 9 [A]";
        Log.clear();
        KeyDown(Modifier);
        Press(Win::VK_TAB);
        KeyUp(Modifier);
        Run();
        EXPECT_TRUE(A->Focused()) << Tab;
        EXPECT_NE(std::find(Log.begin(), Log.end(), Tab), Log.end()) << Tab;
    }
}

// With no active control (none took the focus when the form was shown), Tab focuses the first
// tab stop and Shift+Tab the last.
class TabWithoutAnActiveControl : public TInputFixture,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(TabWithoutAnActiveControl, StartsAtAnEnd) {
    const bool Forward = GetParam();
    auto* A = AddControl("A", 0, 0, 20, 20);
    auto* B = AddControl("B", 30, 0, 20, 20);
    auto* C = AddControl("C", 60, 0, 20, 20);
    Show();
    ASSERT_EQ(Form->ActiveControl(), nullptr);
    ASSERT_TRUE(Form->Focused());
    for (Vcl::TWinControl* W : {A, B, C})
        W->SetTabStop(true);
    if (!Forward) KeyDown(Win::VK_SHIFT);
    Press(Win::VK_TAB);
    if (!Forward) KeyUp(Win::VK_SHIFT);
    Run();
    Vcl::TWinControl* Expected = Forward ? A : C;
    EXPECT_TRUE(Expected->Focused());
    EXPECT_EQ(Form->ActiveControl(), Expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, TabWithoutAnActiveControl, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Tab" : "ShiftTab"; });

} // namespace
