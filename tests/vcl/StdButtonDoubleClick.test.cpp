// Quick presses on the button-like controls, through the window system's input path (which
// makes the second press within the double-click time a double click): push buttons, check boxes
// and bitmap buttons click on every press, a radio button fires OnDblClick instead of its second
// click, and a speed button fires OnDblClick and clicks too.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ExtCtrls.h>

namespace {

using namespace Vcl;
using StdTest::TStdFixture;

class StdButtonDoubleClick : public TStdFixture {
protected:
    StdButtonDoubleClick() { LogMoves = false; }

    // Presses and releases the left button Count times at one point of Control, the clock
    // standing still; answers the clicks and double clicks logged.
    std::vector<std::string> PressQuickly(TControl* Control, int Count) {
        const Win::TPoint At = Control->ClientToScreen(Win::Point(5, 5));
        Log.clear();
        for (int I = 0; I < Count; ++I) {
            Win::Input::MouseButton(nullptr, At.X, At.Y, Win::Input::TButton::Left, true);
            Win::Input::MouseButton(nullptr, At.X, At.Y, Win::Input::TButton::Left, false);
            Run();
        }
        std::vector<std::string> Result;
        for (const std::string& Line : Log)
            if (Line.ends_with("click")) Result.push_back(Line);
        return Result;
    }
};

class StdButtonDoubleClicks : public StdButtonDoubleClick,
                              public ::testing::WithParamInterface<const char*> {
public:
    TWinControl* Make(const std::string& Kind) {
        if (Kind == "Button") return Add<TButton>("B", 10, 10, 75, 25);
        if (Kind == "CheckBox") return Add<TCheckBox>("B", 10, 10, 97, 17);
        if (Kind == "RadioButton") return Add<TRadioButton>("B", 10, 10, 97, 17);
        if (Kind == "BitBtn") return Add<TBitBtn>("B", 10, 10, 75, 25);
        return Add<TSpeedButton>("B", 10, 10, 23, 22);
    }
};

std::vector<std::string> ExpectedAfterThreePresses(const std::string& Kind) {
    if (Kind == "RadioButton") return {"B click", "B dblclick"};
    if (Kind == "SpeedButton") return {"B click", "B dblclick", "B click", "B click"};
    return {"B click", "B click", "B click"};
}

TEST_P(StdButtonDoubleClicks, ClickAsTheirKindDoesOnEveryQuickPress) {
    const std::string Kind = GetParam();
    TWinControl* Control = Make(Kind);
    Show();
    EXPECT_EQ(PressQuickly(Control, 3), ExpectedAfterThreePresses(Kind));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StdButtonDoubleClicks,
                         ::testing::Values("Button", "CheckBox", "RadioButton", "BitBtn",
                                           "SpeedButton"),
                         [](const auto& Info) { return std::string(Info.param); });

TEST_F(StdButtonDoubleClick, ACheckBoxTogglesOnEachOfTwoQuickPresses) {
    auto* Box = Add<TCheckBox>("B", 10, 10, 97, 17);
    Show();
    EXPECT_EQ(PressQuickly(Box, 2), (std::vector<std::string>{"B click", "B click"}));
    EXPECT_FALSE(Box->Checked()) << "checked and unchecked again";
    EXPECT_EQ(PressQuickly(Box, 1), std::vector<std::string>{"B click"});
    EXPECT_TRUE(Box->Checked());
}

} // namespace
