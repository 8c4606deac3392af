// Runs the guide's cookbook recipes without a display, on the form of Cookbook.h, and checks
// what each one promises. With --png FILE it runs the recipe that saves a frame instead.
#include "Cookbook.h"

#include <flipbook/platform/host/Wav.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

// What the recipes define (a recipe renamed in the guide fails to link here).
void Fire(TGameForm* Form, double X, double Y);
void ShowPattern(DXSprite::TImageSprite* Sprite, int32_t N);
void AnimateRow(DXSprite::TImageSprite* Sprite);
void LoadGameFiles(TGameForm* Form);
void AddSounds(Sound::TSoundPlayer* Player);
Host::TVoiceId Jump(TGameForm* Form);
int SaveFrameWithoutDisplay(const char* FileName);
void FollowShip(DXSprite::TSprite* World, DXSprite::TSprite* Ship, int32_t LevelWidth);
extern bool Paused;
void PauseKey(TGameForm* Form, uint16_t Key);
void PausableFrame(TGameForm* Form);
// Has to agree with the definition Scene is compiled with: the linker matches names, not
// enumerator values.
enum class TScene { Title, Play };
extern TScene Scene;
void TitleFrame(TGameForm* Form);
void TitleKey(TGameForm* Form, uint16_t Key);
void ScreenshotKey(TGameForm* Form, uint16_t Key);

namespace fs = std::filesystem;

namespace {

int Failures = 0;

// Counts a failure and goes on, so one run can report several; main turns the count into the exit
// status.
void Check(bool Condition, const char* What) {
    if (Condition) return;
    std::fprintf(stderr, "cookbook: %s\n", What);
    ++Failures;
}

// The files the recipes load from beside the program: a sheet of eight 16 x 16 patterns (each
// a square of its own colour on black) and three short tones.
void WriteGameFiles(const std::string& Folder) {
    DIB::TDIB Sheet;
    Sheet.SetSize(64, 32, 8);
    // Entry 1 is (30, 200, 225) and entry 8 is (240, 200, 15). A ninth entry would no longer fit
    // the bytes, as 30 * 9 is 270.
    for (size_t I = 1; I <= 8; ++I)
        Sheet.ColorTable()[I] = DIB::RGBQuad(uint8_t(30 * I), 200, uint8_t(255 - 30 * I));
    Sheet.UpdatePalette();
    for (int Y = 0; Y < 32; ++Y)
        for (int X = 0; X < 64; ++X) {
            // Leaves a border of two pixels in colour 0 around a 12 x 12 square; colour 0 is also
            // the form's TransparentColor.
            const bool Inside = X % 16 >= 2 && X % 16 < 14 && Y % 16 >= 2 && Y % 16 < 14;
            // The colour is the pattern number plus one, with four patterns to a row: at X = 20, Y
            // = 18 it is 1 + 1 + 4 * 1 = 6, which is pattern 5.
            Sheet.SetPixels(X, Y, Inside ? uint32_t(1 + X / 16 + 4 * (Y / 16)) : 0);
        }
    DIB::SavePictureFile(&Sheet, Folder + "ship.png");
    // 2205 samples at 22050 a second make a tenth of a second, in one channel.
    std::vector<float> Tone(2205);
    for (size_t I = 0; I < Tone.size(); ++I)
        Tone[I] = 0.3f * float(std::sin(double(I) * 0.1));
    for (const char* Name : {"hit", "jump", "coin"})
        Check(Host::SaveWav(Folder + Name + ".wav", Tone.data(), Tone.size(), 1, 22050),
              "cannot write a sound beside the program");
}

// A script that does not parse counts as a failure, but the frames still run. Input is local, so
// it lasts just for this run.
Host::THeadlessRun RunWithInput(TGameForm* Form, int64_t Frames, const char* Script) {
    Host::TInputScript Input;
    std::string Error;
    Check(Input.Parse(Script, &Error), "an input script of the checks does not parse");
    return Host::RunFrames(Form, Frames, &Input);
}

// Parent must hold at least one sprite, and the new one is taken to be the last; Pause calls this
// straight after Fire.
DXSprite::TSprite* Newest(DXSprite::TSprite* Parent) {
    return Parent->Items(Parent->Count() - 1);
}

// Compares sprite counts instead of keeping a pointer to the shot, which is gone by the last
// check. Reaching -16 in four frames means 4 pixels a frame, so the fifth puts it at -20.
void RemoveASprite(TGameForm* Form) {
    DXSprite::TSpriteEngine* Engine = Form->Sprites->Engine();
    const int32_t Before = Engine->SpriteCount();
    Fire(Form, 100, 0);
    Host::RunFrames(Form, 4); // at -16, still there
    Check(Engine->SpriteCount() == Before + 1, "the shot went before it left the screen");
    Host::RunFrames(Form, 1);
    Check(Engine->SpriteCount() == Before, "the shot that left the screen was not removed");
}

void ShowPatterns(TGameForm* Form) {
    auto* Ship = new DXSprite::TImageSprite(Form->Sprites->Engine());
    Ship->SetImage(Form->Images->Items()->Find("ship"));
    ShowPattern(Ship, 2);
    Host::RunFrames(Form, 3);
    Check(Ship->CurrentPattern() == 2, "ShowPattern does not stay on its pattern");
    AnimateRow(Ship);
    // Both flags are needed: a sprite stuck on pattern 4 would keep InRow true, and one that
    // wanders off the row would still set Changed.
    bool InRow = true, Changed = false;
    for (int Frame = 0; Frame < 25; ++Frame) {
        const int32_t Pattern = Ship->CurrentPattern();
        Host::RunFrames(Form, 1);
        InRow = InRow && Ship->CurrentPattern() >= 4 && Ship->CurrentPattern() <= 7;
        Changed = Changed || Ship->CurrentPattern() != Pattern;
    }
    Check(InRow && Changed, "AnimateRow does not run through patterns 4 to 7");
    delete Ship;
}

void ScrollTheCamera(TGameForm* Form) {
    auto* World = new DXSprite::TSprite(Form->Sprites->Engine());
    auto* Ship = new DXSprite::TImageSprite(World);
    // With a display 320 wide the middle is 160. A ship at 1000 gives 160 - 1000 = -840; at 50 the
    // result 110 is held at 0; at 1990 the result -1830 is held at 320 - 2000 = -1680.
    const struct { double ShipX, WorldX; } Cases[] = {{1000, -840}, {50, 0}, {1990, -1680}};
    for (const auto& C : Cases) {
        Ship->SetX(C.ShipX);
        FollowShip(World, Ship, 2000);
        Check(World->X() == C.WorldX, "FollowShip puts the camera in the wrong place");
    }
    // The last case left the camera at the level's end, so the ship goes back to where it can be
    // centred: 1000 - 840 = 160.
    Ship->SetX(1000);
    FollowShip(World, Ship, 2000);
    Check(Ship->AbsoluteX() == 160, "FollowShip does not keep the ship in the middle");
    delete World;
}

void Pause(TGameForm* Form) {
    Form->OnFrame = PausableFrame;
    Form->OnKey = PauseKey;
    // Starts at 200, low enough for the shot to stay on the display through the nine frames below,
    // since Shot is read after each run.
    Fire(Form, 100, 200);
    DXSprite::TSprite* Shot = Newest(Form->Sprites->Engine());
    RunWithInput(Form, 3, "tick=2 key P");
    const double Stopped = Shot->Y();
    Host::RunFrames(Form, 3);
    Check(Paused && Shot->Y() == Stopped, "P does not pause");
    RunWithInput(Form, 3, "tick=1 key P");
    // Shots move up, so going on again means a smaller Y.
    Check(!Paused && Shot->Y() < Stopped, "P again does not go on");
    // Gives the form its built-in frame back. OnKey stays set until the next check replaces it.
    Form->OnFrame = nullptr;
}

void TitleScreen(TGameForm* Form, const std::string& Folder) {
    Form->OnFrame = TitleFrame;
    Form->OnKey = TitleKey;
    Host::RunFrames(Form, 2);
    std::string Error;
    // Saved before Enter is pressed, while the title is still the current scene.
    Check(Host::SaveFormPng(Form, Folder + "title.png", &Error), "the title frame is not saved");
    Check(Scene == TScene::Title, "the title screen went before a key");
    RunWithInput(Form, 2, "tick=1 key VK_RETURN");
    Check(Scene == TScene::Play, "Enter does not start the play");
    Form->OnFrame = nullptr;
}

void Screenshot(TGameForm* Form, const std::string& DataHome) {
    Form->OnKey = ScreenshotKey;
    RunWithInput(Form, 2, "tick=1 key VK_F12");
    // The path lies under the XDG_DATA_HOME that main sets. main empties that folder first, so a
    // file of an earlier run cannot satisfy this check.
    Check(fs::file_size(DataHome + "/Acme/Bounce/screenshot-1.png") > 0, "F12 saved no screenshot");
}

} // namespace

int main(int argc, char** argv) {
    // Leaves before any file is written or form created; the recipe's result becomes the exit
    // status.
    if (argc == 3 && std::strcmp(argv[1], "--png") == 0) return SaveFrameWithoutDisplay(argv[2]);
    // File names are appended to this without a separator, so it has to end in one.
    const std::string Folder = Host::ExecutableFolder();
    const std::string DataHome = Folder + "cookbook-data";
    fs::remove_all(DataHome);
    ::setenv("XDG_DATA_HOME", DataHome.c_str(), 1);
    // Must come before LoadGameFiles and AddSounds, which need the files in place.
    WriteGameFiles(Folder);

    TGameForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    LoadGameFiles(Form);
    AddSounds(Form->Sound);
    Check(Form->Images->Items()->Find("ship")->Picture()->Width() == 64, "ship.png is not loaded");
    Check(Form->Sound->Items()->Count() == 3, "the sounds are not in the player");
    Host::RunFrames(Form, 2);
    Check(Form->Screen->Initialized(), "the display is not initialised");
    Check(Jump(Form) != 0, "Play answers no voice");

    // The checks share one form and run in this order; each sets the handlers it needs.
    RemoveASprite(Form);
    ShowPatterns(Form);
    ScrollTheCamera(Form);
    Pause(Form);
    TitleScreen(Form, Folder);
    Screenshot(Form, DataHome);
    // Form is not to be used after this.
    delete Vcl::Application;
    for (const char* Name : {"ship.png", "hit.wav", "jump.wav", "coin.wav", "title.png"})
        fs::remove(Folder + Name);
    fs::remove_all(DataHome);
    std::printf("cookbook: %s\n", Failures == 0 ? "every recipe does what it says" : "FAILED");
    return Failures == 0 ? 0 : 1;
}
