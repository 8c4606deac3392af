// TButtonControl: what check boxes and radio buttons share. A box (or circle) beside the
// caption, on its left by default (Alignment taRightJustify puts the caption on the right);
// a left click on the control, Space (pressed on the key's press, acting on its release) and
// the caption's '&' accelerator (which also focuses it) act on it, each through Toggle. The box
// shows pressed while the mouse or Space holds it; the dotted focus rectangle surrounds the
// caption while the control has the focus.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/StdTypes.h>

namespace Vcl {

class TButtonControl : public TCustomControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    const char* ClassName() const override { return "TButtonControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    // Shown pressed (the mouse or Space holds it).
    bool Pressed() const { return FPressed; }

    // Fires OnClick; a click of the mouse on the control acts on it (Toggle) instead, and the
    // state change fires OnClick.
    void Click() override;

protected:
    // What a click, Space or the accelerator does.
    virtual void Toggle() = 0;
    // Draws the box (Size x Size) with its top-left corner at X, Y.
    virtual void PaintBox(int32_t X, int32_t Y) = 0;
    virtual int32_t BoxSize() const = 0;
    // Fires OnClick, for the state changes.
    void Changed() { TCustomControl::Click(); }

    void WndProc(TMessage& Message) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void CaptionChanged() override;
    void EnabledChanged() override;

private:
    void SetPressed(bool Value);

    TLeftRight FAlignment = taRightJustify;
    bool FPressed = false;
    bool FMouseHeld = false;
    bool FSpaceHeld = false;
};

} // namespace Vcl
