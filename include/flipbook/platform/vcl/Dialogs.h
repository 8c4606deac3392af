// The message and input dialogs: modal forms made on the spot, drawn by the software GDI.
//
// Usage:
//     Vcl::ShowMessage("Level complete");
//     if (Vcl::MessageDlg("Quit the game?", Vcl::mtConfirmation, {Vcl::mbYes, Vcl::mbNo}, 0) ==
//         Vcl::mrYes) ...
//     std::string Name = Vcl::InputBox("High score", "Your name:", "Player");
//
// A message dialog shows its icon (none for mtCustom), the message (wrapped beyond 400 pixels;
// '&' is shown as it is) and one button per member of Buttons in the order of TMsgDlgBtn,
// centred below. Its caption names the type ("Warning", "Error", "Information", "Confirmation";
// the main form's caption for mtCustom). The default button (Enter) is OK, else Yes, else
// Retry; the cancel button (Esc) is Cancel, else No, else OK; the default button has the focus.
// Each button ends the dialog with its result (mbOK mrOk, mbYes mrYes, ...); Help does not end
// it. Closing the dialog answers mrCancel.
//
// These wait in a nested message loop (TCustomForm::ShowModal). A web page cannot wait there:
// make the dialog with CreateMessageDialog and show it with ShowModalAsync instead.
#pragma once

#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/Sets.h>

#include <memory>
#include <string>

namespace Vcl {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The dialog MessageDlg shows, not yet shown (owned by the caller). Its controls are named
// "Image" (the icon), "Message" and after the buttons: "Yes", "No", "OK", "Cancel", "Abort",
// "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help". EInvalidOperation without buttons.
std::unique_ptr<TForm> CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                           TMsgDlgButtons Buttons);
// Shows the message dialog modal and answers the result of the button that ended it. HelpCtx
// is kept for the form of the call (there is no help system).
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t HelpCtx);
// A message with an OK button, captioned with the main form's caption.
void ShowMessage(const std::string& Msg);

// The input dialog: the caption, the prompt (a label named "Prompt"), an edit named "Value"
// holding Value (all of it selected, with the focus), OK (Default) and Cancel (Cancel) buttons.
std::unique_ptr<TForm> CreateInputDialog(const std::string& Caption, const std::string& Prompt,
                                         const std::string& Value);
// Shows the input dialog modal; on OK stores the edit's text in Value and answers true, else
// leaves Value and answers false.
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);
// InputQuery's text on OK, else Default.
std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default);

} // namespace Vcl
