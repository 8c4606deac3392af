/*
 * Registers the title screen's form resource during static initialisation and answers its buttons:
 * two close the form, one passes the click on.
 */
#include "TitleForm.h"

#include <flipbook/platform/vcl/FormStreaming.h>

extern const unsigned char TitleForm_dfm[];
// The array above has no bound here, so sizeof cannot give its length.
extern const unsigned long TitleForm_dfm_size;

namespace Gems {

namespace {

const bool ResourceRegistered = Vcl::RegisterFormResource(
    "TTitleForm",
    std::string_view(reinterpret_cast<const char*>(TitleForm_dfm), TitleForm_dfm_size));

} // namespace

TTitleForm::TTitleForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}

// The button has set the form's ModalResult already.
void TTitleForm::PlayClick(Vcl::TObject*) {
    Close();
}

void TTitleForm::OptionsClick(Vcl::TObject*) {
    // With no handler assigned, the click does nothing.
    if (OnOptions) OnOptions(this);
}

void TTitleForm::QuitClick(Vcl::TObject*) {
    Close();
}

} // namespace Gems
