// Pixel-exact overlap of two drawn patterns, the refinement behind TImageSprite's collision hook.
#pragma once

#include <cstdint>

namespace DXDraws {
class TPictureCollectionItem;
}

namespace DXSprite {

// One pattern of a picture item as a sprite draws it: its top-left corner on the surface.
struct TDrawnPattern {
    DXDraws::TPictureCollectionItem* Image;
    int32_t Pattern;
    int32_t X;
    int32_t Y;
};

// True when at least one surface pixel is covered by both patterns with a pixel that is drawn:
// outside the source colour key of its pattern surface, or any pixel of an item that is not
// Transparent. A pattern that its item would not draw (no such pattern, item not ready) touches
// nothing. Reads the pattern surfaces through Lock and allocates nothing.
bool DrawnPatternsTouch(const TDrawnPattern& A, const TDrawnPattern& B);

} // namespace DXSprite
