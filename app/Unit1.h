// The demo's form: a display control, a frame timer, an image list and a sprite engine, laid
// on the form in its stored resource, and the two handlers that make the animation.
#pragma once

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sprites/DXSprite.h>
#include <flipbook/support/DXClass.h>

namespace Unit1 {

// The application's own sprite class: an image sprite that changes nothing.
class TSprite : public DXSprite::TImageSprite {
public:
    using DXSprite::TImageSprite::TImageSprite;
    const char* ClassName() const override { return "TSprite"; }
};

class TForm1 : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TForm1, Vcl::TForm, DXTimer1, DXImageList1, DXDraw1, DXSpriteEngine1,
                       FormCreate, DXTimer1Timer)
    explicit TForm1(Vcl::TComponent* AOwner);

    // Published fields, filled by the form reader with the components of the same name.
    DXClass::TDXTimer* DXTimer1 = nullptr;
    DXDraws::TDXImageList* DXImageList1 = nullptr;
    DXDraws::TDXDraw* DXDraw1 = nullptr;
    DXSprite::TDXSpriteEngine* DXSpriteEngine1 = nullptr;

    // Published methods, bound by name to the events stored in the form.
    void FormCreate(Vcl::TObject* Sender);
    void DXTimer1Timer(Vcl::TObject* Sender, int32_t LagCount);
};

extern TForm1* Form1;

// The sprite that FormCreate made; nothing reads it afterwards. The sprite engine owns it.
extern TSprite* Sprite;

} // namespace Unit1
