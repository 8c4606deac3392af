/*
 * Moves bytes between streams and blocks of memory. The base class builds its helpers on Read,
 * Write and Seek: the buffer calls turn a short count into an exception, and CopyFrom goes through
 * them. The memory streams share a block, a size and a position, with SetPointer setting the first
 * two. TPointerStream stays within the block it was given, while TMemoryStream manages its own,
 * which grows through SetCapacity and Realloc.
 */
#include <flipbook/platform/vcl/Streams.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Vcl {

void TStream::ReadBuffer(void* Buffer, int32_t Count) {
    if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count) {
    if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

// Finds the size by seeking to the end and then returns to the old position, so the stream must be
// able to seek.
int32_t TStream::Size() {
    int32_t Pos = Seek(0, soFromCurrent);
    int32_t Result = Seek(0, soFromEnd);
    Seek(Pos, soFromBeginning);
    return Result;
}

void TStream::SetSize(int32_t) {}

// A Count of 0 means the whole source from its beginning; any other count is copied from the
// source's current position. The data goes through in pieces, 10000 bytes as 4096, 4096 and 1808.
// When a piece comes up short an exception is thrown, and the pieces before it have already been
// written.
int32_t TStream::CopyFrom(TStream* Source, int32_t Count) {
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    char Buffer[4096];
    int32_t Left = Count;
    while (Left > 0) {
        int32_t N = std::min<int32_t>(Left, sizeof Buffer);
        Source->ReadBuffer(Buffer, N);
        WriteBuffer(Buffer, N);
        Left -= N;
    }
    return Count;
}

// Neither frees the previous block nor touches the position. A null block always has size 0.
void TCustomMemoryStream::SetPointer(void* Ptr, int32_t Size) {
    FMemory = Ptr;
    FSize = Ptr != nullptr ? std::max(Size, 0) : 0;
}

int32_t TCustomMemoryStream::Read(void* Buffer, int32_t Count) {
    if (Count <= 0 || FPosition < 0 || FPosition >= FSize) return 0;
    int32_t N = std::min(Count, FSize - FPosition);
    std::memcpy(Buffer, static_cast<char*>(FMemory) + FPosition, static_cast<size_t>(N));
    FPosition += N;
    return N;
}

// The position may be set past the end (a later Write grows the stream there), never before 0.
int32_t TCustomMemoryStream::Seek(int32_t Offset, uint16_t Origin) {
    // The sum is made in 64 bits, so it cannot overflow before the range check. In a stream of 100
    // bytes, an offset of -10 from the end gives 90. A refused seek leaves the position as it was.
    int64_t Base = Origin == soFromCurrent ? FPosition : (Origin == soFromEnd ? FSize : 0);
    int64_t Target = Base + Offset;
    if (Target < 0 || Target > INT32_MAX) throw EStreamError("Stream seek error");
    FPosition = static_cast<int32_t>(Target);
    return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
    if (FSize != 0) Stream->WriteBuffer(FMemory, FSize);
}

TPointerStream::TPointerStream(void* Ptr, int32_t Size) {
    SetPointer(Ptr, Size);
}

// The block cannot grow, so only what fits is written: 5 bytes at position 8 of 10 store 2 and
// return 2, which WriteBuffer reports as an error.
int32_t TPointerStream::Write(const void* Buffer, int32_t Count) {
    if (Count <= 0 || FPosition < 0 || FPosition >= Size()) return 0;
    int32_t N = std::min(Count, Size() - FPosition);
    std::memcpy(static_cast<char*>(Memory()) + FPosition, Buffer, static_cast<size_t>(N));
    FPosition += N;
    return N;
}

TMemoryStream::~TMemoryStream() {
    Clear();
}

void TMemoryStream::Clear() {
    SetCapacity(0);
    FPosition = 0;
}

// Capacity grows in steps of 8 KB.
void* TMemoryStream::Realloc(int32_t& NewCapacity) {
    constexpr int64_t MemoryDelta = 0x2000;
    if (NewCapacity > 0) {
        // Rounds up to a multiple of 8192: 1 becomes 8192 and 8193 becomes 16384. The caller gets
        // the rounded value back through the reference. Near the top of the range the result is
        // held at INT32_MAX.
        int64_t Rounded = (NewCapacity + (MemoryDelta - 1)) & ~(MemoryDelta - 1);
        NewCapacity = static_cast<int32_t>(std::min<int64_t>(Rounded, INT32_MAX));
    }
    if (NewCapacity == FCapacity) return Memory();
    if (NewCapacity == 0) {
        std::free(Memory());
        return nullptr;
    }
    // When realloc fails the old block remains valid, and SetCapacity has not yet stored anything,
    // so the stream keeps its contents after the exception.
    void* Result = std::realloc(Memory(), static_cast<size_t>(NewCapacity));
    if (Result == nullptr) throw EOutOfMemory("Out of memory while expanding memory stream");
    return Result;
}

void TMemoryStream::SetCapacity(int32_t NewCapacity) {
    int32_t Keep = Size();
    void* Block = Realloc(NewCapacity);
    FCapacity = NewCapacity;
    // A capacity below the current size cuts the contents off there; a capacity of 0 leaves no
    // block and size 0.
    SetPointer(Block, std::min(Keep, NewCapacity));
}

void TMemoryStream::SetSize(int32_t NewSize) {
    if (NewSize < 0) throw EStreamError("Stream size error");
    int32_t OldPosition = FPosition;
    // Capacity is only ever raised here; making the stream smaller keeps the block for later
    // writes.
    if (NewSize > FCapacity) SetCapacity(NewSize);
    SetPointer(Memory(), NewSize);
    if (OldPosition > NewSize) Seek(0, soFromEnd);
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
    if (FPosition < 0 || Count <= 0) return 0;
    // Writing 3 bytes at position 10 of a 4-byte stream makes End 13: bytes 4 to 9 are zeroed and
    // the size becomes 13. An end beyond INT32_MAX writes nothing and returns 0.
    int64_t End = static_cast<int64_t>(FPosition) + Count;
    if (End > INT32_MAX) return 0;
    if (End > Size()) {
        int32_t OldSize = Size();
        if (End > FCapacity) SetCapacity(static_cast<int32_t>(End));
        // Bytes between the old end and a position sought past it read as zeros.
        if (FPosition > OldSize)
            std::memset(static_cast<char*>(Memory()) + OldSize, 0,
                        static_cast<size_t>(FPosition - OldSize));
        SetPointer(Memory(), static_cast<int32_t>(End));
    }
    std::memcpy(static_cast<char*>(Memory()) + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = static_cast<int32_t>(End);
    return Count;
}

// Replaces the contents with the whole source, wherever the source stood. This stream's own
// position is kept unless it lies past the new end.
void TMemoryStream::LoadFromStream(TStream* Stream) {
    Stream->SetPosition(0);
    int32_t Count = Stream->Size();
    SetSize(Count);
    if (Count != 0) Stream->ReadBuffer(Memory(), Count);
}

} // namespace Vcl
