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

#include <flipbook/platform/vcl/CustomLabelText.h>

namespace Vcl {

enum TStaticBorderStyle : uint8_t { sbsNone, sbsSingle, sbsSunken };

class TStaticText : public TCustomLabelText {
public:
    explicit TStaticText(TComponent* AOwner);
    const char* ClassName() const override { return "TStaticText"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value);

protected:
    void Paint() override;
    Win::UINT LineFormat() const override;
    Win::TRect FittedBox(const std::string& Text) const override;

private:
    int32_t BorderWidth() const { return FBorderStyle == sbsNone ? 0 : 1; }

    TStaticBorderStyle FBorderStyle = sbsNone;
};

} // namespace Vcl
