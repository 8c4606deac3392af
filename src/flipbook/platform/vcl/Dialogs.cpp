// The message dialogs: their layout, buttons and results.
#include <flipbook/platform/vcl/Dialogs.h>

#include "MessageIcon.h"

#include <flipbook/platform/vcl/Button.h>
#include <flipbook/platform/vcl/Label.h>

#include <algorithm>

namespace Vcl {

namespace {

// Builds a message dialog from a text, a type and a set of buttons, and shows it modally.
// CreateMessageDialog places the icon and the text first, since their size fixes the width and the
// row the buttons go in. It then walks ButtonKinds twice, once to count the buttons for centring
// and once to create them. MessageDlg and ShowMessage are thin calls on top of it.
struct TButtonKind {
    const char* Name;
    const char* Caption;
    TModalResult Result;
};

// In the order of TMsgDlgBtn.
constexpr TButtonKind ButtonKinds[] = {
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
};

// Indexed by the dialog type. mtCustom has no entry here, so it must be tested for before the
// lookup.
const char* const TypeCaptions[] = {"Warning", "Error", "Information", "Confirmation"};

constexpr int32_t Margin = 16;
constexpr int32_t IconSize = 32;
constexpr int32_t MaxTextWidth = 400;
constexpr int32_t ButtonWidth = 75;
constexpr int32_t ButtonHeight = 25;
constexpr int32_t ButtonGap = 8;

// The first of Choices among Buttons; Found false when none is.
TMsgDlgBtn FirstOf(TMsgDlgButtons Buttons, std::initializer_list<TMsgDlgBtn> Choices, bool& Found) {
    // The order of Choices decides, not that of the buttons. Choices must not be empty, and the
    // value returned with Found false means nothing.
    for (TMsgDlgBtn B : Choices)
        if (Buttons.Contains(B)) {
            Found = true;
            return B;
        }
    Found = false;
    return *Choices.begin();
}

// Empty when there is no application object or no main form yet.
std::string ApplicationTitle() {
    const TCustomForm* Main = Application != nullptr ? Application->MainForm() : nullptr;
    return Main != nullptr ? Main->Caption() : std::string();
}

} // namespace

// The caller owns the form; the controls made with new are owned by the form and go with it.
std::unique_ptr<TForm> CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons) {
    if (Buttons.Empty()) throw EInvalidOperation("A message dialog needs at least one button");
    auto Form = std::make_unique<TForm>(Application);
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetCaption(DlgType == mtCustom ? ApplicationTitle() : TypeCaptions[DlgType]);

    int32_t TextLeft = Margin;
    if (DlgType != mtCustom) {
        auto* Icon = new TMessageIcon(Form.get(), DlgType);
        Icon->SetName("Image");
        Icon->SetParent(Form.get());
        Icon->SetBounds(Margin, Margin, IconSize, IconSize);
        TextLeft += IconSize + Margin;
    }
    auto* Text = new TLabel(Form.get());
    Text->SetName("Message");
    Text->SetParent(Form.get());
    // Turned off before the caption is set, so an ampersand in the message is measured and shown
    // as it is.
    Text->SetShowAccelChar(false);
    Text->SetBounds(TextLeft, Margin, MaxTextWidth, 0);
    Text->SetCaption(Msg);
    // The text is first measured unwrapped, and only a message wider than the limit is wrapped.
    if (Text->Width() > MaxTextWidth) {
        Text->SetBounds(TextLeft, Margin, MaxTextWidth, Text->Height());
        Text->SetWordWrap(true); // keeps the width, fits the height
    }
    const int32_t ContentHeight = std::max(DlgType == mtCustom ? 0 : IconSize, Text->Height());

    int32_t Count = 0;
    for (size_t B = 0; B < std::size(ButtonKinds); ++B)
        if (Buttons.Contains(static_cast<TMsgDlgBtn>(B))) ++Count;
    // Three buttons take 3 * 75 + 2 * 8 = 241, and with both margins need a width of 273. The
    // check for an empty set keeps Count at 1 or more.
    const int32_t RowWidth = Count * ButtonWidth + (Count - 1) * ButtonGap;
    const int32_t ClientWidth =
        std::max(Text->Left() + Text->Width() + Margin, RowWidth + 2 * Margin);
    const int32_t RowTop = Margin + ContentHeight + Margin;
    Form->SetBounds(0, 0, ClientWidth, RowTop + ButtonHeight + Margin);

    bool HasDefault = false;
    bool HasCancel = false;
    // For Yes, No and Cancel the default is Yes and the cancel button is Cancel; OK alone is both.
    const TMsgDlgBtn Default = FirstOf(Buttons, {mbOK, mbYes, mbRetry}, HasDefault);
    const TMsgDlgBtn Cancel = FirstOf(Buttons, {mbCancel, mbNo, mbOK}, HasCancel);
    // Centres the row: 241 in a width of 273 starts at 16.
    int32_t X = (ClientWidth - RowWidth) / 2;
    for (size_t B = 0; B < std::size(ButtonKinds); ++B) {
        const auto Kind = static_cast<TMsgDlgBtn>(B);
        if (!Buttons.Contains(Kind)) continue;
        auto* Button = new TButton(Form.get());
        Button->SetName(ButtonKinds[B].Name);
        Button->SetParent(Form.get());
        Button->SetCaption(ButtonKinds[B].Caption);
        Button->SetModalResult(ButtonKinds[B].Result);
        Button->SetBounds(X, RowTop, ButtonWidth, ButtonHeight);
        Button->SetDefault(HasDefault && Kind == Default);
        Button->SetCancel(HasCancel && Kind == Cancel);
        if (HasDefault && Kind == Default) Form->SetActiveControl(Button);
        X += ButtonWidth + ButtonGap;
    }
    return Form;
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t /*HelpCtx*/) {
    // The temporary pointer lives until the end of the statement, so the form is destroyed after
    // ShowModal returns, or if it throws.
    return CreateMessageDialog(Msg, DlgType, Buttons)->ShowModal();
}

void ShowMessage(const std::string& Msg) {
    MessageDlg(Msg, mtCustom, {mbOK}, 0);
}

} // namespace Vcl
