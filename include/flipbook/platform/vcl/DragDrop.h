// Drag and drop between controls.
//
// A drag starts with BeginDrag (or a left press on a control whose DragMode is dmAutomatic): the
// source's OnStartDrag runs, and from then on the control under the mouse is asked by OnDragOver
// (dsDragEnter when the mouse arrives, dsDragMove at every move, dsDragLeave when it goes or the
// button is released) whether it accepts; the cursor shows the source's DragCursor while the
// answer is yes and crNoDrop while it is no. Releasing the button over an accepting control fires
// its OnDragDrop; then the source's OnEndDrag runs with that control as Target (nullptr, and
// X = Y = 0, when nothing accepted). Esc or a right press cancels.
//
// Usage:
//     Source->SetDragMode(Vcl::dmAutomatic);
//     Target->SetOnDragOver([](Vcl::TObject*, Vcl::TObject* Source, int32_t, int32_t,
//                              Vcl::TDragState, bool& Accept) { Accept = Source == Wanted; });
//     Target->SetOnDragDrop([](Vcl::TObject*, Vcl::TObject* Source, int32_t X, int32_t Y) {...});
#pragma once

#include <flipbook/platform/vcl/ControlTypes.h>
#include <flipbook/platform/vcl/Messages.h>

namespace Vcl {

class TControl;

// What is being dragged. OnStartDrag may hand out one of its own (it stays the handler's);
// otherwise the drag makes a TDragControlObject for the source.
class TDragObject : public TObject {
public:
    const char* ClassName() const override { return "TDragObject"; }
    // The cursor to show; Accepted is the last answer of the control under the mouse.
    virtual TCursor GetDragCursor(bool Accepted, int32_t X, int32_t Y);
    // The control under the mouse, and the mouse position in its client area.
    TControl* DragTarget() const { return FDragTarget; }
    Win::TPoint DragTargetPos() const { return FDragTargetPos; }

private:
    friend class TDragSession;
    TControl* FDragTarget = nullptr;
    Win::TPoint FDragTargetPos;
};

// Drags a control: OnDragOver and OnDragDrop see the control as Source.
class TDragControlObject : public TDragObject {
public:
    explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
    const char* ClassName() const override { return "TDragControlObject"; }
    TControl* Control() const { return FControl; }
    TCursor GetDragCursor(bool Accepted, int32_t X, int32_t Y) override;

private:
    TControl* FControl;
};

// The one drag that can be under way.
class TDragSession {
public:
    static void Begin(TControl* Source, bool Immediate, int32_t Threshold);
    // Ends the drag of Source (dropping it where the mouse is, or cancelling).
    static void End(TControl* Source, bool Drop);
    static bool Dragging(const TControl* Source);
    // The drag's handling of a message to Source's window; true when it took it.
    static bool SourceMessage(TControl* Source, TMessage& Message);
    // Esc during a drag cancels it; true when it did.
    static bool CancelKey(uint16_t Key);
    // A control that goes leaves the drag.
    static void ControlGone(TControl* Control);

private:
    // OnStartDrag, and the drag object it gives or a standard one; false when it ended the drag.
    static bool Start(TControl* Source);
    // The mouse is at a screen point: leave, enter and move messages to the targets.
    static void MoveTo(Win::TPoint ScreenPoint);
};

// How far the mouse moves with the button held before a drag that waits for it starts.
constexpr int32_t DragThreshold = 5;

} // namespace Vcl
