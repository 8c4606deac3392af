/*
 * Checks component ownership, naming, state flags and the notifications sent when components come
 * and go. A recording component writes what it hears, and its own destruction, into a log supplied
 * by the test, so the order of events can be compared as a list of strings. Several tests clear
 * the log after setup to leave out the messages from construction and naming.
 */
#include <flipbook/platform/vcl/Components.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vcl;

namespace {

// Records the notifications it hears into a shared log.
class TRecorder : public TComponent {
public:
    // The log is borrowed and must outlive the recorder, whose destructor still writes to it.
    TRecorder(TComponent* AOwner, std::vector<std::string>* Log) : TComponent(AOwner), FLog(Log) {}
    // Runs before the TComponent destructor, so the name is still there to log, and this entry
    // precedes any notification the base destructor sends.
    ~TRecorder() override { FLog->push_back("free " + Name()); }
    const char* ClassName() const override { return "TRecorder"; }
    TComponent* Watched = nullptr;

protected:
    // Logs the listener's name, a plus or minus, then the subject's name, with a question mark for
    // a subject not yet named: "A -B" means A heard that B is leaving.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        FLog->push_back(Name() + (Operation == opInsert ? " +" : " -") +
                        (AComponent->Name().empty() ? "?" : AComponent->Name()));
        // Drops the pointer while the component is going away, so it cannot dangle afterwards.
        if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
    }

private:
    std::vector<std::string>* FLog;
};

} // namespace

TEST(TComponent, OwnerFreesOwnedComponentsLastFirst) {
    std::vector<std::string> Log;
    auto* Owner = new TComponent(nullptr);
    auto* A = new TRecorder(Owner, &Log);
    A->SetName("A");
    auto* B = new TRecorder(Owner, &Log);
    B->SetName("B");
    EXPECT_EQ(Owner->ComponentCount(), 2);
    EXPECT_EQ(Owner->Components(1), B);
    EXPECT_EQ(B->ComponentIndex(), 1);
    // The lookup ignores case: "b" finds the component named "B".
    EXPECT_EQ(Owner->FindComponent("b"), B);
    EXPECT_EQ(Owner->FindComponent("C"), nullptr);
    Log.clear();
    delete Owner;
    // B goes first; everyone left, B included, hears of it before it is freed.
    EXPECT_EQ(Log, (std::vector<std::string>{"B -B", "A -B", "free B", "A -A", "free A"}));
}

TEST(TComponent, NotificationReachesEveryComponentOfTheOwner) {
    std::vector<std::string> Log;
    TComponent Owner(nullptr);
    auto* A = new TRecorder(&Owner, &Log);
    A->SetName("A");
    // The owner announces B from within its constructor, before SetName, so A logs it as "?".
    auto* B = new TRecorder(&Owner, &Log);
    B->SetName("B");
    // A hears B arrive; a component still under construction hears nothing of itself.
    EXPECT_EQ(Log, (std::vector<std::string>{"A +?"}));
    Log.clear();
    A->Watched = B;
    delete B;
    EXPECT_EQ(A->Watched, nullptr);
    // With a direct delete, B's own destructor logs first and the base destructor then tells A. By
    // then B's override is no longer in effect, so there is no "B -B" as there is when the owner
    // does the freeing.
    EXPECT_EQ(Log, (std::vector<std::string>{"free B", "A -B"}));
}

TEST(TComponent, FreeNotificationCrossesOwners) {
    std::vector<std::string> Log;
    auto* Watcher = new TRecorder(nullptr, &Log);
    Watcher->SetName("W");
    auto* Other = new TComponent(nullptr);
    Other->SetName("O");
    // The two have no owner in common, so Watcher hears of the removal only because it is
    // registered here.
    Other->FreeNotification(Watcher);
    Watcher->Watched = Other;
    EXPECT_TRUE(Other->ComponentState().Contains(csFreeNotification));
    delete Other;
    EXPECT_EQ(Watcher->Watched, nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"W -O"}));
    // Freeing the watcher afterwards touches nothing freed (ASan checks it).
    delete Watcher;
}

TEST(TComponent, RemovedFreeNotificationIsNotSent) {
    std::vector<std::string> Log;
    // Declared after Log and so destroyed before it. Its "free" entry is written only after the
    // check that the log is empty.
    TRecorder Watcher(nullptr, &Log);
    auto* Other = new TComponent(nullptr);
    Other->FreeNotification(&Watcher);
    Other->RemoveFreeNotification(&Watcher);
    delete Other;
    EXPECT_TRUE(Log.empty());
}

TEST(TComponent, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    A->SetName("Timer1");
    auto* B = new TComponent(&Owner);
    struct Case {
        const char* Name;
        const char* Error;
    };
    // The first name clashes with Timer1 because names are compared without regard to case. The
    // other two break the identifier rules with a leading digit and a space.
    const Case Cases[] = {
        {"timer1", "A component named timer1 already exists"},
        {"1Timer", "'1Timer' is not a valid component name"},
        {"Has space", "'Has space' is not a valid component name"},
    };
    for (const Case& C : Cases) {
        try {
            B->SetName(C.Name);
            // Reached only if SetName did not throw. Unlike FAIL, this records the failure and
            // lets the remaining cases run.
            ADD_FAILURE() << C.Name;
        } catch (const EComponentError& E) {
            EXPECT_EQ(E.Message(), C.Error);
        }
    }
    // A refused name leaves the old one in place, here the empty name B was created with.
    EXPECT_EQ(B->Name(), "");
    A->SetName("TIMER1"); // a change of case on the same component is fine
    EXPECT_EQ(A->Name(), "TIMER1");
    B->SetName("Timer2");
    EXPECT_EQ(Owner.FindComponent("timer2"), B);
}

TEST(TComponent, StateFlagsAndDesigning) {
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    // The flag passes down to components already owned, not just to those added later.
    Owner.SetDesigning(true);
    EXPECT_TRUE(A->ComponentState().Contains(csDesigning));
    auto* B = new TComponent(&Owner); // joins a designing owner
    EXPECT_TRUE(B->ComponentState().Contains(csDesigning));
    A->SetLoading(true);
    A->SetReading(true);
    EXPECT_EQ(A->ComponentState(), (TComponentState{csLoading, csReading, csDesigning}));
    A->Loaded();
    EXPECT_FALSE(A->ComponentState().Contains(csLoading));
    // Marks the owned components too but frees nothing; Owner's destructor does that at the end of
    // the test.
    Owner.Destroying();
    EXPECT_TRUE(B->ComponentState().Contains(csDestroying));
}

TEST(TComponent, InsertMovesBetweenOwners) {
    TComponent First(nullptr), Second(nullptr);
    auto* A = new TComponent(&First);
    A->SetName("A");
    // Inserting takes A out of First, so exactly one owner will free it.
    Second.InsertComponent(A);
    EXPECT_EQ(A->Owner(), &Second);
    EXPECT_EQ(First.ComponentCount(), 0);
    auto* Clash = new TComponent(&First);
    // First accepts this name because A has moved away. Second refuses it, since "a" equals "A"
    // there, and the failed insert must leave Clash with First.
    Clash->SetName("a");
    EXPECT_THROW(Second.InsertComponent(Clash), EComponentError);
    EXPECT_EQ(Clash->Owner(), &First);
    EXPECT_THROW(First.InsertComponent(nullptr), EComponentError);
}
