// A memory stream that reads a global memory block in place (clipboard data). It locks the block
// for its lifetime and never frees or grows it.
//
// Usage:
//     DIB::TGlobalMemoryStream Stream(Handle);
//     Dib.ReadData(&Stream);
#pragma once

#include <flipbook/platform/vcl/Streams.h>
#include <flipbook/platform/types/WinTypes.h>

namespace DIB {

class TGlobalMemoryStream : public Vcl::TMemoryStream {
public:
    explicit TGlobalMemoryStream(Win::HGLOBAL AHandle);
    // Unlocks the block and lets go of it, so that the memory stream frees nothing.
    ~TGlobalMemoryStream() override;
    const char* ClassName() const override { return "TGlobalMemoryStream"; }

    Win::HGLOBAL Handle() const { return FHandle; }

protected:
    // The block is not the stream's to grow: writing past its end raises EWriteError.
    void* Realloc(int32_t& NewCapacity) override;

private:
    Win::HGLOBAL FHandle;
};

} // namespace DIB
