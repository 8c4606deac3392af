/*
 * Checks that a collection and its items agree on membership and position through every kind of
 * change. A small item type carries a number that marks it, and a collection type counts change
 * notifications, so the tests can follow items as they are added, moved, copied and removed.
 * Failed calls are covered too: they must raise the right error, and a failed insert must leave
 * the count as it was.
 */
#include <flipbook/platform/vcl/Collections.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Vcl;

namespace {

class TTestItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    const char* ClassName() const override { return "TTestItem"; }
    // Copies only between items of this type. Any other source goes to the base class, which
    // raises the convert error that a later test expects.
    void Assign(TPersistent* Source) override {
        if (auto* Item = dynamic_cast<TTestItem*>(Source)) {
            Value = Item->Value;
            return;
        }
        TCollectionItem::Assign(Source);
    }
    int Value = 0;
};

class TCountingCollection : public TCollection {
public:
    // The class passed here is what Add and Insert create, and that is what makes the static_cast
    // in Item valid.
    TCountingCollection() : TCollection(CollectionItemClass<TTestItem>) {}
    TTestItem* Item(int32_t I) const { return static_cast<TTestItem*>(Items(I)); }
    int Updates = 0;

protected:
    void Update(TCollectionItem*) override { ++Updates; }
};

} // namespace

TEST(TCollection, ItemsJoinOnCreateAndLeaveOnDestroy) {
    TCountingCollection C;
    TCollectionItem* A = C.Add();
    // Constructing an item with a collection is enough to join it, and deleting the item takes it
    // out again, so D moves from index 2 to 1.
    auto* B = new TTestItem(&C);
    auto* D = C.Add();
    EXPECT_EQ(C.Count(), 3);
    EXPECT_EQ(A->Index(), 0);
    EXPECT_EQ(B->Index(), 1);
    EXPECT_EQ(B->Collection(), &C);
    EXPECT_EQ(B->GetOwner(), &C);
    delete B;
    EXPECT_EQ(C.Count(), 2);
    EXPECT_EQ(D->Index(), 1);
    C.Delete(0);
    EXPECT_EQ(C.Items(0), D);
    EXPECT_THROW(C.Items(1), EListError);
    C.Clear();
    EXPECT_EQ(C.Count(), 0);
}

TEST(TCollection, SetIndexAndInsertMoveItems) {
    TCountingCollection C;
    // Value records the starting place: 0, 1, 2 becomes 2, 0, 1 once the last item moves to the
    // front.
    for (int I = 0; I < 3; ++I)
        C.Item(C.Add()->Index())->Value = I;
    C.Item(2)->SetIndex(0);
    EXPECT_EQ(C.Item(0)->Value, 2);
    EXPECT_EQ(C.Item(1)->Value, 0);
    EXPECT_THROW(C.Item(0)->SetIndex(3), EListError);
    auto* Inserted = C.Insert(1);
    EXPECT_EQ(Inserted->Index(), 1);
    EXPECT_EQ(C.Count(), 4);
    EXPECT_THROW(C.Insert(9), EListError);
    EXPECT_EQ(C.Count(), 4); // the failed insert leaves nothing behind
}

TEST(TCollection, AssignCopiesItemByItem) {
    TCountingCollection Source, Dest;
    for (int I = 0; I < 3; ++I)
        static_cast<TTestItem*>(Source.Add())->Value = 10 + I;
    // An item already present shows that Assign replaces the contents: appending would give 4
    // items, not 3.
    Dest.Add();
    // The Add above may have been counted already, so the count restarts just before Assign.
    Dest.Updates = 0;
    Dest.Assign(&Source);
    ASSERT_EQ(Dest.Count(), 3);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Dest.Item(I)->Value, 10 + I);
    EXPECT_EQ(Dest.Updates, 1); // one change at the end of the update
}

TEST(TPersistent, AssignBetweenStrangersRaisesConvertError) {
    TCountingCollection C;
    auto* Item = C.Add();
    try {
        Item->Assign(&C);
        FAIL();
    } catch (const EConvertError& E) {
        // The message says TCollection because TCountingCollection does not override ClassName.
        EXPECT_EQ(E.Message(), "Cannot assign a TCollection to a TTestItem");
    }
    try {
        C.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Cannot assign a nil to a TCollection");
    }
}

TEST(TCollectionItem, DisplayNameDefaultsToClassName) {
    TCountingCollection C;
    EXPECT_EQ(C.Add()->DisplayName(), "TTestItem");
}

TEST(TOwnedCollection, ReportsItsOwner) {
    TPersistent Owner;
    TOwnedCollection C(&Owner, CollectionItemClass<TTestItem>);
    EXPECT_EQ(C.GetOwner(), &Owner);
}

// Every item knows its position after each change: removal from the middle, moves forward and
// back, a move to another collection and out of any.
TEST(TCollection, IndexFollowsEveryChange) {
    TCountingCollection C, Other;
    for (int I = 0; I < 5; ++I)
        C.Item(C.Add()->Index())->Value = I;
    // Checks each item's own index against its place, then returns the values in order.
    auto Values = [](const TCountingCollection& Of) {
        std::vector<int> Result;
        for (int32_t I = 0; I < Of.Count(); ++I) {
            EXPECT_EQ(Of.Item(I)->Index(), I);
            Result.push_back(Of.Item(I)->Value);
        }
        return Result;
    };
    C.Delete(1);
    EXPECT_EQ(Values(C), (std::vector<int>{0, 2, 3, 4}));
    // The index is the final place after the move: 0, 2, 3, 4 becomes 2, 3, 4, 0.
    C.Item(0)->SetIndex(3);
    EXPECT_EQ(Values(C), (std::vector<int>{2, 3, 4, 0}));
    C.Item(3)->SetIndex(1);
    EXPECT_EQ(Values(C), (std::vector<int>{2, 0, 3, 4}));
    TCollectionItem* Moved = C.Item(1);
    Moved->SetCollection(&Other);
    EXPECT_EQ(Values(C), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Moved->Index(), 0);
    // Without a collection the item has no owner to free it, so the test deletes it itself.
    Moved->SetCollection(nullptr);
    EXPECT_EQ(Moved->Index(), -1);
    delete Moved;
}
