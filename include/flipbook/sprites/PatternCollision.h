// Pixel-exact overlap of two drawn patterns, the refinement behind TImageSprite's collision hook.
#pragma once

#include <flipbook/directdraw/AlphaImage.h>

#include <cstdint>

namespace DXDraws {
class TPictureCollectionItem;
}

namespace DXSprite {

// One pattern of a picture item as a sprite draws it: its top-left corner on the surface, and,
// unless nil, the transform it is drawn with (as TPictureCollectionItem::DrawTransformed: its
// pivot from that corner).
struct TDrawnPattern {
    DXDraws::TPictureCollectionItem* Image;
    int32_t Pattern;
    int32_t X;
    int32_t Y;
    const DXDraws::TTransform* Transform = nullptr;
};

// True when at least one surface pixel is covered by both patterns with a pixel that is drawn:
// outside the source colour key of its pattern surface, or any pixel of an item that is not
// Transparent. A pattern that its item would not draw (no such pattern, item not ready) touches
// nothing. Reads the pattern surfaces through Lock and allocates nothing.
//
// A transformed pattern covers the surface pixels whose centres map back (TInverseTransform)
// into a drawn pixel of the pattern: Nearest's rule, exact for turns by multiples of 90 degrees
// and whole scales. It is approximate elsewhere: Bilinear's soft edges (half a pixel wide, partly
// transparent) do not count, and a pixel centre that lies exactly on a pattern pixel's edge may
// fall to the other side of it than in the drawing, whose fixed-point steps round differently.
// On 8-bit targets, where the pattern is drawn keyed and unturned, the answer is still that of
// the transformed pattern.
bool DrawnPatternsTouch(const TDrawnPattern& A, const TDrawnPattern& B);

} // namespace DXSprite
