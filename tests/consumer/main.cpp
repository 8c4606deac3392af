// A program of one's own that links the installed libraries.
#include "platform/windows/WinTypes.h"
#include <cstdio>

int main() {
    Win::TRect r = Win::Bounds(8, 8, 313, 265);
    std::printf("consumer: %dx%d\n", r.Width(), r.Height());
    return r.Width() == 313 ? 0 : 1;
}
