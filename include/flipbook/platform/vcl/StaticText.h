// TStaticText: a caption in a window of its own, with a border (none, a single line or a sunken
// ring) and a place in the tab order (it never takes the focus by Tab, as TabStop is off by
// default). With a FocusControl, its '&' accelerator focuses that control.
//
// Usage:
//     auto* S = new Vcl::TStaticText(Form);  S->SetParent(Form);  S->SetCaption("&Volume");
//     S->SetBorderStyle(Vcl::sbsSunken);     S->SetFocusControl(VolumeBar);
//
// AutoSize (the default) fits the bounds to the one-line caption plus the border (one pixel on
// each side for sbsSingle and sbsSunken) whenever the caption, font or border change and once it
// is read from a form. sbsSingle draws a ring in clWindowFrame; sbsSunken one in clBtnShadow at
// the top and left and clBtnHighlight at the bottom and right. Transparent (the default) paints
// no background inside the border. A disabled caption is engraved.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/StdTypes.h>

namespace Vcl {

enum TStaticBorderStyle : uint8_t { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TCustomControl {
public:
    explicit TStaticText(TComponent* AOwner);
    const char* ClassName() const override { return "TStaticText"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

    void Invalidate() override;
    void Loaded() override;

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void CaptionChanged() override;
    void EnabledChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    using TNotificationOnlyForAsked = TStaticText;
    template <class T> friend struct Vcl::Detail::TUsesBaseNotification;

private:
    Win::UINT TextFormat() const;
    int32_t BorderWidth() const { return FBorderStyle == sbsNone ? 0 : 1; }
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
    bool FShowAccelChar = true;
    bool FTransparent = true;
    TWinControl* FFocusControl = nullptr;
};

} // namespace Vcl
