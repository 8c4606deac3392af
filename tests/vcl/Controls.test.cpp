// Controls: windows made on demand, bounds kept in step with the window, painting on a canvas.
#include "common/HeadlessApp.h"

#include <flipbook/platform/vcl/Controls.h>

#include <gtest/gtest.h>

namespace {

// Checks the link between control objects and their windows: creation on first use, bounds,
// painting, inherited colour and font, message handling and destruction. The fixture builds a form
// with one child that counts its paints and creations, but makes no window, so each test decides
// when the windows come into being. Painting is judged by reading pixels of the headless screen
// after App.Run, hence in screen coordinates: the form's corner is at 100,50 and the child's at
// 110,70.
uint32_t ScreenPixel(int32_t X, int32_t Y) {
    const Host::TPixelBuffer& B = Host::Screen().Buffer();
    // The top byte is masked off, so only the three colour bytes are compared.
    return reinterpret_cast<const uint32_t*>(B.Row(Y))[X] & 0xFFFFFF;
}

// Paints a white rectangle and counts its paints and its WM_CREATE messages.
class TPaintedControl : public Vcl::TCustomControl {
public:
    using Vcl::TCustomControl::TCustomControl;
    int Paints = 0;
    int Creates = 0;

protected:
    void Paint() override {
        ++Paints;
        Canvas()->Brush()->SetColor(Vcl::clWhite);
        // The pen draws the outline, so it has to be white too for the whole rectangle to be one
        // colour. It covers pixels 2 to 5 each way.
        Canvas()->Pen()->SetColor(Vcl::clWhite);
        Canvas()->Rectangle(2, 2, 6, 6);
    }
    void WndProc(Vcl::TMessage& Message) override {
        // Only counts; the message still goes on to the base class, which does the real work.
        if (Message.Msg == Win::WM_CREATE) ++Creates;
        Vcl::TCustomControl::WndProc(Message);
    }
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() {
        Form = new Vcl::TForm(Vcl::Application);
        Form->SetBounds(100, 50, 200, 150);
        // Colours here hold blue in the high byte, while screen pixels hold it in the low one, so
        // this reads back as 0x0000FF.
        Form->SetColor(0x00FF0000); // blue
        Control = new TPaintedControl(Form);
        Control->SetParent(Form);
        Control->SetBounds(10, 20, 30, 40);
    }
    // As a member it is constructed before the constructor's body runs, which already needs
    // Vcl::Application as the form's owner.
    HeadlessApp::TScope App;
    Vcl::TForm* Form = nullptr;
    TPaintedControl* Control = nullptr;
};

TEST_F(ControlsTest, WindowsAreMadeOnDemandWithTheParentsFirst) {
    EXPECT_FALSE(Form->HandleAllocated());
    // Asking for the child's handle is what creates both windows, since a child window needs its
    // parent's.
    Win::HWND Child = Control->Handle();
    ASSERT_NE(Child, nullptr);
    EXPECT_TRUE(Form->HandleAllocated());
    EXPECT_EQ(Win::GetParent(Child), Form->Handle());
    EXPECT_EQ(Control->Creates, 1);
    Win::TRect R;
    Win::GetWindowRect(Child, &R);
    // The form's 100,50 plus the child's 10,20, with the size unchanged.
    EXPECT_EQ(R, Win::Bounds(110, 70, 30, 40));

    // Owned by the form but given no parent. Ownership alone does not tell where a window belongs,
    // so asking for its handle fails.
    auto* Orphan = new Vcl::TCustomControl(Form);
    Orphan->SetName("Orphan");
    EXPECT_THROW(Orphan->Handle(), Vcl::EInvalidOperation);
}

TEST_F(ControlsTest, BoundsFollowTheWindowBothWays) {
    // Makes the window first, so that SetBounds has to move an existing window and not merely
    // store numbers for a later one.
    Control->HandleNeeded();
    Control->SetBounds(5, 6, 70, 80);
    Win::TRect R;
    Win::GetClientRect(Control->Handle(), &R);
    EXPECT_EQ(R, Win::Rect(0, 0, 70, 80));
    // The other direction: the window is moved behind the control's back, and the control has to
    // take over the new bounds.
    Win::MoveWindow(Control->Handle(), 1, 2, 3, 4, Win::TRUE);
    EXPECT_EQ(Control->BoundsRect(), Win::Bounds(1, 2, 3, 4));
    EXPECT_EQ(Control->ClientRect(), Win::Rect(0, 0, 3, 4));
    EXPECT_EQ(Control->ClientToScreen(Win::Point(0, 0)), Win::Point(101, 52));
    EXPECT_EQ(Control->ScreenToClient(Win::Point(101, 52)), Win::Point(0, 0));
}

TEST_F(ControlsTest, ShowingPaintsTheBackgroundAndThenTheControl) {
    Form->Show();
    App.Run();
    EXPECT_EQ(ScreenPixel(100, 50), 0x0000FFu) << "the form's colour";
    // 113,73 is 3,3 within the control, inside the white rectangle.
    EXPECT_EQ(ScreenPixel(113, 73), 0xFFFFFFu) << "the control's painting";
    // The control's first and last pixels, 110+30-1 and 70+40-1. Both lie outside the rectangle.
    EXPECT_EQ(ScreenPixel(110, 70), ScreenPixel(139, 109)) << "the control's own colour around it";
    EXPECT_EQ(Control->Paints, 1);
    Control->Invalidate();
    App.Run();
    EXPECT_EQ(Control->Paints, 2);
    App.Run();
    EXPECT_EQ(Control->Paints, 2) << "nothing left to paint";
}

TEST_F(ControlsTest, ParentColorAndTabOrder) {
    auto* Second = new Vcl::TCustomControl(Form);
    Second->SetParent(Form);
    EXPECT_EQ(Second->Color(), Form->Color()) << "takes its parent's colour";
    EXPECT_EQ(Control->TabOrder(), 0);
    EXPECT_EQ(Second->TabOrder(), 1);
    Second->SetColor(Vcl::clRed);
    EXPECT_FALSE(Second->ParentColor());
}

// The form's font reaches every control that takes its parent's, down the tree; a control whose
// own font is changed keeps it.
TEST_F(ControlsTest, ParentFontFollowsTheParentsFontDownTheTree) {
    // The form owns all three controls, but Inner's parent is the panel. This lets the test tell
    // following the parent from following the owner.
    auto* Panel = new Vcl::TCustomControl(Form);
    Panel->SetParent(Form);
    auto* Inner = new Vcl::TCustomControl(Form);
    Inner->SetParent(Panel);
    Form->Font()->SetName("DejaVu Serif");
    Form->Font()->SetHeight(-20);
    for (Vcl::TControl* C :
         {static_cast<Vcl::TControl*>(Control), static_cast<Vcl::TControl*>(Panel),
          static_cast<Vcl::TControl*>(Inner)}) {
        EXPECT_EQ(C->Font()->Name(), "DejaVu Serif");
        EXPECT_EQ(C->Font()->Height(), -20);
        EXPECT_TRUE(C->ParentFont());
    }
    // Changing only the colour is enough to detach the whole font: the height stays at -20 when
    // the form's changes to -30 below.
    Panel->Font()->SetColor(Vcl::clRed);
    EXPECT_FALSE(Panel->ParentFont()) << "a font of its own";
    EXPECT_EQ(Inner->Font()->Color(), Vcl::clRed) << "its children follow it";
    Form->Font()->SetHeight(-30);
    EXPECT_EQ(Control->Font()->Height(), -30);
    EXPECT_EQ(Panel->Font()->Height(), -20) << "the panel keeps its own";
    // Turning it on again takes over the parent's font at once and in full, so the red is lost as
    // well as the old height.
    Panel->SetParentFont(true);
    EXPECT_EQ(Panel->Font()->Height(), -30);
    EXPECT_EQ(Panel->Font()->Color(), Form->Font()->Color());
    auto* Late = new Vcl::TCustomControl(Form);
    Late->SetParent(Form);
    EXPECT_EQ(Late->Font()->Height(), -30) << "a control placed later takes it too";
}

TEST_F(ControlsTest, WindowProcCanBeReplacedAndPerformGoesThroughIt) {
    Vcl::TWndMethod Old = Control->WindowProc();
    int Seen = 0;
    // The replacement answers WM_USER itself and must hand everything else to the old procedure,
    // or the control would lose its normal handling, including that of its window's creation
    // below.
    Control->SetWindowProc([&](Vcl::TMessage& M) {
        if (M.Msg == Win::WM_USER) {
            ++Seen;
            M.Result = 9;
            return;
        }
        Old(M);
    });
    EXPECT_EQ(Control->Perform(Win::WM_USER), 9);
    EXPECT_EQ(Win::SendMessageA(Control->Handle(), Win::WM_USER, 0, 0), 9);
    EXPECT_EQ(Seen, 2);
    // Put back before the test ends: the lambda refers to the locals Old and Seen and must not be
    // called once they are gone.
    Control->SetWindowProc(Old);
}

TEST_F(ControlsTest, FreeingAParentFreesItsChildControls) {
    Control->HandleNeeded();
    size_t Windows = Win::WindowCount();
    delete Form; // Control goes with it
    // Two windows fewer, the form's and the child's. Both pointers in the fixture are dangling
    // from here on.
    EXPECT_EQ(Win::WindowCount(), Windows - 2);
    EXPECT_EQ(Vcl::Application->ComponentCount(), 0);
}

} // namespace
