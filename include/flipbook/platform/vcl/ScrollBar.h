// TScrollBar: a bar to choose a Position in Min .. Max with, horizontal or vertical (Kind).
//
// Usage:
//     Bar->SetMax(LevelWidth);  Bar->SetPageSize(ViewWidth);  Bar->SetLargeChange(ViewWidth);
//     Bar->SetOnChange([this](Vcl::TObject*) { ScrollView(Bar->Position()); });
//
// Keys: Left and Up scroll a line back (SmallChange), Right and Down a line on, Page Up and Page
// Down a page (LargeChange), Home and End to the ends; releasing one of them ends the scroll.
// Mouse: the arrow buttons scroll a line and the track beside the thumb a page, one step a
// press (both presses of a double click count); dragging the thumb tracks it. Every step fires
// OnScroll (the code, and the position it is about to take, which the handler may change), then
// OnChange when Position changed; a press ends with scEndScroll (a thumb dragged, with scPosition
// before it). With a PageSize the highest position the person can scroll to is Max - PageSize + 1.
// Setting Position by code fires OnChange only. Drawn in the classic look (ScrollBarParts.h); with
// the focus, the thumb holds the dotted focus rectangle.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
enum TScrollCode : uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
using TScrollEvent = TEvent<TObject*, TScrollCode, int32_t&>;

struct TScrollBarParts;

class TScrollBar : public TCustomControl {
public:
    explicit TScrollBar(TComponent* AOwner);
    const char* ClassName() const override { return "TScrollBar"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // Changing it turns the bar: width and height swap (not while a form is read).
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    // A form sets Max and Min one after the other: setting one past the other moves the other
    // along, and the position follows (where the VCL refuses the range).
    int32_t Min() const { return FMin; }
    void SetMin(int32_t Value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t Value);
    // Kept within Min .. Max.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);
    void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
    int32_t SmallChange() const { return FSmallChange; }
    void SetSmallChange(int32_t Value) { FSmallChange = Value; }
    int32_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(int32_t Value) { FLargeChange = Value; }
    // The part of the range one view shows (0: none); it sizes the thumb. Kept within
    // 0 .. Max - Min + 1.
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    const TScrollEvent& OnScroll() const { return FOnScroll; }
    void SetOnScroll(const TScrollEvent& Value) { FOnScroll = Value; }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void EnabledChanged() override;
    // Nothing: a scroll bar has no clicks.
    void Click() override {}
    // Fires OnChange.
    virtual void Change();
    // Fires OnScroll.
    virtual void Scroll(TScrollCode ScrollCode, int32_t& ScrollPos);

private:
    // A step the person took: the new position within reach, OnScroll, then the position.
    void DoScroll(TScrollCode Code, int32_t NewPosition);
    TScrollBarParts Parts() const;

    TScrollBarKind FKind = sbHorizontal;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FSmallChange = 1;
    int32_t FLargeChange = 1;
    int32_t FPageSize = 0;
    uint8_t FPressed = 0;       // the TScrollPart the mouse holds
    int32_t FGrab = 0;          // where the thumb was taken, from its start
    int32_t FTrackPosition = 0; // the position the dragged thumb stands for
    TNotifyEvent FOnChange;
    TScrollEvent FOnScroll;
};

} // namespace Vcl
