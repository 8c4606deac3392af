#include <flipbook/sprites/SpriteWalk.h>

#include <flipbook/sprites/VirtualSlots.h>

namespace DXSprite {

// Compared with a model image sprite of the class itself (a root of its own, never walked): a
// subclass that overrides none of the three steps walks as fast as TImageSprite.
void TSprite::ClassifyForWalk() {
    uint8_t Kind = TWalkKind::Classified;
    if (dynamic_cast<const TImageSprite*>(this) != nullptr) {
        static const TImageSprite Model(nullptr);
        if (SameVirtual<TSprite>(*this, Model, &TSprite::MoveSelf)) Kind |= TWalkKind::ImageMove;
        if (SameVirtual<TSprite>(*this, Model, &TSprite::GetSpriteRect))
            Kind |= TWalkKind::ImageRect;
        if (SameVirtual<TSprite>(*this, Model, &TSprite::DrawSelf)) Kind |= TWalkKind::ImageDraw;
    }
    FWalkKind = Kind;
}

} // namespace DXSprite
