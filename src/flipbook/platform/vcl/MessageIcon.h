// The icons of the message dialogs, 32 x 32 pixels, drawn with the canvas's shapes on the
// button face: a yellow triangle with a black '!' (warning), a red disc with a white cross
// (error), a white disc with a blue 'i' (information) or a blue '?' (confirmation), each with a
// black outline. mtCustom draws nothing.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Dialogs.h>

namespace Vcl {

class TMessageIcon : public TCustomControl {
public:
    TMessageIcon(TComponent* AOwner, TMsgDlgType Kind);
    const char* ClassName() const override { return "TMessageIcon"; }
    TMsgDlgType Kind() const { return FKind; }

protected:
    void Paint() override;

private:
    TMsgDlgType FKind;
};

} // namespace Vcl
