// TTrackBar: a slider over Min .. Max. Left and Up move it LineSize towards Min, Right and Down
// towards Max; Page Up and Page Down by PageSize; Home and End to the ends. Dragging the thumb
// with the mouse follows it to the nearest value; a press beside the thumb moves it PageSize
// towards the press. OnChange fires after every change of Position, by the person or by code.
//
// Layout (horizontal; a vertical bar is the same turned, Min at the top): a sunken channel four
// pixels high eight pixels from the top, running from 8 to Width - 8; the raised thumb, 11 x 21
// from the top at 2, centred on the position's point of the channel; tick marks three pixels
// long below it (tmBottomRight and tmBoth; the ones above for tmTopLeft are not drawn yet), one
// every Frequency values (fewer when they would be closer than a pixel) and at both ends. The
// dotted focus rectangle surrounds the control while it has the focus.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
enum TTickMark : uint8_t { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle : uint8_t { tsNone, tsAuto, tsManual };

class TTrackBar : public TCustomControl {
public:
    explicit TTrackBar(TComponent* AOwner);
    const char* ClassName() const override { return "TTrackBar"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    int32_t Min() const { return FMin; }
    void SetMin(int32_t Value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t Value);
    // Kept within Min .. Max.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);
    int32_t LineSize() const { return FLineSize; }
    void SetLineSize(int32_t Value) { FLineSize = Value; }
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t Value) { FPageSize = Value; }
    int32_t Frequency() const { return FFrequency; }
    void SetFrequency(int32_t Value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle Value);
    // Kept and stored for forms, not drawn yet: the selected range and the thumb's length.
    int32_t SelStart() const { return FSelStart; }
    void SetSelStart(int32_t Value) { FSelStart = Value; }
    int32_t SelEnd() const { return FSelEnd; }
    void SetSelEnd(int32_t Value) { FSelEnd = Value; }
    int32_t ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int32_t Value) { FThumbLength = Value; }

    // The centre of the thumb along the channel, in client coordinates, for a value.
    int32_t ValueToPixel(int32_t Value) const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    virtual void Changed();

private:
    // The channel's length in pixels, and the value nearest to a point along it.
    int32_t ChannelLength() const;
    int32_t PixelToValue(int32_t Along) const;
    Win::TRect ThumbRect() const;

    int32_t FMin = 0;
    int32_t FMax = 10;
    int32_t FPosition = 0;
    int32_t FLineSize = 1;
    int32_t FPageSize = 2;
    int32_t FFrequency = 1;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    int32_t FSelStart = 0;
    int32_t FSelEnd = 0;
    int32_t FThumbLength = 20;
    bool FDragging = false;
    TNotifyEvent FOnChange;
};

} // namespace Vcl
