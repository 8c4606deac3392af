#include <flipbook/platform/vcl/Components.h>

#include <flipbook/platform/vcl/ComponentListeners.h>
#include <flipbook/platform/vcl/ComponentNames.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>
#include <typeinfo>

namespace Vcl {

const TClassInfo TComponent::ClassInfo =
    Publish<TComponent>("TComponent", &TPersistent::ClassInfo,
                        {Prop::Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)});

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) AOwner->Insert(this, true);
}

TComponent::~TComponent() {
    Destroying();
    // Each partner drops its link in Notification; the link is dropped here too in case an
    // override did not call the inherited Notification.
    while (FFreeNotifies.Count() > 0) {
        auto* Partner = static_cast<TComponent*>(FFreeNotifies.Last());
        Partner->Notification(this, opRemove);
        RemoveFreeNotification(Partner);
    }
    DestroyComponents();
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::SetState(TComponentStateFlag Flag, bool Value) {
    if (Value)
        FComponentState.Include(Flag);
    else
        FComponentState.Exclude(Flag);
}

void TComponent::SetName(const std::string& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError(Format("'%s' is not a valid component name", {NewName}));
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    SetReference(false);
    if (FOwner != nullptr) FOwner->FNames->Remove(FName, this);
    FName = NewName;
    if (FOwner != nullptr) FOwner->FNames->Add(FName, this);
    SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) {
    if (AComponent == nullptr || NewName.empty() || AnsiSameText(CurName, NewName)) return;
    TComponent* Existing = FindComponent(NewName);
    if (Existing != nullptr && Existing != AComponent)
        throw EComponentError(Format("A component named %s already exists", {NewName}));
}

void TComponent::SetDesigning(bool Value) {
    SetState(csDesigning, Value);
    for (void* P : FComponents)
        static_cast<TComponent*>(P)->SetDesigning(Value);
}

TComponent* TComponent::Components(int32_t Index) const {
    return static_cast<TComponent*>(FComponents.Items(Index));
}

int32_t TComponent::ComponentIndex() const {
    return FOwner != nullptr ? FOwner->FComponents.IndexOf(this) : -1;
}

void TComponent::SetComponentIndex(int32_t Value) {
    if (FOwner == nullptr) return;
    int32_t Current = ComponentIndex();
    Value = std::clamp(Value, 0, FOwner->ComponentCount() - 1);
    if (Current == Value) return;
    TList& Siblings = FOwner->FComponents;
    Siblings.Move(Current, Value);
    // New keys in the new order; the hearing ones keep theirs in it.
    std::vector<std::pair<uint64_t, TComponent*>> Hearing;
    for (int32_t I = 0; I < Siblings.Count(); ++I) {
        auto* Sibling = static_cast<TComponent*>(Siblings.Items(I));
        Sibling->FKey = static_cast<uint64_t>(I);
        if (Sibling->FHearing == THearing::Hearing) Hearing.emplace_back(Sibling->FKey, Sibling);
    }
    FOwner->FListeners->Reset(std::move(Hearing), static_cast<uint64_t>(Siblings.Count()));
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
    if (AName.empty() || FNames == nullptr) return nullptr;
    bool Ambiguous = false;
    TComponent* Found = FNames->Find(AName, Ambiguous);
    if (!Ambiguous) return Found;
    for (void* P : FComponents) {
        auto* Component = static_cast<TComponent*>(P);
        if (AnsiSameText(Component->FName, AName)) return Component;
    }
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    Insert(AComponent, false);
}

// A component inserted by its constructor is still a plain TComponent, whose Notification
// would do nothing: it is sorted after the notification of its own insertion. One inserted
// whole is sorted before it, and hears it when its class asks.
void TComponent::Insert(TComponent* AComponent, bool Constructing) {
    if (AComponent == nullptr) throw EComponentError("Cannot insert a nil component");
    if (AComponent->FOwner == this) return;
    ValidateRename(AComponent, "", AComponent->FName);
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.Add(AComponent);
    if (FNames == nullptr) {
        FNames = std::make_unique<TComponentNames>();
        FListeners = std::make_unique<TComponentListeners>();
    }
    FNames->Add(AComponent->FName, AComponent);
    AComponent->FOwner = this;
    AComponent->FKey = FListeners->NewKey();
    AComponent->FHearing = THearing::Waiting;
    ++FHearingChildren;
    FListeners->AddWaiting(AComponent);
    UpdateHearing();
    AComponent->SetReference(true);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    struct TConstructing {
        TComponent* Component;
        ~TConstructing() { Component->FConstructing = false; }
    } Reset{AComponent};
    AComponent->FConstructing = Constructing;
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner != this) return;
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
    // The last one first: DestroyComponents frees them newest first.
    if (FComponents.Last() == AComponent)
        FComponents.Delete(FComponents.Count() - 1);
    else
        FComponents.Remove(AComponent);
    FNames->Remove(AComponent->FName, AComponent);
    if (AComponent->FHearing == THearing::Waiting) FListeners->RemoveWaiting(AComponent);
    AComponent->SetHearing(THearing::Deaf);
    AComponent->FOwner = nullptr;
    AComponent->FHearing = THearing::Waiting;
}

void TComponent::DestroyComponents() {
    while (FComponents.Count() > 0) {
        auto* Instance = static_cast<TComponent*>(FComponents.Last());
        // The others still hear of it, so that none keeps a reference to a freed neighbour.
        RemoveComponent(Instance);
        delete Instance;
    }
}

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (void* P : FComponents)
        static_cast<TComponent*>(P)->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    if (FOwner == nullptr || AComponent->FOwner != FOwner) {
        if (FFreeNotifies.IndexOf(AComponent) < 0) {
            FFreeNotifies.Add(AComponent);
            AskForNotifications();
            AComponent->FreeNotification(this);
        }
    }
    AComponent->AskForNotifications();
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    FFreeNotifies.Remove(AComponent);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

// Passed on, the last first, to the owned components that hear it (see the header).
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
    if (FListeners == nullptr) return;
    SortWaiting();
    for (size_t I = FListeners->Count(); I-- > 0;) {
        // A handler may free components; skip positions that no longer exist.
        if (I >= FListeners->Count()) continue;
        FListeners->Items(I)->Notification(AComponent, Operation);
    }
}

// Hearing: its class overrides Notification (one that is not published as a class of its
// own counts as overriding), it asked for a FreeNotification or holds a link (and so has
// links to drop on opRemove; once asked, for good), or it owns such a component.
bool TComponent::WantsNotifications() const {
    return FOwnNotification || FAsked || FHearingChildren > 0;
}

// The components inserted since the last notification are complete now (but for the one whose
// constructor inserts it): sort them by class.
void TComponent::SortWaiting() {
    for (TComponent* Component : FListeners->TakeWaiting()) {
        if (Component->FConstructing) {
            FListeners->AddWaiting(Component);
            continue;
        }
        Component->FOwnNotification =
            !Component->ClassType().UsesBaseNotification(typeid(*Component));
        Component->SetHearing(Component->WantsNotifications() ? THearing::Hearing : THearing::Deaf);
    }
}

void TComponent::AskForNotifications() {
    if (FAsked) return;
    FAsked = true;
    UpdateHearing();
}

void TComponent::UpdateHearing() {
    if (FOwner == nullptr || FHearing == THearing::Waiting) return;
    SetHearing(WantsNotifications() ? THearing::Hearing : THearing::Deaf);
}

// Moves this component into or out of its owner's list and tells the owner's owner when the
// owner now has (or no longer has) a component that hears.
void TComponent::SetHearing(THearing Value) {
    if (Value == FHearing) return;
    if (FHearing == THearing::Hearing) FOwner->FListeners->Remove(FKey);
    if (Value == THearing::Hearing) FOwner->FListeners->Add(FKey, this);
    bool Counted = FHearing != THearing::Deaf, Counts = Value != THearing::Deaf;
    FHearing = Value;
    if (Counted == Counts) return;
    FOwner->FHearingChildren += Counts ? 1 : -1;
    FOwner->UpdateHearing();
}

void TComponent::Loaded() {
    FComponentState.Exclude(csLoading);
}

void TComponent::SetReference(bool Enable) {
    if (FOwner == nullptr || FName.empty()) return;
    // A field of another class keeps its value; the form reader reports that mismatch.
    if (const TFieldInfo* Field = FOwner->ClassType().FindField(FName))
        Field->Set(FOwner, Enable ? this : nullptr);
}

// The design position is stored as Left and Top: the low and the high word of DesignInfo; a
// descendant form stores them where they differ from the ancestor's.
void TComponent::DefineProperties(TFiler* Filer) {
    auto Word = [this](int Shift) { return static_cast<int32_t>((FDesignInfo >> Shift) & 0xFFFF); };
    auto* Ancestor = dynamic_cast<TComponent*>(Filer->Ancestor());
    int32_t AncestorInfo = Ancestor != nullptr ? Ancestor->FDesignInfo : 0;
    auto Differs = [&](int Shift) { return ((FDesignInfo ^ AncestorInfo) >> Shift & 0xFFFF) != 0; };
    auto SetWord = [this](int Shift, int32_t Value) {
        uint32_t Info = static_cast<uint32_t>(FDesignInfo) & ~(0xFFFFu << Shift);
        FDesignInfo =
            static_cast<int32_t>(Info | ((static_cast<uint32_t>(Value) & 0xFFFF) << Shift));
    };
    Filer->DefineProperty(
        "Left", [&](TReader* Reader) { SetWord(0, Reader->ReadInteger()); },
        [&](TWriter* Writer) { Writer->WriteInteger(Word(0)); }, Differs(0));
    Filer->DefineProperty(
        "Top", [&](TReader* Reader) { SetWord(16, Reader->ReadInteger()); },
        [&](TWriter* Writer) { Writer->WriteInteger(Word(16)); }, Differs(16));
}

} // namespace Vcl
