// Unit DXSprite: the sprite tree and its engine root, image sprites, and the sprite engine
// component bound to a display control.
#pragma once

#include "sprites/ImageSprite.h"
#include "sprites/SpriteEngineComponent.h"
#include "sprites/SpriteTree.h"
