// A sprite's two lists of children, each changed in O(log n) or less per child however many
// children there are and whatever their Z:
//   TCreationList   the children in creation order, for moving and Items. A child that goes
//                   leaves a hole, so that no other child moves; holes are dropped at the next
//                   Move of the parent (or once they outnumber the children), and Items finds the
//                   Index-th child across them through a tree of counts.
//   TDrawingOrder   the children sorted by ascending Z, the one inserted last first among equals,
//                   for drawing. Insertions wait in a list of their own and are merged in, in one
//                   pass, by Settle before the next Draw of the parent walks the list.
// Walks go by slot (SlotCount, Slot) and skip holes (nil).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DXSprite {

class TSprite;

class TCreationList {
public:
    int32_t Count() const { return static_cast<int32_t>(FSlots.size()) - FHoles; }
    // The Index-th child, 0 <= Index < Count.
    TSprite* At(int32_t Index);
    void Add(TSprite* Sprite);
    void Remove(TSprite* Sprite);
    int32_t Holes() const { return FHoles; }
    // Drops the holes; the children keep their order.
    void Compact();

    int32_t SlotCount() const { return static_cast<int32_t>(FSlots.size()); }
    // The child in Slot, or nil for a hole or a slot past the end.
    TSprite* Slot(int32_t Index) const {
        return Index < SlotCount() ? FSlots[static_cast<size_t>(Index)] : nullptr;
    }
    TSprite* const* Slots() const { return FSlots.data(); }
    // The newest child (the last slot is never a hole), Count > 0.
    TSprite* Last() const { return FSlots.back(); }

private:
    // The live children among slots [0, End) (End counted from 1, as the tree of counts is).
    int32_t LiveBefore(int32_t End) const;
    void BuildCounts();

    std::vector<TSprite*> FSlots;
    int32_t FHoles = 0;
    // A Fenwick tree over the slots (entry I, from 1, counts the live slots in
    // (I - lowbit(I), I]); empty until Items is asked for an index while there are holes.
    std::vector<int32_t> FLiveCounts;
};

class TDrawingOrder {
public:
    // Gives Sprite its place by its current Z: before every sibling of equal Z.
    void Insert(TSprite* Sprite);
    void Remove(TSprite* Sprite);
    // Merges the waiting insertions and drops the holes. Allocates nothing: Insert has made room.
    void Settle();

    int32_t SlotCount() const { return static_cast<int32_t>(FSorted.size()); }
    TSprite* Slot(int32_t Index) const {
        return Index < SlotCount() ? FSorted[static_cast<size_t>(Index)] : nullptr;
    }
    TSprite* const* Slots() const { return FSorted.data(); }

private:
    // The drawing order: ascending Z, and among equals the later insertion first.
    static bool DrawnBefore(const TSprite* A, const TSprite* B);

    std::vector<TSprite*> FSorted;  // the drawing order; holes are nil
    std::vector<TSprite*> FPending; // inserted since the last Settle; holes are nil
    int32_t FHoles = 0;             // in FSorted
    uint64_t FLastTicket = 0;       // of the latest insertion
};

// Both lists: they exist exactly while their sprite has children.
struct TChildLists {
    TCreationList Children;
    TDrawingOrder ZOrder;
};

} // namespace DXSprite
