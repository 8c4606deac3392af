/*
 * Checks the notify list on its own, without a display control: which callbacks count as the same
 * registration, in what order they are called, and what a callback may do to the list while it is
 * being walked. The test callbacks append names to one shared vector, so a single comparison shows
 * both who was called and when. The fixture empties that vector before each test and supplies a
 * new list. Notify is given a null control, which none of these callbacks looks at.
 */
#include <flipbook/directdraw/DXDrawNotify.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace DXDraws;

namespace {

std::vector<std::string> Calls;

struct TListener {
    std::string Name;
    // Needed only by DetachSelf, which dereferences it; a listener registered through First can
    // leave it null.
    TDXDrawNotifyList* List = nullptr;
    // Records the notification as its number, so dnInitialize, which is 2, gives "A:2".
    void First(TCustomDXDraw*, TDXDrawNotification Kind) {
        Calls.push_back(Name + ":" + std::to_string(Kind));
    }
    void Second(TCustomDXDraw*, TDXDrawNotification) { Calls.push_back(Name + ":second"); }
    // Removes itself through a newly built callback, which works because registrations are matched
    // by value and not by the instance that was added.
    void DetachSelf(TCustomDXDraw*, TDXDrawNotification) {
        Calls.push_back(Name);
        List->Remove(TDXDrawNotifyProc(this, &TListener::DetachSelf));
    }
};

// A class whose object can sit at the same address as a TListener.
struct TOther {
    // Same name and signature as TListener::First, so that only the class tells the two callbacks
    // apart.
    void First(TCustomDXDraw*, TDXDrawNotification) {}
};

struct TDerivedListener : TListener {};

class NotifyList : public ::testing::Test {
protected:
    void SetUp() override { Calls.clear(); }
    TDXDrawNotifyList List;
};

} // namespace

TEST_F(NotifyList, IdentityIsObjectAndMethodTogether) {
    TListener A{"A"}, B{"B"};
    TDXDrawNotifyProc AFirst(&A, &TListener::First);
    EXPECT_EQ(AFirst, TDXDrawNotifyProc(&A, &TListener::First));
    EXPECT_FALSE(AFirst == TDXDrawNotifyProc(&A, &TListener::Second));
    EXPECT_FALSE(AFirst == TDXDrawNotifyProc(&B, &TListener::First));
    // The pointer is only compared, never called through. Object address and method signature
    // agree with AFirst, so the class has to be part of the identity.
    TOther* SameAddress = reinterpret_cast<TOther*>(&A);
    EXPECT_FALSE(AFirst == TDXDrawNotifyProc(SameAddress, &TOther::First));
    EXPECT_FALSE(TDXDrawNotifyProc());
    // The same object and method through a derived class's pointer.
    TDerivedListener D;
    // Both callbacks must be equal, or something attached through a derived pointer could not be
    // detached through a base one.
    TListener* AsBase = &D;
    EXPECT_EQ(TDXDrawNotifyProc(&D, &TListener::First),
              TDXDrawNotifyProc(AsBase, &TListener::First));
}

TEST_F(NotifyList, NotifyCallsTheLastAttachedFirst) {
    TListener A{"A"}, B{"B"}, C{"C"};
    for (TListener* L : {&A, &B, &C})
        List.Add(TDXDrawNotifyProc(L, &TListener::First));
    List.Notify(nullptr, dnInitialize);
    EXPECT_EQ(Calls, (std::vector<std::string>{"C:2", "B:2", "A:2"}));
}

// The list goes from A, B, A to B, A. Had Remove taken the last match, A would be at 0 and B at 1.
TEST_F(NotifyList, RemoveTakesTheFirstMatchOnlyAndIgnoresStrangers) {
    TListener A{"A"}, B{"B"};
    TDXDrawNotifyProc AFirst(&A, &TListener::First);
    List.Add(AFirst);
    List.Add(TDXDrawNotifyProc(&B, &TListener::First));
    List.Add(AFirst);
    EXPECT_FALSE(List.Remove(TDXDrawNotifyProc(&A, &TListener::Second)));
    EXPECT_TRUE(List.Remove(AFirst));
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.IndexOf(TDXDrawNotifyProc(&B, &TListener::First)), 0);
    EXPECT_EQ(List.IndexOf(AFirst), 1);
}

TEST_F(NotifyList, CallbacksDetachingThemselvesDoNotDisturbTheWalk) {
    TListener A{"A", &List}, B{"B", &List}, C{"C", &List};
    for (TListener* L : {&A, &B, &C})
        List.Add(TDXDrawNotifyProc(L, &TListener::DetachSelf));
    List.Notify(nullptr, dnDestroying);
    EXPECT_EQ(Calls, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(List.Count(), 0);
}

// The clearer is added last and so called first, at index 2 of three. It empties the list during
// its own call; a walk that simply went on to index 1 would read past the end.
TEST_F(NotifyList, DetachingAnEarlierRegistrationNeverReachesOutOfRange) {
    struct TClearer {
        TDXDrawNotifyList* List;
        std::vector<TDXDrawNotifyProc> Others;
        void Clear(TCustomDXDraw*, TDXDrawNotification) {
            for (const auto& P : Others)
                List->Remove(P);
            List->Remove(TDXDrawNotifyProc(this, &TClearer::Clear));
        }
    };
    TListener A{"A"}, B{"B"};
    TClearer Clearer{
        &List,
        {TDXDrawNotifyProc(&A, &TListener::First), TDXDrawNotifyProc(&B, &TListener::First)}};
    for (const auto& P : Clearer.Others)
        List.Add(P);
    List.Add(TDXDrawNotifyProc(&Clearer, &TClearer::Clear));
    List.Notify(nullptr, dnFinalize);
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(List.Count(), 0);
}

// The walk runs from the last attached to the first: D, C, B, A. A callback that detaches
// registrations not yet called keeps them from being called; the others are called once.
TEST_F(NotifyList, CallbacksDetachingOrAttachingOthersLeaveEveryOtherCalledOnce) {
    struct TChanger {
        std::string Name;
        TDXDrawNotifyList* List;
        std::vector<TDXDrawNotifyProc> Detach;
        // Left empty, it tests false and nothing is attached.
        TDXDrawNotifyProc Attach;
        void Proc(TCustomDXDraw*, TDXDrawNotification) {
            Calls.push_back(Name);
            for (const auto& P : Detach)
                List->Remove(P);
            if (Attach) List->Add(Attach);
        }
        // The callback holds this object's address, so a changer must not move once it is
        // registered.
        TDXDrawNotifyProc AsProc() { return TDXDrawNotifyProc(this, &TChanger::Proc); }
    };
    using TNames = std::vector<std::string>;
    struct TCase {
        const char* What;
        // Changer and Detaches are indexes into L, with 0 for A up to 4 for E. First and Second
        // are the names called by two successive notifications.
        int Changer;
        std::vector<int> Detaches;
        bool AttachesE;
        TNames First, Second;
    };
    // In the third case C, at index 2, removes itself and A, leaving B, D. B has slid from index 1
    // to 0 and must still be called, giving D, C, B and then D, B. In the last case E is appended
    // behind the walk, so it is first heard in the second round.
    const TCase Cases[] = {
        {"detaches the next two", 3, {2, 1}, false, {"D", "A"}, {"D", "A"}},
        {"detaches an earlier one", 1, {3}, false, {"D", "C", "B", "A"}, {"C", "B", "A"}},
        {"detaches itself and a later one", 2, {2, 0}, false, {"D", "C", "B"}, {"D", "B"}},
        {"attaches a new one", 2, {}, true, {"D", "C", "B", "A"}, {"E", "D", "C", "B", "A"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TDXDrawNotifyList Fresh;
        TChanger L[5] = {{"A", &Fresh}, {"B", &Fresh}, {"C", &Fresh}, {"D", &Fresh}, {"E", &Fresh}};
        for (int I : Case.Detaches)
            L[Case.Changer].Detach.push_back(L[I].AsProc());
        if (Case.AttachesE) L[Case.Changer].Attach = L[4].AsProc();
        for (int I = 0; I < 4; I++)
            Fresh.Add(L[I].AsProc());
        Calls.clear();
        Fresh.Notify(nullptr, dnInitialize);
        EXPECT_EQ(Calls, Case.First);
        // The second round has to show the list the first one left, so the changer must not alter
        // it again.
        L[Case.Changer].Detach.clear();
        L[Case.Changer].Attach = TDXDrawNotifyProc();
        Calls.clear();
        Fresh.Notify(nullptr, dnInitialize);
        EXPECT_EQ(Calls, Case.Second);
    }
}
