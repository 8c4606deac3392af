// The drag session: from BeginDrag through the targets' answers to the drop and OnEndDrag.
#include <flipbook/platform/vcl/DragDrop.h>

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

#include <cstdlib>
#include <memory>

namespace Vcl {

TCursor TDragObject::GetDragCursor(bool Accepted, int32_t, int32_t) {
    return Accepted ? crDrag : crNoDrop;
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int32_t, int32_t) {
    return Accepted ? FControl->DragCursor() : crNoDrop;
}

namespace {

struct TDragRecord {
    TControl* Source = nullptr;
    TDragObject* Object = nullptr;
    std::unique_ptr<TDragObject> OwnObject; // when the drag made the object itself
    bool Started = false;                   // false while waiting for the threshold
    Win::TPoint StartPos;
    int32_t Threshold = DragThreshold;
    bool Accepted = false;
};

TDragRecord& Drag() {
    static TDragRecord State;
    return State;
}

// The control that the source's OnDragOver and OnDragDrop handlers see as Source.
TObject* SourceOf(const TDragRecord& D) {
    if (auto* ControlObject = dynamic_cast<TDragControlObject*>(D.Object))
        return ControlObject->Control();
    return D.Object;
}

// The enabled control whose window lies under a screen point, or nullptr.
TControl* ControlAt(Win::TPoint ScreenPoint) {
    for (Win::HWND Window = Win::WindowFromPoint(ScreenPoint); Window != nullptr;
         Window = Win::GetParent(Window))
        if (TWinControl* Control = TWinControl::FindControl(Window))
            return Control->EnabledWithParents() ? Control : nullptr;
    return nullptr;
}

Win::TPoint MessagePoint(TControl* Source, const TMessage& Message) {
    return Source->ClientToScreen(
        Win::Point(Win::GET_X_LPARAM(Message.LParam), Win::GET_Y_LPARAM(Message.LParam)));
}

// Asks the target about the drag; answers its Accept.
bool AskTarget(TDragRecord& D, TDragState State) {
    TControl* Target = D.Object->DragTarget();
    if (Target == nullptr) return false;
    bool Accept = false;
    const Win::TPoint At = D.Object->DragTargetPos();
    Target->DragOver(SourceOf(D), At.X, At.Y, State, Accept);
    return Accept;
}

void ShowCursor(TDragRecord& D, Win::TPoint ScreenPoint) {
    TCursor Cursor = D.Object->GetDragCursor(D.Accepted, ScreenPoint.X, ScreenPoint.Y);
    Win::SetCursor(Vcl::Screen->Cursors(Cursor));
}

} // namespace

void TDragSession::Begin(TControl* Source, bool Immediate, int32_t Threshold) {
    TDragRecord& D = Drag();
    if (D.Source != nullptr || Source == nullptr) return;
    D = TDragRecord{};
    D.Source = Source;
    Win::GetCursorPos(&D.StartPos);
    D.Threshold = Threshold < 0 ? DragThreshold : Threshold;
    Source->SetMouseCapture(true);
    if (!Immediate || !Start(Source)) return;
    MoveTo(D.StartPos);
}

bool TDragSession::Start(TControl* Source) {
    TDragRecord& D = Drag();
    D.Started = true;
    TDragObject* Object = nullptr;
    Source->DoStartDrag(Object);
    if (D.Source != Source) return false; // the handler ended it
    if (Object == nullptr) {
        D.OwnObject = std::make_unique<TDragControlObject>(Source);
        Object = D.OwnObject.get();
    }
    D.Object = Object;
    return true;
}

void TDragSession::MoveTo(Win::TPoint ScreenPoint) {
    TDragRecord& D = Drag();
    TControl* Target = ControlAt(ScreenPoint);
    TDragObject* Object = D.Object;
    if (Target != Object->DragTarget()) {
        AskTarget(D, dsDragLeave);
        Object->FDragTarget = nullptr;
    }
    if (Target != nullptr) Object->FDragTargetPos = Target->ScreenToClient(ScreenPoint);
    if (Target != Object->DragTarget()) {
        Object->FDragTarget = Target;
        AskTarget(D, dsDragEnter);
    }
    D.Accepted = AskTarget(D, dsDragMove);
    ShowCursor(D, ScreenPoint);
}

void TDragSession::End(TControl* Source, bool Drop) {
    TDragRecord& D = Drag();
    if (D.Source == nullptr || D.Source != Source) return;
    // The session is over before the handlers run, so that they may start another.
    TDragRecord Done = std::move(D);
    D = TDragRecord{};
    Source->SetMouseCapture(false);
    if (!Done.Started) return;
    TDragObject* Object = Done.Object;
    TControl* Target = Object->DragTarget();
    const Win::TPoint At = Object->DragTargetPos();
    bool Accepted = Drop && Done.Accepted && Target != nullptr;
    if (Target != nullptr) AskTarget(Done, dsDragLeave);
    if (Accepted) Target->DragDrop(SourceOf(Done), At.X, At.Y);
    // The control under the mouse chooses the cursor again.
    Vcl::Screen->SetCursor(Vcl::Screen->Cursor());
    if (Accepted)
        Source->DoEndDrag(Target, At.X, At.Y);
    else
        Source->DoEndDrag(nullptr, 0, 0);
}

bool TDragSession::Dragging(const TControl* Source) {
    return Source != nullptr && Drag().Source == Source;
}

bool TDragSession::SourceMessage(TControl* Source, TMessage& Message) {
    TDragRecord& D = Drag();
    if (D.Source == nullptr || D.Source != Source) return false;
    switch (Message.Msg) {
    case Win::WM_MOUSEMOVE: {
        const Win::TPoint At = MessagePoint(Source, Message);
        if (!D.Started) {
            if (std::abs(At.X - D.StartPos.X) < D.Threshold &&
                std::abs(At.Y - D.StartPos.Y) < D.Threshold)
                return false;
            if (!Start(Source)) return true;
        }
        MoveTo(At);
        return true;
    }
    case Win::WM_LBUTTONUP: {
        // Dropped where the last move left the mouse; released before the drag started, it is
        // an ordinary release.
        const bool Started = D.Started;
        End(Source, true);
        return Started;
    }
    case Win::WM_RBUTTONDOWN:
    case Win::WM_CANCELMODE:
        End(Source, false);
        return true;
    case Win::WM_CAPTURECHANGED:
        return true; // the drag itself lets go of the capture
    default:
        return false;
    }
}

bool TDragSession::CancelKey(uint16_t Key) {
    TDragRecord& D = Drag();
    if (D.Source == nullptr || Key != Win::VK_ESCAPE) return false;
    End(D.Source, false);
    return true;
}

void TDragSession::ControlGone(TControl* Control) {
    TDragRecord& D = Drag();
    if (D.Source == Control) {
        D = TDragRecord{};
        return;
    }
    if (D.Object != nullptr && D.Object->DragTarget() == Control) D.Object->FDragTarget = nullptr;
}

} // namespace Vcl
