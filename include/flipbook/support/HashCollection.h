// Collections whose items are found by name through a hash, without scanning.
//
// Usage:
//     class TMyItem : public DXClass::THashCollectionItem {
//     public:
//         using THashCollectionItem::THashCollectionItem;
//     };
//     DXClass::THashCollection C(Vcl::CollectionItemClass<TMyItem>);
//     static_cast<TMyItem*>(C.Add())->SetName("Sprite");
//     C.IndexOf("SPRITE") == 0;        // -1 when no item has the name (ignoring case)
//
// Items sit in one of 256 chains picked by HashName of their name; an item joins the head of its
// chain when it is made and whenever its name changes, so among items of equal names IndexOf
// finds the one named last. Each item records its own position; freeing an item renumbers the
// later ones.
#pragma once

#include <flipbook/platform/vcl/Classes.h>

#include <array>
#include <cstdint>
#include <string>

namespace DXClass {

class THashCollection;

// 8-bit hash of the lower-cased name: length * 16 plus, for two characters or more, the codes of
// the first and the second-to-last character.
int32_t HashName(std::string_view S);

class THashCollectionItem : public Vcl::TCollectionItem {
public:
    // Collection must be a THashCollection (EInvalidCast otherwise).
    explicit THashCollectionItem(Vcl::TCollection* Collection);
    ~THashCollectionItem() override;
    const char* ClassName() const override { return "THashCollectionItem"; }
    // Publishes Name, with no default.
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value);
    // Copies only the name from another THashCollectionItem.
    void Assign(Vcl::TPersistent* Source) override;
    // Moves the item and renumbers every item whose position the move changes.
    void SetIndex(int32_t Value) override;
    // Leaves the chains of the old collection (renumbering its later items) and joins the new
    // one's, which must be a THashCollection too.
    void SetCollection(Vcl::TCollection* Value) override;

protected:
    std::string GetDisplayName() override;

private:
    friend class THashCollection;
    THashCollection* HashCollection() const;
    void AddToHash();
    void RemoveFromHash();
    // The first two steps of leaving a collection: renumber the later items, unlink.
    void LeaveHash();

    int32_t FHashIndex = 0;
    int32_t FCachedIndex = 0;
    std::string FName;
    THashCollectionItem* FPrevInChain = nullptr;
    THashCollectionItem* FNextInChain = nullptr;
};

class THashCollection : public Vcl::TCollection {
public:
    using TCollection::TCollection;
    // Frees the items while the chains they unlink from still exist.
    ~THashCollection() override { Clear(); }
    const char* ClassName() const override { return "THashCollection"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Position of the item named AName (ignoring case), or -1.
    int32_t IndexOf(std::string_view AName) const;

private:
    friend class THashCollectionItem;
    std::array<THashCollectionItem*, 256> FBuckets{};
};

} // namespace DXClass
