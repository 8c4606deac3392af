// Device-independent bitmaps: shared images with their pixel formats and the palette cache, the
// stored bitmap format with its run-length codes, the TDIB graphic and the global memory stream.
#pragma once

#include "bitmaps/DIBColors.h"
#include "bitmaps/DIBGraphic.h"
#include "bitmaps/DIBPixelFormat.h"
#include "bitmaps/DIBRunLength.h"
#include "bitmaps/DIBSharedImage.h"
#include "bitmaps/GlobalMemoryStream.h"
#include "bitmaps/PaletteManager.h"
