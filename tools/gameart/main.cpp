// flipbook-gameart: writes the example game's form resource with its four sprite sheets, drawn
// by the code beside this file. `flipbook-gameart > examples/gems/GemsForm.dfm` regenerates the
// committed form.
#include "GameArt.h"
#include "../common/Tool.h"

#include <flipbook/platform/vcl/Streams.h>

#include <string>

namespace {

constexpr Tool::TTool GameArtTool{"flipbook-gameart",
                                  "usage: flipbook-gameart > FORM.dfm\n"
                                  "Writes the example game's form resource to standard output.\n"};

std::string HexBlock(const uint8_t* Bytes, size_t Size, const char* Indent) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string Out = "{";
    for (size_t I = 0; I < Size; ++I) {
        if (I % 32 == 0) Out += std::string("\n") + Indent;
        Out += Digits[Bytes[I] >> 4];
        Out += Digits[Bytes[I] & 15];
    }
    return Out + "}\n";
}

// The picture item's stored picture: the class name with its length byte, then the body.
std::string PictureData(const GameArt::TSheet& Sheet) {
    DIB::TDIB Picture;
    GameArt::Draw(Sheet, Picture);
    Vcl::TMemoryStream Stream;
    const uint8_t Name[] = {4, 'T', 'D', 'I', 'B'};
    Stream.WriteBuffer(Name, sizeof Name);
    Picture.WriteData(&Stream);
    return HexBlock(static_cast<const uint8_t*>(Stream.Memory()), size_t(Stream.Size()),
                    "          ");
}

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
        Out += "        Name = '" + Sheet.Name + "'\n";
        Out += "        PatternWidth = " + std::to_string(Sheet.PatternWidth) + "\n";
        Out += "        PatternHeight = " + std::to_string(Sheet.PatternHeight) + "\n";
        Out += "        Transparent = True\n";
        Out += "        TransparentColor = clBlack\n";
        Out += "        Picture.Data = " + PictureData(Sheet);
        Out += "      end";
    }
    Out += R"(>
  end
  object Sprites: TDXSpriteEngine
    DXDraw = Screen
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
        Tool::WriteStandardOutput(Form());
        return 0;
    });
}
