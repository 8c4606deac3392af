// Device-independent bitmaps: shared images with their pixel formats and the palette cache, the
// stored bitmap format with its run-length codes, the TDIB graphic and the global memory stream.
#pragma once

#include <flipbook/bitmaps/DIBColors.h>
#include <flipbook/bitmaps/DIBGraphic.h>
#include <flipbook/bitmaps/DIBPixelFormat.h>
#include <flipbook/bitmaps/DIBRunLength.h>
#include <flipbook/bitmaps/DIBSharedImage.h>
#include <flipbook/bitmaps/GlobalMemoryStream.h>
#include <flipbook/bitmaps/PaletteManager.h>
