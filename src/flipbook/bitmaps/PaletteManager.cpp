/*
 * Shares GDI palettes between images with equal colour tables. CreatePalette looks for a matching
 * item before making one and counts each use; DeletePalette gives a use back, and the last one
 * deletes the item with its GDI palette. Each successful creation therefore needs one matching
 * DeletePalette.
 */
#include <flipbook/bitmaps/PaletteManager.h>

#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/windows/GdiPalettes.h>

#include <algorithm>
#include <cstring>

namespace DIB {

TPaletteItem::~TPaletteItem() {
    if (FPalette != nullptr) Win::DeleteObject(reinterpret_cast<Win::HGDIOBJ>(FPalette));
}

void TPaletteItem::Release() {
    --FRefCount;
    if (FRefCount <= 0) delete this;
}

TPaletteManager::TPaletteManager() : FList(Vcl::CollectionItemClass<TPaletteItem>) {}

TPaletteManager::~TPaletteManager() = default;

Win::HPALETTE TPaletteManager::CreatePalette(const TRGBQuads& ColorTable, int32_t ColorCount) {
    // Colour counts come from images (2, 16 or 256); keep any other count inside the table.
    const int32_t Count = std::clamp<int32_t>(ColorCount, 0, int32_t(ColorTable.size()));
    // The count plus all colour parts makes a quick key: black and white give 2 + 0 + 765 = 767.
    // Different tables can share a key, so the search below also compares the bytes.
    int32_t ID = Count;
    for (size_t I = 0; I < static_cast<size_t>(Count); ++I)
        ID += ColorTable[I].rgbRed + ColorTable[I].rgbGreen + ColorTable[I].rgbBlue;

    const size_t Bytes = size_t(Count) * sizeof(Win::RGBQUAD);
    for (int32_t I = 0; I < FList.Count(); ++I) {
        auto* Item = static_cast<TPaletteItem*>(FList.Items(I));
        if (Item->FID == ID && Item->FColorTableCount == Count &&
            std::memcmp(Item->FColorTable.data(), ColorTable.data(), Bytes) == 0) {
            Item->AddRef();
            return Item->FPalette;
        }
    }

    auto* Item = static_cast<TPaletteItem*>(FList.Add());
    Item->FID = ID;
    std::copy_n(ColorTable.begin(), Count, Item->FColorTable.begin());
    Item->FColorTableCount = Count;
    TPaletteEntries Entries;
    RGBQuadsToPaletteEntries(ColorTable, Entries);
    Win::TMaxLogPalette Log;
    Log.palVersion = Win::LOGPALETTE_VERSION;
    Log.palNumEntries = static_cast<Win::WORD>(Count);
    // The whole table is copied, but GDI reads only the first palNumEntries entries.
    std::copy(Entries.begin(), Entries.end(), Log.palPalEntry);
    // A failed palette stays 0: drawing then goes on without one.
    Item->FPalette = Win::CreatePalette(&Log);
    Item->AddRef();
    return Item->FPalette;
}

void TPaletteManager::DeletePalette(Win::HPALETTE& Palette) {
    if (Palette == nullptr) return;
    for (int32_t I = 0; I < FList.Count(); ++I) {
        auto* Item = static_cast<TPaletteItem*>(FList.Items(I));
        if (Item->FPalette == Palette) {
            // Clearing the caller's variable makes a second call with it do nothing; a handle that
            // is not in the list is left alone.
            Palette = nullptr;
            Item->Release();
            return;
        }
    }
}

namespace {
TPaletteManager* GPaletteManager = nullptr;
}

TPaletteManager* PaletteManager() {
    if (GPaletteManager == nullptr) GPaletteManager = new TPaletteManager();
    return GPaletteManager;
}

void FreePaletteManager() {
    delete GPaletteManager;
    // Cleared so that a later PaletteManager call makes a new, empty manager.
    GPaletteManager = nullptr;
}

} // namespace DIB
