// Unit DXDraws: the DirectDraw wrapper objects, the display control and its parts, the image list.
#pragma once

#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/directdraw/DirectDrawPalette.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/directdraw/DirectDrawSurfaceCanvas.h>
#include <flipbook/directdraw/DXDrawNotify.h>
#include <flipbook/directdraw/DXDrawOptions.h>
#include <flipbook/directdraw/ImageList.h>
#include <flipbook/directdraw/PictureCollection.h>
#include <flipbook/directdraw/PictureCollectionItem.h>
#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDrawDisplay.h>
#include <flipbook/directdraw/DXDrawDriver.h>
