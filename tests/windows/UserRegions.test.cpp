// Visible regions: a window's client area less its parents' cuts and every window in front of it,
// and the paint messages that uncovering a window brings.
#include "UserTestSupport.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using namespace UserTest;
using Win::HWND;
using Win::TRect;

// Make is public here because the arranging functions call it through a UserRegionsTest reference
// from within a test's own derived class, where protected access would not be allowed.
class UserRegionsTest : public UserTestBase {
public:
    using UserTestBase::Make;
};

// The pixels of rectangles that must not overlap; a pixel twice fails the test.
std::set<std::pair<int32_t, int32_t>> PixelsOf(const std::vector<TRect>& Rects) {
    // Comparing sets of pixels leaves open how a region is split into rectangles and in which
    // order they come; only the area counts.
    std::set<std::pair<int32_t, int32_t>> Pixels;
    // Right and bottom edges are exclusive, so rectangles that share an edge do not overlap and an
    // empty one adds nothing. The check does not stop the loop, so the set is complete even after
    // a failure.
    for (const TRect& R : Rects)
        for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
            for (int32_t X = R.Left; X < R.Right; ++X)
                EXPECT_TRUE(Pixels.emplace(X, Y).second)
                    << "rectangles overlap at " << X << ", " << Y;
    return Pixels;
}

// Puts a window in front of its siblings as it is: not shown, not activated.
void InFront(HWND Window) {
    // The zeros for place and size are ignored because of the flags. SWP_NOACTIVATE matters since
    // activation would itself change what is in front.
    Win::SetWindowPos(Window, Win::HWND_TOP, 0, 0, 0, 0,
                      Win::SWP_NOMOVE | Win::SWP_NOSIZE | Win::SWP_NOACTIVATE);
}

TEST_F(UserRegionsTest, ArrangementsGiveTheRegionOfWhatShows) {
    using Win::WS_VISIBLE;
    // Make takes edges here, not a width and height: {10, 10, 110, 90} is 100 by 80. A child's
    // edges are relative to its parent, while Expected is on the screen.
    struct TCase {
        const char* Name;
        // Makes the windows and returns the one whose region is asked for.
        std::function<HWND(UserRegionsTest&)> Arrange;
        std::vector<TRect> Expected; // screen coordinates
    };
    const TCase Cases[] = {
        {"alone",
         [](UserRegionsTest& T) {
             return T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
         },
         {{10, 10, 110, 90}}},
        {"partly under another",
         [](UserRegionsTest& T) {
             // A window made later lies in front. The second one takes the corner from (60, 50)
             // on, which leaves a full-width band above y = 50 and the left 50 pixels below it.
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             T.Make(nullptr, {60, 50, 160, 150}, WS_VISIBLE);
             return Back;
         },
         {{10, 10, 110, 50}, {10, 50, 60, 90}}},
        {"a hole in the middle",
         [](UserRegionsTest& T) {
             // Four pieces surround the hole: 2000 + 600 + 1000 + 4000 pixels are the 8000 of the
             // window less the 400 covered.
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             T.Make(nullptr, {40, 30, 60, 50}, WS_VISIBLE);
             return Back;
         },
         {{10, 10, 110, 30}, {10, 30, 40, 50}, {60, 30, 110, 50}, {10, 50, 110, 90}}},
        {"wholly under another",
         [](UserRegionsTest& T) {
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             T.Make(nullptr, {0, 0, 200, 200}, WS_VISIBLE);
             return Back;
         },
         {}},
        // Hidden windows in front cut nothing. Hiding one activates the one behind, which
        // raises it: the hidden one is put back in front, without activating it.
        {"the one on top hidden",
         [](UserRegionsTest& T) {
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             HWND Front = T.Make(nullptr, {0, 0, 200, 200}, WS_VISIBLE);
             Win::ShowWindow(Front, Win::SW_HIDE);
             InFront(Front);
             return Back;
         },
         {{10, 10, 110, 90}}},
        {"one made hidden in front",
         [](UserRegionsTest& T) {
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             InFront(T.Make(nullptr, {0, 0, 200, 200}));
             return Back;
         },
         {{10, 10, 110, 90}}},
        {"a hidden child over its sibling",
         [](UserRegionsTest& T) {
             HWND Parent = T.Make(nullptr, {100, 100, 300, 300}, WS_VISIBLE);
             HWND Under = T.Make(Parent, {0, 0, 50, 50}, WS_VISIBLE);
             InFront(T.Make(Parent, {0, 0, 100, 100}));
             return Under;
         },
         {{100, 100, 150, 150}}},
        {"a child hidden after it was shown over its sibling",
         [](UserRegionsTest& T) {
             HWND Parent = T.Make(nullptr, {100, 100, 300, 300}, WS_VISIBLE);
             HWND Under = T.Make(Parent, {0, 0, 50, 50}, WS_VISIBLE);
             HWND Over = T.Make(Parent, {25, 0, 100, 100}, WS_VISIBLE);
             Win::ShowWindow(Over, Win::SW_HIDE);
             InFront(Over);
             return Under;
         },
         {{100, 100, 150, 150}}},
        {"itself hidden",
         [](UserRegionsTest& T) {
             return T.Make(nullptr, {10, 10, 110, 90});
         },
         {}},
        {"brought to the front",
         [](UserRegionsTest& T) {
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             T.Make(nullptr, {0, 0, 200, 200}, WS_VISIBLE);
             Win::SetWindowPos(Back, Win::HWND_TOP, 0, 0, 0, 0, Win::SWP_NOMOVE | Win::SWP_NOSIZE);
             return Back;
         },
         {{10, 10, 110, 90}}},
        {"the front one, after the back one came to the front",
         [](UserRegionsTest& T) {
             HWND Back = T.Make(nullptr, {10, 10, 110, 90}, WS_VISIBLE);
             HWND Front = T.Make(nullptr, {60, 50, 160, 150}, WS_VISIBLE);
             // Activating Back raises it, so Front now loses the overlap from (60, 50) to (110,
             // 90).
             Win::SetActiveWindow(Back);
             return Front;
         },
         {{110, 50, 160, 90}, {60, 90, 160, 150}}},
        {"a child under a sibling made after it",
         [](UserRegionsTest& T) {
             HWND Parent = T.Make(nullptr, {100, 100, 300, 300}, WS_VISIBLE);
             HWND Under = T.Make(Parent, {0, 0, 50, 50}, WS_VISIBLE);
             // Starts at (125, 125) on the screen, so Under, which ends at 150, loses its lower
             // right quarter.
             T.Make(Parent, {25, 25, 75, 75}, WS_VISIBLE);
             return Under;
         },
         {{100, 100, 150, 125}, {100, 125, 125, 150}}},
        {"a child cut by its parent and by a window over the parent",
         [](UserRegionsTest& T) {
             HWND Parent = T.Make(nullptr, {100, 100, 200, 200}, WS_VISIBLE);
             // Would reach from 150 to 250 on the screen; the parent ends it at 200 and the window
             // over the parent takes what lies right of x = 175.
             HWND Child = T.Make(Parent, {50, 50, 150, 150}, WS_VISIBLE);
             T.Make(nullptr, {175, 0, 400, 400}, WS_VISIBLE);
             return Child;
         },
         {{150, 150, 175, 200}}},
        {"a child of the window in front does not cut a window behind twice",
         [](UserRegionsTest& T) {
             HWND Back = T.Make(nullptr, {0, 0, 100, 100}, WS_VISIBLE);
             HWND Front = T.Make(nullptr, {50, 0, 150, 100}, WS_VISIBLE);
             // Lies at (50, 0) to (60, 10) on the screen, inside what Front already covers, so it
             // must change nothing for Back.
             T.Make(Front, {0, 0, 10, 10}, WS_VISIBLE);
             return Back;
         },
         {{0, 0, 50, 100}}},
        {"a topmost popup stays in front of a window brought to the front",
         [](UserRegionsTest& T) {
             HWND Form = T.Make(nullptr, {0, 0, 100, 100}, WS_VISIBLE);
             // Made directly in order to pass WS_EX_TOPMOST. The numbers are a place and a size
             // here, so the popup covers x from 80 to 120 and takes the 20 by 40 corner of Form.
             HWND Popup = Win::CreateWindowExA(Win::WS_EX_TOPMOST, "UserTestWindow", "",
                                               Win::WS_POPUP | WS_VISIBLE, 80, 0, 40, 40, nullptr,
                                               nullptr, nullptr, nullptr);
             EXPECT_NE(Popup, nullptr);
             // Activating and raising both bring a window forward, but not past a topmost one, so
             // the corner stays cut.
             Win::SetActiveWindow(Form);
             Win::SetWindowPos(Form, Win::HWND_TOP, 0, 0, 0, 0, Win::SWP_NOMOVE | Win::SWP_NOSIZE);
             return Form;
         },
         {{0, 0, 80, 40}, {0, 40, 100, 100}}},
    };
    auto TopLevel = [] {
        std::set<HWND> Windows;
        for (size_t I = 0; I < Win::TopLevelWindowCount(); ++I)
            Windows.insert(Win::TopLevelWindow(I));
        return Windows;
    };
    // Windows that exist before the cases run are remembered, so that the cleaning up below leaves
    // them alone.
    const std::set<HWND> Before = TopLevel();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const HWND Window = C.Arrange(*this);
        std::vector<TRect> Region;
        // A window that is wholly covered or hidden still gives true, with an empty region; the
        // null handle further down gives false.
        ASSERT_TRUE(Win::GetVisibleRegion(Window, Region));
        EXPECT_EQ(PixelsOf(Region), PixelsOf(C.Expected));
        // TopLevel returns a set of its own, so destroying windows does not disturb the loop. A
        // window left over from one case would cut the regions of the next; children go with their
        // parents.
        for (HWND Made : TopLevel())
            if (Before.count(Made) == 0) Win::DestroyWindow(Made);
    }
    // Filled beforehand to show that a failing call empties the list rather than leaving the old
    // content.
    std::vector<TRect> Region{{1, 2, 3, 4}};
    EXPECT_FALSE(Win::GetVisibleRegion(nullptr, Region));
    EXPECT_TRUE(Region.empty());
}

// Moving, hiding or bringing a window to the front invalidates what shows anew, and the DC of a
// covered window is clipped to the largest piece of what shows of it.
TEST_F(UserRegionsTest, UncoveringAWindowAsksItToPaintWhatShowsAgain) {
    const HWND Back = Make(nullptr, {0, 0, 100, 100}, Win::WS_VISIBLE);
    const HWND Front = Make(nullptr, {50, 0, 150, 60}, Win::WS_VISIBLE);
    // Reads the box around the update area without validating it, so asking does not change the
    // later results.
    auto UpdateOf = [](HWND W) {
        TRect R;
        Win::GetUpdateRect(W, &R, Win::FALSE);
        return R;
    };
    // Making the windows leaves update areas behind; clearing them makes the later ones come from
    // the moves alone.
    Win::ValidateRect(Back, nullptr);
    Win::ValidateRect(Front, nullptr);

    Win::HDC DC = Win::GetDC(Back);
    TRect Box;
    ASSERT_NE(Win::GetClipBox(DC, &Box), 0);
    // The pieces are {0, 0, 50, 60} with 3000 pixels and {0, 60, 100, 100} with 4000, so the lower
    // one wins. The left column, 50 by 100, would be larger still but is no piece of this split.
    EXPECT_EQ(Box, (TRect{0, 60, 100, 100})); // the largest piece of an L shape
    Win::ReleaseDC(Back, DC);

    Win::MoveWindow(Front, 60, 0, 100, 60, Win::TRUE);
    // The whole part that Front covered before the move is invalid, not just the strip from 50 to
    // 60 that shows anew.
    EXPECT_EQ(UpdateOf(Back), (TRect{50, 0, 100, 60}));
    Win::ValidateRect(Back, nullptr);
    Win::ShowWindow(Front, Win::SW_HIDE);
    EXPECT_EQ(UpdateOf(Back), (TRect{60, 0, 100, 60}));

    // Showing Front activates it and puts it over Back again, which the next steps start from.
    Win::ShowWindow(Front, Win::SW_SHOW);
    Win::ValidateRect(Back, nullptr);
    Win::ValidateRect(Front, nullptr);
    Win::SetActiveWindow(Back);                         // brings it in front of Front
    EXPECT_EQ(UpdateOf(Back), (TRect{60, 0, 100, 60})); // what Front covered
    // Being covered asks for no painting; only the window that came forward has something new to
    // show.
    EXPECT_EQ(UpdateOf(Front), TRect{});

    Win::SetWindowPos(Back, Win::HWND_TOP, 0, 0, 0, 0, Win::SWP_NOMOVE | Win::SWP_NOSIZE);
    // Back still lies in front but now ends at x = 10, clear of Front, which begins at 60; Front's
    // DC gets its full 100 by 60.
    Win::MoveWindow(Back, 0, 0, 10, 10, Win::TRUE);
    DC = Win::GetDC(Front);
    ASSERT_NE(Win::GetClipBox(DC, &Box), 0);
    EXPECT_EQ(Box, (TRect{0, 0, 100, 60}));
    Win::ReleaseDC(Front, DC);
    Win::MoveWindow(Back, 0, 0, 200, 200, Win::TRUE);
    DC = Win::GetDC(Front);
    // Back now covers Front entirely. The call succeeds and reports an empty clip, which differs
    // from the 0 of a failure.
    EXPECT_EQ(Win::GetClipBox(DC, &Box), Win::NULLREGION);
    Win::ReleaseDC(Front, DC);
}

// A window split by one on top paints each piece of its update area in a WM_PAINT of its own,
// through a DC clipped to that piece: the window on top keeps its pixels.
TEST_F(UserRegionsTest, PaintingGoesRoundAWindowOnTop) {
    const HWND Back = Make(nullptr, {0, 0, 100, 100}, Win::WS_VISIBLE);
    const HWND Front = Make(nullptr, {40, 40, 60, 60}, Win::WS_VISIBLE);
    // Lets the first paint messages pass, so that they cannot paint over the red below or count
    // among the pieces.
    Pump();
    Win::HDC DC = Win::GetDC(Front);
    Win::TRect All{0, 0, 20, 20};
    // Colors for a brush have red in the low byte, while ScreenPixel gives red in the high one:
    // 0x000000FF here reads back as 0xFF0000.
    Win::HBRUSH Red = Win::CreateSolidBrush(0x000000FF);
    Win::HBRUSH Green = Win::CreateSolidBrush(0x0000FF00);
    Win::FillRect(DC, &All, Red);
    Win::ReleaseDC(Front, DC);
    Win::InvalidateRect(Back, nullptr, Win::TRUE);
    std::vector<TRect> Painted;
    Answer() = [&](HWND W, Win::UINT M, Win::WPARAM, Win::LPARAM, Win::LRESULT& Result) {
        if (W != Back || M != Win::WM_PAINT) return false;
        Win::PAINTSTRUCT PS;
        // Beginning the paint takes the current piece out of the update area, so the next WM_PAINT
        // brings the next piece. Without it the same piece would be asked for again and again.
        Win::HDC PaintDC = Win::BeginPaint(W, &PS);
        // Fills the full client area for each piece on purpose of the check below: the clip of the
        // DC alone keeps the green off Front.
        Win::TRect Whole{0, 0, 100, 100};
        Win::FillRect(PaintDC, &Whole, Green);
        Painted.push_back(PS.rcPaint);
        Win::EndPaint(W, &PS);
        Result = 0;
        return true;
    };
    Pump();
    // PixelsOf also fails on a pixel painted twice, so the pieces must cover the 10000 - 400
    // visible pixels exactly once.
    EXPECT_EQ(PixelsOf(Painted),
              PixelsOf({{0, 0, 100, 40}, {0, 40, 40, 60}, {60, 40, 100, 60}, {0, 60, 100, 100}}));
    EXPECT_EQ(ScreenPixel(10, 10), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(99, 99), 0x00FF00u);
    EXPECT_EQ(ScreenPixel(45, 45), 0xFF0000u); // Front's red stays
    // The handler uses the green brush and the local list, so it has to go before the brushes are
    // deleted and the test ends.
    Answer() = nullptr;
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Red));
    Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(Green));
}

} // namespace

namespace {

// The parent repaints the box around its update parts, over its children: each child repaints
// all of that box it covers, not only the parts that touched it.
TEST_F(UserRegionsTest, AChildRepaintsAllOfItsParentsGrownUpdateBox) {
    const HWND Parent = Make(nullptr, {0, 0, 300, 200}, Win::WS_VISIBLE);
    const HWND Child = Make(Parent, {140, 20, 300, 140}, Win::WS_VISIBLE);
    // Clears what making the windows left, so the boxes below come from the two calls alone.
    Win::ValidateRect(Parent, nullptr);
    Win::ValidateRect(Child, nullptr);
    // Ends at y = 19, one pixel above Child's top at 20, so by itself it does not touch Child.
    const TRect Bar{0, 0, 300, 19};
    // Touches Child in x from 140 to 158 only. Together with Bar it makes the box {0, 0, 300,
    // 122}.
    const TRect DropDown{0, 19, 158, 122};
    Win::InvalidateRect(Parent, &Bar, Win::TRUE);
    Win::InvalidateRect(Parent, &DropDown, Win::TRUE);
    TRect R;
    ASSERT_TRUE(Win::GetUpdateRect(Parent, &R, Win::FALSE));
    EXPECT_EQ(R, (TRect{0, 0, 300, 122}));
    ASSERT_TRUE(Win::GetUpdateRect(Child, &R, Win::FALSE));
    // The box covers Child from (140, 20) to (300, 122), which is 160 by 102. Taking the parts
    // alone would give a width of 18.
    EXPECT_EQ(R, (TRect{0, 0, 160, 102})) << "child coordinates";
}

} // namespace
