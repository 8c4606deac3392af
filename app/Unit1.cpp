#include <app/Unit1.h>

extern const unsigned char Unit1_dfm[];
extern const unsigned long Unit1_dfm_size;

namespace Unit1 {

TForm1* Form1 = nullptr;
TSprite* Sprite = nullptr;

static const bool ResourceRegistered = Vcl::RegisterFormResource(
    "TForm1", std::string_view(reinterpret_cast<const char*>(Unit1_dfm), Unit1_dfm_size));

TForm1::TForm1(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}

void TForm1::FormCreate(Vcl::TObject*) {
    Sprite = new TSprite(DXSpriteEngine1->Engine());
    Sprite->SetImage(DXImageList1->Items()->Find("sprite"));
    Sprite->SetFirstPattern(0);
    Sprite->SetLoopFrames(true);
    Sprite->SetFrameCount(6);
    Sprite->SetFrameStep(0.1);
    Sprite->SetX(250.0);
    Sprite->SetY(250.0);
    Sprite->SetZ(0);
}

// One frame per tick; the lag count is not used, so every tick moves by exactly one step.
// Before the control is initialised it has no back surface, and the fill does nothing.
void TForm1::DXTimer1Timer(Vcl::TObject*, int32_t) {
    DXSpriteEngine1->Move(1);
    DXDraws::TDirectDrawSurface::Fill(DXDraw1->Surface(), 15);
    DXSpriteEngine1->Draw();
    DXDraw1->Flip();
}

} // namespace Unit1
