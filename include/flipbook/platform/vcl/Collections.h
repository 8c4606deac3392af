// TCollection / TCollectionItem: an ordered list of items of one class that the collection owns.
//
// Usage:
//     class TMyItem : public Vcl::TCollectionItem {
//     public:
//         using TCollectionItem::TCollectionItem;      // TMyItem(TCollection* Collection)
//         const char* ClassName() const override { return "TMyItem"; }
//     };
//     Vcl::TCollection C(Vcl::CollectionItemClass<TMyItem>);
//     auto* Item = static_cast<TMyItem*>(C.Add());    // made through the item class, appended
//     new TMyItem(&C);                                 // appends as well
//     C.Items(1)->Index(); C.Items(1)->SetIndex(0);    // moves the item
//     delete Item;                                     // removes itself from its collection
//     C.Delete(0); C.Clear(); C.Assign(&Other);        // Assign copies item by item
//
// TOwnedCollection answers GetOwner with the persistent object it is stored in.
#pragma once

#include <flipbook/platform/vcl/Lists.h>
#include <flipbook/platform/vcl/Persistent.h>

#include <cstdint>
#include <string>

namespace Vcl {

class TCollection;
class TCollectionItem;

// The class of a collection's items: makes one item inside the collection.
using TCollectionItemClass = TCollectionItem* (*)(TCollection* Collection);
template <class TItem>
constexpr TCollectionItemClass CollectionItemClass =
    [](TCollection* Collection) -> TCollectionItem* { return new TItem(Collection); };

class TCollectionItem : public TPersistent {
public:
    // Appends the item to Collection (when given).
    explicit TCollectionItem(TCollection* Collection);
    // Removes the item from its collection.
    ~TCollectionItem() override;
    const char* ClassName() const override { return "TCollectionItem"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TCollection* Collection() const { return FCollection; }
    // Moves the item to the end of another collection (nullptr: out of any).
    virtual void SetCollection(TCollection* Value);
    // Position in the collection; -1 outside one (kept, not searched).
    int32_t Index() const { return FCollection != nullptr ? FIndex : -1; }
    // Moves the item to position Value (EListError when out of range).
    virtual void SetIndex(int32_t Value);
    std::string DisplayName() { return GetDisplayName(); }
    TPersistent* GetOwner() override;

protected:
    // The class name unless a subclass has a better one.
    virtual std::string GetDisplayName();
    // Tells the collection that this item (AllItems: every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int32_t FIndex = -1;
};

class TCollection : public TPersistent {
public:
    explicit TCollection(TCollectionItemClass AItemClass);
    // Frees every item.
    ~TCollection() override;
    const char* ClassName() const override { return "TCollection"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TCollectionItemClass ItemClass() const { return FItemClass; }
    int32_t Count() const { return FItems.Count(); }
    TCollectionItem* Items(int32_t Index) const;
    // Assigns Value to the item at Index.
    void SetItems(int32_t Index, TCollectionItem* Value);

    // A new item of the item class, appended.
    TCollectionItem* Add();
    // A new item moved to Index.
    TCollectionItem* Insert(int32_t Index);
    void Delete(int32_t Index);
    // Frees every item, the last first.
    void Clear();

    // Replaces the items with copies of Source's (item Assign), when Source is a collection.
    void Assign(TPersistent* Source) override;
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int32_t UpdateCount() const { return FUpdateCount; }

protected:
    // Called when Item (nullptr: several items) changed and no update is pending.
    virtual void Update(TCollectionItem* Item);
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    // Gives the items from First to Last (inclusive) their positions again.
    void Renumber(int32_t First, int32_t Last);

    TCollectionItemClass FItemClass;
    TList FItems;
    int32_t FUpdateCount = 0;
};

// A collection stored inside another persistent object.
class TOwnedCollection : public TCollection {
public:
    TOwnedCollection(TPersistent* Owner, TCollectionItemClass AItemClass)
        : TCollection(AItemClass), FOwner(Owner) {}
    const char* ClassName() const override { return "TOwnedCollection"; }
    TPersistent* GetOwner() override { return FOwner; }

private:
    TPersistent* FOwner;
};

} // namespace Vcl
