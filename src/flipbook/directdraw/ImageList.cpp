/*
 * Keeps a picture collection in step with the display control it is attached to. SetDXDraw moves
 * the notification hook from the old control to the new one, and DXDrawNotify turns the control's
 * events into Initialize, Finalize and Restore calls on the collection. The list creates the
 * collection and deletes it, but only points to the control.
 */
#include <flipbook/directdraw/ImageList.h>

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/platform/vcl/TypeInfo.h>

namespace DXDraws {

const Vcl::TClassInfo TDXImageList::ClassInfo = Vcl::Publish<TDXImageList>(
    "TDXImageList", &Vcl::TComponent::ClassInfo,
    {
        Vcl::Prop::Component("DXDraw", &TCustomDXImageList::DXDraw, &TCustomDXImageList::SetDXDraw),
        Vcl::Prop::Object("Items", &TCustomDXImageList::Items),
    });

const Vcl::TClassInfo& TDXImageList::ClassType() const {
    return ClassInfo;
}

TCustomDXImageList::TCustomDXImageList(Vcl::TComponent* AOwner)
    : TComponent(AOwner), FItems(new TPictureCollection(this)) {}

TCustomDXImageList::~TCustomDXImageList() {
    // Detaching comes first, so that no notification can reach FItems once it is deleted.
    SetDXDraw(nullptr);
    delete FItems;
}

void TCustomDXImageList::SetDXDraw(TCustomDXDraw* Value) {
    if (FDXDraw != nullptr) FDXDraw->DetachNotify(NotifyProc());
    FDXDraw = Value;
    if (Value != nullptr) Value->AttachNotify(NotifyProc());
}

void TCustomDXImageList::SetItems(TPictureCollection* Value) {
    // The list keeps its own collection object and only assigns to it, so Value is not taken over.
    FItems->Assign(Value);
}

void TCustomDXImageList::Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Drops the pointer when the control is removed, so that it does not dangle.
    if (Operation == Vcl::opRemove && AComponent == FDXDraw) SetDXDraw(nullptr);
}

void TCustomDXImageList::DXDrawNotify(TCustomDXDraw* Sender, TDXDrawNotification NotifyType) {
    switch (NotifyType) {
    case dnDestroying:
        SetDXDraw(nullptr);
        break;
    case dnInitialize:
        FItems->Initialize(Sender);
        break;
    case dnFinalize:
        FItems->Finalize();
        break;
    case dnRestoreSurface:
        FItems->Restore();
        break;
    case dnInitializing:
    case dnInitializeSurface:
    case dnFinalizeSurface:
    case dnSurfaceSize:
        break;
    }
}

} // namespace DXDraws
