// The headless runner drives a form with controls: what its input script types into an edit
// appears in the edit's text, the keys in their place among the characters.
#include "common/HeadlessApp.h"

#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/platform/vcl/StdCtrls.h>
#include <flipbook/support/FrameTimer.h>

#include <gtest/gtest.h>

namespace {

TEST(HeadlessRunEdit, KeysTypedByTheInputScriptAppearInTheEdit) {
    HeadlessApp::TScope App(1000);
    auto* Form = new Vcl::TForm(nullptr);
    Form->SetBounds(0, 0, 200, 100);
    auto* Timer = new DXClass::TDXTimer(Form);
    Timer->SetActiveOnly(false);
    Timer->SetInterval(20);
    Timer->SetEnabled(false);
    Timer->SetEnabled(true);
    auto* Button = new Vcl::TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 50, 75, 25);
    auto* Edit = new Vcl::TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 150, 21);
    Edit->SetText("x");
    Host::TInputScript Input;
    std::string Error;
    ASSERT_TRUE(Input.Parse("tick=2 click 20 20\n"
                            "tick=3 key VK_END\n"
                            "text Hello\n"
                            "tick=4 key VK_BACK\n"
                            "text p!\n",
                            &Error))
        << Error;
    Host::RunFrames(Form, 6, &Input);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), "xHellp!");
    delete Form;
}

} // namespace
