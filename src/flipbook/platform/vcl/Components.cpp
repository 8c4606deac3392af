#include <flipbook/platform/vcl/Components.h>

#include <flipbook/platform/vcl/ComponentNames.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>

namespace Vcl {

const TClassInfo TComponent::ClassInfo =
    Publish<TComponent>("TComponent", &TPersistent::ClassInfo,
                        {Prop::Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)});

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) AOwner->InsertComponent(this);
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
    if (Current != Value) FOwner->FComponents.Move(Current, Value);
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
    if (AComponent == nullptr) throw EComponentError("Cannot insert a nil component");
    if (AComponent->FOwner == this) return;
    ValidateRename(AComponent, "", AComponent->FName);
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.Add(AComponent);
    if (FNames == nullptr) FNames = std::make_unique<TComponentNames>();
    FNames->Add(AComponent->FName, AComponent);
    AComponent->FOwner = this;
    AComponent->SetReference(true);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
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
    AComponent->FOwner = nullptr;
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
            AComponent->FreeNotification(this);
        }
    }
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

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
    for (int32_t I = FComponents.Count() - 1; I >= 0; --I) {
        // A handler may free components; skip positions that no longer exist.
        if (I >= FComponents.Count()) continue;
        Components(I)->Notification(AComponent, Operation);
    }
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
