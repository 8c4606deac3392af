// TCustomDXSpriteEngine / TDXSpriteEngine: the component that owns a sprite engine and keeps its
// surface on the display control's back surface, from dnInitialize to dnFinalize.
//
//     auto* Sprites = new DXSprite::TDXSpriteEngine(Form);
//     Sprites->SetDXDraw(DXDraw1);        // attaches; an initialised control hands its surface now
//     new DXSprite::TImageSprite(Sprites->Engine());
//     Sprites->Move(1);                   // always
//     Sprites->Draw();                    // only while the control is initialised
#pragma once

#include <flipbook/directdraw/DXDrawNotify.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/sprites/SpriteTree.h>

namespace DXDraws {
class TCustomDXDraw;
}

namespace DXSprite {

class TCustomDXSpriteEngine : public Vcl::TComponent {
public:
    explicit TCustomDXSpriteEngine(Vcl::TComponent* AOwner);
    // Detaches, then frees the engine and with it every sprite.
    ~TCustomDXSpriteEngine() override;

    const char* ClassName() const override { return "TCustomDXSpriteEngine"; }

    DXDraws::TCustomDXDraw* DXDraw() const { return FDXDraw; }
    // Detaches from the current control and attaches to Value, also when it is the same one.
    void SetDXDraw(DXDraws::TCustomDXDraw* Value);
    TSpriteEngine* Engine() const { return FEngine; }

    // Moves the tree, then frees the sprites marked Dead.
    void Move(int32_t MoveCount);
    // Frees the sprites marked Dead (the engine's Move does this at its end).
    void Dead() { FEngine->Dead(); }
    // Draws the tree while the display control is initialised; otherwise nothing happens.
    void Draw();

protected:
    void Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) override;

private:
    void DXDrawNotify(DXDraws::TCustomDXDraw* Sender, DXDraws::TDXDrawNotification NotifyType);
    DXDraws::TDXDrawNotifyProc NotifyProc() {
        return DXDraws::TDXDrawNotifyProc(this, &TCustomDXSpriteEngine::DXDrawNotify);
    }

    DXDraws::TCustomDXDraw* FDXDraw = nullptr;
    TSpriteEngine* FEngine;
};

// The sprite engine component with DXDraw published for the form reader.
class TDXSpriteEngine : public TCustomDXSpriteEngine {
public:
    using TCustomDXSpriteEngine::TCustomDXSpriteEngine;
    const char* ClassName() const override { return "TDXSpriteEngine"; }
    static const Vcl::TClassInfo ClassInfo;
    // Defined next to the class's registration, so that a program that uses the class links
    // the registration the form reader needs.
    const Vcl::TClassInfo& ClassType() const override;
};

} // namespace DXSprite
