// TLabel: a caption on a form, drawn in the parent's colour (or over the parent's pixels when
// Transparent); with a FocusControl, its '&' accelerator focuses that control.
//
// Usage:
//     auto* L = new Vcl::TLabel(Form);  L->SetParent(Form);  L->SetCaption("&Name:");
//     L->SetFocusControl(NameEdit);     // Alt+N (or N where no control types it) focuses it
//
// AutoSize (the default) fits the bounds to the text whenever the caption, font or WordWrap
// change and once the label is read from a form; with WordWrap the width stays and the height
// fits the wrapped lines. The label has a window of its own but never takes the focus and has
// no place in the tab order. A disabled label's text is engraved.
#pragma once

#include <flipbook/platform/vcl/CustomLabelText.h>

namespace Vcl {

class TLabel : public TCustomLabelText {
public:
    explicit TLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TLabel"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    void Paint() override;
    Win::UINT LineFormat() const override;
    Win::TRect FittedBox(const std::string& Text) const override;

private:
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
};

} // namespace Vcl
