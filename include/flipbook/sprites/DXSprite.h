// Unit DXSprite: the sprite tree and its engine root, image sprites, and the sprite engine
// component bound to a display control.
#pragma once

#include <flipbook/sprites/ImageSprite.h>
#include <flipbook/sprites/SpriteEngineComponent.h>
#include <flipbook/sprites/SpriteTree.h>
