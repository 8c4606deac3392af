// Streams of bytes: the abstract TStream and the memory streams.
//
// Usage:
//     Vcl::TMemoryStream S;
//     S.WriteBuffer(Data, 16);          // EWriteError "Stream write error" when short
//     S.SetPosition(0);
//     S.ReadBuffer(Out, 16);            // EReadError "Stream read error" when short
//     int32_t Got = S.Read(Out, 100);   // may return fewer bytes
//     S.Seek(-4, Vcl::soFromEnd); S.Size(); S.SetSize(8); S.Memory();
//     Dest.CopyFrom(&S, 0);             // 0 copies all of S from its start
//
//     Vcl::TPointerStream View(Ptr, Size);   // reads and writes Ptr in place, frees nothing
//
// A class over memory it does not own (a locked global block) derives from TMemoryStream, calls
// SetPointer(Ptr, Size) and sets it back to (nullptr, 0) before the stream goes.
#pragma once

#include <flipbook/platform/vcl/SysUtils.h>

#include <cstdint>

namespace Vcl {

constexpr uint16_t soFromBeginning = 0;
constexpr uint16_t soFromCurrent = 1;
constexpr uint16_t soFromEnd = 2;

class TStream : public TObject {
public:
    const char* ClassName() const override { return "TStream"; }

    // Up to Count bytes; the number of bytes moved.
    virtual int32_t Read(void* Buffer, int32_t Count) = 0;
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
    // The new position.
    virtual int32_t Seek(int32_t Offset, uint16_t Origin) = 0;

    void ReadBuffer(void* Buffer, int32_t Count);
    void WriteBuffer(const void* Buffer, int32_t Count);
    // Copies Count bytes from Source's position, or all of Source from its start when Count is 0.
    int32_t CopyFrom(TStream* Source, int32_t Count);

    int32_t Position() { return Seek(0, soFromCurrent); }
    void SetPosition(int32_t Pos) { Seek(Pos, soFromBeginning); }
    virtual int32_t Size();
    virtual void SetSize(int32_t NewSize);
};

// A stream over a block of memory that it does not free.
class TCustomMemoryStream : public TStream {
public:
    const char* ClassName() const override { return "TCustomMemoryStream"; }

    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Seek(int32_t Offset, uint16_t Origin) override;
    int32_t Size() override { return FSize; }
    void* Memory() const { return FMemory; }
    void SaveToStream(TStream* Stream);

protected:
    void SetPointer(void* Ptr, int32_t Size);
    int32_t FPosition = 0;

private:
    void* FMemory = nullptr;
    int32_t FSize = 0;
};

// Reads and writes a caller's block in place; it never grows and frees nothing.
class TPointerStream : public TCustomMemoryStream {
public:
    TPointerStream(void* Ptr, int32_t Size);
    const char* ClassName() const override { return "TPointerStream"; }
    int32_t Write(const void* Buffer, int32_t Count) override;
};

// A stream in memory it owns, grown as written.
class TMemoryStream : public TCustomMemoryStream {
public:
    TMemoryStream() = default;
    ~TMemoryStream() override;
    const char* ClassName() const override { return "TMemoryStream"; }

    int32_t Write(const void* Buffer, int32_t Count) override;
    void SetSize(int32_t NewSize) override;
    void Clear();
    void LoadFromStream(TStream* Stream);
    int32_t Capacity() const { return FCapacity; }

protected:
    // A block of at least NewCapacity bytes holding the current contents (nullptr for 0).
    virtual void* Realloc(int32_t& NewCapacity);

private:
    void SetCapacity(int32_t NewCapacity);
    int32_t FCapacity = 0;
};

} // namespace Vcl
