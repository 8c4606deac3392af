// The process-wide cache of GDI palettes: images with equal colour tables share one palette.
//
// Usage:
//     Win::HPALETTE P = DIB::PaletteManager()->CreatePalette(Table, 256);   // one reference
//     DIB::PaletteManager()->DeletePalette(P);    // gives it back; P becomes 0
//
// A palette handle from the cache belongs to the cache: users select and realise it but never
// delete it themselves.
#pragma once

#include <flipbook/bitmaps/DIBColors.h>
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/types/WinTypes.h>

#include <cstdint>

namespace DIB {

class TPaletteItem : public Vcl::TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    // Deletes the GDI palette; the item leaves the list.
    ~TPaletteItem() override;
    const char* ClassName() const override { return "TPaletteItem"; }

    void AddRef() { ++FRefCount; }
    // One user less; at zero or below the item frees itself.
    void Release();

private:
    friend class TPaletteManager;
    int32_t FID = 0; // the entry count plus the sum of red, green and blue over the entries
    Win::HPALETTE FPalette = nullptr;
    int32_t FRefCount = 0;
    TRGBQuads FColorTable{};
    int32_t FColorTableCount = 0;
};

class TPaletteManager : public Vcl::TObject {
public:
    TPaletteManager();
    // Frees every cached palette that is left.
    ~TPaletteManager() override;
    const char* ClassName() const override { return "TPaletteManager"; }

    // A palette of the first ColorCount (1 to 256) entries, shared with earlier requests of the
    // same entries; one reference more.
    Win::HPALETTE CreatePalette(const TRGBQuads& ColorTable, int32_t ColorCount);
    // Gives a reference back and sets Palette to 0; a handle the cache does not hold is left
    // alone.
    void DeletePalette(Win::HPALETTE& Palette);

    // Palettes held (for tests).
    int32_t Count() const { return FList.Count(); }

private:
    Vcl::TCollection FList;
};

// The process-wide cache, made on the first call and freed at exit.
TPaletteManager* PaletteManager();
// Frees the cache if it was made (at unit finalisation).
void FreePaletteManager();

} // namespace DIB
