// The input dialog: a prompt, an edit, OK and Cancel.
#include <flipbook/platform/vcl/Dialogs.h>

#include <flipbook/platform/vcl/Button.h>
#include <flipbook/platform/vcl/Edit.h>
#include <flipbook/platform/vcl/Label.h>

namespace Vcl {

namespace {

// Builds a modal form with a prompt, an edit and two buttons stacked from the top down, then reads
// the edit back if OK closed it. The form owns its controls, so releasing the form releases them
// too. CreateInputDialog gives the edit the name by which InputQuery finds it again, and InputBox
// wraps InputQuery for callers that want a plain string.
constexpr int32_t ClientWidth = 300;
constexpr int32_t Margin = 8;

TButton* AddButton(TForm* Form, const char* Name, const char* Caption, TModalResult Result,
                   int32_t X, int32_t Y) {
    auto* Button = new TButton(Form);
    Button->SetName(Name);
    Button->SetParent(Form);
    Button->SetCaption(Caption);
    Button->SetModalResult(Result);
    Button->SetBounds(X, Y, 75, 25);
    return Button;
}

} // namespace

std::unique_ptr<TForm> CreateInputDialog(const std::string& Caption, const std::string& Prompt,
                                         const std::string& Value) {
    auto Form = std::make_unique<TForm>(Application);
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetCaption(Caption);
    auto* Label = new TLabel(Form.get());
    Label->SetName("Prompt");
    Label->SetParent(Form.get());
    Label->SetBounds(Margin, Margin, ClientWidth - 2 * Margin, 0);
    Label->SetCaption(Prompt);
    auto* Edit = new TEdit(Form.get());
    Edit->SetName("Value");
    Edit->SetParent(Form.get());
    // Read after the caption is set, so the rows below follow the label's height. At a height of
    // 13 the edit starts at 25, the buttons at 58, and the form is 91 high.
    const int32_t EditTop = Label->Top() + Label->Height() + 4;
    Edit->SetBounds(Margin, EditTop, ClientWidth - 2 * Margin, 21);
    Edit->SetText(Value);
    Edit->SelectAll();
    Label->SetFocusControl(Edit);
    const int32_t ButtonTop = EditTop + 21 + 12;
    // OK spans 71 to 146 and Cancel starts at 154, which leaves an 8 pixel gap centred on the
    // form.
    AddButton(Form.get(), "OK", "OK", mrOk, ClientWidth / 2 - 75 - 4, ButtonTop)->SetDefault(true);
    AddButton(Form.get(), "Cancel", "Cancel", mrCancel, ClientWidth / 2 + 4, ButtonTop)
        ->SetCancel(true);
    Form->SetBounds(0, 0, ClientWidth, ButtonTop + 25 + Margin);
    Form->SetActiveControl(Edit);
    return Form;
}

// Value is written only on OK, so a cancelled dialog leaves the caller's text as it was. The cast
// relies on the component named "Value" being the TEdit.
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    const std::unique_ptr<TForm> Form = CreateInputDialog(Caption, Prompt, Value);
    if (Form->ShowModal() != mrOk) return false;
    Value = static_cast<TEdit*>(Form->FindComponent("Value"))->Text();
    return true;
}

std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default) {
    std::string Value = Default;
    // The result can be ignored: after a cancel, Value still holds Default.
    InputQuery(Caption, Prompt, Value);
    return Value;
}

} // namespace Vcl
