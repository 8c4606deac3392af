// flipbook-gameart: writes the example game's form resource with its four sprite sheets, drawn
// by the code beside this file. `flipbook-gameart > examples/gems/GemsForm.dfm` regenerates the
// committed form.
#include "GameArt.h"
#include "../common/HexBlock.h"
#include "../common/Synth.h"
#include "../common/Tool.h"

#include <flipbook/platform/host/Wav.h>
#include <flipbook/platform/vcl/Streams.h>

#include <string>

namespace {

constexpr Tool::TTool GameArtTool{"flipbook-gameart",
                                  "usage: flipbook-gameart > FORM.dfm\n"
                                  "Writes the example game's form resource to standard output.\n"};

// The picture item's stored picture: the class name with its length byte, then the body.
std::string PictureData(const GameArt::TSheet& Sheet) {
    DIB::TDIB Picture;
    GameArt::Draw(Sheet, Picture);
    Vcl::TMemoryStream Stream;
    const uint8_t Name[] = {4, 'T', 'D', 'I', 'B'};
    // The array has no terminator, so sizeof gives just the five bytes wanted: the length 4 and
    // the four letters.
    Stream.WriteBuffer(Name, sizeof Name);
    Picture.WriteData(&Stream);
    return Tool::HexBlock(static_cast<const uint8_t*>(Stream.Memory()), size_t(Stream.Size()),
                          "          ");
}

// The game's sounds: effects, and a tune that loops under the play.
struct TSoundSheet {
    // Name, Volume and Loop become properties of the form's item, while Sound is what Synth::Make
    // turns into samples.
    const char* Name;
    Synth::TSound Sound;
    double Volume;
    bool Loop;
};
const TSoundSheet Sounds[] = {
    {"gem", {"tone", 0.12, 22050, 1320, 0.5}, 0.6, false},
    {"hit", {"collision", 0.6, 22050, 0, 0.8}, 0.9, false},
    {"click", {"click", 0.1, 22050, 0, 0.6}, 0.7, false},
    {"music", {"music", 4.0, 16000, 0, 0.5}, 0.35, true},
};

// A sound item's stored data: the bytes of a 16-bit mono WAV file.
std::string SoundData(const Synth::TSound& Sound) {
    const std::vector<float> Samples = Synth::Make(Sound);
    // The rate in the WAV header comes from the same Sound that Make received, so a rate changed
    // in the table reaches both.
    const std::vector<uint8_t> Wav = Host::EncodeWav(Samples.data(), Samples.size(), 1, Sound.Rate);
    return Tool::HexBlock(Wav.data(), Wav.size(), "          ");
}

// Builds the whole form as text, with fixed parts as raw strings and two loops that fill the item
// lists. The raw string before a loop stops right after the opening bracket, so each item starts
// with its own line break and the closing bracket lands directly behind the last end.
std::string Form() {
    std::string Out = R"(object GameForm: TGameForm
  Left = 200
  Top = 120
  Width = 640
  Height = 480
  Caption = 'Flipbook Gems'
  Color = clBlack
  KeyPreview = True
  OnCreate = FormCreate
  OnKeyDown = FormKeyDown
  object Screen: TDXDraw
    Left = 0
    Top = 0
    Width = 640
    Height = 480
    Align = alClient
    AutoInitialize = True
    AutoSize = False
    Cursor = crCross
    Options = [doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doStretch]
    SurfaceWidth = 640
    SurfaceHeight = 480
    OnMouseDown = ScreenMouseDown
  end
  object Timer: TDXTimer
    Interval = 16
    OnTimer = TimerTimer
  end
  object Images: TDXImageList
    DXDraw = Screen
    Items = <)";
    for (const GameArt::TSheet& Sheet : GameArt::Sheets()) {
        Out += "\n      item\n";
        // The name goes between the quotes as it stands, so a quote inside it would end the form's
        // string early. Draw picks the shape by the same name.
        Out += "        Name = '" + Sheet.Name + "'\n";
        Out += "        PatternWidth = " + std::to_string(Sheet.PatternWidth) + "\n";
        Out += "        PatternHeight = " + std::to_string(Sheet.PatternHeight) + "\n";
        Out += "        Transparent = True\n";
        // Draw leaves palette entry 0, black, wherever no shape covers a pixel, so black is the
        // colour to leave out.
        Out += "        TransparentColor = clBlack\n";
        // No line break is added between the data and the item's end, so the block has to bring
        // its own.
        Out += "        Picture.Data = " + PictureData(Sheet);
        Out += "      end";
    }
    Out += R"(>
  end
  object Sprites: TDXSpriteEngine
    DXDraw = Screen
  end
  object Sounds: TSoundPlayer
    Items = <)";
    for (const TSoundSheet& Sound : Sounds) {
        Out += "\n      item\n";
        Out += "        Name = '" + std::string(Sound.Name) + "'\n";
        if (Sound.Loop) Out += "        Loop = True\n";
        // The number is printed with six decimals and cut to four characters, which leaves two:
        // 0.35 becomes 0.350000 and then 0.35. A volume of 10 or more would lose one of them.
        Out += "        Volume = " + std::to_string(Sound.Volume).substr(0, 4) + "\n";
        Out += "        Data = " + SoundData(Sound.Sound);
        Out += "      end";
    }
    Out += R"(>
  end
end
)";
    return Out;
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(GameArtTool, argc, argv, [](const Tool::TArguments& Arguments) {
        if (!Arguments.empty())
            throw Tool::EUsage("unexpected argument \"" + std::string(Arguments[0]) + "\"");
        // The form is complete in memory before it is written, so an exception while drawing or
        // encoding leaves standard output without half a form.
        Tool::WriteStandardOutput(Form());
        return 0;
    });
}
