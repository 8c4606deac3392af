// The method list: walks that add and remove registrations while they run, nested walks, and a
// method registered more than once.
#include <flipbook/platform/vcl/MethodList.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TList = Vcl::TMethodList<void(int)>;

// A registered object: logs its name when called, then does what the test asks of it.
struct TListener {
    std::string Name;
    std::vector<std::string>* Log = nullptr;
    std::function<void()> Then;
    void Heard(int Depth) {
        Log->push_back(std::string(size_t(Depth), '>') + Name);
        // A copy: what it does may replace Then.
        if (const std::function<void()> Do = Then) Do();
    }
    TList::TMethod Method() { return TList::TMethod(this, &TListener::Heard); }
};

class MethodList : public ::testing::Test {
protected:
    // Listeners A, B, C, D registered in that order.
    MethodList() {
        for (TListener* L : {&A, &B, &C, &D}) {
            L->Log = &Log;
            List.Add(L->Method());
        }
    }
    void Walk(int Depth, bool LastFirst = false) {
        List.Walk(LastFirst, [Depth](const TList::TMethod& M) {
            M(Depth);
            return false;
        });
    }

    TList List;
    TListener A{"A"}, B{"B"}, C{"C"}, D{"D"};
    std::vector<std::string> Log;
};

// The first listener the walk reaches calls a second walk of the same list, in which the second
// removes the third: the inner walk skips it, and so does the outer one, which goes on to the
// last without skipping or repeating anyone.
TEST_F(MethodList, ARemovalInANestedWalkHoldsForTheOuterWalk) {
    for (const bool LastFirst : {false, true}) {
        SCOPED_TRACE(LastFirst ? "last first" : "first to last");
        TListener& Caller = LastFirst ? D : A;
        TListener& Remover = LastFirst ? C : B;
        TListener& Removed = LastFirst ? B : C;
        Caller.Then = [&] {
            Caller.Then = nullptr;
            Walk(2, LastFirst);
        };
        Remover.Then = [&] {
            Remover.Then = nullptr;
            EXPECT_TRUE(List.Remove(Removed.Method()));
        };
        Log.clear();
        Walk(1, LastFirst);
        const std::vector<std::string> Expected =
            LastFirst ? std::vector<std::string>{">D", ">>D", ">>C", ">>A", ">C", ">A"}
                      : std::vector<std::string>{">A", ">>A", ">>B", ">>D", ">B", ">D"};
        EXPECT_EQ(Log, Expected);
        EXPECT_EQ(List.Count(), 3);
        EXPECT_EQ(List.IndexOf(Removed.Method()), -1);
        EXPECT_EQ(List.IndexOf(D.Method()), 2);
        Log.clear();
        Walk(1);
        const std::vector<std::string> Left = LastFirst
                                                  ? std::vector<std::string>{">A", ">C", ">D"}
                                                  : std::vector<std::string>{">A", ">B", ">D"};
        EXPECT_EQ(Log, Left) << "closed up afterwards";
        for (TListener* L : {&A, &B, &C, &D})
            List.Remove(L->Method());
        for (TListener* L : {&A, &B, &C, &D})
            List.Add(L->Method());
    }
}

// Removals in the inner walk of registrations the outer walk has already passed, and of the one
// that started the inner walk.
TEST_F(MethodList, TheOuterWalkGoesOnAfterAnInnerWalkRemovedThoseBehindIt) {
    B.Then = [&] {
        B.Then = nullptr;
        C.Then = [&] {
            EXPECT_TRUE(List.Remove(A.Method()));
            EXPECT_TRUE(List.Remove(B.Method()));
        };
        Walk(2);
        C.Then = nullptr;
    };
    Walk(1);
    EXPECT_EQ(Log, (std::vector<std::string>{">A", ">B", ">>A", ">>B", ">>C", ">>D", ">C", ">D"}));
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(List.IndexOf(C.Method()), 0);
}

// A method registered twice and removed twice during a walk leaves neither registration, and
// neither is called after its removal.
TEST_F(MethodList, AMethodRegisteredTwiceAndRemovedTwiceIsGone) {
    TListener Twice{"T", &Log};
    List.Add(Twice.Method());
    List.Add(Twice.Method());
    EXPECT_EQ(List.Count(), 6);
    A.Then = [&] {
        EXPECT_TRUE(List.Remove(Twice.Method()));
        EXPECT_TRUE(List.Remove(Twice.Method()));
        EXPECT_FALSE(List.Remove(Twice.Method()));
    };
    Walk(1);
    EXPECT_EQ(Log, (std::vector<std::string>{">A", ">B", ">C", ">D"}));
    EXPECT_EQ(List.Count(), 4);
    EXPECT_EQ(List.IndexOf(Twice.Method()), -1);
    A.Then = nullptr;
    Log.clear();
    Walk(1);
    EXPECT_EQ(Log, (std::vector<std::string>{">A", ">B", ">C", ">D"}));
}

// One added during a walk waits for the next; a walk stops at the first visit that says so.
TEST_F(MethodList, AdditionsWaitForTheNextWalkAndAVisitCanStopIt) {
    TListener Late{"E", &Log};
    A.Then = [&] {
        A.Then = nullptr;
        List.Add(Late.Method());
    };
    Walk(1);
    EXPECT_EQ(Log, (std::vector<std::string>{">A", ">B", ">C", ">D"}));
    Log.clear();
    int Visits = 0;
    EXPECT_TRUE(List.Walk(false, [&](const TList::TMethod&) { return ++Visits == 2; }));
    EXPECT_EQ(Visits, 2);
    Walk(1, true);
    EXPECT_EQ(Log, (std::vector<std::string>{">E", ">D", ">C", ">B", ">A"}));
}

} // namespace
