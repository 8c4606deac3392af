// A program of one's own that links the installed libraries: it keeps named items in a hashed
// collection and reports through Format.
#include "platform/vcl/SysUtils.h"
#include "platform/windows/WinTypes.h"
#include "support/DXClass.h"

#include <cstdio>

int main() {
    DXClass::THashCollection Items(Vcl::CollectionItemClass<DXClass::THashCollectionItem>);
    for (const char* Name : {"sprite", "ball", "shot"})
        static_cast<DXClass::THashCollectionItem*>(Items.Add())->SetName(Name);
    Win::TRect r = Win::Bounds(8, 8, 313, 265);
    std::printf("%s\n", Vcl::Format("consumer: %dx%d, Ball at %d of %d",
                                    {r.Width(), r.Height(), Items.IndexOf("Ball"), Items.Count()})
                            .c_str());
    return r.Width() == 313 && Items.IndexOf("BALL") == 1 ? 0 : 1;
}
