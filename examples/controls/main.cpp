// flipbook-example-controls: a form with one of each standard control and a main menu, read from
// its form resource, in a real window; or, with --shots DIR, the pictures of it in the guide,
// made without a display: at rest; with the focus on a pressed button, a list item selected and
// the File menu open; and with the combo box's list open; each at 16 and 32 bits
// (DIR/controls-rest-16.png, -active-16.png, -open-16.png ... -open-32.png).
//
//   flipbook-example-controls
//   flipbook-example-controls --shots docs
#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/bitmaps/PictureFiles.h>
#include <flipbook/platform/host/Clock.h>
#include <flipbook/platform/host/Display.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Menus.h>
#include <flipbook/platform/windows/UserInput.h>

#include <cstdio>
#include <string>
#include <string_view>

extern const unsigned char ControlsForm_dfm[];
extern const unsigned long ControlsForm_dfm_size;

namespace {

class TControlsForm : public Vcl::TForm {
public:
    explicit TControlsForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TControlsForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
};

const Vcl::TClassInfo TControlsForm::ClassInfo =
    Vcl::Publish<TControlsForm>("TControlsForm", &Vcl::TForm::ClassInfo, {});

const bool ResourceRegistered = Vcl::RegisterFormResource(
    "TControlsForm",
    std::string_view(reinterpret_cast<const char*>(ControlsForm_dfm), ControlsForm_dfm_size));

int RunInWindow() {
    if (!Host::OpenDisplay("flipbook-example-controls")) return 1;
    TControlsForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    Vcl::Application->Run();
    delete Vcl::Application;
    return 0;
}

// A click of the left button at a point of the form's window (the bar is its top rows).
void ClickWindow(Vcl::TForm* Form, int32_t X, int32_t Y) {
    for (const bool Down : {true, false}) {
        Win::Input::MouseButton(Form->Handle(), X, Y, Win::Input::TButton::Left, Down);
        Vcl::Application->ProcessMessages();
    }
}

bool Save(TControlsForm* Form, const std::string& File) {
    std::string Error;
    if (Host::SaveFormPng(Form, File, &Error)) return true;
    std::fprintf(stderr, "flipbook-example-controls: %s\n", Error.c_str());
    return false;
}

bool Shots(const std::string& Dir, int32_t BitCount) {
    Host::Screen().SetDisplayMode(640, 400, BitCount);
    TControlsForm* Form = nullptr;
    Vcl::Application->CreateForm(Form);
    Form->Show();
    Vcl::Application->ProcessMessages();
    const std::string Bits = std::to_string(BitCount);
    bool Saved = Save(Form, Dir + "/controls-rest-" + Bits + ".png");
    // A drop-down takes the mouse and closes an open menu: the open combo box has a picture of
    // its own.
    auto* Combo = dynamic_cast<Vcl::TComboBox*>(Form->FindComponent("WorldCombo"));
    Combo->SetFocus();
    Combo->SetDroppedDown(true);
    Vcl::Application->ProcessMessages();
    Saved = Save(Form, Dir + "/controls-open-" + Bits + ".png") && Saved;
    Combo->SetDroppedDown(false);
    auto* List = dynamic_cast<Vcl::TListBox*>(Form->FindComponent("WorldList"));
    auto* Ok = dynamic_cast<Vcl::TButton*>(Form->FindComponent("OkButton"));
    List->SetItemIndex(1);
    Ok->SetFocus();
    Vcl::Application->ProcessMessages();
    Win::Input::Key(Win::VK_SPACE, 0, true, false, false); // held: the button shows pressed
    Vcl::Application->ProcessMessages();
    ClickWindow(Form, 10, 5); // File, on the bar
    Saved = Save(Form, Dir + "/controls-active-" + Bits + ".png") && Saved;
    Vcl::TMenu::OpenMenu()->CloseMenu();
    Win::Input::ReleaseAll();
    delete Form;
    return Saved;
}

} // namespace

int main(int argc, char** argv) {
    (void)ResourceRegistered;
    DIB::RegisterPictureFormats(); // the image's picture is a stored bitmap
    if (argc == 1) return RunInWindow();
    if (argc != 3 || std::string_view(argv[1]) != "--shots") {
        std::fprintf(stderr, "usage: flipbook-example-controls [--shots DIR]\n");
        return 2;
    }
    Host::TManualClockScope Clock;
    Vcl::Application->Initialize();
    const bool Saved = Shots(argv[2], 16) && Shots(argv[2], 32);
    delete Vcl::Application;
    return Saved ? 0 : 1;
}
