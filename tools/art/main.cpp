// flipbook-art: writes the demo's form resource, with the stored coin picture made by the
// drawing code beside this file. `flipbook-art > app/Unit1.dfm` regenerates the committed form.
// `flipbook-art --ppm FILE` writes the picture itself, in its palette colours, for a look at it.
// A failed write, to the file or to standard output, is reported and exits with 1.
#include "../common/HexBlock.h"
#include "../common/Tool.h"
#include "SpriteArt.h"

#include <flipbook/platform/host/SafeFile.h>

#include <cstdio>
#include <string>

namespace {

constexpr Tool::TTool ArtTool{"flipbook-art", "usage: flipbook-art [--ppm FILE]\n"};

std::string FormText() {
    std::string Text = R"(object Form1: TForm1
  Left = 192
  Top = 124
  Width = 384
  Height = 313
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object DXDraw1: TDXDraw
    Left = 8
    Top = 8
    Width = 313
    Height = 265
    AutoInitialize = True
    AutoSize = True
    Color = clBtnFace
    Display.FixedBitCount = True
    Display.FixedRatio = True
    Display.FixedSize = False
    Options = [doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver]
    SurfaceWidth = 313
    SurfaceHeight = 265
    TabOrder = 0
  end
  object DXTimer1: TDXTimer
    ActiveOnly = True
    Enabled = True
    Interval = 10
    OnTimer = DXTimer1Timer
    Left = 336
    Top = 8
  end
  object DXImageList1: TDXImageList
    DXDraw = DXDraw1
    Items.ColorTable = )";
    const std::vector<uint8_t> NoColours(1024, 0);
    Text += Tool::HexBlock(NoColours.data(), NoColours.size(), "      ");
    Text += R"(    Items = <
      item
        Name = 'sprite'
        PatternWidth = 28
        PatternHeight = 32
        SystemMemory = False
        Transparent = True
        TransparentColor = 16746496
        Picture.Data = )";
    const std::vector<uint8_t> Picture = Art::MakePictureData();
    Text += Tool::HexBlock(Picture.data(), Picture.size(), "          ");
    Text += R"(      end>
    Left = 336
    Top = 40
  end
  object DXSpriteEngine1: TDXSpriteEngine
    DXDraw = DXDraw1
    Left = 336
    Top = 80
  end
end
)";
    return Text;
}

// The picture as a binary PPM in its palette colours.
std::string PreviewImage() {
    const std::vector<uint8_t> Body = Art::MakeDIBBody();
    std::string Image = "P6\n" + std::to_string(Art::PictureWidth) + " " +
                        std::to_string(Art::PictureHeight) + "\n255\n";
    for (uint8_t Index : Art::DrawPicture()) {
        const uint8_t* Quad = &Body[40 + 4 * size_t(Index)];
        Image += char(Quad[2]), Image += char(Quad[1]), Image += char(Quad[0]);
    }
    return Image;
}

int Run(const Tool::TArguments& Arguments) {
    if (Arguments.empty()) {
        Tool::WriteStandardOutput(FormText());
        return 0;
    }
    const std::string Option(Arguments[0]);
    if (Option != "--ppm")
        throw Tool::EUsage(Option.starts_with("-") ? "unknown option " + Option
                                                   : "unexpected argument \"" + Option + "\"");
    if (Arguments.size() != 2) throw Tool::EUsage("--ppm takes one file");
    const std::string Image = PreviewImage();
    std::string Error;
    if (!Host::SaveFileSafely(std::string(Arguments[1]), Image.data(), Image.size(), &Error))
        throw std::runtime_error(Error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(ArtTool, argc, argv, Run);
}
