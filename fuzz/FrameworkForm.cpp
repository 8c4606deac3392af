// Fuzz target: arbitrary bytes read as a text form into a plain form, with the framework's own
// component classes (the display control, its display settings, the timer, the image list with
// its picture items, the sprite engine), so that every stored value reaches the real property
// writers. A form that reads is written back; that text reads again and writes the same text.
#include "FormRoundTrip.h"

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/sprites/DXSprite.h>
#include <flipbook/support/DXClass.h>

#include <cstddef>
#include <cstdint>

namespace {

// The component classes register themselves with their class information, which is linked in only
// where it is used.
const Vcl::TClassInfo* const Classes[] = {
    &DXDraws::TDXDraw::ClassInfo, &DXDraws::TDXImageList::ClassInfo, &DXClass::TDXTimer::ClassInfo,
    &DXSprite::TDXSpriteEngine::ClassInfo};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > (1u << 16)) return 0;
    for (const Vcl::TClassInfo* Info : Classes)
        if (Vcl::FindClass(Info->Name()) != Info) __builtin_trap();
    Host::Screen().Reset();
    CheckFormRoundTrip<Vcl::TForm>(Data, Size);
    return 0;
}
