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

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/StdTypes.h>

namespace Vcl {

class TLabel : public TCustomControl {
public:
    explicit TLabel(TComponent* AOwner);
    const char* ClassName() const override { return "TLabel"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // Paints no background: the parent shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // While set (the default), '&' underlines the next character and makes it the accelerator.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

    void Invalidate() override;
    void Loaded() override;

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void CaptionChanged() override;
    void EnabledChanged() override;
    // Forgets the focus control when it goes (asked by FreeNotification, as TControl's).
    void Notification(TComponent* AComponent, TOperation Operation) override;
    using TNotificationOnlyForAsked = TLabel;
    template <class T> friend struct Vcl::Detail::TUsesBaseNotification;

private:
    // The DrawText format of the caption.
    Win::UINT TextFormat() const;
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FAutoSize = true;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

} // namespace Vcl
