// The GDI subset: device contexts, bitmaps, palettes, pixel copies and simple drawing.
#pragma once

#include "platform/windows/GdiBitmaps.h"
#include "platform/windows/GdiBlit.h"
#include "platform/windows/GdiDC.h"
#include "platform/windows/GdiDraw.h"
#include "platform/windows/GdiPalettes.h"
#include "platform/windows/GdiTypes.h"
