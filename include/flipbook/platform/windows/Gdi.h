// The GDI subset: device contexts, bitmaps, palettes, pixel copies and simple drawing.
#pragma once

#include <flipbook/platform/windows/GdiBitmaps.h>
#include <flipbook/platform/windows/GdiBlit.h>
#include <flipbook/platform/windows/GdiDC.h>
#include <flipbook/platform/windows/GdiDraw.h>
#include <flipbook/platform/windows/GdiPalettes.h>
#include <flipbook/platform/windows/GdiShapes.h>
#include <flipbook/platform/windows/GdiText.h>
#include <flipbook/platform/types/GdiTypes.h>
