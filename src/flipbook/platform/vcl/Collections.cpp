/*
 * Keeps an ordered list of items in which each item knows its collection and its own index. Items
 * join and leave through SetCollection, from their constructor and destructor, so creating or
 * deleting an item is enough to update the list. After a move or removal the affected indices are
 * renumbered. Changes reach Update, with a null item meaning the whole collection, unless an
 * update block is open, in which case one call follows when the outermost block ends.
 */
#include <flipbook/platform/vcl/Collections.h>

#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>

namespace Vcl {

const TClassInfo TCollectionItem::ClassInfo =
    Publish<TCollectionItem>("TCollectionItem", &TPersistent::ClassInfo, {});
const TClassInfo TCollection::ClassInfo =
    Publish<TCollection>("TCollection", &TPersistent::ClassInfo, {});

TCollectionItem::TCollectionItem(TCollection* Collection) {
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem() {
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (FCollection == Value) return;
    // The old collection lets go before the new one takes the item, since RemoveItem resets
    // FCollection and FIndex, which InsertItem then sets.
    if (FCollection != nullptr) FCollection->RemoveItem(this);
    if (Value != nullptr) Value->InsertItem(this);
}

void TCollectionItem::SetIndex(int32_t Value) {
    int32_t CurIndex = Index();
    if (CurIndex >= 0 && CurIndex != Value) {
        FCollection->FItems.Move(CurIndex, Value);
        // Only the items between the two places have shifted: a move from 1 to 4 renumbers 1 to 4.
        FCollection->Renumber(std::min(CurIndex, Value), std::max(CurIndex, Value));
        Changed(true);
    }
}

TPersistent* TCollectionItem::GetOwner() {
    return FCollection;
}

std::string TCollectionItem::GetDisplayName() {
    return ClassName();
}

void TCollectionItem::Changed(bool AllItems) {
    if (FCollection != nullptr && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(TCollectionItemClass AItemClass) : FItemClass(AItemClass) {}

TCollection::~TCollection() {
    // The count is held at one so that the EndUpdate in Clear does not reach zero and call Update
    // during destruction.
    FUpdateCount = 1;
    Clear();
}

TCollectionItem* TCollection::Items(int32_t Index) const {
    return static_cast<TCollectionItem*>(FItems.Items(Index));
}

void TCollection::SetItems(int32_t Index, TCollectionItem* Value) {
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::Add() {
    if (FItemClass == nullptr) throw EInvalidOperation("The collection has no item class");
    // The item's constructor puts it into the list, so it is not added again here. The collection
    // owns it from then on.
    TCollectionItem* Item = FItemClass(this);
    Changed();
    return Item;
}

TCollectionItem* TCollection::Insert(int32_t Index) {
    TCollectionItem* Item = Add();
    try {
        Item->SetIndex(Index);
    } catch (...) {
        // If the index is refused, the item that was just added is deleted, and its destructor
        // takes it out of the list again.
        delete Item;
        throw;
    }
    return Item;
}

void TCollection::Delete(int32_t Index) {
    delete Items(Index);
}

void TCollection::Clear() {
    if (FItems.Count() == 0) return;
    BeginUpdate();
    // Each delete shortens the list through the item's destructor. Working from the end leaves no
    // later items to renumber.
    while (FItems.Count() > 0)
        delete static_cast<TCollectionItem*>(FItems.Last());
    EndUpdate();
}

void TCollection::Assign(TPersistent* Source) {
    auto* SourceCollection = dynamic_cast<TCollection*>(Source);
    if (SourceCollection == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // Assigning a collection to itself must stop here, because Clear would destroy the items about
    // to be copied.
    if (SourceCollection == this) return;
    BeginUpdate();
    try {
        Clear();
        for (int32_t I = 0; I < SourceCollection->Count(); ++I)
            Add()->Assign(SourceCollection->Items(I));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::EndUpdate() {
    // The test above zero keeps an unmatched call from driving the count negative.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* Item) {
    Item->FIndex = FItems.Add(Item);
    Item->FCollection = this;
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    FItems.Delete(Item->FIndex);
    // Item's old index is still needed here to renumber those behind it, so it is set to -1 only
    // afterwards.
    Renumber(Item->FIndex, FItems.Count() - 1);
    Item->FCollection = nullptr;
    Item->FIndex = -1;
    Changed();
}

void TCollection::Renumber(int32_t First, int32_t Last) {
    for (int32_t I = First; I <= Last; ++I)
        Items(I)->FIndex = I;
}

} // namespace Vcl
