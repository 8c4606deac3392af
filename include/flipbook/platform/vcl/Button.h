// TButton: a push button. A left click, Space (pressed on the key's press, clicked on its
// release), Enter while it has the focus, and its '&' accelerator click it; a Default button
// answers Enter and a Cancel button Esc anywhere on its form.
//
// Usage:
//     auto* Ok = new Vcl::TButton(Form);  Ok->SetParent(Form);  Ok->SetCaption("&OK");
//     Ok->SetDefault(true);  Ok->SetModalResult(Vcl::mrOk);
//     Ok->SetOnClick([](Vcl::TObject*) { ... });
//
// Click sets the form's ModalResult to the button's (when that is not mrNone), then fires
// OnClick. While a button has the focus it is the one Enter clicks, and it wears the black
// frame of the default button; while another control has it, the Default button does. Drawn
// raised in the button face colour, pressed in while the mouse or Space holds it, with the
// dotted focus rectangle while it has the focus.
#pragma once

#include <flipbook/platform/vcl/ButtonControl.h>

namespace Vcl {

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* AOwner);
    const char* ClassName() const override { return "TButton"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    // Sets the form's ModalResult, then fires OnClick (by code as by the person).
    void Click() override { Toggle(); }

protected:
    void Toggle() override;
    // The accelerator clicks the button and leaves the focus where it is.
    bool AcceleratorFocuses() const override { return false; }
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    // The button Enter clicks: this one while it has the focus, else the Default one while no
    // other button has it.
    bool Active() const;
    bool DialogKeyTaken(uint16_t Key, bool Shifted);

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    bool FShownActive = false;
};

} // namespace Vcl
