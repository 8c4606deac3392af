// The cookbook's form: the README's resource with a sheet of four 16 x 16 patterns and a sound
// player.
#include "Cookbook.h"

namespace {

// The object and handler names here have to match the names published for TGameForm below. The
// 'ship' item gives only a name, a pattern size and a transparent colour; the picture itself comes
// from LoadGameFiles at run time.
const char* const GameForm = R"(object GameForm: TGameForm
  Width = 336
  Height = 256
  Caption = 'Cookbook'
  KeyPreview = True
  OnKeyDown = FormKeyDown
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
        Name = 'ship'
        PatternWidth = 16
        PatternHeight = 16
        Transparent = True
        TransparentColor = 0
      end>
  end
  object Sprites: TDXSpriteEngine
    DXDraw = Screen
  end
  object Sound: TSoundPlayer
  end
end
)";

} // namespace

// Ties the resource's names to members: "OnTimer = Frame" needs the entry "Frame", and "object
// Screen" needs "Screen". Renaming one side means renaming the other.
const Vcl::TClassInfo TGameForm::ClassInfo =
    Vcl::Publish<TGameForm>("TGameForm", &Vcl::TForm::ClassInfo,
                            {
                                Vcl::Field("Screen", &TGameForm::Screen),
                                Vcl::Field("Timer", &TGameForm::Timer),
                                Vcl::Field("Images", &TGameForm::Images),
                                Vcl::Field("Sprites", &TGameForm::Sprites),
                                Vcl::Field("Sound", &TGameForm::Sound),
                                Vcl::Method("Frame", &TGameForm::Frame),
                                Vcl::Method("FormKeyDown", &TGameForm::FormKeyDown),
                            });
// The constant exists for its initialiser, which registers the text before main asks for the form;
// the key is the name ClassName() returns.
const bool GameFormRegistered = Vcl::RegisterFormResource("TGameForm", GameForm);
