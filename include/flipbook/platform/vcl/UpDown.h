// TUpDown: a pair of arrow buttons that step Position between Min and Max, and show it in the
// control it is associated with.
//
// Usage:
//     auto* Lives = new Vcl::TUpDown(Form);  Lives->SetParent(Form);
//     Lives->SetAssociate(LivesEdit);  Lives->SetMax(9);  Lives->SetPosition(3);
//
// A press on the upper (udVertical) or right (udHorizontal) half steps up by Increment, on the
// other half down; Up and Right, Down and Left do the same while it has the focus. Past Max or
// Min the position stops there, or with Wrap goes round to the other end. Each step asks
// OnChanging (which may forbid it), then moves Position, then fires OnClick with btNext or
// btPrev; a step that cannot move asks and fires nothing. The associate sits at the up-down's
// left (it moves to the associate's right side, the associate's height) and its caption (an
// edit's text) shows Position, in thousands groups with commas while Thousands. Drawn as two
// raised buttons, each with a black triangle; the pressed one pressed in.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace Vcl {

enum TUDOrientation : uint8_t { udHorizontal, udVertical };
enum TUDBtnType : uint8_t { btNext, btPrev };
// Sender, the button that stepped.
using TUDClickEvent = TEvent<TObject*, TUDBtnType>;
// Sender, whether the step may be made.
using TUDChangingEvent = TEvent<TObject*, bool&>;

class TUpDown : public TCustomControl {
public:
    explicit TUpDown(TComponent* AOwner);
    const char* ClassName() const override { return "TUpDown"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* Value);
    int32_t Min() const { return FMin; }
    void SetMin(int32_t Value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t Value);
    // Kept within Min .. Max; shown in the associate.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t Value) { FIncrement = Value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool Value) { FWrap = Value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool Value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation Value);

    const TUDClickEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TUDClickEvent& Value) { FOnClick = Value; }
    const TUDChangingEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TUDChangingEvent& Value) { FOnChanging = Value; }

    // One step as the button would make it.
    void Step(TUDBtnType Button);
    // A press and release is no event of its own: the press stepped (and fired OnClick).
    void Click() override {}
    void Loaded() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;

private:
    void UpdateAssociate();
    // The half of the button at X, Y.
    TUDBtnType ButtonAt(int32_t X, int32_t Y) const;

    TWinControl* FAssociate = nullptr;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FIncrement = 1;
    bool FWrap = false;
    bool FThousands = true;
    TUDOrientation FOrientation = udVertical;
    bool FHeld = false;
    TUDBtnType FHeldButton = btNext;
    TUDClickEvent FOnClick;
    TUDChangingEvent FOnChanging;
};

} // namespace Vcl
