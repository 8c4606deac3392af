// Registering with the display control: attaching replays the current state, detaching sends
// the teardown that matches it.
#include <flipbook/directdraw/DXDraw.h>

namespace DXDraws {

void TCustomDXDraw::AttachNotify(const TDXDrawNotifyProc& NotifyEvent) {
    DetachNotify(NotifyEvent);
    FNotifyList.Add(NotifyEvent);
    // While a sequence is running, the callback hears its later steps from the sequence itself.
    NotifyEvent(this, dnSurfaceSize);
    if (FInitialized) NotifyEvent(this, dnInitialize);
    if (FInitialized && FInitializeSurfaceFired) NotifyEvent(this, dnInitializeSurface);
    if (FInitialized && FNotifySequenceCount == 0) NotifyEvent(this, dnRestoreSurface);
}

void TCustomDXDraw::DetachNotify(const TDXDrawNotifyProc& NotifyEvent) {
    if (!FNotifyList.Remove(NotifyEvent)) return;
    if (FInitializeSurfaceFired) NotifyEvent(this, dnFinalizeSurface);
    if (FInitialized) NotifyEvent(this, dnFinalize);
}

void TCustomDXDraw::Notify(TDXDrawNotification NotifyType) {
    FNotifyList.Notify(this, NotifyType);
}

} // namespace DXDraws
