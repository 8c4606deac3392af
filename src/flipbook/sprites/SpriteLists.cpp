#include <flipbook/sprites/SpriteLists.h>

#include <flipbook/sprites/SpriteTree.h>

#include <algorithm>

namespace DXSprite {

namespace {

int32_t LowBit(int32_t I) {
    return I & -I;
}

// Room for Needed entries, grown geometrically so that filling a list stays linear.
void MakeRoom(std::vector<TSprite*>& List, size_t Needed) {
    if (List.capacity() < Needed) List.reserve(std::max(Needed, 2 * List.capacity()));
}

} // namespace

void TCreationList::Add(TSprite* Sprite) {
    FSlots.push_back(Sprite);
    const int32_t Slot = SlotCount();
    Sprite->FCreationSlot = Slot - 1;
    // The new entry of the tree of counts covers (Slot - lowbit(Slot), Slot].
    if (!FLiveCounts.empty())
        FLiveCounts.push_back(1 + LiveBefore(Slot - 1) - LiveBefore(Slot - LowBit(Slot)));
}

void TCreationList::Remove(TSprite* Sprite) {
    const int32_t Slot = Sprite->FCreationSlot;
    FSlots[static_cast<size_t>(Slot)] = nullptr;
    Sprite->FCreationSlot = -1;
    FHoles++;
    if (!FLiveCounts.empty())
        for (int32_t I = Slot + 1; I <= SlotCount(); I += LowBit(I))
            FLiveCounts[static_cast<size_t>(I)]--;
    // Holes at the end are dropped at once (Clear frees the newest child first). The tree of
    // counts stays right: no entry covers a slot after its own.
    while (!FSlots.empty() && FSlots.back() == nullptr) {
        FSlots.pop_back();
        FHoles--;
        if (!FLiveCounts.empty()) FLiveCounts.pop_back();
    }
}

void TCreationList::Compact() {
    if (FHoles == 0) return;
    size_t Kept = 0;
    for (TSprite* Sprite : FSlots) {
        if (Sprite == nullptr) continue;
        Sprite->FCreationSlot = static_cast<int32_t>(Kept);
        FSlots[Kept++] = Sprite;
    }
    FSlots.resize(Kept);
    FHoles = 0;
    FLiveCounts.clear();
}

int32_t TCreationList::LiveBefore(int32_t End) const {
    int32_t Sum = 0;
    for (int32_t I = End; I > 0; I -= LowBit(I))
        Sum += FLiveCounts[static_cast<size_t>(I)];
    return Sum;
}

void TCreationList::BuildCounts() {
    const int32_t N = SlotCount();
    FLiveCounts.assign(static_cast<size_t>(N) + 1, 0);
    for (int32_t I = 1; I <= N; I++) {
        FLiveCounts[static_cast<size_t>(I)] += FSlots[static_cast<size_t>(I - 1)] != nullptr;
        const int32_t Up = I + LowBit(I);
        if (Up <= N) FLiveCounts[static_cast<size_t>(Up)] += FLiveCounts[static_cast<size_t>(I)];
    }
}

TSprite* TCreationList::At(int32_t Index) {
    if (FHoles == 0) return FSlots[static_cast<size_t>(Index)];
    if (FLiveCounts.empty()) BuildCounts();
    // Down the tree: the largest prefix of slots holding at most Index children.
    const int32_t N = SlotCount();
    int32_t Step = 1;
    while (Step * 2 <= N)
        Step *= 2;
    int32_t Pos = 0;
    int32_t Remaining = Index + 1;
    for (; Step > 0; Step /= 2) {
        if (Pos + Step <= N && FLiveCounts[static_cast<size_t>(Pos + Step)] < Remaining) {
            Pos += Step;
            Remaining -= FLiveCounts[static_cast<size_t>(Pos)];
        }
    }
    return FSlots[static_cast<size_t>(Pos)];
}

bool TDrawingOrder::DrawnBefore(const TSprite* A, const TSprite* B) {
    return A->FZ < B->FZ || (A->FZ == B->FZ && A->FZTicket > B->FZTicket);
}

void TDrawingOrder::Insert(TSprite* Sprite) {
    Sprite->FZTicket = ++FLastTicket;
    MakeRoom(FSorted, FSorted.size() + FPending.size() + 1);
    // Above every Z so far: its place is the end, and nothing needs merging.
    if (FPending.empty() && (FSorted.empty() || FSorted.back()->FZ < Sprite->FZ)) {
        Sprite->FZSlot = SlotCount();
        FSorted.push_back(Sprite);
        return;
    }
    Sprite->FZSlot = -1;
    Sprite->FPendingSlot = static_cast<int32_t>(FPending.size());
    FPending.push_back(Sprite);
}

void TDrawingOrder::Remove(TSprite* Sprite) {
    std::vector<TSprite*>& List = Sprite->FZSlot >= 0 ? FSorted : FPending;
    const int32_t Slot = Sprite->FZSlot >= 0 ? Sprite->FZSlot : Sprite->FPendingSlot;
    List[static_cast<size_t>(Slot)] = nullptr;
    if (&List == &FSorted) FHoles++;
    Sprite->FZSlot = Sprite->FPendingSlot = -1;
    while (!List.empty() && List.back() == nullptr) {
        List.pop_back();
        if (&List == &FSorted) FHoles--;
    }
}

void TDrawingOrder::Settle() {
    if (FPending.empty() && FHoles == 0) return;
    std::erase(FSorted, nullptr);
    std::erase(FPending, nullptr);
    std::sort(FPending.begin(), FPending.end(), DrawnBefore);
    // Merged from the back, in place: Insert has reserved room for every waiting sprite.
    size_t Sorted = FSorted.size();
    size_t Pending = FPending.size();
    FSorted.resize(Sorted + Pending);
    for (size_t To = FSorted.size(); Pending > 0;) {
        if (Sorted > 0 && DrawnBefore(FPending[Pending - 1], FSorted[Sorted - 1]))
            FSorted[--To] = FSorted[--Sorted];
        else
            FSorted[--To] = FPending[--Pending];
    }
    FPending.clear();
    FHoles = 0;
    for (size_t I = 0; I < FSorted.size(); I++) {
        FSorted[I]->FZSlot = static_cast<int32_t>(I);
        FSorted[I]->FPendingSlot = -1;
    }
}

} // namespace DXSprite
