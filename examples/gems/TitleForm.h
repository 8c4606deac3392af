// The title screen of Gems: the game's name, a line on how to play, and Play (Enter), Options and
// Quit (Esc), read from its form resource (TitleForm.dfm). Play and Quit close it with their
// ModalResult (mrOk, mrCancel); the game form that shows it (TGameForm::ShowTitle) starts or
// ends the game as it closes, and opens the options dialog when Options calls OnOptions.
#pragma once

#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/StdCtrls.h>

namespace Gems {

class TTitleForm : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TTitleForm, Vcl::TForm, TitlePanel, HelpLabel, PlayButton, OptionsButton,
                       QuitButton, PlayClick, OptionsClick, QuitClick)
    explicit TTitleForm(Vcl::TComponent* AOwner);

    Vcl::TPanel* TitlePanel = nullptr;
    Vcl::TLabel* HelpLabel = nullptr;
    Vcl::TButton* PlayButton = nullptr;
    Vcl::TButton* OptionsButton = nullptr;
    Vcl::TButton* QuitButton = nullptr;

    void PlayClick(Vcl::TObject* Sender);
    // Calls OnOptions.
    void OptionsClick(Vcl::TObject* Sender);
    void QuitClick(Vcl::TObject* Sender);

    Vcl::TNotifyEvent OnOptions;
};

} // namespace Gems
