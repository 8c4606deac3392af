/*
 * Holds named pictures and ties them to a display control for as long as that control is
 * initialized. Initialize stores the control and initializes the items one by one; Finalize undoes
 * this and forgets the control, and Restore passes the request on to each item. The collection
 * also carries a colour table, which is streamed as a binary block beside the items.
 */
#include <flipbook/directdraw/PictureCollection.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/ImageList.h>
#include <flipbook/platform/vcl/TypeInfo.h>

namespace DXDraws {

// The ColorTable block is stored through DefineProperties; the items through the collection.
const Vcl::TClassInfo TPictureCollection::ClassInfo = Vcl::Publish<TPictureCollection>(
    "TPictureCollection", &DXClass::THashCollection::ClassInfo, {});

TPictureCollection::TPictureCollection(TCustomDXImageList* AOwner)
    : THashCollection(Vcl::CollectionItemClass<TPictureCollectionItem>), FOwner(AOwner) {}

TPictureCollection::~TPictureCollection() {
    // Runs here, while the items still exist, because the base class destructor comes later.
    Finalize();
}

TPictureCollectionItem* TPictureCollection::Items(int32_t Index) const {
    auto* Item = dynamic_cast<TPictureCollectionItem*>(TCollection::Items(Index));
    if (Item == nullptr) throw Vcl::EInvalidCast("Invalid class typecast");
    return Item;
}

Vcl::TPersistent* TPictureCollection::GetOwner() {
    return FOwner;
}

// Throws for an unknown name, so the result needs no null check; IndexOf is the way to test for a
// name without an exception.
TPictureCollectionItem* TPictureCollection::Find(const std::string& Name) const {
    const int32_t Index = IndexOf(Name);
    if (Index == -1)
        throw EPictureCollectionError(
            Vcl::Format(DXConsts::LoadStr(DXConsts::SImageNotFound), {Name}));
    return Items(Index);
}

bool TPictureCollection::Initialized() const {
    return FDXDraw != nullptr && FDXDraw->Initialized();
}

void TPictureCollection::Initialize(TCustomDXDraw* DXDraw) {
    // Items are released from the earlier control first, so calling this twice in a row is
    // allowed.
    Finalize();
    // Set before the check, because Initialized looks at FDXDraw; a null or uninitialized control
    // therefore ends in the exception below.
    FDXDraw = DXDraw;
    if (!Initialized())
        throw EPictureCollectionError(
            Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeInitialized), {ClassName()}));
    for (int32_t I = 0; I < Count(); I++)
        Items(I)->Initialize();
}

void TPictureCollection::Finalize() {
    try {
        for (int32_t I = 0; I < Count(); I++)
            Items(I)->Finalize();
    } catch (...) {
        // The control is forgotten even when an item throws, so Initialized answers false
        // afterwards, and the caller still gets the exception.
        FDXDraw = nullptr;
        throw;
    }
    FDXDraw = nullptr;
}

void TPictureCollection::Restore() {
    for (int32_t I = 0; I < Count(); I++)
        Items(I)->Restore();
}

// The table is always stored, so that a form read back carries the same bytes.
void TPictureCollection::DefineProperties(Vcl::TFiler* Filer) {
    THashCollection::DefineProperties(Filer);
    // The final true marks the block as having data to write.
    Filer->DefineBinaryProperty(
        "ColorTable", [this](Vcl::TStream* Stream) { ReadColorTable(Stream); },
        [this](Vcl::TStream* Stream) { WriteColorTable(Stream); }, true);
}

// A short block raises the stream's read error and leaves the table as it was.
void TPictureCollection::ReadColorTable(Vcl::TStream* Stream) {
    TColorTable Table;
    Stream->ReadBuffer(Table.data(), static_cast<int32_t>(Table.size()));
    FColorTable = Table;
}

void TPictureCollection::WriteColorTable(Vcl::TStream* Stream) {
    Stream->WriteBuffer(FColorTable.data(), static_cast<int32_t>(FColorTable.size()));
}

} // namespace DXDraws
