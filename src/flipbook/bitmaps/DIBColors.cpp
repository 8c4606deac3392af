/*
 * Converts whole colour tables between palette entries and RGB quads, entry by entry in the same
 * order, and fills a table with greys.
 */
#include <flipbook/bitmaps/DIBColors.h>

namespace DIB {

void PaletteEntriesToRGBQuads(const TPaletteEntries& Source, TRGBQuads& Dest) {
    for (size_t I = 0; I < Dest.size(); ++I)
        Dest[I] = PaletteEntryToRGBQuad(Source[I]);
}

void RGBQuadsToPaletteEntries(const TRGBQuads& Source, TPaletteEntries& Dest) {
    for (size_t I = 0; I < Dest.size(); ++I)
        Dest[I] = RGBQuadToPaletteEntry(Source[I]);
}

void GrayRampColorTable(TRGBQuads& Table) {
    for (size_t I = 0; I < Table.size(); ++I) {
        // The index is the level: entry 128 becomes (128, 128, 128).
        const auto Level = static_cast<uint8_t>(I);
        Table[I] = RGBQuad(Level, Level, Level);
    }
}

} // namespace DIB
