/*
 * Lets stream code read a global memory block in place, keeping it locked for the stream's
 * lifetime and never freeing it.
 */
#include <flipbook/bitmaps/GlobalMemoryStream.h>

#include <flipbook/platform/windows/Kernel.h>

#include <algorithm>
#include <cstdint>

namespace DIB {

TGlobalMemoryStream::TGlobalMemoryStream(Win::HGLOBAL AHandle) : FHandle(AHandle) {
    void* Memory = Win::GlobalLock(AHandle);
    // A failed lock gives an empty stream.
    const size_t Size = Memory != nullptr ? Win::GlobalSize(AHandle) : 0;
    SetPointer(Memory, static_cast<int32_t>(std::min<size_t>(Size, INT32_MAX)));
}

TGlobalMemoryStream::~TGlobalMemoryStream() {
    Win::GlobalUnlock(FHandle);
    SetPointer(nullptr, 0);
}

// The block's size is fixed, so growing it is refused.
void* TGlobalMemoryStream::Realloc(int32_t&) {
    throw Vcl::EWriteError("Stream write error");
}

} // namespace DIB
