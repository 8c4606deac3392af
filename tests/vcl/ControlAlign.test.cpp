// Alignment: the aligned controls of a panel laid out again when the form (and with it the
// panel) is resized.
#include "InputFixture.h"
#include "common/CaseName.h"

namespace {

using CaseName::PrintTo;

// One child control of the panel under test. Only the size across its edge survives the layout: an
// alTop or alBottom control keeps its height, an alLeft or alRight one its width, while the other
// size is stretched to the room that is left.
struct TAlignedControl {
    Vcl::TAlign Align;
    Win::TRect Bounds;   // before the layout
    Win::TRect Expected; // after the panel became 300 x 150
    bool Visible = true;
};

// The order of Controls matters: they are created and aligned in this order, and the alignment set
// last decides ties and who goes first.
struct TAlignCase {
    const char* Name;
    std::vector<TAlignedControl> Controls;
};

class ControlAlign : public InputTest::TInputFixture,
                     public ::testing::WithParamInterface<TAlignCase> {};

// Each SetAlign already lays the children out in the panel at its size before the resize, so
// Expected depends both on the order of the SetAlign calls and on the final 300 x 150. Only the
// height changes in the resize, from 200 to 150.
TEST_P(ControlAlign, LaysOutTheAlignedControlsAfterAResize) {
    auto* Panel = AddControl("Panel", 0, 0, 10, 10);
    Panel->SetAlign(Vcl::alClient);
    std::vector<Vcl::TControl*> Made;
    for (const TAlignedControl& C : GetParam().Controls) {
        auto* Control =
            AddControl("C" + std::to_string(Made.size()), C.Bounds.Left, C.Bounds.Top,
                       C.Bounds.Right - C.Bounds.Left, C.Bounds.Bottom - C.Bounds.Top, Panel);
        // Visibility has to be set before the alignment. A control still visible when it gets
        // alTop would be stretched across the panel, and the hidden case expects its old width of
        // 1.
        Control->SetVisible(C.Visible);
        Control->SetAlign(C.Align);
        Made.push_back(Control);
    }
    Show();
    Form->SetBounds(100, 50, 300, 150);
    Run();
    // The panel is checked first, because every expected rectangle of its children is worked out
    // from these 300 x 150.
    EXPECT_EQ(Panel->BoundsRect(), Win::Bounds(0, 0, 300, 150));
    for (size_t I = 0; I < Made.size(); ++I)
        EXPECT_EQ(Made[I]->BoundsRect(), GetParam().Controls[I].Expected) << "control " << I;
}

// Top and bottom controls take their room first, then left and right, and the client gets the
// rest, whatever the order of creation. In EverySide, 150 less 20 and 10 leaves a height of 120
// from 20 down, and 300 less 30 and 40 leaves the client a width of 230 from 30. In
// TooLittleRoomLeavesTheClientNothing the lefts need 150 + 200 = 350 of 300: they keep their
// widths, and the client gets width 0 at 350 rather than -50. The names become part of the test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlAlign,
    ::testing::Values(
        TAlignCase{"TopAndClient",
                   {{Vcl::alClient, Win::Bounds(5, 5, 5, 5), Win::Bounds(0, 20, 300, 130)},
                    {Vcl::alTop, Win::Bounds(9, 9, 1, 20), Win::Bounds(0, 0, 300, 20)}}},
        TAlignCase{"EverySide",
                   {{Vcl::alLeft, Win::Bounds(0, 0, 30, 1), Win::Bounds(0, 20, 30, 120)},
                    {Vcl::alRight, Win::Bounds(0, 0, 40, 1), Win::Bounds(260, 20, 40, 120)},
                    {Vcl::alBottom, Win::Bounds(0, 0, 1, 10), Win::Bounds(0, 140, 300, 10)},
                    {Vcl::alTop, Win::Bounds(0, 0, 1, 20), Win::Bounds(0, 0, 300, 20)},
                    {Vcl::alClient, Win::Bounds(0, 0, 1, 1), Win::Bounds(30, 20, 230, 120)}}},
        // The control whose alignment was set last goes first; the others follow by position.
        TAlignCase{"TopsStackInTheOrderOfTheirTops",
                   {{Vcl::alTop, Win::Bounds(0, 50, 1, 15), Win::Bounds(0, 10, 300, 15)},
                    {Vcl::alTop, Win::Bounds(0, 0, 1, 10), Win::Bounds(0, 0, 300, 10)}}},
        TAlignCase{"RightsFromTheRightEdgeInward",
                   {{Vcl::alRight, Win::Bounds(100, 0, 20, 1), Win::Bounds(280, 0, 20, 150)},
                    {Vcl::alRight, Win::Bounds(200, 0, 30, 1), Win::Bounds(250, 0, 30, 150)}}},
        // Ties: a control aligned to the edge of one already there (the panel is 300 x 200
        // while they are aligned) goes inside it for alTop and alLeft, and outside it (nearer
        // the edge) for alBottom and alRight.
        TAlignCase{"TopsTieTheNewOneFirst",
                   {{Vcl::alTop, Win::Bounds(0, 0, 1, 10), Win::Bounds(0, 15, 300, 10)},
                    {Vcl::alTop, Win::Bounds(0, 0, 1, 15), Win::Bounds(0, 0, 300, 15)}}},
        TAlignCase{"LeftsTieTheNewOneFirst",
                   {{Vcl::alLeft, Win::Bounds(0, 0, 30, 1), Win::Bounds(40, 0, 30, 150)},
                    {Vcl::alLeft, Win::Bounds(0, 0, 40, 1), Win::Bounds(0, 0, 40, 150)}}},
        TAlignCase{"BottomsTieTheNewOneInside",
                   {{Vcl::alBottom, Win::Bounds(0, 190, 1, 10), Win::Bounds(0, 140, 300, 10)},
                    {Vcl::alBottom, Win::Bounds(0, 180, 1, 20), Win::Bounds(0, 120, 300, 20)}}},
        TAlignCase{"RightsTieTheNewOneInside",
                   {{Vcl::alRight, Win::Bounds(280, 0, 20, 1), Win::Bounds(280, 0, 20, 150)},
                    {Vcl::alRight, Win::Bounds(270, 0, 30, 1), Win::Bounds(250, 0, 30, 150)}}},
        TAlignCase{"HiddenAndUnalignedControlsStayWhereTheyAre",
                   {{Vcl::alTop, Win::Bounds(0, 0, 1, 20), Win::Bounds(0, 0, 1, 20), false},
                    {Vcl::alNone, Win::Bounds(7, 8, 9, 10), Win::Bounds(7, 8, 9, 10)},
                    {Vcl::alTop, Win::Bounds(0, 0, 1, 30), Win::Bounds(0, 0, 300, 30)}}},
        TAlignCase{"TooLittleRoomLeavesTheClientNothing",
                   {{Vcl::alLeft, Win::Bounds(0, 0, 200, 1), Win::Bounds(150, 0, 200, 150)},
                    {Vcl::alLeft, Win::Bounds(0, 0, 150, 1), Win::Bounds(0, 0, 150, 150)},
                    {Vcl::alClient, Win::Bounds(0, 0, 1, 1), Win::Bounds(350, 0, 0, 150)}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

using InputTest::TInputFixture;

// Here the controls sit directly on the form, whose client area is 300 x 200, and no resize is
// involved: hiding, showing and changing the height must each lay out the siblings by themselves.
TEST_F(TInputFixture, ShowingAnAlignedControlAgainMakesRoomForIt) {
    auto* Top = AddControl("Top", 0, 0, 1, 20);
    auto* Client = AddControl("Client", 0, 0, 1, 1);
    Top->SetAlign(Vcl::alTop);
    Client->SetAlign(Vcl::alClient);
    Show();
    EXPECT_EQ(Client->BoundsRect(), Win::Bounds(0, 20, 300, 180));
    Top->Hide();
    EXPECT_EQ(Client->BoundsRect(), Win::Bounds(0, 0, 300, 200));
    Top->Show();
    // A new height for the visible top control moves the client's top from 20 to 50 and leaves it
    // 200 - 50 = 150.
    Top->SetHeight(50);
    EXPECT_EQ(Client->BoundsRect(), Win::Bounds(0, 50, 300, 150));
}

} // namespace
