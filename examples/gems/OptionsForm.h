// The options dialog of Gems: the sound volume as a track bar (0 silent to 10 full), full
// screen as a check box, OK (Enter) and Cancel (Esc), read from its form resource
// (OptionsForm.dfm). The game form that opens it (TGameForm::ShowOptions) fills it with the
// current settings and applies them when it closes with OK.
#pragma once

#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/StdCtrls.h>

namespace Gems {

class TOptionsForm : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TOptionsForm, Vcl::TForm, VolumeLabel, VolumeBar, FullScreenBox, OkButton,
                       CancelButton)
    explicit TOptionsForm(Vcl::TComponent* AOwner);

    Vcl::TLabel* VolumeLabel = nullptr;
    Vcl::TTrackBar* VolumeBar = nullptr;
    Vcl::TCheckBox* FullScreenBox = nullptr;
    Vcl::TButton* OkButton = nullptr;
    Vcl::TButton* CancelButton = nullptr;

    // The volume as the sound player takes it (0 to 1), from the track bar's place.
    double Volume() const;
    void SetVolume(double Value);
};

} // namespace Gems
