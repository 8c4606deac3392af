// TCustomForm and TForm: top-level windows made of controls.
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// The strings are the names used in form text, so changing one breaks the forms that store it.
const TClassInfo TCustomForm::ClassInfo = Publish<TCustomForm>(
    "TCustomForm", &TWinControl::ClassInfo,
    {
        Prop::Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder,
                      &TCustomForm::SetOldCreateOrder),
        Prop::Event("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate),
        Prop::Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch),
        Prop::Integer("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight),
    });

const TClassInfo TForm::ClassInfo = Publish<TForm>("TForm", &TCustomForm::ClassInfo, {});

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    // A new form starts hidden; VisibleChanged makes the window once it is shown.
    SetVisibleField(false);
    SetColor(clBtnFace);
}

TCustomForm::~TCustomForm() {
    // The window goes while the form is whole, so that its own handling and the hooks on it
    // still see WM_DESTROY.
    DestroyHandle();
}

// Destroys the window but not the form object. Closing the main form also ends the application.
void TCustomForm::Close() {
    DestroyHandle();
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TCustomForm::DoCreate() {
    try {
        // An exception from the handler goes to HandleWindowException first, not straight to
        // whoever is creating the form.
        FOnCreate(this);
    } catch (const std::exception& E) {
        HandleWindowException(E);
    }
}

// Forms have no frame on the screen: the window is the client area.
Win::DWORD TCustomForm::WindowStyle() const {
    return Win::WS_OVERLAPPEDWINDOW | Win::WS_CLIPCHILDREN;
}

void TCustomForm::VisibleChanged() {
    // The window has to exist before the inherited handling runs. Hiding never creates one.
    if (Visible()) HandleNeeded();
    TWinControl::VisibleChanged();
}

void TCustomForm::WndProc(TMessage& Message) {
    // Cases that break still get the inherited handling; those that return are finished here.
    switch (Message.Msg) {
    case Win::WM_ACTIVATE:
        FActive = TWMActivate(Message).Active() != Win::WA_INACTIVE;
        break;
    case Win::WM_DESTROY:
        FActive = false;
        break;
    case Win::WM_CLOSE:
        // Close destroys the window itself, so the message must not travel on to a window that is
        // gone.
        Close();
        return;
    case Win::WM_QUERYNEWPALETTE:
        Message.Result = PaletteChanged(true) ? 1 : 0;
        return;
    case Win::WM_PALETTECHANGED:
        // WParam is the window that changed the palette. Reacting to the form's own change could
        // set off an endless round of these messages.
        if (reinterpret_cast<Win::HWND>(Message.WParam) != Handle()) PaletteChanged(false);
        return;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

TCustomForm* GetParentForm(TControl* Control) {
    if (Control == nullptr) return nullptr;
    // Climbs to the outermost control, so a form without a parent gives itself, and the result is
    // null when the top is not a form.
    while (Control->Parent() != nullptr)
        Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(Control);
}

} // namespace Vcl
