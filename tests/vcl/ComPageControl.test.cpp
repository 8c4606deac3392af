// TPageControl and TTabSheet: the pages a sheet joins and leaves, the person's changes of page by
// keys and mouse with OnChanging before OnChange, Tab within the active page only, Enabled, and
// the tabs' classic bevels.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

namespace {

using namespace Vcl;
using StdTest::ScreenColor;
using StdTest::TStdFixture;

// Builds a page control on the fixture's form on request and records its events, so that a test
// can drive it by code, keys or mouse and then compare the filtered log and the active page.
// MakePages has to run first, since Pages is null until then, and Show follows it where a test
// needs focus, input or pixels. Both handlers read ActivePage when they fire, so the log names the
// old page for OnChanging and the new one for OnChange.
class ComPageControl : public TStdFixture {
protected:
    // Three sheets "One", "Two", "Three", each with an edit; events logged.
    TPageControl* MakePages() {
        Pages = Add<TPageControl>("Pages", 10, 10, 240, 150);
        for (const char* Name : {"One", "Two", "Three"}) {
            // The form owns the sheet, while SetPageControl decides where it is a page; joining in
            // loop order gives the sheets the indexes 0, 1 and 2.
            auto* Sheet = new TTabSheet(Form);
            Sheet->SetName(std::string("Sheet") + Name);
            Sheet->SetCaption(Name);
            Sheet->SetPageControl(Pages);
            // Edits[i] lies on the sheet that starts at index i, so tests pick the edit by tab
            // index. Hiding, moving or deleting a sheet breaks that match.
            Edits.push_back(Add<TEdit>(std::string("Edit") + Name, 8, 8, 100, 21, Sheet));
        }
        Pages->SetOnChanging([this](TObject*, bool& Allow) {
            Log.push_back("changing from " + Pages->ActivePage()->Caption());
            // AllowChange is read at each event, so a test may switch it after MakePages.
            Allow = AllowChange;
        });
        Pages->SetOnChange(
            [this](TObject*) { Log.push_back("change to " + Pages->ActivePage()->Caption()); });
        return Pages;
    }
    // The fixture writes input events to the same Log, so this keeps the entries with the prefix
    // that "changing from" and "change to" share.
    std::vector<std::string> PageLog() const {
        std::vector<std::string> Out;
        for (const std::string& L : Log)
            if (L.starts_with("chang")) Out.push_back(L);
        return Out;
    }
    TPageControl* Pages = nullptr;
    std::vector<TEdit*> Edits;
    bool AllowChange = true;
};

TEST_F(ComPageControl, SheetsJoinInOrderAndTheFirstIsActive) {
    MakePages();
    ASSERT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->Pages(1)->Caption(), "Two");
    EXPECT_EQ(Pages->Pages(3), nullptr);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_TRUE(Pages->Pages(0)->Visible());
    EXPECT_FALSE(Pages->Pages(1)->Visible());
    EXPECT_EQ(Pages->Pages(2)->PageIndex(), 2);
    // Moving the last sheet to the front gives Three, One, Two; the move back to index 2 restores
    // One, Two, Three for the steps below.
    Pages->Pages(2)->SetPageIndex(0);
    EXPECT_EQ(Pages->Pages(0)->Caption(), "Three");
    Pages->Pages(0)->SetPageIndex(2);

    TTabSheet* Two = Pages->Pages(1);
    // Tab indexes skip hidden tabs while page indexes do not: with Two hidden, Three keeps page
    // index 2 but has tab index 1, so SetTabIndex(1) selects Three.
    Two->SetTabVisible(false);
    EXPECT_EQ(Two->TabIndex(), -1);
    EXPECT_EQ(Pages->Pages(2)->TabIndex(), 1) << "counted among the visible tabs";
    Pages->SetTabIndex(1);
    EXPECT_EQ(Pages->ActivePage()->Caption(), "Three");
    EXPECT_EQ(Pages->TabIndex(), 1);
    Two->SetTabVisible(true);
    // Two has to be active before it is hidden again, or the handover to the next visible sheet
    // would not be exercised.
    Pages->SetActivePage(Two);
    Two->SetTabVisible(false);
    EXPECT_EQ(Pages->ActivePage()->Caption(), "Three") << "a hidden active tab hands the page on";
    EXPECT_TRUE(PageLog().empty()) << "changes in code fire no events";

    // Three is the active last page and Two is still hidden, so the search for a successor wraps
    // round to One. The hidden Two still counts as a page, which leaves 2.
    delete Pages->ActivePage();
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Pages->ActivePage()->Caption(), "One") << "around to the next visible";
    // An index past the visible tabs clears the active page instead of keeping the old one or
    // picking the nearest.
    Pages->SetTabIndex(5);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->TabIndex(), -1);

    TTabSheet* One = Pages->Pages(0);
    auto* Other = Add<TPageControl>("Other", 10, 170, 100, 50);
    // Joining another control takes the sheet out of its old one, so Pages keeps only the hidden
    // Two, and One becomes active in the empty Other.
    One->SetPageControl(Other);
    EXPECT_EQ(Pages->PageCount(), 1);
    EXPECT_EQ(Other->ActivePage(), One);
    Pages->SetActivePage(One);
    EXPECT_EQ(Pages->ActivePage(), nullptr) << "another control's sheet is refused";
    One->SetPageControl(nullptr);
    EXPECT_EQ(Other->PageCount(), 0);
    EXPECT_EQ(Other->ActivePage(), nullptr);
    EXPECT_EQ(One->PageControl(), nullptr);
    // One joins again so that the delete below has a sheet to free; One must not be used after it.
    One->SetPageControl(Other);
    delete Other; // frees its sheets, as a parent does
}

// One key press: StartTab is set by code, Key is pressed with the Held modifiers down, and EndTab
// is the tab index expected afterwards.
struct TPageKey {
    const char* Name;
    bool FocusInPage; // else on the tabs
    int Key;
    std::vector<int> Held;
    int StartTab;
    int EndTab;
};

TEST_F(ComPageControl, KeysChangeThePage) {
    // Arrows stop at either end, while Ctrl+Tab goes round: from tab 2 to 0, and with Shift from 0
    // to 2. In an edit, Right belongs to the edit and leaves the page alone.
    const TPageKey Cases[] = {
        {"Right", false, Win::VK_RIGHT, {}, 0, 1},
        {"Right at the end", false, Win::VK_RIGHT, {}, 2, 2},
        {"Left", false, Win::VK_LEFT, {}, 2, 1},
        {"Left at the start", false, Win::VK_LEFT, {}, 0, 0},
        {"Ctrl+Tab on the tabs", false, Win::VK_TAB, {Win::VK_CONTROL}, 1, 2},
        {"Ctrl+Tab around", true, Win::VK_TAB, {Win::VK_CONTROL}, 2, 0},
        {"Ctrl+Shift+Tab around", true, Win::VK_TAB, {Win::VK_CONTROL, Win::VK_SHIFT}, 0, 2},
        {"Right in an edit", true, Win::VK_RIGHT, {}, 0, 0},
    };
    MakePages();
    Show();
    for (const TPageKey& Case : Cases) {
        // Each case sets its own start, so none depends on the one before. The page has to be
        // active before its edit takes the focus, because a control on a hidden sheet cannot have
        // it.
        Pages->SetTabIndex(Case.StartTab);
        if (Case.FocusInPage)
            Edits[static_cast<size_t>(Case.StartTab)]->SetFocus();
        else
            Pages->SetFocus();
        Run();
        Press(Case.Key, Case.Held);
        EXPECT_EQ(Pages->TabIndex(), Case.EndTab) << Case.Name;
        // Only a change made from inside a page carries the focus into the new page, so cases that
        // start on the tabs or stay on their page are left out.
        if (Case.FocusInPage && Case.EndTab != Case.StartTab) {
            EXPECT_TRUE(Edits[static_cast<size_t>(Case.EndTab)]->Focused())
                << Case.Name << ": the focus goes to the new page's first control";
        }
    }
}

TEST_F(ComPageControl, OnChangingAsksBeforeOnChangeAndCanKeepThePage) {
    MakePages();
    Show();
    Pages->SetFocus();
    Run();
    Press(Win::VK_RIGHT);
    EXPECT_EQ(PageLog(), (std::vector<std::string>{"changing from One", "change to Two"}));
    Log.clear();
    // The key and the click are each asked about once and refused. Both entries say "from Two"
    // because the page never changed, and no OnChange follows.
    AllowChange = false;
    Press(Win::VK_RIGHT);
    Click(Pages, Pages->TabRect(0).Left + 3, Pages->TabRect(0).Top + 4);
    Run();
    EXPECT_EQ(PageLog(), (std::vector<std::string>{"changing from Two", "changing from Two"}));
    EXPECT_EQ(Pages->ActivePage()->Caption(), "Two");
    Log.clear();
    AllowChange = true;
    Press(Win::VK_RIGHT, {Win::VK_CONTROL});
    EXPECT_EQ(PageLog(), (std::vector<std::string>{"changing from Two", "change to Three"}));
}

TEST_F(ComPageControl, AClickOnATabSelectsItAndFocusesTheTabs) {
    MakePages();
    Show();
    Edits[0]->SetFocus();
    Run();
    const Win::TRect Third = Pages->TabRect(2);
    Click(Pages, Third.Right - 2, Third.Bottom - 2);
    Run();
    EXPECT_EQ(Pages->TabIndex(), 2);
    EXPECT_TRUE(Pages->Focused());
    EXPECT_EQ(PageLog(), (std::vector<std::string>{"changing from One", "change to Three"}));
    Log.clear();
    // The first point lies right of the last tab, the second in the page body below the tab row.
    Click(Pages, Third.Right + 20, Third.Top + 3);
    Click(Pages, 50, 100);
    Run();
    EXPECT_EQ(Pages->TabIndex(), 2) << "beside the tabs and on the page: no change";
    EXPECT_TRUE(PageLog().empty());
    // The selected tab is two pixels wider on each side: a click there is on it.
    const Win::TRect Second = Pages->TabRect(1);
    // Tab 2 is selected and reaches 2 px to the left, so it covers the second tab's columns Right
    // - 2 and Right - 1; Right - 3 is the first that still hits the second.
    Click(Pages, Second.Right - 1, Second.Top + 4);
    Run();
    EXPECT_EQ(Pages->TabIndex(), 2) << "the second's right edge lies under the selected tab";
    Click(Pages, Second.Right - 3, Second.Top + 4);
    Run();
    EXPECT_EQ(Pages->TabIndex(), 1);
}

TEST_F(ComPageControl, TabVisitsOnlyTheActivePagesControls) {
    MakePages();
    auto* After = Add<TButton>("After", 10, 170, 75, 25);
    Show();
    Pages->SetTabIndex(1);
    Pages->SetFocus();
    Run();
    Press(Win::VK_TAB);
    EXPECT_TRUE(Edits[1]->Focused());
    Press(Win::VK_TAB);
    EXPECT_TRUE(After->Focused()) << "past the hidden pages' edits";
    Press(Win::VK_TAB);
    EXPECT_TRUE(Pages->Focused());
    Edits[1]->SetFocus();
    Run();
    // A change by code moves the focus from the hidden edit to the page control itself, unlike
    // Ctrl+Tab, which puts it in the new page's first control.
    Pages->SetTabIndex(0);
    Run();
    EXPECT_TRUE(Pages->Focused()) << "the focus leaves a page that goes";
    EXPECT_FALSE(Edits[1]->Showing());
}

TEST_F(ComPageControl, ADisabledPageControlIgnoresKeysAndMouse) {
    MakePages();
    auto* After = Add<TButton>("After", 10, 170, 75, 25);
    Show();
    Edits[0]->SetFocus();
    Run();
    Pages->SetEnabled(false);
    Run();
    EXPECT_FALSE(Edits[0]->CanFocus());
    // The focus is parked on a control outside the page control, so the last check shows that
    // neither the key nor the click took it away.
    After->SetFocus();
    Run();
    Press(Win::VK_TAB, {Win::VK_CONTROL});
    Click(Pages, Pages->TabRect(1).Left + 4, Pages->TabRect(1).Top + 4);
    Run();
    EXPECT_EQ(Pages->TabIndex(), 0);
    EXPECT_TRUE(PageLog().empty());
    EXPECT_TRUE(After->Focused());
}

// The selected tab (the first, at 2 .. W + 2 at rest) drawn 2 px larger, the others at rest; the
// page frame a raised edge from the tab row's bottom; pixels from a model of the bevels.
TEST_F(ComPageControl, TabsAndTheFrameHaveTheClassicBevels) {
    MakePages();
    Show();
    const int32_t Row = Pages->TabRowHeight();
    const Win::TRect First = Pages->TabRect(0);
    const Win::TRect Second = Pages->TabRect(1);
    EXPECT_EQ(First.Left, 2);
    EXPECT_EQ(First.Top, 2);
    EXPECT_EQ(First.Bottom, Row);
    EXPECT_EQ(Second.Left, First.Right);
    // The control is 240 by 150 and the page lies 4 px inside its frame: 240 - 4 = 236, 150 - 4 =
    // 146, and the top is 4 below the tab row.
    EXPECT_EQ(Pages->DisplayRect(), Win::Rect(4, Row + 4, 236, 146));
    struct TPoint {
        int32_t X, Y;
        TColor Want;
        const char* What;
    };
    // SL is 0 and SR is exclusive, so SR - 1 is the selected tab's last column. It covers the
    // second tab's first two columns, which is why that tab is probed from SR + 1 on.
    const int32_t SL = First.Left - 2, SR = First.Right + 2; // the selected tab's sides
    const TPoint Points[] = {
        {SL, 2, clBtnHighlight, "selected: left side"},
        {SL + 1, 1, clBtnHighlight, "selected: cut corner"},
        {SL, 1, clBtnFace, "selected: outside the corner"},
        {SL + 2, 0, clBtnHighlight, "selected: top, 2 px over the others"},
        {SR - 2, 5, clBtnShadow, "selected: right shadow"},
        {SR - 1, 5, cl3DDkShadow, "selected: right dark shadow"},
        {SR - 1, 1, clBtnFace, "selected: its right corner is cut"},
        {SL + 5, Row, clBtnFace, "selected: open to the page"},
        {SR + 1, 2, clBtnHighlight, "second: top at rest"},
        {SR + 1, 1, clBtnFace, "second: nothing above its top"},
        {Second.Right - 2, Row - 1, clBtnShadow, "second: right shadow"},
        {Second.Right - 1, Row - 1, cl3DDkShadow, "second: right dark shadow"},
        {Second.Left + 8, Row, clBtnHighlight, "frame top under a tab at rest"},
        {0, Row + 5, clBtnHighlight, "frame: outer left"},
        {1, Row + 5, cl3DLight, "frame: inner left"},
        {239, Row + 5, cl3DDkShadow, "frame: outer right"},
        {238, Row + 5, clBtnShadow, "frame: inner right"},
        {100, 149, cl3DDkShadow, "frame: outer bottom"},
        {100, 148, clBtnShadow, "frame: inner bottom"},
        {230, 5, clBtnFace, "beside the tabs: the face"},
    };
    for (const TPoint& P : Points)
        EXPECT_EQ(Pixel(Pages, P.X, P.Y), ScreenColor(P.Want))
            << P.What << " " << P.X << "," << P.Y;
}

} // namespace
