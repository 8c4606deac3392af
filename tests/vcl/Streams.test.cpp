/*
 * Checks the memory streams: reading, writing, seeking, resizing and copying, and who frees the
 * memory. Read and Write report how many bytes they managed, while ReadBuffer and WriteBuffer
 * raise an error unless all of them pass. The last two tests run streams over memory that belongs
 * to the caller, which must outlive the stream untouched by any free.
 */
#include <flipbook/platform/vcl/Streams.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Vcl;

TEST(TMemoryStream, WritesReadsAndSeeks) {
    TMemoryStream S;
    S.WriteBuffer("abcdef", 6);
    EXPECT_EQ(S.Size(), 6);
    EXPECT_EQ(S.Position(), 6);
    EXPECT_EQ(S.Seek(-2, soFromEnd), 4);
    // The zeros end the two bytes read as a string for the comparison below.
    char Buffer[8] = {};
    EXPECT_EQ(S.Read(Buffer, 8), 2); // short reads return what there is
    EXPECT_STREQ(Buffer, "ef");
    EXPECT_EQ(S.Read(Buffer, 8), 0);
    S.SetPosition(1);
    EXPECT_EQ(S.Seek(2, soFromCurrent), 3);
    S.ReadBuffer(Buffer, 3);
    EXPECT_EQ(std::memcmp(Buffer, "def", 3), 0);
    EXPECT_EQ(std::memcmp(S.Memory(), "abcdef", 6), 0);
    EXPECT_THROW(S.Seek(-1, soFromBeginning), EStreamError);
}

TEST(TMemoryStream, ReadBufferRaisesWhenShort) {
    TMemoryStream S;
    S.WriteBuffer("abc", 3);
    // Two bytes remain after position 1, one fewer than the read asks for.
    S.SetPosition(1);
    char Buffer[4];
    try {
        S.ReadBuffer(Buffer, 3);
        FAIL();
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Stream read error");
    }
}

TEST(TMemoryStream, SizeChangesKeepContentsAndClampPosition) {
    TMemoryStream S;
    S.WriteBuffer("abcdef", 6);
    S.SetSize(3);
    EXPECT_EQ(S.Size(), 3);
    // The position was 6 and is pulled back to the new end.
    EXPECT_EQ(S.Position(), 3);
    S.SetSize(20000);
    EXPECT_GE(S.Capacity(), 20000);
    // Memory is asked for again because growing may have moved the block.
    EXPECT_EQ(std::memcmp(S.Memory(), "abc", 3), 0);
    // Writing past the end fills the gap with zeros.
    TMemoryStream G;
    G.SetPosition(4);
    G.WriteBuffer("x", 1);
    EXPECT_EQ(G.Size(), 5);
    EXPECT_EQ(std::memcmp(G.Memory(), "\0\0\0\0x", 5), 0);
    G.Clear();
    EXPECT_EQ(G.Size(), 0);
    EXPECT_EQ(G.Memory(), nullptr);
}

TEST(TStream, CopyFromCopiesPartOrAll) {
    TMemoryStream Source, Dest;
    Source.WriteBuffer("0123456789", 10);
    Source.SetPosition(2);
    EXPECT_EQ(Dest.CopyFrom(&Source, 3), 3);
    // A count of 0 means the whole source from its start, whatever its position. So "234" is
    // followed by all ten digits, 13 bytes in all.
    EXPECT_EQ(Dest.CopyFrom(&Source, 0), 10);
    EXPECT_EQ(std::memcmp(Dest.Memory(), "2340123456789", 13), 0);
    Source.SetPosition(8);
    EXPECT_THROW(Dest.CopyFrom(&Source, 3), EReadError);
    TMemoryStream Loaded;
    // Loading also takes the whole source, though its position is near the end.
    Loaded.LoadFromStream(&Source);
    EXPECT_EQ(Loaded.Size(), 10);
}

TEST(TPointerStream, WorksInPlaceAndFreesNothing) {
    std::vector<char> Block(4, 'x');
    {
        TPointerStream S(Block.data(), 4);
        EXPECT_EQ(S.Write("ab", 2), 2);
        EXPECT_EQ(S.Write("cde", 3), 2); // never grows
        EXPECT_THROW(S.WriteBuffer("f", 1), EWriteError);
        S.SetPosition(0);
        char Buffer[4];
        S.ReadBuffer(Buffer, 4);
        EXPECT_EQ(std::memcmp(Buffer, "abcd", 4), 0);
        EXPECT_EQ(S.Memory(), Block.data());
    }
    EXPECT_EQ(std::memcmp(Block.data(), "abcd", 4), 0);
}

namespace {
// A stream over memory it does not own, as a stream over a locked global block is made.
class TBorrowedStream : public TMemoryStream {
public:
    TBorrowedStream(void* Ptr, int32_t Size) { SetPointer(Ptr, Size); }
    // The base destructor runs next and frees what the stream holds, so the borrowed pointer must
    // be gone by then.
    ~TBorrowedStream() override { SetPointer(nullptr, 0); }
};
} // namespace

TEST(TMemoryStream, DerivedStreamOverForeignMemoryFreesNothing) {
    char Block[3] = {'a', 'b', 'c'};
    auto* S = new TBorrowedStream(Block, 3);
    char Buffer[3];
    S->ReadBuffer(Buffer, 3);
    EXPECT_EQ(std::memcmp(Buffer, "abc", 3), 0);
    delete S; // ASan would report a bad free here
}
