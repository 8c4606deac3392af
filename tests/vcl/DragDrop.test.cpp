// Drag and drop: the events of the source and the targets, the answers of the targets and the
// cursor that follows them, for drops that are accepted, refused and cancelled.
#include "InputFixture.h"
#include "common/CaseName.h"

#include <flipbook/platform/vcl/DragDrop.h>

namespace {

using CaseName::PrintTo;

// A list of presses, moves, releases and Escape keys is replayed over named controls, and the
// handlers write the resulting drag events to the fixture's Log. Targets differ in their
// OnDragOver answer, which decides both the cursor during the move and whether the release becomes
// a drop. A separate test covers a drag begun from code that waits until the mouse has moved a
// given distance.
enum class TDragStepKind { Press, Move, Release, Escape };

struct TDragStep {
    TDragStepKind Kind;
    const char* Over; // the control under the mouse
    int32_t X, Y;     // in its client area
    uintptr_t Cursor; // the cursor after a move (0: not checked)
};

struct TDragCase {
    const char* Name;
    std::vector<TDragStep> Steps;
    std::vector<std::string> Expected;
};

class DragDrop : public InputTest::TInputFixture, public ::testing::WithParamInterface<TDragCase> {
protected:
    // dynamic_cast gives null for a null object too, so a drag that ended without a target is
    // logged as "nil".
    std::string NameOf(Vcl::TObject* Object) {
        auto* C = dynamic_cast<Vcl::TComponent*>(Object);
        return C != nullptr ? C->Name() : "nil";
    }
};

// S drags with every press; T accepts S, R refuses everything, N (and S) have no OnDragOver.
TEST_P(DragDrop, RunsTheWholeSequence) {
    auto* S = AddControl("S", 10, 10, 40, 40);
    auto* T = AddControl("T", 100, 10, 50, 50);
    auto* R = AddControl("R", 200, 10, 50, 50);
    AddControl("N", 10, 100, 50, 50);
    // Automatic mode starts the drag from the press itself, with no BeginDrag call; the expected
    // logs therefore hold "S start" and no "S down".
    S->SetDragMode(Vcl::dmAutomatic);
    // The hand shows only where a target accepts, which tells it apart from IDC_NO over the
    // others.
    S->SetDragCursor(Vcl::crHandPoint);
    S->SetOnStartDrag([this](Vcl::TObject*, Vcl::TDragObject*&) { Log.push_back("S start"); });
    S->SetOnEndDrag([this](Vcl::TObject*, Vcl::TObject* Target, int32_t X, int32_t Y) {
        Log.push_back("S end " + NameOf(Target) + " " + Point(X, Y));
    });
    // Indexed by the TDragState value, so the words must stay in the order of that enum: enter,
    // leave, move.
    const char* States[] = {"enter", "leave", "move"};
    for (Vcl::TCustomControl* C : {T, R}) {
        C->SetOnDragOver([this, C, S, States](Vcl::TObject*, Vcl::TObject* Source, int32_t X,
                                              int32_t Y, Vcl::TDragState State, bool& Accept) {
            Log.push_back(C->Name() + " over " + States[State] + " " + Point(X, Y));
            // Answers on every state, and only T accepts, and only from S.
            Accept = C->Name() == "T" && Source == S;
        });
        // R gets a drop handler as well, so a drop on the refusing control would show up in the
        // log.
        C->SetOnDragDrop([this, C](Vcl::TObject*, Vcl::TObject* Source, int32_t X, int32_t Y) {
            Log.push_back(C->Name() + " drop " + NameOf(Source) + " " + Point(X, Y));
        });
    }
    Show();
    LogMoves = false;
    for (const TDragStep& Step : GetParam().Steps) {
        auto* Over = static_cast<Vcl::TControl*>(Form->FindComponent(Step.Over));
        switch (Step.Kind) {
        case TDragStepKind::Press:
            Mouse(Over, Win::WM_LBUTTONDOWN, Step.X, Step.Y, Win::MK_LBUTTON);
            break;
        case TDragStepKind::Move:
            Mouse(Over, Win::WM_MOUSEMOVE, Step.X, Step.Y, Win::MK_LBUTTON);
            break;
        case TDragStepKind::Release:
            Mouse(Over, Win::WM_LBUTTONUP, Step.X, Step.Y);
            break;
        case TDragStepKind::Escape:
            // Goes to the keyboard; the step's control and coordinates are not used.
            KeyDown(Win::VK_ESCAPE);
            break;
        }
        Run();
        // Checked after Run, when the step's messages have been handled.
        if (Step.Cursor != 0) {
            EXPECT_EQ(Win::StandardCursorId(Win::GetCursor()), Step.Cursor) << Step.Over;
        }
    }
    EXPECT_EQ(Log, GetParam().Expected);
    EXPECT_FALSE(S->Dragging());
    EXPECT_EQ(Win::GetCapture(), nullptr);
}

using K = TDragStepKind;

// Entering a target gives enter and then move at the same point. Leave repeats the target's last
// point: going from T's 1,1 to R's 2,2 logs T leave 1,1. A drop comes after leave and before the
// source's end, which names the target; refused and cancelled drags end with nil at 0,0. After
// Escape the drag is over, so the later release reaches T as an ordinary button up.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragDrop,
    ::testing::Values(
        TDragCase{"Accepted",
                  {{K::Press, "S", 5, 5, Win::IDC_NO},
                   {K::Move, "T", 10, 11, Win::IDC_HAND},
                   {K::Move, "T", 12, 13, Win::IDC_HAND},
                   {K::Release, "T", 12, 13, 0}},
                  {"S start", "T over enter 10,11", "T over move 10,11", "T over move 12,13",
                   "T over leave 12,13", "T drop S 12,13", "S end T 12,13"}},
        TDragCase{"Refused",
                  {{K::Press, "S", 5, 5, 0},
                   {K::Move, "R", 5, 6, Win::IDC_NO},
                   {K::Release, "R", 5, 6, 0}},
                  {"S start", "R over enter 5,6", "R over move 5,6", "R over leave 5,6",
                   "S end nil 0,0"}},
        TDragCase{"AcrossATargetOntoOneThatRefuses",
                  {{K::Press, "S", 5, 5, 0},
                   {K::Move, "T", 1, 1, Win::IDC_HAND},
                   {K::Move, "R", 2, 2, Win::IDC_NO},
                   {K::Release, "R", 2, 2, 0}},
                  {"S start", "T over enter 1,1", "T over move 1,1", "T over leave 1,1",
                   "R over enter 2,2", "R over move 2,2", "R over leave 2,2", "S end nil 0,0"}},
        TDragCase{"OntoAControlWithoutOnDragOver",
                  {{K::Press, "S", 5, 5, 0},
                   {K::Move, "N", 3, 3, Win::IDC_NO},
                   {K::Release, "N", 3, 3, 0}},
                  {"S start", "S end nil 0,0"}},
        TDragCase{"CancelledWithEscape",
                  {{K::Press, "S", 5, 5, 0},
                   {K::Move, "T", 4, 4, Win::IDC_HAND},
                   {K::Escape, "T", 0, 0, 0},
                   {K::Release, "T", 4, 4, 0}},
                  {"S start", "T over enter 4,4", "T over move 4,4", "T over leave 4,4",
                   "S end nil 0,0", "T up L 4,4 []"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

using InputTest::TInputFixture;

TEST_F(TInputFixture, BeginDragWithAThresholdStartsOnceTheMouseMovedFarEnough) {
    auto* S = AddControl("S", 10, 10, 40, 40);
    S->SetOnStartDrag([this](Vcl::TObject*, Vcl::TDragObject*&) { Log.push_back("S start"); });
    // Takes the place of the fixture's handler, which is why no "S down" appears in the logs
    // below.
    S->SetOnMouseDown([S](Vcl::TObject*, Vcl::TMouseButton, Vcl::TShiftState, int32_t, int32_t) {
        // false means not at once: the drag waits until the mouse has moved 5 pixels.
        S->BeginDrag(false, 5);
    });
    Show();
    LogMoves = true;
    Mouse(S, Win::WM_LBUTTONDOWN, 5, 5, Win::MK_LBUTTON);
    Run();
    // 3 pixels each way from the press at 5,5. Neither distance reaches 5, and they are not added
    // up, so the move is still an ordinary one.
    Mouse(S, Win::WM_MOUSEMOVE, 8, 8, Win::MK_LBUTTON);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"S move 8,8 [L]"})) << "not far enough yet";
    // Already true while waiting, before OnStartDrag has run.
    EXPECT_TRUE(S->Dragging());
    // Exactly 5 pixels to the right: reaching the threshold is enough.
    Mouse(S, Win::WM_MOUSEMOVE, 10, 5, Win::MK_LBUTTON);
    Run();
    EXPECT_EQ(Log.back(), "S start");
    S->EndDrag(false);
    EXPECT_FALSE(S->Dragging());

    // Released before the mouse went far enough: an ordinary click.
    Log.clear();
    LogMoves = false;
    // The press calls BeginDrag again, but the release comes first and drops the waiting drag
    // without a start event.
    Click(S, 5, 5);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"S click", "S up L 5,5 []"}));
    EXPECT_FALSE(S->Dragging());
}

} // namespace
