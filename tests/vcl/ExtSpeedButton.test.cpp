// TSpeedButton: clicks alone and in groups (with and without AllowAllUp) against literal event
// logs, dragging off, Down set by code, the focus it never takes, its edges against the classic
// model, and its form text.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TRing;

// Three buttons side by side: A and B share group 1, while C has group 0, which is no group. Tests
// act on them with the mouse or by code, then compare the event log and Downs.
class ExtSpeedButton : public StdTest::TStdFixture {
protected:
    ExtSpeedButton() {
        // Mouse moves stay out of the log, so the literal logs below hold only presses, releases
        // and clicks.
        LogMoves = false;
        A = Button("A", 10, 1);
        B = Button("B", 40, 1);
        C = Button("C", 70, 0);
    }
    TSpeedButton* Button(const char* Name, int32_t X, int32_t Group) {
        auto* S = Add<TSpeedButton>(Name, X, 10, 23, 22);
        S->SetGroupIndex(Group);
        return S;
    }
    // Which buttons are Down, as letters.
    std::string Downs() const {
        // The order is fixed as A, B, C whatever was pressed first, and an empty string means that
        // all are up.
        std::string D;
        for (TSpeedButton* S : {A, B, C})
            if (S->Down()) D += S->Name();
        return D;
    }
    TSpeedButton* A = nullptr;
    TSpeedButton* B = nullptr;
    TSpeedButton* C = nullptr;
};

TEST_F(ExtSpeedButton, AClickPutsItDownAndTheGroupsOtherUpThenClicks) {
    Show();
    // The handler asks Downs while the click is running, so its log line proves that the button is
    // already down when OnClick comes. The full log also places the click before the mouse up
    // event.
    A->SetOnClick([this](TObject*) { Log.push_back("A click, down " + Downs()); });
    Click(A, 5, 5);
    Run();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"A down L 5,5 [L]", "A click, down A", "A up L 5,5 []"}));
    Click(B, 5, 5);
    Run();
    EXPECT_EQ(Downs(), "B");
    Click(B, 5, 5);
    Run();
    EXPECT_EQ(Downs(), "B") << "one stays down without AllowAllUp";
    // Set through A and read back through B. C is in no group and keeps its own value. After this,
    // a click on the button that is down lets it up.
    A->SetAllowAllUp(true);
    EXPECT_TRUE(B->AllowAllUp()) << "the group shares it";
    EXPECT_FALSE(C->AllowAllUp());
    Click(B, 5, 5);
    Run();
    EXPECT_EQ(Downs(), "");
}

TEST_F(ExtSpeedButton, AloneItClicksAndNeverStaysDown) {
    Show();
    // Without a group the request is ignored, yet the click below still raises its event.
    C->SetDown(true);
    EXPECT_FALSE(C->Down());
    Click(C, 5, 5);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"C down L 5,5 [L]", "C click", "C up L 5,5 []"}));
    EXPECT_EQ(Downs(), "");
}

TEST_F(ExtSpeedButton, DownByCodeFollowsTheGroupAndLeavingGroupsLetsItUp) {
    A->SetDown(true);
    B->SetDown(true);
    EXPECT_EQ(Downs(), "B");
    B->SetDown(false);
    EXPECT_EQ(Downs(), "B") << "refused without AllowAllUp";
    // Group 0 lets the button up even though AllowAllUp is false and SetDown(false) was refused
    // just before.
    B->SetGroupIndex(0);
    EXPECT_EQ(Downs(), "") << "a button alone is never down";
    EXPECT_TRUE(Log.empty()) << "no OnClick by code";
}

TEST_F(ExtSpeedButton, ReleasedOffItNothingHappensAndItNeverTakesTheFocus) {
    // Something else has to hold the focus, or the last check would prove nothing.
    auto* Edit = Add<TEdit>("Edit", 10, 100, 80, 21);
    Show();
    Edit->SetFocus();
    Run();
    // Drops whatever showing the form and focusing the edit have logged.
    Log.clear();
    Mouse(A, Win::WM_LBUTTONDOWN, 5, 5, Win::MK_LBUTTON);
    Run();
    EXPECT_TRUE(A->Pressed());
    // The button is 23 wide, so 40 is outside it. The button still gets the move and the release,
    // but no click is logged.
    Mouse(A, Win::WM_MOUSEMOVE, 40, 5, Win::MK_LBUTTON);
    Run();
    EXPECT_FALSE(A->Pressed()) << "the mouse left it";
    Mouse(A, Win::WM_LBUTTONUP, 40, 5);
    Run();
    EXPECT_EQ(Log, (std::vector<std::string>{"A down L 5,5 [L]", "A up L 40,5 []"}));
    EXPECT_EQ(Downs(), "");
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(ExtSpeedButton, IsRaisedUpSunkenDownAndFlatHasNoEdgeWhileUp) {
    // One window shows three looks: A raised, B down and C flat while up.
    C->SetFlat(true);
    B->SetDown(true);
    Show();
    const std::vector<TRing> Raised = {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
    const std::vector<TRing> Sunken = {{clBtnShadow, clBtnHighlight}};
    for (int32_t Y = 0; Y < 22; ++Y)
        for (int32_t X = 0; X < 23; ++X) {
            ASSERT_EQ(Pixel(A, X, Y),
                      ScreenColor(StdTest::RingModel(Raised, 23, 22, X, Y, clBtnFace)))
                << "A " << X << "," << Y;
            ASSERT_EQ(Pixel(B, X, Y),
                      ScreenColor(StdTest::RingModel(Sunken, 23, 22, X, Y, clBtnFace)))
                << "B " << X << "," << Y;
            ASSERT_EQ(Pixel(C, X, Y), ScreenColor(clBtnFace)) << "C " << X << "," << Y;
        }
}

TEST(ExtSpeedButtonForm, AGroupsButtonsReadDownAndWriteBack) {
    // GroupIndex has to stand before Down, because a button in group 0 refuses to go down. The
    // exact comparison at the end holds the writer to the same order.
    const std::string Text = "object Pen: TSpeedButton\n"
                             "  Left = 8\n"
                             "  Top = 8\n"
                             "  Width = 23\n"
                             "  Height = 22\n"
                             "  AllowAllUp = True\n"
                             "  GroupIndex = 1\n"
                             "  Down = True\n"
                             "  Flat = True\n"
                             "  NumGlyphs = 2\n"
                             "end\n";
    TSpeedButton Pen(nullptr);
    ReadComponentText(Text, &Pen);
    EXPECT_TRUE(Pen.Down()) << "the group index came first";
    EXPECT_EQ(WriteComponentText(&Pen), Text);
}

} // namespace
