/*
 * Owns a sprite engine and keeps its target surface in step with an attached DXDraw. SetDXDraw
 * registers the notify procedure, after which DXDrawNotify hands the surface over on dnInitialize
 * and takes it away on dnFinalize. Move runs with or without a DXDraw, while Draw does nothing
 * until one is attached and initialized.
 */
#include <flipbook/sprites/SpriteEngineComponent.h>

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/platform/vcl/TypeInfo.h>

namespace DXSprite {

const Vcl::TClassInfo TDXSpriteEngine::ClassInfo =
    Vcl::Publish<TDXSpriteEngine>("TDXSpriteEngine", &Vcl::TComponent::ClassInfo,
                                  {
                                      Vcl::Prop::Component("DXDraw", &TCustomDXSpriteEngine::DXDraw,
                                                           &TCustomDXSpriteEngine::SetDXDraw),
                                  });

const Vcl::TClassInfo& TDXSpriteEngine::ClassType() const {
    return ClassInfo;
}

TCustomDXSpriteEngine::TCustomDXSpriteEngine(Vcl::TComponent* AOwner)
    : TComponent(AOwner), FEngine(new TSpriteEngine(nullptr)) {}

TCustomDXSpriteEngine::~TCustomDXSpriteEngine() {
    // Detached first, so that no notification can reach FEngine once it is deleted.
    SetDXDraw(nullptr);
    delete FEngine;
}

void TCustomDXSpriteEngine::SetDXDraw(DXDraws::TCustomDXDraw* Value) {
    // Detaching comes before attaching, so setting the same DXDraw again does not register twice.
    if (FDXDraw != nullptr) FDXDraw->DetachNotify(NotifyProc());
    FDXDraw = Value;
    if (Value != nullptr) Value->AttachNotify(NotifyProc());
}

void TCustomDXSpriteEngine::Move(int32_t MoveCount) {
    FEngine->Move(MoveCount);
}

void TCustomDXSpriteEngine::Draw() {
    if (FDXDraw != nullptr && FDXDraw->Initialized()) FEngine->Draw();
}

void TCustomDXSpriteEngine::Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // A DXDraw being removed is let go here, before FDXDraw could dangle.
    if (Operation == Vcl::opRemove && AComponent == FDXDraw) SetDXDraw(nullptr);
}

void TCustomDXSpriteEngine::DXDrawNotify(DXDraws::TCustomDXDraw* Sender,
                                         DXDraws::TDXDrawNotification NotifyType) {
    switch (NotifyType) {
    case DXDraws::dnDestroying:
        SetDXDraw(nullptr);
        break;
    case DXDraws::dnInitialize:
        FEngine->SetSurface(Sender->Surface());
        break;
    case DXDraws::dnFinalize:
        // The engine drops the surface but keeps its last bounds, width and height.
        FEngine->SetSurface(nullptr);
        break;
    case DXDraws::dnInitializing:
    case DXDraws::dnInitializeSurface:
    case DXDraws::dnFinalizeSurface:
    case DXDraws::dnRestoreSurface:
    case DXDraws::dnSurfaceSize:
        break;
    }
}

} // namespace DXSprite
