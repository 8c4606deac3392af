#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/Menus.h>
#include <flipbook/platform/vcl/StdCtrls.h>
#include <flipbook/platform/vcl/TypeInfo.h>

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

namespace {

// A recorder published as a class of its own, and a published subclass that inherits its
// override: both must hear, whatever the class table says of them.
class TPublishedRecorder : public TRecorder {
public:
    using TRecorder::TRecorder;
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }
};
const TClassInfo TPublishedRecorder::ClassInfo =
    Publish<TPublishedRecorder>("TPublishedRecorder", &TComponent::ClassInfo, {});

class TPublishedSubRecorder : public TPublishedRecorder {
public:
    using TPublishedRecorder::TPublishedRecorder;
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }
};
const TClassInfo TPublishedSubRecorder::ClassInfo =
    Publish<TPublishedSubRecorder>("TPublishedSubRecorder", &TPublishedRecorder::ClassInfo, {});

// A published component that overrides nothing.
class TPlainPart : public TComponent {
public:
    using TComponent::TComponent;
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }
};
const TClassInfo TPlainPart::ClassInfo =
    Publish<TPlainPart>("TPlainPart", &TComponent::ClassInfo, {});

template <class T> T* Named(T* Component, const char* Name) {
    Component->SetName(Name);
    return Component;
}

} // namespace

namespace {
// A panel that hears everything: its override is its own.
class THearingPanel : public TPanel {
public:
    using TPanel::TPanel;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TPanel::Notification(AComponent, Operation);
    }
};
// A panel that claims its base's rule for an override of its own: the claim names TPanel's
// base, not this class, so it still hears everything.
class TClaimingPanel : public THearingPanel {
public:
    using THearingPanel::THearingPanel;
    using TNotificationOnlyForAsked = TControl;
    template <class T> friend struct Detail::TUsesBaseNotification;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        THearingPanel::Notification(AComponent, Operation);
    }
};
} // namespace

// Which classes need not hear their owner's notifications unless they asked for some.
TEST(TComponent, OnlyOverridesOfTheirOwnHearEverything) {
    EXPECT_TRUE(Detail::TUsesBaseNotification<TComponent>::Value);
    EXPECT_TRUE(Detail::TUsesBaseNotification<TPlainPart>::Value);
    EXPECT_FALSE(Detail::TUsesBaseNotification<TRecorder>::Value);
    EXPECT_FALSE(Detail::TUsesBaseNotification<TPublishedSubRecorder>::Value);
    // Controls, labels and static texts act only on what they asked FreeNotification of.
    EXPECT_TRUE(Detail::TUsesBaseNotification<TControl>::Value);
    EXPECT_TRUE(Detail::TUsesBaseNotification<TPanel>::Value);
    EXPECT_TRUE(Detail::TUsesBaseNotification<TLabel>::Value);
    EXPECT_TRUE(Detail::TUsesBaseNotification<TStaticText>::Value);
    EXPECT_FALSE(Detail::TUsesBaseNotification<THearingPanel>::Value);
    EXPECT_FALSE(Detail::TUsesBaseNotification<TClaimingPanel>::Value);
}

// Every override hears what the owner's notifications send it, through plain owners in
// between, in the owners' order from the last, and the same whatever other components the
// owners hold: the sequences below are what a pass over every owned component produces.
TEST(TComponent, OverridesHearEveryInsertAndRemoveThroughNestedOwners) {
    std::vector<std::string> Log;
    auto* Root = Named(new TComponent(nullptr), "Root");
    auto* R1 = Named(new TRecorder(Root, &Log), "R1");
    auto* P = new TPlainPart(Root);
    EXPECT_EQ(Log, (std::vector<std::string>{"R1 +?"}));
    P->SetName("P");
    Named(new TPublishedRecorder(P, &Log), "R2");
    Named(new TComponent(P), "Q");
    Named(new TComponent(Root), "X");
    EXPECT_EQ(Log, (std::vector<std::string>{"R1 +?", "R2 +?", "R2 +?", "R1 +?"}));
    Log.clear();

    // Inserted whole, a recorder hears its own arrival; inserted again, everyone hears again.
    auto* Y = Named(new TPublishedSubRecorder(nullptr, &Log), "Y");
    Root->InsertComponent(Y);
    Root->RemoveComponent(Y);
    Root->InsertComponent(Y);
    EXPECT_EQ(Log, (std::vector<std::string>{"Y +Y", "R2 +Y", "R1 +Y", "Y -Y", "R2 -Y", "R1 -Y",
                                             "Y +Y", "R2 +Y", "R1 +Y"}));
    Log.clear();

    EXPECT_EQ(R1->ComponentIndex(), 0);
    delete Root;
    EXPECT_EQ(Log, (std::vector<std::string>{"Y -Y", "R2 -Y", "R1 -Y", "free Y", "R2 -X", "R1 -X",
                                             "R2 -P", "R1 -P", "R2 -Q", "R2 -R2", "free R2",
                                             "R1 -R1", "free R1"}));
}

// Counted over a form of a few components: each override hears every insert of its owner
// after its own (and each removal), whatever it is beside.
TEST(TComponent, OverridesCountEveryInsertAndRemoveOfTheirOwner) {
    std::vector<std::string> Log;
    {
        TComponent Form(nullptr);
        auto* A = Named(new TRecorder(&Form, &Log), "A");
        for (const char* Name : {"B", "C", "D"})
            Named(new TPlainPart(&Form), Name);
        auto* E = Named(new TRecorder(&Form, &Log), "E");
        delete Form.FindComponent("C");
        Named(new TComponent(&Form), "F");
        auto Count = [&](const std::string& Prefix) {
            return std::count_if(Log.begin(), Log.end(), [&](const std::string& Line) {
                return Line.compare(0, Prefix.size(), Prefix) == 0;
            });
        };
        EXPECT_EQ(Count("A +"), 5); // B, C, D, E, F
        EXPECT_EQ(Count("A -"), 1); // C
        EXPECT_EQ(Count("E +"), 1); // F
        EXPECT_EQ(Count("E -"), 1);
        EXPECT_EQ(A->Owner(), E->Owner());
        Log.clear();
    }
    // Freed with the form, the last first: F, E (which still hears of itself), D, B, A.
    EXPECT_EQ(Log, (std::vector<std::string>{"E -F", "A -F", "E -E", "A -E", "free E", "A -D",
                                             "A -B", "A -A", "free A"}));
}

TEST(TComponent, NotificationsFollowTheOrderAfterAMove) {
    std::vector<std::string> Log;
    TComponent Owner(nullptr);
    Named(new TRecorder(&Owner, &Log), "R1");
    auto* R2 = Named(new TRecorder(&Owner, &Log), "R2");
    Named(new TComponent(&Owner), "X");
    R2->SetComponentIndex(0);
    Named(new TComponent(&Owner), "Y");
    EXPECT_EQ(Log, (std::vector<std::string>{"R1 +?", "R2 +?", "R1 +?", "R1 +?", "R2 +?"}));
}

// A control hears its owner's notifications once it asked for its popup menu's: the menu
// leaving the owner (not freed) is forgotten as the VCL forgets it, while the control's
// siblings without a menu are not asked.
TEST(TComponent, AControlForgetsAPopupMenuThatLeavesItsOwner) {
    TComponent Form(nullptr);
    new TPanel(&Form);
    auto* Menu = new TPopupMenu(&Form);
    auto* Panel = new TPanel(&Form);
    Panel->SetPopupMenu(Menu);
    new TPanel(&Form);
    Form.RemoveComponent(Menu);
    EXPECT_EQ(Panel->PopupMenu(), nullptr);
    delete Menu;
}
