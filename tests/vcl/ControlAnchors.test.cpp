// Anchors: where a control without alignment goes when its parent's client area changes size,
// and how forms write them.
#include "StdControlsFixture.h"
#include "common/CaseName.h"

#include <flipbook/platform/vcl/Menus.h>

namespace {

using CaseName::PrintTo;
using Vcl::akBottom;
using Vcl::akLeft;
using Vcl::akRight;
using Vcl::akTop;

// A windowless parent of 200 x 100 with one child at (40, 30) 60 x 20.
struct TAnchorFixture {
    // The parent is a member and the child is on the heap without an owner, so the child has to be
    // deleted by hand.
    Vcl::TWinControl Parent{nullptr};
    Vcl::TControl* Child = new Vcl::TControl(nullptr);
    // The parent gets its size before the child is placed, so the distances are taken from 200 x
    // 100: the child ends 200 - 100 = 100 from the right edge and 100 - 50 = 50 from the bottom.
    // The expected rectangles below rest on these two numbers.
    explicit TAnchorFixture(Vcl::TAnchors Anchors) {
        Parent.SetBounds(0, 0, 200, 100);
        Child->SetParent(&Parent);
        Child->SetBounds(40, 30, 60, 20);
        Child->SetAnchors(Anchors);
    }
    // The destructor's body runs before the members are destroyed, so the child goes while its
    // parent still exists.
    ~TAnchorFixture() { delete Child; }
};

// The two sizes are applied one after the other to the same child, so Shrunk also shows that
// nothing of Grown carries over into it.
struct TAnchorCase {
    const char* Name;
    Vcl::TAnchors Anchors;
    Win::TRect Grown;  // in a parent of 260 x 140
    Win::TRect Shrunk; // in a parent of 150 x 71
};

class ControlAnchors : public ::testing::TestWithParam<TAnchorCase> {};

// Between two opposite anchors the size gives way. With akLeft and akRight the width is 260 - 40 -
// 100 = 120, then 150 - 40 - 100 = 10. With akTop and akBottom the height would be 71 - 30 - 50 =
// -9 and stops at 0. With akRight alone the control moves instead, even out of sight: 150 - 100 -
// 60 = -10.
TEST_P(ControlAnchors, KeepTheDistancesToTheAnchoredEdges) {
    TAnchorFixture F(GetParam().Anchors);
    F.Parent.SetBounds(0, 0, 260, 140);
    EXPECT_EQ(F.Child->BoundsRect(), GetParam().Grown);
    F.Parent.SetBounds(0, 0, 150, 71);
    EXPECT_EQ(F.Child->BoundsRect(), GetParam().Shrunk);
    // Back at the first size the child must be exactly where it began. That holds only if places
    // are worked out from the remembered distances, not from the last rectangle, which may have
    // been rounded (22.5 to 23) or cut to 0.
    F.Parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(F.Child->BoundsRect(), Win::Bounds(40, 30, 60, 20));
}

// Centre 70 of 200 and 40 of 100: 91 of 260 and 56 of 140; 52.5 of 150 and 28.4 of 71.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlAnchors,
    ::testing::Values(
        TAnchorCase{
            "LeftTop", {akLeft, akTop}, Win::Bounds(40, 30, 60, 20), Win::Bounds(40, 30, 60, 20)},
        TAnchorCase{"RightTop",
                    {akRight, akTop},
                    Win::Bounds(100, 30, 60, 20),
                    Win::Bounds(-10, 30, 60, 20)},
        TAnchorCase{"LeftRight",
                    {akLeft, akRight, akTop},
                    Win::Bounds(40, 30, 120, 20),
                    Win::Bounds(40, 30, 10, 20)},
        TAnchorCase{"RightBottom",
                    {akRight, akBottom},
                    Win::Bounds(100, 70, 60, 20),
                    Win::Bounds(-10, 1, 60, 20)},
        TAnchorCase{"TopBottom",
                    {akLeft, akTop, akBottom},
                    Win::Bounds(40, 30, 60, 60),
                    Win::Bounds(40, 30, 60, 0)},
        TAnchorCase{"AllFour",
                    {akLeft, akTop, akRight, akBottom},
                    Win::Bounds(40, 30, 120, 60),
                    Win::Bounds(40, 30, 10, 0)},
        TAnchorCase{
            "NeitherSide", {akTop}, Win::Bounds(61, 30, 60, 20), Win::Bounds(23, 30, 60, 20)},
        TAnchorCase{"Nothing", {}, Win::Bounds(61, 46, 60, 20), Win::Bounds(23, 18, 60, 20)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The width would be 90 - 40 - 100 = -50 and is held at 0, but the right distance stays 100, so a
// parent of 210 gives 210 - 40 - 100 = 70. Had the distance been taken again from the cut control,
// it would be 50 and the width 120.
TEST(ControlAnchorsRules, AStretchedControlShrunkBelowNothingComesBackWhole) {
    TAnchorFixture F({akLeft, akTop, akRight});
    F.Parent.SetBounds(0, 0, 90, 100);
    EXPECT_EQ(F.Child->BoundsRect(), Win::Bounds(40, 30, 0, 20));
    F.Parent.SetBounds(0, 0, 210, 100);
    EXPECT_EQ(F.Child->BoundsRect(), Win::Bounds(40, 30, 70, 20));
}

// A SetBounds from code replaces the remembered distances, unlike a move made by the anchors. The
// new ones give 300 - 50 - 60 = 190 and 150 - 20 - 20 = 110; the old ones, 100 and 50, would give
// 140 and 80.
TEST(ControlAnchorsRules, AControlMovedByCodeKeepsItsNewDistances) {
    TAnchorFixture F({akRight, akBottom});
    F.Parent.SetBounds(0, 0, 260, 140);   // at (100, 70)
    F.Child->SetBounds(150, 100, 60, 20); // 50 from the right, 20 from the bottom
    F.Parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(F.Child->BoundsRect(), Win::Bounds(190, 110, 60, 20));
}

// Resizing Outer stretches Inner, and that change of size must in turn move Child. Inner keeps 10
// on each side and becomes 380 x 240; Child then goes to 380 - 10 - 70 = 300 and 240 - 10 - 20 =
// 210.
TEST(ControlAnchorsRules, NestedParentsFollowInTurn) {
    Vcl::TWinControl Outer(nullptr);
    Outer.SetBounds(0, 0, 300, 200);
    auto* Inner = new Vcl::TWinControl(nullptr);
    Inner->SetParent(&Outer);
    Inner->SetBounds(10, 10, 280, 180);
    Inner->SetAnchors({akLeft, akTop, akRight, akBottom});
    auto* Child = new Vcl::TControl(nullptr);
    Child->SetParent(Inner);
    Child->SetBounds(200, 150, 70, 20); // 10 from the right, 10 from the bottom
    Child->SetAnchors({akRight, akBottom});
    Outer.SetBounds(0, 0, 400, 260);
    EXPECT_EQ(Inner->BoundsRect(), Win::Bounds(10, 10, 380, 240));
    EXPECT_EQ(Child->BoundsRect(), Win::Bounds(300, 210, 70, 20));
    // Neither control has an owner, so they are freed here, the innermost first, while each parent
    // still exists.
    delete Child;
    delete Inner;
}

// While aligned, the control ignores its anchors, which would have put it at (100, 70): alLeft
// keeps its width of 60 and takes the full height of 140.
TEST(ControlAnchorsRules, AlignmentWinsOverAnchors) {
    TAnchorFixture F({akRight, akBottom});
    F.Child->SetAlign(Vcl::alLeft);
    F.Parent.SetBounds(0, 0, 260, 140);
    EXPECT_EQ(F.Child->BoundsRect(), Win::Bounds(0, 0, 60, 140));
    // Back to no alignment: the anchors follow from where the alignment left it.
    F.Child->SetAlign(Vcl::alNone);
    // The distances now come from (0, 0) 60 x 140 in 260 x 140, which is 200 from the right and 0
    // from the bottom. In 300 x 150 this gives 300 - 200 - 60 = 40 and 150 - 0 - 140 = 10.
    F.Parent.SetBounds(0, 0, 300, 150);
    EXPECT_EQ(F.Child->BoundsRect(), Win::Bounds(40, 10, 60, 140));
}

// The child is placed while the parent is still 0 x 0. Distances measured then would be -100 and
// -50 and throw it to (240, 130) at the parent's first size. Instead that first size leaves it in
// place and becomes the base, so the next 10 pixels each way move it by 10.
TEST(ControlAnchorsRules, APlaceTakenInAParentWithoutSizeStartsFromItsFirst) {
    Vcl::TWinControl Parent(nullptr);
    auto* Child = new Vcl::TControl(nullptr);
    Child->SetParent(&Parent);
    Child->SetBounds(40, 30, 60, 20);
    Child->SetAnchors({akRight, akBottom});
    Parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(Child->BoundsRect(), Win::Bounds(40, 30, 60, 20));
    Parent.SetBounds(0, 0, 210, 110);
    EXPECT_EQ(Child->BoundsRect(), Win::Bounds(50, 40, 60, 20));
    delete Child;
}

// This text is also the expected output of the writer, so its property order, indentation and line
// ends must match what WriteComponentText produces. Button2 has no Anchors line because left and
// top are the default, which is not written.
const char* const AnchoredForm = "object Panel1: TPanel\n"
                                 "  Left = 0\n"
                                 "  Top = 0\n"
                                 "  Width = 200\n"
                                 "  Height = 100\n"
                                 "  TabOrder = 0\n"
                                 "  object Button1: TButton\n"
                                 "    Left = 40\n"
                                 "    Top = 30\n"
                                 "    Width = 60\n"
                                 "    Height = 20\n"
                                 "    Anchors = [akLeft, akTop, akRight]\n"
                                 "    TabOrder = 0\n"
                                 "  end\n"
                                 "  object Button2: TButton\n"
                                 "    Left = 40\n"
                                 "    Top = 60\n"
                                 "    Width = 60\n"
                                 "    Height = 20\n"
                                 "    TabOrder = 1\n"
                                 "  end\n"
                                 "end\n";

// The text is compared before the resize, since SetWidth would change the widths that are written.
// Button1 then follows its right distance of 100, 250 - 40 - 100 = 110, and Button2 keeps its
// width.
TEST(ControlAnchorsForms, ReadWriteBackAndFollowTheParent) {
    Vcl::TPanel Root(nullptr);
    Vcl::ReadComponentText(AnchoredForm, &Root);
    auto* Button1 = static_cast<Vcl::TControl*>(Root.FindComponent("Button1"));
    auto* Button2 = static_cast<Vcl::TControl*>(Root.FindComponent("Button2"));
    EXPECT_EQ(Button1->Anchors(), Vcl::TAnchors({akLeft, akTop, akRight}));
    EXPECT_EQ(Button2->Anchors(), Vcl::TAnchors({akLeft, akTop}));
    EXPECT_EQ(Vcl::WriteComponentText(&Root), AnchoredForm);
    Root.SetWidth(250);
    EXPECT_EQ(Button1->BoundsRect(), Win::Bounds(40, 30, 110, 20));
    EXPECT_EQ(Button2->BoundsRect(), Win::Bounds(40, 60, 60, 20));
}

// ReadComponentText takes the binary form as well as the text. Writing the copy as text again
// checks the whole form, not just the anchors.
TEST(ControlAnchorsForms, TheBinaryFormKeepsThem) {
    Vcl::TPanel Root(nullptr);
    Vcl::ReadComponentText(AnchoredForm, &Root);
    const std::string Binary = Vcl::WriteComponentBinary(&Root);
    Vcl::TPanel Copy(nullptr);
    Vcl::ReadComponentText(Binary, &Copy);
    EXPECT_EQ(static_cast<Vcl::TControl*>(Copy.FindComponent("Button1"))->Anchors(),
              Vcl::TAnchors({akLeft, akTop, akRight}));
    EXPECT_EQ(Vcl::WriteComponentText(&Copy), AnchoredForm);
}

// The menu bar takes the top of the client area once the form is read: the controls keep the
// places they were read with, and follow the form's size from there.
class ControlAnchorsMenuForm : public StdTest::TStdFixture {};

// If the anchors were measured before the menu bar took its room, the smaller client area would
// push the button up as soon as the form was read.
TEST_F(ControlAnchorsMenuForm, KeepThePlacesTheyWereReadWith) {
    auto* Menued = new Vcl::TForm(Vcl::Application);
    Vcl::ReadComponentText("object Menued: TForm\n"
                           "  Left = 0\n"
                           "  Top = 0\n"
                           "  Width = 300\n"
                           "  Height = 200\n"
                           "  Menu = MainMenu1\n"
                           "  object Button1: TButton\n"
                           "    Left = 200\n"
                           "    Top = 150\n"
                           "    Width = 75\n"
                           "    Height = 25\n"
                           "    Anchors = [akRight, akBottom]\n"
                           "    TabOrder = 0\n"
                           "  end\n"
                           "  object MainMenu1: TMainMenu\n"
                           "    object File1: TMenuItem\n"
                           "      Caption = '&File'\n"
                           "    end\n"
                           "  end\n"
                           "end\n",
                           Menued);
    auto* Button1 = static_cast<Vcl::TControl*>(Menued->FindComponent("Button1"));
    // Without a menu bar above the client area the checks below would prove nothing, so the test
    // stops here.
    ASSERT_GT(Menued->ClientTop(), 0);
    EXPECT_EQ(Button1->BoundsRect(), Win::Bounds(200, 150, 75, 25));
    // The form grows by 20 and 30 while the menu bar stays, so the button moves by just that, from
    // (200, 150) to (220, 180).
    Menued->SetBounds(0, 0, 320, 230);
    EXPECT_EQ(Button1->BoundsRect(), Win::Bounds(220, 180, 75, 25));
    delete Menued;
}

} // namespace
