// TComponent: the owned, named building block of forms.
//
// Usage:
//     auto* Form = new TForm1(nullptr);
//     auto* Timer = new DXClass::TDXTimer(Form);   // Form owns it and frees it
//     Timer->SetName("DXTimer1");                  // unique among the owner's components,
//                                                  // ignoring case (EComponentError)
//     Form->FindComponent("dxtimer1") == Timer; Form->ComponentCount(); Form->Components(0);
//     Timer->ComponentState().Contains(Vcl::csLoading);
//     Timer->SetDesigning(true);                   // design-time state, for tests
//     Other->FreeNotification(Timer);              // Timer hears when Other goes, whatever owns it
//
// Override Notification(AComponent, Operation) to hear opInsert/opRemove of every component of
// the same owner (call the inherited one), and Loaded() to finish set-up after a form is read.
// The inherited Notification passes the call on to the owned components that can make
// something of it: those whose class overrides Notification (or is not known not to), those
// that asked for a FreeNotification, and those that own such components. The others would
// only pass it on to nobody, so they are skipped, which keeps inserting a component into an
// owner of N components from costing N calls.
//
// Destruction: the destructor tells free-notification partners, frees the owned components (the
// last first; all of them have csDestroying set beforehand, and each one leaves the owner, which
// tells the ones still there, before it is freed) and leaves its own owner, which tells every
// one of its components (opRemove). A derived class that needs its owned components gone while
// it is still whole calls DestroyComponents() in its own destructor.
#pragma once

#include <flipbook/platform/vcl/Lists.h>
#include <flipbook/platform/vcl/Persistent.h>
#include <flipbook/platform/vcl/Sets.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Vcl {

class TComponentNames;
class TComponentListeners;
class TComponent;
enum TOperation : uint8_t { opInsert, opRemove };

namespace Detail {
// Value: T's Notification is TComponent's, or one that acts only on the components its object
// asked FreeNotification of: its class says so by naming itself as TNotificationOnlyForAsked
// (and befriends this check). Any other override, or one this check cannot name, hears all.
template <class T> struct TUsesBaseNotification {
    template <class M> struct TDeclarer;
    template <class D> struct TDeclarer<void (D::*)(TComponent*, TOperation)> { using Class = D; };
    template <class D> static constexpr bool OnlyForAsked() {
        if constexpr (std::is_same_v<D, TComponent>)
            return true;
        else if constexpr (requires { typename D::TNotificationOnlyForAsked; })
            return std::is_same_v<typename D::TNotificationOnlyForAsked, D>;
        else
            return false;
    }
    static constexpr bool Find() {
        if constexpr (requires { &T::Notification; })
            return OnlyForAsked<typename TDeclarer<decltype(&T::Notification)>::Class>();
        else
            return false;
    }
    static constexpr bool Value = Find();
};
} // namespace Detail

enum TComponentStateFlag : uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance,
};
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    const char* ClassName() const override { return "TComponent"; }
    // Publishes Tag; non-visual components store their design position as Left and Top.
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    // EComponentError "'%s' is not a valid component name" for a non-identifier, "A component
    // named %s already exists" for a name the owner already has (ignoring case).
    virtual void SetName(const std::string& NewName);
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }
    // Design-time position of a non-visual component: Left in the low word, Top in the high one.
    int32_t DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(int32_t Value) { FDesignInfo = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    // Sets or clears csDesigning on this component and everything it owns.
    void SetDesigning(bool Value);

    int32_t ComponentCount() const { return FComponents.Count(); }
    TComponent* Components(int32_t Index) const;
    int32_t ComponentIndex() const;
    // Moves this component to position Value among its owner's components (kept in range).
    void SetComponentIndex(int32_t Value);
    // The owned component of that name, ignoring case; nullptr when none.
    TComponent* FindComponent(std::string_view AName) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    // Sets csDestroying here and on every owned component.
    void Destroying();

    // AComponent (owned elsewhere) will call this one's Notification(opRemove) when it goes.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    TPersistent* GetOwner() override { return FOwner; }

    // The component that holds this one on a form (a control's parent); nullptr for a
    // non-visual component. The reader calls SetParentComponent with the enclosing object.
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}

    // The form reader and writer drive these.
    virtual void Loaded();
    void SetLoading(bool Value) { SetState(csLoading, Value); }
    void SetReading(bool Value) { SetState(csReading, Value); }
    void SetWriting(bool Value) { SetState(csWriting, Value); }

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Raises when NewName would clash within this owner; AComponent is being renamed.
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName);
    // Points the owner's published field of this component's name at it (Enable) or clears it.
    void SetReference(bool Enable);
    void DefineProperties(TFiler* Filer) override;

private:
    template <class T> friend struct Detail::TUsesBaseNotification;
    // Whether the owner passes its notifications on to this component: not known yet (just
    // inserted), no, or yes.
    enum class THearing : uint8_t { Waiting, Deaf, Hearing };

    void Insert(TComponent* AComponent, bool Constructing);
    void SetState(TComponentStateFlag Flag, bool Value);
    void RemoveNotification(TComponent* AComponent);
    bool WantsNotifications() const;
    void SortWaiting();
    void AskForNotifications();
    void UpdateHearing();
    void SetHearing(THearing Value);

    TComponent* FOwner = nullptr;
    std::string FName;
    int32_t FTag = 0;
    int32_t FDesignInfo = 0;
    TComponentState FComponentState;
    TList FComponents;
    std::unique_ptr<TComponentNames> FNames; // of FComponents; made with the first of them
    TList FFreeNotifies;
    // The notification lists (the rule above).
    std::unique_ptr<TComponentListeners> FListeners; // of FComponents; made with the first
    uint64_t FKey = 0;                               // this one's place in its owner's order
    int32_t FHearingChildren = 0;                    // owned components not Deaf
    THearing FHearing = THearing::Waiting;
    bool FOwnNotification = false; // its class overrides Notification (known once sorted)
    bool FAsked = false;           // asked for a FreeNotification or holds a link
    bool FConstructing = false;    // its constructor is inserting it
};

} // namespace Vcl
