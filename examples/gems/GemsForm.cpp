/*
 * Runs a small arcade game from a form's timer: each tick moves the sprites, settles collisions,
 * frees finished bursts, then draws the stars, the sprites and the status text and flips. The
 * pieces register with the sprite engine when built, and the form keeps typed pointers to them, so
 * NewGame empties the engine and the lists together. FTitle and FOptions double as pause flags:
 * while either is set, ticks only draw. FLives decides whether the game is over, which stops the
 * ship and the collisions but not the mines, the gems or the drawing.
 */
#include "GemsForm.h"

#include "OptionsForm.h"
#include "TitleForm.h"

#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/windows/Joystick.h>
#include <flipbook/platform/windows/UserInput.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

extern const unsigned char GemsForm_dfm[];
extern const unsigned long GemsForm_dfm_size;

namespace Gems {

namespace {

constexpr int32_t MineCount = 5;
constexpr int32_t GemCount = 3;
constexpr int32_t StartLives = 3;
constexpr double ShipSpeed = 4;
constexpr int32_t ShieldFrames = 90; // a second and a half at 60 frames a second
constexpr int32_t StarCount = 90;

const bool ResourceRegistered = Vcl::RegisterFormResource(
    "TGameForm", std::string_view(reinterpret_cast<const char*>(GemsForm_dfm), GemsForm_dfm_size));

// The key state is a signed value whose top bit means held, so a held key reads as negative.
bool Down(int VirtualKey) {
    return Win::GetKeyState(VirtualKey) < 0;
}

// The first gamepad or joystick, if one is plugged in: the stick (or the d-pad) as -1, 0 or 1
// along each axis. A quarter of the way out counts, so that a resting stick does not drift.
void PadDirection(double& DX, double& DY) {
    Win::JOYINFOEX Pad;
    Pad.dwSize = sizeof Pad;
    Pad.dwFlags = Win::JOY_RETURNX | Win::JOY_RETURNY | Win::JOY_RETURNPOV;
    // Without a pad DX and DY keep what the arrow keys gave.
    if (Win::joyGetPosEx(Win::JOYSTICKID1, &Pad) != Win::JOYERR_NOERROR) return;
    // An axis value of 16000 gives -1, 32768 gives 0 and 50000 gives 1.
    auto Along = [](Win::DWORD Value) { return Value < 16384 ? -1.0 : Value > 49152 ? 1.0 : 0.0; };
    DX += Along(Pad.dwXpos);
    DY += Along(Pad.dwYpos);
    if (Pad.dwPOV != Win::JOY_POVCENTERED) {
        // The d-pad reports hundredths of a degree clockwise from up. 4500 is 45 degrees: sine and
        // cosine are both about 0.71 and round to 1, so DX gains 1 and DY loses 1, up and to the
        // right.
        const double Angle = Pad.dwPOV / 100.0 * 3.14159265358979323846 / 180;
        DX += std::round(std::sin(Angle));
        DY -= std::round(std::cos(Angle));
    }
}

} // namespace

// ---- The pieces ------------------------------------------------------------------------------

TPiece::TPiece(TGameForm& Game, const char* ImageName, int32_t Frames, double Step)
    : DXSprite::TImageSprite(Game.Sprites->Engine()), FGame(Game) {
    // ImageName must be an item of the form's image list, as its size is read straight away.
    DXDraws::TPictureCollectionItem* Image = Game.Images->Items()->Find(ImageName);
    SetImage(Image);
    // A sprite's bounds start at 0 x 0: give it its pattern's size.
    SetWidth(Image->Width());
    SetHeight(Image->Height());
    SetFrameCount(Frames);
    SetFrameStep(Step);
    SetLoopFrames(true);
    SetPatternCheck(true);
}

// The cheap tests come first, the pattern comparison last. A hidden piece touches nothing, so a
// blinking ship picks up no gem in the frames that hide it.
bool TPiece::Touches(TPiece& Other) {
    return Visible() && Other.Visible() &&
           DXSprite::OverlapRect(GetSpriteRect(), Other.GetSpriteRect()) &&
           ConfirmCollision(&Other);
}

void TPiece::CentreOn(double AX, double AY) {
    SetX(AX - Width() / 2.0);
    SetY(AY - Height() / 2.0);
}

TShip::TShip(TGameForm& Game) : TPiece(Game, "ship", 4, 0.25) {
    SetZ(2);
}

void TShip::MoveSelf(int32_t MoveCount) {
    TPiece::MoveSelf(MoveCount);
    // Returning here also leaves the visibility alone, so the ship that Collide hid after the last
    // life stays hidden.
    if (FGame.GameOver()) return;
    // Keys and the pad are read as they stand at this frame, so holding two arrows flies
    // diagonally.
    double DX = (Down(Win::VK_RIGHT) ? 1 : 0) - (Down(Win::VK_LEFT) ? 1 : 0);
    double DY = (Down(Win::VK_DOWN) ? 1 : 0) - (Down(Win::VK_UP) ? 1 : 0);
    PadDirection(DX, DY);
    // Clamping keeps an arrow key and the pad pushed the same way from doubling the speed. Each
    // axis is limited by itself, so a diagonal covers about 5.7 pixels a frame.
    DX = std::clamp(DX, -1.0, 1.0) * ShipSpeed;
    DY = std::clamp(DY, -1.0, 1.0) * ShipSpeed;
    SetX(std::clamp(X() + DX, 0.0, double(FieldWidth - Width())));
    SetY(std::clamp(Y() + DY, 0.0, double(FieldHeight - Height())));
    if (Shield > 0) --Shield;
    // The blink changes every six frames: Shield 89 to 84 divides to 14, even and shown; 83 to 78
    // gives 13, odd and hidden. At 0 the ship is shown.
    SetVisible(Shield == 0 || (Shield / 6) % 2 == 0);
}

TMine::TMine(TGameForm& Game, double ADX, double ADY)
    : TPiece(Game, "mine", 8, 0.2), DX(ADX), DY(ADY) {
    SetZ(1);
}

void TMine::MoveSelf(int32_t MoveCount) {
    TPiece::MoveSelf(MoveCount);
    // Mines spin the way they roll.
    SetAngle(std::fmod(Angle() + (DX > 0 ? 2.0 : -2.0) * MoveCount, 360.0));
    SetX(X() + DX);
    SetY(Y() + DY);
    // Only the direction turns; the mine stays outside until its next step brings it back. At X =
    // -1 with DX = -2, DX becomes 2 and the next X is 1.
    if (X() < 0 || X() > FieldWidth - Width()) DX = -DX;
    if (Y() < 0 || Y() > FieldHeight - Height()) DY = -DY;
}

TGem::TGem(TGameForm& Game) : TPiece(Game, "gem", 6, 0.15) {}

void TGem::MoveSelf(int32_t MoveCount) {
    TPiece::MoveSelf(MoveCount);
    // The age wraps at 90, one full turn of the cosine, so the glow has no jump. Opacity is 255 at
    // age 0 and 95 at age 45.
    FAge = (FAge + MoveCount) % 90;
    SetAlpha(static_cast<uint8_t>(175 + 80 * std::cos(FAge * (2 * 3.14159265358979 / 90))));
}

TBurst::TBurst(TGameForm& Game) : TPiece(Game, "burst", 6, 0.3) {
    SetBlendMode(DXDraws::TBlendMode::Add);
    // Finished looks for the last frame; a looping ring would start over instead of ending.
    SetLoopFrames(false);
    SetZ(3);
}

// ---- The form --------------------------------------------------------------------------------

TGameForm::TGameForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}

// Returns 0 to Range - 1; Range must be above zero. The product wraps at 32 bits by design, and
// the upper half is used because the low bits of such a generator repeat quickly. NewGame does not
// reset the seed, so a second game continues the sequence.
int32_t TGameForm::Random(int32_t Range) {
    FSeed = FSeed * 1103515245u + 12345u;
    return int32_t((FSeed >> 16) % uint32_t(Range));
}

void TGameForm::FormCreate(Vcl::TObject*) {
    // The stars have a generator of their own, so that the play is the same with or without them.
    uint32_t Seed = 777;
    auto Next = [&Seed](int32_t Range) {
        Seed = Seed * 1103515245u + 12345u;
        return double((Seed >> 16) % uint32_t(Range));
    };
    for (int32_t I = 0; I < StarCount; ++I)
        FStars.push_back(TStar{Next(FieldWidth), Next(FieldHeight), I % 3});
    FMines.reserve(MineCount);
    FGems.reserve(GemCount);
    // This capacity is also the limit that AddBurst checks; clear and erase leave it unchanged.
    FBursts.reserve(32);
    // Without an audio device the player stays silent and the game goes on.
    Sounds->Initialize();
    Sounds->Play("music");
    NewGame();
}

void TGameForm::NewGame() {
    Sprites->Engine()->Clear();
    FMines.clear();
    FGems.clear();
    FBursts.clear();
    FScore = 0;
    FLives = StartLives;
    // The ship must exist before the gems are placed, since PlaceAway measures from it.
    FShip = new TShip(*this);
    FShip->CentreOn(FieldWidth / 2.0, FieldHeight - 60.0);
    FShip->Shield = ShieldFrames;
    for (int32_t I = 0; I < MineCount; ++I) {
        // One draw after the other: the order of a call's arguments is the compiler's own.
        const double DX = 1.5 + Random(3);
        const double DY = 1 + Random(3);
        auto* Mine = new TMine(*this, DX, DY);
        // Mines start in columns 120 apart, at X 40, 160, 280, 400 and 520, with Y from 40 to 159.
        Mine->SetX(40.0 + I * 120);
        Mine->SetY(40.0 + Random(120));
        FMines.push_back(Mine);
    }
    for (int32_t I = 0; I < GemCount; ++I) {
        FGems.push_back(new TGem(*this));
        PlaceAway(*FGems.back());
    }
}

// Somewhere on the field at least a hundred pixels from the ship.
void TGameForm::PlaceAway(TPiece& Piece) {
    // The tries are limited so that the loop always ends; after twenty misses the last place
    // stands.
    for (int Try = 0; Try < 20; ++Try) {
        // For a piece 32 wide the range is 568, so X runs from 20 to 587 and the right edge stays
        // 20 or more inside the field.
        Piece.SetX(20 + Random(FieldWidth - 40 - Piece.Width()));
        Piece.SetY(20 + Random(FieldHeight - 40 - Piece.Height()));
        const double DX = Piece.CentreX() - FShip->CentreX(),
                     DY = Piece.CentreY() - FShip->CentreY();
        if (DX * DX + DY * DY > 100 * 100) return;
    }
}

void TGameForm::AddBurst(double CentreX, double CentreY) {
    if (FBursts.size() == FBursts.capacity()) return; // enough on the screen already
    auto* Burst = new TBurst(*this);
    Burst->CentreOn(CentreX, CentreY);
    FBursts.push_back(Burst);
}

void TGameForm::ReadCentred(Vcl::TForm& Dialog) {
    // The resource is read first because the centring below uses the size it sets.
    Vcl::ReadComponentRes(&Dialog);
    const Win::TPoint Centre = ClientToScreen(Win::Point(ClientWidth() / 2, ClientHeight() / 2));
    Dialog.SetBounds(Centre.X - Dialog.Width() / 2, Centre.Y - Dialog.Height() / 2, Dialog.Width(),
                     Dialog.Height());
}

void TGameForm::ShowTitle() {
    if (FTitle != nullptr) return;
    FTitle = new TTitleForm(this);
    ReadCentred(*FTitle);
    FTitle->SetOnClose([this](Vcl::TObject*, Vcl::TCloseAction& Action) {
        // The form is only marked for freeing here, so TitleClosed can still read its result.
        Action = Vcl::caFree;
        TitleClosed();
    });
    FTitle->OnOptions = [this](Vcl::TObject*) { ShowOptions(); };
    FTitle->Show();
}

void TGameForm::ShowOptions() {
    if (FOptions != nullptr) return;
    FOptions = new TOptionsForm(this);
    ReadCentred(*FOptions);
    // The dialog opens with the settings in force, so pressing OK without touching the box leaves
    // the screen mode alone.
    FOptions->SetVolume(Sounds->MasterVolume());
    FOptions->FullScreenBox->SetChecked(Screen->Options().Contains(DXDraws::doFullScreen));
    FOptions->SetOnClose([](Vcl::TObject*, Vcl::TCloseAction& Action) { Action = Vcl::caFree; });
    // Freed after the message at hand: the handler still reads its controls.
    FOptions->ShowModalAsync([this](Vcl::TObject*, Vcl::TModalResult Result) {
        if (Result == Vcl::mrOk) ApplyOptions(*FOptions);
        // Cleared for every result, not just OK, because a set pointer keeps the game waiting and
        // blocks another ShowOptions.
        FOptions = nullptr;
    });
}

void TGameForm::ApplyOptions(const TOptionsForm& Chosen) {
    Sounds->SetMasterVolume(Chosen.Volume());
    if (Chosen.FullScreenBox->Checked() != Screen->Options().Contains(DXDraws::doFullScreen))
        ToggleFullScreen();
}

void TGameForm::TitleClosed() {
    // The result has to be read before the pointer is dropped; any result but mrOk closes the
    // game.
    const bool Play = FTitle->ModalResult() == Vcl::mrOk;
    FTitle = nullptr;
    if (!Play) {
        Close();
        return;
    }
    Win::SetActiveWindow(Handle());
}

void TGameForm::FormKeyDown(Vcl::TObject*, uint16_t& Key, Vcl::TShiftState Shift) {
    // Alt+Enter is tested before plain Enter below; otherwise it would start a new game instead of
    // switching the screen once the game is over.
    const bool AltEnter = Key == Win::VK_RETURN && Shift.Contains(Vcl::ssAlt);
    if (Key == Win::VK_ESCAPE) {
        Close();
    } else if (Key == Win::VK_F11 || AltEnter) {
        ToggleFullScreen();
    } else if (Key == 'M') {
        // The level before muting is not kept: the second press sets full volume.
        Sounds->SetMasterVolume(Sounds->MasterVolume() > 0 ? 0 : 1);
    } else if (Key == 'O') {
        ShowOptions();
    } else if (Key == Win::VK_RETURN && GameOver()) {
        NewGame();
    } else {
        return;
    }
    // A zero key tells the form that the press was handled; other keys return above with Key
    // unchanged.
    Key = 0;
}

void TGameForm::ScreenMouseDown(Vcl::TObject*, Vcl::TMouseButton, Vcl::TShiftState, int32_t X,
                                int32_t Y) {
    if (FTitle != nullptr) return; // the game waits under the title screen
    if (GameOver()) {
        NewGame();
        return;
    }
    // The frame is stretched to the control: map the click back onto the field.
    const Win::TPoint OnField = Screen->ClientToSurface(Win::Point(X, Y));
    const double FX = OnField.X, FY = OnField.Y;
    AddBurst(FX, FY);
    Sounds->Play("click");
    // A click is tested against the mine's bounds, not its pixels, and every mine under the point
    // scores. A hit mine is moved rather than deleted, so the number of mines stays the same.
    for (TMine* Mine : FMines)
        if (FX >= Mine->X() && FX < Mine->X() + Mine->Width() && FY >= Mine->Y() &&
            FY < Mine->Y() + Mine->Height()) {
            FScore += 5;
            PlaceAway(*Mine);
        }
}

void TGameForm::ToggleFullScreen() {
    // The display is taken down before its options change and set up again after; TimerTimer skips
    // ticks while it is not initialized.
    Screen->Finalize();
    DXDraws::TDXDrawOptions Options = Screen->Options();
    if (Options.Contains(DXDraws::doFullScreen))
        Options.Exclude(DXDraws::doFullScreen);
    else
        Options.Include(DXDraws::doFullScreen);
    Screen->SetOptions(Options);
    Screen->Initialize();
}

void TGameForm::Collide() {
    if (GameOver()) return;
    // Gems come before the shield test, so a shielded ship can still collect them.
    for (TGem* Gem : FGems)
        if (FShip->Touches(*Gem)) {
            FScore += 10;
            Sounds->Play("gem");
            AddBurst(Gem->CentreX(), Gem->CentreY());
            PlaceAway(*Gem);
        }
    if (FShip->Shield > 0) return;
    for (TMine* Mine : FMines)
        if (FShip->Touches(*Mine)) {
            --FLives;
            Sounds->Play("hit");
            AddBurst(FShip->CentreX(), FShip->CentreY());
            FShip->Shield = ShieldFrames;
            PlaceAway(*Mine);
            // One hit a frame is enough: without this, two mines touching at once would cost two
            // lives.
            break;
        }
    FShip->SetVisible(!GameOver());
}

void TGameForm::ClearFinishedBursts() {
    // A partition keeps every pointer, so the finished bursts at the tail can be deleted.
    // std::remove_if would leave unspecified values there.
    auto Done = std::stable_partition(FBursts.begin(), FBursts.end(),
                                      [](TBurst* Burst) { return !Burst->Finished(); });
    for (auto It = Done; It != FBursts.end(); ++It)
        delete *It;
    FBursts.erase(Done, FBursts.end());
}

void TGameForm::DrawField() {
    DXDraws::TDirectDrawSurface* Back = Screen->Surface();
    if (!Back) return;
    Back->FillColor(0x301008);
    // Three layers of stars, the nearer ones brighter, bigger and faster. A colour is matched to
    // the surface's pixels through GDI, so each layer's is matched once a frame, not per star.
    const uint32_t Pixels[3] = {Back->ColorToPixel(0x705050), Back->ColorToPixel(0xB09090),
                                Back->ColorToPixel(0xFFF0E0)};
    DirectX::DDBLTFX Fx;
    Fx.dwSize = sizeof Fx;
    for (TStar& Star : FStars) {
        // Layers 0, 1 and 2 drift 0.25, 0.5 and 0.75 pixels a frame, so a star of layer 2 crosses
        // the field in 640 frames.
        Star.Y += 0.25 * (Star.Layer + 1);
        if (Star.Y >= FieldHeight) Star.Y -= FieldHeight;
        Fx.dwFillColor = Pixels[Star.Layer];
        const int32_t Size = Star.Layer == 2 ? 2 : 1;
        const Win::TRect Dot = Win::Bounds(int32_t(Star.X), int32_t(Star.Y), Size, Size);
        Back->Blt(&Dot, nullptr, DirectX::DDBLT_COLORFILL | DirectX::DDBLT_WAIT, Fx, nullptr);
    }
}

void TGameForm::DrawStatus() {
    DXDraws::TDirectDrawSurface* Back = Screen->Surface();
    if (!Back) return;
    Vcl::TCanvas* Canvas = Back->Canvas();
    Canvas->Brush()->SetStyle(Vcl::bsClear);
    Canvas->Font()->SetName("DejaVu Sans");
    Canvas->Font()->SetSize(12);
    Canvas->Font()->SetStyle(Vcl::TFontStyles{Vcl::fsBold});
    Canvas->Font()->SetColor(Vcl::clWhite);
    std::snprintf(FStatus, sizeof FStatus, "Score %d    Lives %d", FScore, std::max(FLives, 0));
    Canvas->TextOut(10, 8, FStatus);
    std::snprintf(FStatus, sizeof FStatus, "%d fps", Timer->FrameRate());
    // Measured with the font set above, so the text ends 10 pixels from the right edge whatever
    // its digits.
    Canvas->TextOut(FieldWidth - 10 - Canvas->TextWidth(FStatus), 8, FStatus);
    if (GameOver()) {
        // The size is set before TextWidth is called, or the line would be centred by the width of
        // the smaller font.
        Canvas->Font()->SetSize(28);
        const char* Over = "GAME OVER";
        Canvas->TextOut((FieldWidth - Canvas->TextWidth(Over)) / 2, FieldHeight / 2 - 40, Over);
        Canvas->Font()->SetSize(12);
        const char* Again = "Click or press Enter to play again";
        Canvas->TextOut((FieldWidth - Canvas->TextWidth(Again)) / 2, FieldHeight / 2 + 10, Again);
    }
    // The DC goes back before the frame is shown.
    Back->Canvas()->Release();
}

void TGameForm::TimerTimer(Vcl::TObject*, int32_t) {
    if (!Screen->Initialized()) return;
    if (FTitle == nullptr && FOptions == nullptr) { // the game waits under either
        // One step a tick, whatever the lag: a slow machine slows the play instead of making
        // pieces jump past each other.
        Sprites->Move(1);
        Collide();
        ClearFinishedBursts();
    }
    // Drawing goes on during a pause, which keeps the stars drifting behind the dialogs.
    DrawField();
    Sprites->Draw();
    DrawStatus();
    Screen->Flip();
}

} // namespace Gems
