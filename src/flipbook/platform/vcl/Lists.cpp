/*
 * Keeps a growable array of untyped pointers. Methods that take an index check it first and raise
 * EListError when it is out of range. Add and Insert call Grow only when the array is full, and
 * Grow goes through SetCapacity, where a new block is allocated and the items are carried over.
 * The pointers are stored and compared as plain values, so removing or clearing drops them without
 * touching what they point to.
 */
#include <flipbook/platform/vcl/Lists.h>

#include <algorithm>
#include <cstring>

namespace Vcl {

namespace {

[[noreturn]] void ListError(const char* Fmt, int32_t Value) {
    throw EListError(Format(Fmt, {Value}));
}

constexpr const char* SListIndexError = "List index out of bounds (%d)";
constexpr const char* SListCapacityError = "List capacity out of bounds (%d)";
constexpr int32_t MaxListSize = 0x7FFFFFF; // as many pointers as 2 GB can hold

// Indexes and counts reaching these two are already checked to be inside the list.
void*& Slot(const std::unique_ptr<void*[]>& List, int32_t Index) {
    return List[static_cast<std::size_t>(Index)];
}

std::size_t PointerBytes(int32_t Count) {
    return sizeof(void*) * static_cast<std::size_t>(Count);
}

} // namespace

TList::~TList() = default;

void TList::CheckIndex(int32_t Index) const {
    if (Index < 0 || Index >= FCount) ListError(SListIndexError, Index);
}

void* TList::Items(int32_t Index) const {
    CheckIndex(Index);
    return Slot(FList, Index);
}

void TList::SetItems(int32_t Index, void* Item) {
    CheckIndex(Index);
    Slot(FList, Index) = Item;
}

void TList::SetCapacity(int32_t NewCapacity) {
    if (NewCapacity < FCount || NewCapacity > MaxListSize)
        ListError(SListCapacityError, NewCapacity);
    if (NewCapacity == FCapacity) return;
    std::unique_ptr<void*[]> NewList(
        NewCapacity > 0 ? new void*[static_cast<std::size_t>(NewCapacity)] : nullptr);
    // An empty list may have no block at all, so nothing is copied then. The old block is released
    // only after the copy, and a failed allocation above leaves the list as it was.
    if (FCount > 0) std::memcpy(NewList.get(), FList.get(), PointerBytes(FCount));
    FList = std::move(NewList);
    FCapacity = NewCapacity;
}

// Grows by a quarter of the capacity once past 64 entries, by 16 past 8, else by 4.
void TList::Grow() {
    // From empty the capacity goes 4, 8, 12, 28, 44, 60, 76, then 95 (76 + 76 / 4).
    int32_t Delta = FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4);
    SetCapacity(std::min(FCapacity + Delta, MaxListSize));
}

int32_t TList::Add(void* Item) {
    if (FCount == FCapacity) Grow();
    Slot(FList, FCount) = Item;
    return FCount++;
}

void TList::Insert(int32_t Index, void* Item) {
    // Index may equal FCount here, which appends; CheckIndex would refuse it.
    if (Index < 0 || Index > FCount) ListError(SListIndexError, Index);
    if (FCount == FCapacity) Grow();
    std::memmove(&Slot(FList, Index + 1), &Slot(FList, Index), PointerBytes(FCount - Index));
    Slot(FList, Index) = Item;
    ++FCount;
}

void TList::Delete(int32_t Index) {
    CheckIndex(Index);
    // Counted down first, so FCount - Index is the number of items behind the gap: deleting index
    // 1 of 5 moves 3.
    --FCount;
    std::memmove(&Slot(FList, Index), &Slot(FList, Index + 1), PointerBytes(FCount - Index));
}

int32_t TList::Remove(void* Item) {
    int32_t Index = IndexOf(Item);
    if (Index >= 0) Delete(Index);
    return Index;
}

int32_t TList::IndexOf(const void* Item) const {
    for (int32_t I = 0; I < FCount; ++I)
        if (Slot(FList, I) == Item) return I;
    return -1;
}

void TList::Move(int32_t CurIndex, int32_t NewIndex) {
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    void* Item = Slot(FList, CurIndex);
    // Only the items between the two places shift, by one towards the gap. Moving 1 to 3 in A B C
    // D gives A C D B.
    if (CurIndex < NewIndex)
        std::memmove(&Slot(FList, CurIndex), &Slot(FList, CurIndex + 1),
                     PointerBytes(NewIndex - CurIndex));
    else
        std::memmove(&Slot(FList, NewIndex + 1), &Slot(FList, NewIndex),
                     PointerBytes(CurIndex - NewIndex));
    Slot(FList, NewIndex) = Item;
}

void TList::Clear() {
    FList.reset();
    FCount = 0;
    FCapacity = 0;
}

} // namespace Vcl
