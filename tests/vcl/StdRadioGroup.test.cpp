// TRadioGroup: a button per item laid out in columns as the VCL lays them out, the checked one
// following ItemIndex, clicks and arrows within the group, OnClick, Enabled, and a form read
// with ItemIndex before Items.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;
using StdTest::TStdFixture;

class StdRadioGroup : public TStdFixture {
protected:
    // Each test starts with five items and none chosen. Key and mouse move logging is turned off,
    // so that the log can be compared with the group's clicks alone.
    StdRadioGroup() {
        Group = Add<TRadioGroup>("G", 10, 10, 185, 105);
        Group->SetCaption("Speed");
        for (const char* Item : {"Slow", "Normal", "Fast", "Faster", "Fastest"})
            Group->Items()->Add(Item);
        LogKeys = false;
        LogMoves = false;
    }
    TRadioGroup* Group;
};

// Five items in two columns: three rows; the rows share what is below the caption's line.
TEST_F(StdRadioGroup, LaysOutItsButtonsInColumnsFromTheTop) {
    Group->SetColumns(2);
    const int32_t Text =
        MeasureCaption(Group->Font(), "0", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom;
    // The expected rectangles below are worked out for a text height of 13. A font of another
    // height stops the test here, where the cause is plain, and not at every button.
    ASSERT_EQ(Text, 13);
    // Rows: (105 - 13 - 5) / 3 = 29 high, 87 % 3 = 0 left over; top 13 + 1. Columns 87 wide.
    const std::vector<Win::TRect> Expected = {
        Win::Bounds(8, 14, 87, 29),  Win::Bounds(8, 43, 87, 29),  Win::Bounds(8, 72, 87, 29),
        Win::Bounds(95, 14, 87, 29), Win::Bounds(95, 43, 87, 29),
    };
    // Items fill a column downwards before the next one starts, so the fourth, index 3, heads the
    // second column at x 8 + 87 = 95.
    for (int32_t I = 0; I < 5; ++I) {
        EXPECT_EQ(Group->Buttons(I)->BoundsRect(), Expected[static_cast<size_t>(I)]) << I;
        EXPECT_EQ(Group->Buttons(I)->Caption(), Group->Items()->Strings(I));
        EXPECT_EQ(Group->Buttons(I)->Parent(), Group);
    }
    // Four items are left, which in a single column makes four rows.
    Group->Items()->Delete(4);
    Group->SetColumns(1);
    // Half of the 3 pixels left over, rounded down, moves the rows by 1: the last starts at 14 +
    // 63 + 1 = 78.
    EXPECT_EQ(Group->Buttons(3)->BoundsRect(), Win::Bounds(8, 14 + 3 * 21 + 1, 175, 21))
        << "(105 - 18) / 4 = 21, 3 left over: a pixel down";
    // Index 4 was valid until its item was deleted, so the button must have gone with the item.
    EXPECT_THROW(Group->Buttons(4), EListError);
}

TEST_F(StdRadioGroup, AClickChecksAnItemAndFiresOnClickOnce) {
    Show();
    Click(Group->Buttons(2), 5, 5);
    Run();
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_TRUE(Group->Buttons(2)->Checked());
    EXPECT_EQ(Log, std::vector<std::string>{"G click"});
    Log.clear();
    Click(Group->Buttons(2), 5, 5);
    Run();
    EXPECT_TRUE(Log.empty()) << "the checked one again: no change";
    // The log was empty just before, so the single entry checked below comes from this call.
    Group->SetItemIndex(0);
    EXPECT_FALSE(Group->Buttons(2)->Checked());
    EXPECT_TRUE(Group->Buttons(0)->Checked());
    EXPECT_EQ(Log, std::vector<std::string>{"G click"}) << "code fires it too, as the VCL does";
    // With five items the highest index is 4. Below the range the index becomes -1, which means
    // that no item is chosen.
    Group->SetItemIndex(99);
    EXPECT_EQ(Group->ItemIndex(), 4) << "brought into the range";
    Group->SetItemIndex(-5);
    EXPECT_EQ(Group->ItemIndex(), -1);
    Group->Items()->Clear();
    EXPECT_EQ(Group->ItemIndex(), -1);
}

TEST_F(StdRadioGroup, TheArrowsMoveWithinTheGroupAndTabLeavesIt) {
    // Added after the group, so it is the next stop in the tab order.
    auto* After = Add<TButton>("B", 10, 150, 75, 25);
    Group->SetItemIndex(1);
    Show();
    ASSERT_TRUE(Group->Buttons(1)->Focused()) << "the checked button is the group's tab stop";
    // Setting the index above fires OnClick too, and that entry must not count among those of the
    // arrows.
    Log.clear();
    Press(Win::VK_DOWN);
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_TRUE(Group->Buttons(2)->Focused());
    // The three presses go from 2 to 1, to 0, and then round to 4. Together with the Down before
    // them they make four changes, hence four clicks.
    Press(Win::VK_UP);
    Press(Win::VK_UP);
    Press(Win::VK_UP);
    EXPECT_EQ(Group->ItemIndex(), 4) << "wrapping round";
    EXPECT_EQ(Log, (std::vector<std::string>{"G click", "G click", "G click", "G click"}));
    // One Tab is enough, because the group's buttons are not separate tab stops.
    Press(Win::VK_TAB);
    EXPECT_TRUE(After->Focused());
}

TEST_F(StdRadioGroup, ItsButtonsFollowItsEnabled) {
    Group->SetEnabled(false);
    for (int32_t I = 0; I < 5; ++I)
        EXPECT_FALSE(Group->Buttons(I)->Enabled());
    // The button for this item is created while the group is disabled, so it has to take the
    // group's state at its creation, with no later change of Enabled to set it.
    Group->Items()->Add("Warp");
    EXPECT_FALSE(Group->Buttons(5)->Enabled()) << "a new one too";
    Group->SetEnabled(true);
    EXPECT_TRUE(Group->Buttons(5)->Enabled());
}

TEST(StdRadioGroupForms, AFormGivesTheItemIndexBeforeTheItems) {
    // When ItemIndex = 2 is read there are no items yet, and bringing it into the range at that
    // moment would give -1. The value has to be kept until the strings have been read.
    TRadioGroup Group(nullptr);
    ReadComponentText("object Speed: TRadioGroup\n"
                      "  Caption = 'Speed'\n"
                      "  Columns = 2\n"
                      "  ItemIndex = 2\n"
                      "  Items.Strings = (\n"
                      "    'Slow'\n"
                      "    'Normal'\n"
                      "    'Fast')\n"
                      "end\n",
                      &Group);
    EXPECT_EQ(Group.ItemIndex(), 2);
    EXPECT_TRUE(Group.Buttons(2)->Checked());
    EXPECT_FALSE(Group.Buttons(0)->Checked());
}

} // namespace
