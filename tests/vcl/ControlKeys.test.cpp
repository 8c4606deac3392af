// Keyboard input: the key events of the focused control and of a form that previews keys,
// swallowed and replaced keys, and Tab order.
#include "InputFixture.h"

namespace {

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
    // Has to come before Show: without a tab stop the focus would go to the form, as the next test
    // shows, and A would log nothing.
    A->SetTabStop(true);
    Form->SetKeyPreview(GetParam().KeyPreview);
    SwallowIn = GetParam().SwallowIn;
    ReplaceIn = GetParam().ReplaceIn;
    Show();
    ASSERT_TRUE(A->Focused());
    Key(Win::WM_KEYDOWN, 'A');
    Key(Win::WM_CHAR, 'a');
    Key(Win::WM_KEYUP, 'A');
    Run();
    EXPECT_EQ(Log, GetParam().Expected);
}

// Replacing changes the key-down alone: the form logs 65, A then gets 32, while the character and
// the key-up arrive unchanged. Swallowing does not hide a key from the one that swallows it, so A
// still logs its three events. The form has to swallow each of the three messages to keep A's
// handlers silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlKeys,
    ::testing::Values(
        TKeyCase{"WithoutPreview", false, "", "", {"A keydown 65", "A press a", "A keyup 65"}},
        TKeyCase{"WithPreviewTheFormFirst",
                 true,
                 "",
                 "",
                 {"Form keydown 65", "A keydown 65", "Form press a", "A press a", "Form keyup 65",
                  "A keyup 65"}},
        TKeyCase{"TheFormSwallowsThem",
                 true,
                 "Form",
                 "",
                 {"Form keydown 65", "Form press a", "Form keyup 65"}},
        TKeyCase{"TheFormReplacesTheKey",
                 true,
                 "",
                 "Form",
                 {"Form keydown 65", "A keydown 32", "Form press a", "A press a", "Form keyup 65",
                  "A keyup 65"}},
        TKeyCase{
            "SwallowedByTheControl", false, "A", "", {"A keydown 65", "A press a", "A keyup 65"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TInputFixture, KeysToTheFormItselfWhenNoControlHasTheFocus) {
    AddControl("A", 10, 10, 50, 40); // no TabStop
    Show();
    ASSERT_TRUE(Form->Focused());
    Key(Win::WM_KEYDOWN, Win::VK_LEFT);
    Key(Win::WM_KEYUP, Win::VK_LEFT);
    Run();
    // 37 is the value of VK_LEFT. Each event appears once, from the form as the focused window.
    EXPECT_EQ(Log, (std::vector<std::string>{"Form keydown 37", "Form keyup 37"}));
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
    // P is left out on purpose: F must still be reached through a parent that is no tab stop
    // itself.
    for (Vcl::TWinControl* W : {A, B, C, D, F})
        W->SetTabStop(true);
    B->SetEnabled(false);
    C->SetVisible(false);
    (void)E;
    Show();
    ASSERT_TRUE(A->Focused());
    struct TStep {
        bool Forward;
        Vcl::TWinControl* Expected;
    };
    // Starting at A, forward goes to D (past B and C), then into P to F (past E), then round to A.
    // Backward from A wraps to F and then goes to D.
    const std::vector<TStep> Steps = {{true, D}, {true, F}, {true, A}, {false, F}, {false, D}};
    for (const TStep& Step : Steps) {
        if (Step.Forward) {
            Key(Win::WM_KEYDOWN, Win::VK_TAB);
            Run();
        } else {
            Form->SelectNext(Form->ActiveControl(), false, true); // what Shift+Tab does
        }
        EXPECT_TRUE(Step.Expected->Focused()) << Step.Expected->Name();
        EXPECT_EQ(Form->ActiveControl(), Step.Expected);
    }
    // Begins with A's exit, so the focus that A got from Show is not expected in the Log.
    EXPECT_EQ(Log, (std::vector<std::string>{"A exit", "D enter", "D exit", "F enter", "F exit",
                                             "A enter", "A exit", "F enter", "F exit", "D enter"}));

    // Moving D from 3 to 0 pushes A, B and C up by one, to 1, 2 and 3. E and P stay at 4 and 5,
    // and F does not count because its order is kept within P.
    D->SetTabOrder(0);
    EXPECT_EQ(D->TabOrder(), 0);
    EXPECT_EQ(A->TabOrder(), 1);
    EXPECT_EQ(P->TabOrder(), 5);
    // Tab passes over a disabled control silently, but focusing it directly is an error.
    EXPECT_THROW(B->SetFocus(), Vcl::EInvalidOperation);
}

} // namespace
