#include "OptionsForm.h"

#include <flipbook/platform/vcl/FormStreaming.h>

#include <cmath>

extern const unsigned char OptionsForm_dfm[];
extern const unsigned long OptionsForm_dfm_size;

namespace Gems {

namespace {

const bool ResourceRegistered = Vcl::RegisterFormResource(
    "TOptionsForm",
    std::string_view(reinterpret_cast<const char*>(OptionsForm_dfm), OptionsForm_dfm_size));

} // namespace

TOptionsForm::TOptionsForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}

double TOptionsForm::Volume() const {
    const int32_t Range = VolumeBar->Max() - VolumeBar->Min();
    return Range > 0 ? double(VolumeBar->Position() - VolumeBar->Min()) / Range : 1.0;
}

// The nearest place: a volume the bar cannot show exactly (set by M, say) rounds.
void TOptionsForm::SetVolume(double Value) {
    const int32_t Range = VolumeBar->Max() - VolumeBar->Min();
    VolumeBar->SetPosition(VolumeBar->Min() + int32_t(std::lround(Value * Range)));
}

} // namespace Gems
