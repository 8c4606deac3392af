// flipbook-art: writes the demo's form resource, with the stored coin picture made by the
// drawing code beside this file. `flipbook-art > app/Unit1.dfm` regenerates the committed form.
// `flipbook-art --ppm FILE` writes the picture itself, in its palette colours, for a look at it.
#include "SpriteArt.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintHexBlock(const std::vector<uint8_t>& Bytes, const char* Indent) {
    std::printf("{");
    for (size_t i = 0; i < Bytes.size(); ++i) {
        if (i % 32 == 0) std::printf("\n%s", Indent);
        std::printf("%02X", Bytes[i]);
    }
    std::printf("}\n");
}

void PrintForm() {
    std::printf(R"(object Form1: TForm1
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
    Items.ColorTable = )");
    PrintHexBlock(std::vector<uint8_t>(1024, 0), "      ");
    std::printf(R"(    Items = <
      item
        Name = 'sprite'
        PatternWidth = 28
        PatternHeight = 32
        SystemMemory = False
        Transparent = True
        TransparentColor = 16746496
        Picture.Data = )");
    PrintHexBlock(Art::MakePictureData(), "          ");
    std::printf(R"(      end>
    Left = 336
    Top = 40
  end
  object DXSpriteEngine1: TDXSpriteEngine
    DXDraw = DXDraw1
    Left = 336
    Top = 80
  end
end
)");
}

int WritePreview(const char* Path) {
    std::vector<uint8_t> body = Art::MakeDIBBody();
    std::vector<uint8_t> pixels = Art::DrawPicture();
    FILE* f = std::fopen(Path, "wb");
    if (!f) {
        std::fprintf(stderr, "flipbook-art: cannot write %s\n", Path);
        return 1;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", Art::PictureWidth, Art::PictureHeight);
    for (uint8_t index : pixels) {
        const uint8_t* quad = &body[40 + 4 * index];
        uint8_t rgb[3] = {quad[2], quad[1], quad[0]};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        PrintForm();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--ppm") == 0) return WritePreview(argv[2]);
    std::fprintf(stderr, "usage: flipbook-art [--ppm FILE]\n");
    return 2;
}
