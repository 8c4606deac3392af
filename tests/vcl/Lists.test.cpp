/*
 * Checks the pointer list and the string list of the framework through their public calls. The
 * TList tests cover order, the error text for a bad index and when storage may move; the
 * TStringList test covers lookup without regard to case and objects that travel with their
 * strings. Each test builds its own list, and the pointers from P serve only as distinct values.
 */
#include <flipbook/platform/vcl/Lists.h>

#include <gtest/gtest.h>

using namespace Vcl;

namespace {
int Slot[8];
void* P(int I) {
    return &Slot[I];
}
} // namespace

TEST(TList, AddInsertDeleteRemoveKeepOrder) {
    TList L;
    EXPECT_EQ(L.Add(P(1)), 0);
    EXPECT_EQ(L.Add(P(3)), 1);
    L.Insert(1, P(2));
    L.Insert(0, P(0));
    // An index equal to Count is allowed and appends.
    L.Insert(4, P(4));
    ASSERT_EQ(L.Count(), 5);
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(L.Items(I), P(I));
    EXPECT_EQ(L.First(), P(0));
    EXPECT_EQ(L.Last(), P(4));
    L.Delete(0);
    // Delete left 1, 2, 3, 4, so P(3) is at index 2; once it is gone P(4) moves down to 2.
    EXPECT_EQ(L.Remove(P(3)), 2);
    EXPECT_EQ(L.Remove(P(7)), -1);
    EXPECT_EQ(L.IndexOf(P(4)), 2);
    L.Move(2, 0);
    EXPECT_EQ(L.Items(0), P(4));
    L.Clear();
    EXPECT_EQ(L.Count(), 0);
}

TEST(TList, BadIndexRaisesListError) {
    TList L;
    L.Add(P(0));
    auto Message = [](auto&& Call) {
        try {
            Call();
        } catch (const EListError& E) {
            return E.Message();
        }
        // Reached when nothing was raised, so the comparison fails with readable text.
        return std::string("no error");
    };
    EXPECT_EQ(Message([&] { L.Items(1); }), "List index out of bounds (1)");
    EXPECT_EQ(Message([&] { L.Items(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(Message([&] { L.Delete(5); }), "List index out of bounds (5)");
    EXPECT_EQ(Message([&] { L.Insert(2, nullptr); }), "List index out of bounds (2)");
    EXPECT_EQ(Message([&] { L.Move(0, 1); }), "List index out of bounds (1)");
    L.Clear();
    // Last on an empty list asks for index Count - 1, hence the -1.
    EXPECT_EQ(Message([&] { L.Last(); }), "List index out of bounds (-1)");
    EXPECT_THROW(L.SetCapacity(-1), EListError);
}

TEST(TList, DoesNotReallocateWithinCapacity) {
    TList L;
    L.SetCapacity(16);
    L.Add(P(0));
    void* const* Storage = L.begin();
    // Fifteen more entries fill the capacity of 16 exactly, so the storage must not move; the Add
    // after them is the first to need growth.
    for (int I = 1; I < 16; ++I)
        L.Insert(0, P(I % 8));
    EXPECT_EQ(L.begin(), Storage);
    EXPECT_EQ(L.Capacity(), 16);
    L.Add(P(0));
    EXPECT_GT(L.Capacity(), 16);
}

TEST(TStringList, IndexOfIgnoresCaseAndKeepsOneObjectPerEntry) {
    TStringList S;
    TObject A, B;
    S.AddObject("Sprite", &A);
    S.Add("ball");
    S.InsertObject(0, "Shot", &B);
    EXPECT_EQ(S.IndexOf("SPRITE"), 1);
    EXPECT_EQ(S.IndexOf("Ball"), 2);
    EXPECT_EQ(S.IndexOf("none"), -1);
    EXPECT_EQ(S.Objects(1), &A);
    EXPECT_EQ(S.Objects(0), &B);
    EXPECT_EQ(S.Objects(2), nullptr);
    EXPECT_EQ(S.IndexOfObject(&A), 1);
    S.Delete(0);
    EXPECT_EQ(S.Strings(0), "Sprite");
    EXPECT_THROW(S.Strings(2), EListError);
}
