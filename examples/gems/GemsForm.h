// Gems, the example game: fly the ship with the arrow keys (or a gamepad), pick up the gems,
// keep clear of the mines, click a mine to blow it up. M mutes the sound, O opens the options
// dialog (OptionsForm.h), Esc quits, F11 or Alt+Enter switches full screen. ShowTitle puts the
// title screen (TitleForm.h) over the field first: the game waits under it, the stars drifting,
// until Play.
//
// The form resource (GemsForm.dfm, made by flipbook-gameart) holds the display control, the
// frame timer, the image list with the four sprite sheets, the sprite engine and the sound player
// with the game's effects and tune; this unit holds
// the sprites and the handlers the resource names.
#pragma once

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sound/SoundPlayer.h>
#include <flipbook/sprites/DXSprite.h>
#include <flipbook/support/DXClass.h>

#include <cstdint>
#include <vector>

namespace Gems {

class TTitleForm;
class TOptionsForm;

// The playing field: the back surface's size. With doStretch the window may be any size.
constexpr int32_t FieldWidth = 640;
constexpr int32_t FieldHeight = 480;

class TGameForm;

// An image sprite whose bounds are its pattern, placed by its top-left corner.
class TPiece : public DXSprite::TImageSprite {
public:
    TPiece(TGameForm& Game, const char* ImageName, int32_t Frames, double Step);
    const char* ClassName() const override { return "TPiece"; }
    // Pixel-exact: the bounds overlap and some opaque pixels of both patterns meet.
    bool Touches(TPiece& Other);
    double CentreX() const { return X() + Width() / 2.0; }
    double CentreY() const { return Y() + Height() / 2.0; }
    void CentreOn(double AX, double AY);

protected:
    TGameForm& FGame;
};

class TShip : public TPiece {
public:
    explicit TShip(TGameForm& Game);
    const char* ClassName() const override { return "TShip"; }
    // Frames left during which mines cannot hurt the ship (it blinks).
    int32_t Shield = 0;

protected:
    void MoveSelf(int32_t MoveCount) override;
};

class TMine : public TPiece {
public:
    TMine(TGameForm& Game, double DX, double DY);
    const char* ClassName() const override { return "TMine"; }
    double DX, DY;

protected:
    void MoveSelf(int32_t MoveCount) override;
};

// A gem glows: its opacity rises and falls as it turns.
class TGem : public TPiece {
public:
    explicit TGem(TGameForm& Game);
    const char* ClassName() const override { return "TGem"; }

protected:
    void MoveSelf(int32_t MoveCount) override;

private:
    int32_t FAge = 0;
};

// The ring a pick-up, a hit or a click leaves, added onto what lies below as light is; it plays
// once and goes.
class TBurst : public TPiece {
public:
    explicit TBurst(TGameForm& Game);
    const char* ClassName() const override { return "TBurst"; }
    bool Finished() const { return FramePos() >= FrameCount() - 1; }
};

class TGameForm : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TGameForm, Vcl::TForm, Screen, Timer, Images, Sprites, Sounds, FormCreate,
                       FormKeyDown, ScreenMouseDown, TimerTimer)
    explicit TGameForm(Vcl::TComponent* AOwner);

    DXDraws::TDXDraw* Screen = nullptr;
    DXClass::TDXTimer* Timer = nullptr;
    DXDraws::TDXImageList* Images = nullptr;
    DXSprite::TDXSpriteEngine* Sprites = nullptr;
    Sound::TSoundPlayer* Sounds = nullptr;

    void FormCreate(Vcl::TObject* Sender);
    void FormKeyDown(Vcl::TObject* Sender, uint16_t& Key, Vcl::TShiftState Shift);
    void ScreenMouseDown(Vcl::TObject* Sender, Vcl::TMouseButton Button, Vcl::TShiftState Shift,
                         int32_t X, int32_t Y);
    void TimerTimer(Vcl::TObject* Sender, int32_t LagCount);

    // Shows the title screen centred over this form and waits under it: Play starts the game,
    // Quit (or closing the title screen) closes this form.
    void ShowTitle();
    // The title screen while it shows; nullptr before ShowTitle and once it closed.
    TTitleForm* Title() const { return FTitle; }
    // Opens the options dialog modal over this form (and the title screen), without waiting, on
    // every backend: the game waits under it; OK applies the volume to the sound player's master
    // volume and the full screen setting, Cancel and Esc leave both.
    void ShowOptions();
    // The options dialog while it shows; nullptr otherwise.
    TOptionsForm* Options() const { return FOptions; }

    int32_t Score() const { return FScore; }
    int32_t Lives() const { return FLives; }
    bool GameOver() const { return FLives <= 0; }
    TShip* Ship() const { return FShip; }
    const std::vector<TMine*>& Mines() const { return FMines; }
    const std::vector<TGem*>& Gems() const { return FGems; }
    // A number from the game's own generator: the same sequence on every run.
    int32_t Random(int32_t Range);
    void AddBurst(double CentreX, double CentreY);

private:
    void NewGame();
    void PlaceAway(TPiece& Piece);
    void Collide();
    void ClearFinishedBursts();
    void DrawField();
    void DrawStatus();
    void ToggleFullScreen();
    // Reads the form from its resource and centres it over the field.
    void ReadCentred(Vcl::TForm& Dialog);
    void TitleClosed();
    void ApplyOptions(const TOptionsForm& Chosen);

    TTitleForm* FTitle = nullptr;
    TOptionsForm* FOptions = nullptr;
    TShip* FShip = nullptr;
    std::vector<TMine*> FMines;
    std::vector<TGem*> FGems;
    std::vector<TBurst*> FBursts;
    // The starfield behind the play: fixed places, drifting down at one of three speeds.
    struct TStar {
        double X, Y;
        int32_t Layer;
    };
    std::vector<TStar> FStars;
    int32_t FScore = 0;
    int32_t FLives = 0;
    uint32_t FSeed = 12345;
    char FStatus[96] = {};
};

} // namespace Gems
