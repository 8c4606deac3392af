// Fuzz target: an image list item's stored picture, as a form resource holds it (one length byte,
// the graphic's class name, then the graphic's own data), cut into patterns and drawn. The input
// is
//   byte 0       bits 0-1 the screen's depth (8, 16, 24, 32 bits), bit 2 SystemMemory, bit 3
//                Transparent
//   bytes 1, 2   PatternWidth and PatternHeight (0 to 255; 0 takes the picture's side)
//   bytes 3, 4   SkipWidth and SkipHeight (signed bytes)
//   the rest     the item's Picture.Data block
// The item is read from a form text, bound to an initialised display (which cuts the picture into
// its patterns and uploads them) and every pattern is drawn at a place that clips it.
#include "FuzzTarget.h"

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Larger pictures, or cuts into more patterns, only cost time.
constexpr int64_t MaxPixels = int64_t(1) << 18;
constexpr int32_t MaxPatterns = 4096;

std::string Hex(const uint8_t* Data, size_t Size) {
    static const char* Digits = "0123456789ABCDEF";
    std::string Out;
    Out.reserve(Size * 2 + Size / 32 + 1);
    for (size_t I = 0; I < Size; I++) {
        if (I % 32 == 0) Out += '\n';
        Out += Digits[Data[I] >> 4];
        Out += Digits[Data[I] & 15];
    }
    return Out;
}

std::string ItemText(const uint8_t* Data, size_t Size) {
    return "object DXImageList1: TDXImageList\n  Items = <\n    item\n      Name = 'p'\n"
           "      PatternWidth = " +
           std::to_string(Data[1]) + "\n      PatternHeight = " + std::to_string(Data[2]) +
           "\n      SkipWidth = " + std::to_string(static_cast<int8_t>(Data[3])) +
           "\n      SkipHeight = " + std::to_string(static_cast<int8_t>(Data[4])) +
           "\n      SystemMemory = " + ((Data[0] & 4) != 0 ? "True" : "False") +
           "\n      Transparent = " + ((Data[0] & 8) != 0 ? "True" : "False") +
           "\n      TransparentColor = 0\n      Picture.Data = {" + Hex(Data + 5, Size - 5) +
           "}\n    end>\nend\n";
}

const int32_t BitCounts[4] = {8, 16, 24, 32};

// An initialised display control on a screen of BitCount bits, kept from one input to the next
// (setting one up costs more than most inputs); nil when it cannot be initialised. It lives until
// the process ends, and is only made again for another depth.
DXDraws::TDXDraw* InitializedDisplay(int32_t BitCount) {
    static Vcl::TForm* Form = nullptr;
    static DXDraws::TDXDraw* DXDraw = nullptr;
    if (DXDraw != nullptr && Host::Screen().BitCount() == BitCount) return DXDraw;
    delete Form;
    Form = nullptr;
    DXDraw = nullptr;
    Host::Screen().Reset();
    if (!Host::Screen().SetDisplayMode(320, 240, BitCount)) return nullptr;
    Form = new Vcl::TForm(nullptr);
    Form->SetBounds(10, 10, 100, 80);
    auto* Control = new DXDraws::TDXDraw(Form);
    Control->SetParent(Form);
    Control->SetBounds(0, 0, 64, 48);
    Control->SetSurfaceWidth(64);
    Control->SetSurfaceHeight(48);
    try {
        Control->Initialize();
    } catch (const Vcl::Exception&) {
        return nullptr; // made again for the next input
    }
    DXDraw = Control;
    return DXDraw;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 5 || Size > (1u << 16)) return 0;
    auto List = std::make_unique<DXDraws::TDXImageList>(nullptr);
    try {
        Vcl::ReadComponentText(ItemText(Data, Size), List.get());
    } catch (const Vcl::Exception&) {
        return 0;
    }
    DXDraws::TPictureCollectionItem* Item = List->Items()->Find("p");
    if (Item == nullptr) __builtin_trap(); // a read that succeeded lost its item
    const int64_t PicW = Item->Picture()->Width(), PicH = Item->Picture()->Height();
    if (PicW * PicH > MaxPixels) return 0;
    const int64_t CellW = int64_t{Item->Width()} + Item->SkipWidth();
    const int64_t CellH = int64_t{Item->Height()} + Item->SkipHeight();
    if (CellW > 0 && CellH > 0 &&
        ((PicW + Item->SkipWidth()) / CellW) * ((PicH + Item->SkipHeight()) / CellH) > MaxPatterns)
        return 0;

    DXDraws::TDXDraw* DXDraw = InitializedDisplay(BitCounts[Data[0] & 3]);
    if (DXDraw == nullptr) return 0;
    try {
        List->SetDXDraw(DXDraw); // restores the item: cuts the picture and uploads it
    } catch (const Vcl::Exception&) {
        return 0;
    }
    DXDraws::TDirectDrawSurface* Surface = DXDraw->Surface();
    const int32_t Count = Item->PatternCount();
    for (int32_t I = 0; I < Count; I++)
        Item->Draw(Surface, (I * 7) % 80 - 16, (I * 5) % 64 - 16, I);
    return 0;
}
