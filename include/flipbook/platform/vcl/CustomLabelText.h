// TCustomLabelText: what labels and static texts share: a caption aligned in the bounds, drawn
// over the parent's pixels while Transparent; with a FocusControl, its '&' accelerator focuses
// that control.
//
// AutoSize (the default) fits the bounds to the caption (the box the class asks for) whenever
// the caption, font or the class's own layout change and once the control is read from a form;
// with taRightJustify the right edge stays. An empty caption (or a lone '&') is measured as a
// space, so that the control keeps a height. The accelerator gives the focus to FocusControl
// (the control itself never takes it that way).
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/StdTypes.h>

namespace Vcl {

class TCustomLabelText : public TCustomControl {
public:
    const char* ClassName() const override { return "TCustomLabelText"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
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
    // Transparent is the class's default.
    TCustomLabelText(TComponent* AOwner, bool Transparent);

    // The DrawText format of the caption: the alignment, the line format and the prefix.
    Win::UINT TextFormat() const;
    // DT_SINGLELINE, DT_WORDBREAK or neither.
    virtual Win::UINT LineFormat() const = 0;
    // The box, at 0,0, that the bounds need to show Text.
    virtual Win::TRect FittedBox(const std::string& Text) const = 0;
    // Fits the bounds to the caption while AutoSize is on and the control is not loading.
    void AdjustBounds();

    void WndProc(TMessage& Message) override;
    void CaptionChanged() override;
    void EnabledChanged() override;
    // Forgets the focus control when it goes (asked by FreeNotification, as TControl's).
    void Notification(TComponent* AComponent, TOperation Operation) override;
    using TNotificationOnlyForAsked = TCustomLabelText;
    template <class T> friend struct Vcl::Detail::TUsesBaseNotification;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

} // namespace Vcl
