// A program of one's own whose code names none of the framework's components: a form that names
// them must still find their classes in the installed static libraries.
#include <flipbook/platform/vcl/Classes.h>

#include <cstdio>

int main() {
    int Missing = 0;
    for (const char* Name :
         {"TDXTimer", "TDXDraw", "TDXImageList", "TDXSpriteEngine", "TSoundPlayer"})
        if (Vcl::FindClass(Name) == nullptr) {
            std::printf("Class %s not found\n", Name);
            ++Missing;
        }
    return Missing == 0 ? 0 : 1;
}
