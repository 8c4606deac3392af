// A program of one's own, built against the installed libraries: a form with a display control,
// a frame timer, an image list and a sprite engine, read from its own form resource, and a ball
// that bounces across the display. It runs in a real window; with --frames N it runs N frames
// without a display instead and says whether the ball was drawn in each.
#include <flipbook/bitmaps/DIB.h>
#include <flipbook/bitmaps/HeadlessRun.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/backends/sdl/SdlBackend.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sprites/DXSprite.h>
#include <flipbook/support/DXClass.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const GameForm = R"(object GameForm: TGameForm
  Width = 336
  Height = 256
  Caption = 'Bounce'
  OnCreate = Start
  object Screen: TDXDraw
    Left = 8
    Top = 8
    Width = 320
    Height = 240
    AutoInitialize = True
    Options = [doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware]
    SurfaceWidth = 320
    SurfaceHeight = 240
  end
  object Timer: TDXTimer
    Interval = 16
    OnTimer = Frame
  end
  object Images: TDXImageList
    DXDraw = Screen
    Items = <
      item
        Name = 'ball'
        PatternWidth = 16
        PatternHeight = 16
        Transparent = True
        TransparentColor = 0
      end>
  end
  object Sprites: TDXSpriteEngine
    DXDraw = Screen
  end
end
)";

// A ball that moves on its own and bounces off the edges of the display.
class TBall : public DXSprite::TImageSprite {
public:
    using DXSprite::TImageSprite::TImageSprite;
    double DX = 3, DY = 2;

protected:
    void MoveSelf(int32_t MoveCount) override {
        DXSprite::TImageSprite::MoveSelf(MoveCount);
        SetX(X() + DX);
        SetY(Y() + DY);
        if (X() < 0 || X() > 320 - 16) DX = -DX;
        if (Y() < 0 || Y() > 240 - 16) DY = -DY;
    }
};

// A 16 x 16 ball: colour 1 inside the circle, colour 0 (black, the transparent colour) outside.
void PaintBall(DIB::TDIB& Dib) {
    Dib.SetSize(16, 16, 8);
    Dib.ColorTable()[1] = DIB::RGBQuad(255, 200, 40);
    Dib.UpdatePalette();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int dx = 2 * x - 15, dy = 2 * y - 15;
            Dib.SetPixels(x, y, dx * dx + dy * dy <= 15 * 15 ? 1 : 0);
        }
}

class TGameForm : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TGameForm, Vcl::TForm, Screen, Timer, Images, Sprites, Start, Frame)
    using Vcl::TForm::TForm;

    DXDraws::TDXDraw* Screen = nullptr;
    DXClass::TDXTimer* Timer = nullptr;
    DXDraws::TDXImageList* Images = nullptr;
    DXSprite::TDXSpriteEngine* Sprites = nullptr;
    TBall* Ball = nullptr;
    int32_t Drawn = 0;

    void Start(Vcl::TObject*) {
        DIB::TDIB picture;
        PaintBall(picture);
        Images->Items()->Find("ball")->Picture()->Assign(&picture);
        Ball = new TBall(Sprites->Engine());
        Ball->SetImage(Images->Items()->Find("ball"));
        Ball->SetX(100);
        Ball->SetY(80);
    }
    void Frame(Vcl::TObject*, int32_t) {
        Sprites->Move(1);
        Screen->CheckedSurface().FillColor(Vcl::clBlack);
        Sprites->Draw();
        Screen->Flip();
        Drawn += Sprites->Engine()->DrawnCount();
    }
};

const bool Registered = Vcl::RegisterFormResource("TGameForm", GameForm);

} // namespace

int RunInWindow() {
    std::string error;
    auto display = Host::TSdlBackend::Open(&error);
    if (!display) {
        std::fprintf(stderr, "cannot open a display: %s\n", error.c_str());
        return 1;
    }
    Host::TBackendScope backend(display.get());
    TGameForm* form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(form);
    Vcl::Application->Run();
    delete Vcl::Application;
    return 0;
}

// No display: each pass of the loop is one tick of the frame timer, one frame.
int RunWithoutDisplay(int Frames) {
    TGameForm* form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(form);
    const Host::THeadlessRun Run = Host::RunFrames(form, Frames);
    std::printf("bounce: the ball was drawn in %d of %d frames\n", form->Drawn, Frames);
    const bool Drawn = Run.Frames == Frames && form->Drawn == Frames;
    delete Vcl::Application;
    return Drawn ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0)
        return RunWithoutDisplay(std::atoi(argv[2]));
    return RunInWindow();
}
