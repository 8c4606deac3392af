// Unit DXDraws: the DirectDraw wrapper objects, the display control and its parts, the image list.
#pragma once

#include "directdraw/DirectDraw.h"
#include "directdraw/DirectDrawClipper.h"
#include "directdraw/DirectDrawPalette.h"
#include "directdraw/DirectDrawSurface.h"
#include "directdraw/DirectDrawSurfaceCanvas.h"
#include "directdraw/DXDrawNotify.h"
#include "directdraw/DXDrawOptions.h"
#include "directdraw/ImageList.h"
#include "directdraw/PictureCollection.h"
#include "directdraw/PictureCollectionItem.h"
#include "directdraw/DXDraw.h"
#include "directdraw/DXDrawDisplay.h"
#include "directdraw/DXDrawDriver.h"
