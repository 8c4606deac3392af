// TPictureCollection: the picture items of one image list. It finds them by name, carries the
// stored ColorTable block, and passes the display control's life cycle on to every item.
//
//     DXDraws::TPictureCollectionItem* Item = ImageList->Items()->Find("Sprite");  // case ignored
//     ImageList->Items()->Initialize(DXDraw);  // the image list does this on dnInitialize
//     ImageList->Items()->Restore();           // ... on dnRestoreSurface: every item is cut
//     ImageList->Items()->Finalize();          // ... on dnFinalize: every surface goes
#pragma once

#include <flipbook/directdraw/PictureCollectionItem.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/support/HashCollection.h>

#include <array>
#include <cstdint>
#include <string>

namespace DXDraws {

class TCustomDXDraw;
class TCustomDXImageList;

class EPictureCollectionError : public Vcl::Exception {
public:
    using Vcl::Exception::Exception;
    const char* ClassName() const override { return "EPictureCollectionError"; }
};

class TPictureCollection : public DXClass::THashCollection {
public:
    using TColorTable = std::array<uint8_t, 1024>;

    explicit TPictureCollection(TCustomDXImageList* AOwner);
    // Finalizes the items; the hashed collection then frees them.
    ~TPictureCollection() override;

    const char* ClassName() const override { return "TPictureCollection"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    TPictureCollectionItem* Items(int32_t Index) const;
    Vcl::TPersistent* GetOwner() override;

    // The item named Name, ignoring case; EPictureCollectionError "Image '%s' not found".
    TPictureCollectionItem* Find(const std::string& Name) const;

    // The display control the items are prepared for, and whether it is initialised.
    TCustomDXDraw* DXDraw() const { return FDXDraw; }
    bool Initialized() const;
    // Prepares every item for DXDraw; EPictureCollectionError "%s cannot be initialized" when
    // DXDraw is nil or not initialised (DXDraw is kept all the same).
    void Initialize(TCustomDXDraw* DXDraw);
    // Every item frees its surfaces; the control is forgotten, also when an item raised.
    void Finalize();
    // Every item cuts its picture again, in index order.
    void Restore();

    // The stored colour table, carried through loading and saving unchanged.
    const TColorTable& ColorTable() const { return FColorTable; }

protected:
    void DefineProperties(Vcl::TFiler* Filer) override;

private:
    void ReadColorTable(Vcl::TStream* Stream);
    void WriteColorTable(Vcl::TStream* Stream);

    TCustomDXDraw* FDXDraw = nullptr;
    TCustomDXImageList* FOwner;
    TColorTable FColorTable{};
};

} // namespace DXDraws
