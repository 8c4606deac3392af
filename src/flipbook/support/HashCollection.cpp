/*
 * Finds collection items by name without scanning the whole collection. An item is linked into one
 * of its owner's buckets, chosen by HashName, and carries its position in FCachedIndex, so IndexOf
 * can answer from the item alone. Joining, leaving, renaming and moving all have to keep chain and
 * position in step with the collection: LeaveHash runs before an item leaves, AddToHash after it
 * has joined.
 */
#include <flipbook/support/HashCollection.h>

#include <algorithm>

namespace DXClass {

const Vcl::TClassInfo THashCollectionItem::ClassInfo = Vcl::Publish<THashCollectionItem>(
    "THashCollectionItem", &Vcl::TCollectionItem::ClassInfo,
    {Vcl::Prop::String("Name", &THashCollectionItem::Name, &THashCollectionItem::SetName)});
const Vcl::TClassInfo THashCollection::ClassInfo =
    Vcl::Publish<THashCollection>("THashCollection", &Vcl::TCollection::ClassInfo, {});

// Sums 16 times the length, the first byte and the last but one, then keeps the low 8 bits as an
// index into FBuckets. "sprite" gives 96 + 115 + 116 = 327, so 71; an empty name gives 0. Case is
// dropped because IndexOf ignores it when comparing.
int32_t HashName(std::string_view S) {
    std::string L = Vcl::AnsiLowerCase(S);
    uint32_t H = static_cast<uint32_t>(L.size()) * 16;
    if (L.size() >= 2) {
        H += static_cast<uint8_t>(L[L.size() - 2]);
        H += static_cast<uint8_t>(L[0]);
    }
    return static_cast<int32_t>(H & 255);
}

// A hash item outside a hash collection would have no chain to live in, so it is refused before
// the item joins anything.
static Vcl::TCollection* RequireHashCollection(Vcl::TCollection* Collection) {
    if (Collection != nullptr && dynamic_cast<THashCollection*>(Collection) == nullptr)
        throw Vcl::EInvalidCast(
            Vcl::Format("Cannot put a THashCollectionItem into a %s", {Collection->ClassName()}));
    return Collection;
}

THashCollectionItem::THashCollectionItem(Vcl::TCollection* Collection)
    : TCollectionItem(RequireHashCollection(Collection)) {
    FCachedIndex = Index();
    AddToHash();
}

THashCollectionItem::~THashCollectionItem() {
    LeaveHash();
}

// Needs the item still in its place: when the item at 2 of five leaves, those at 3 and 4 become 2
// and 3.
void THashCollectionItem::LeaveHash() {
    if (THashCollection* Owner = HashCollection()) {
        for (int32_t I = FCachedIndex + 1; I < Owner->Count(); ++I)
            static_cast<THashCollectionItem*>(Owner->Items(I))->FCachedIndex--;
    }
    RemoveFromHash();
}

void THashCollectionItem::SetCollection(Vcl::TCollection* Value) {
    if (Value == Collection()) return;
    // Checked first, so that a refused move leaves the item in its old chain.
    RequireHashCollection(Value);
    LeaveHash();
    TCollectionItem::SetCollection(Value);
    FCachedIndex = Index();
    AddToHash();
}

THashCollection* THashCollectionItem::HashCollection() const {
    return static_cast<THashCollection*>(Collection());
}

void THashCollectionItem::SetName(const std::string& Value) {
    if (FName == Value) return;
    FName = Value;
    // FName has already changed, but RemoveFromHash finds the old bucket through the stored
    // FHashIndex.
    RemoveFromHash();
    AddToHash();
}

void THashCollectionItem::Assign(Vcl::TPersistent* Source) {
    if (auto* Item = dynamic_cast<THashCollectionItem*>(Source)) {
        SetName(Item->FName);
        return;
    }
    TCollectionItem::Assign(Source);
}

std::string THashCollectionItem::GetDisplayName() {
    return FName.empty() ? TCollectionItem::GetDisplayName() : FName;
}

// The items between the old and the new place shift by one; they are renumbered from their true
// positions so that IndexOf stays right after a move.
void THashCollectionItem::SetIndex(int32_t Value) {
    if (Value == FCachedIndex) return;
    int32_t OldIndex = FCachedIndex;
    FCachedIndex = Value;
    try {
        TCollectionItem::SetIndex(Value);
    } catch (...) {
        FCachedIndex = OldIndex;
        throw;
    }
    THashCollection* Owner = HashCollection();
    if (Owner == nullptr) return;
    int32_t Low = std::min(OldIndex, Value), High = std::max(OldIndex, Value);
    for (int32_t I = std::max(Low, 0); I <= High && I < Owner->Count(); ++I)
        static_cast<THashCollectionItem*>(Owner->Items(I))->FCachedIndex = I;
}

void THashCollectionItem::AddToHash() {
    THashCollection* Owner = HashCollection();
    if (Owner == nullptr) return;
    FHashIndex = HashName(FName);
    THashCollectionItem*& Head = Owner->FBuckets[static_cast<size_t>(FHashIndex)];
    // Items are linked in at the head, so among equal names IndexOf finds the one linked last.
    FNextInChain = Head;
    if (Head != nullptr) Head->FPrevInChain = this;
    Head = this;
}

void THashCollectionItem::RemoveFromHash() {
    THashCollection* Owner = HashCollection();
    if (Owner == nullptr) return;
    if (FPrevInChain != nullptr) {
        FPrevInChain->FNextInChain = FNextInChain;
        if (FNextInChain != nullptr) FNextInChain->FPrevInChain = FPrevInChain;
    } else {
        THashCollectionItem*& Head = Owner->FBuckets[static_cast<size_t>(FHashIndex)];
        // Without a predecessor the item is either the head or not linked at all; the test keeps
        // an unlinked item from cutting off another's chain.
        if (Head == this) {
            Head = FNextInChain;
            if (Head != nullptr) Head->FPrevInChain = nullptr;
        }
    }
    FPrevInChain = nullptr;
    FNextInChain = nullptr;
}

int32_t THashCollection::IndexOf(std::string_view AName) const {
    // Different names can share a bucket ("car" and "cat" both hash to 244), so the text is
    // compared as well.
    for (THashCollectionItem* Item = FBuckets[static_cast<size_t>(HashName(AName))];
         Item != nullptr; Item = Item->FNextInChain)
        if (Vcl::AnsiCompareText(Item->FName, AName) == 0) return Item->FCachedIndex;
    return -1;
}

} // namespace DXClass
