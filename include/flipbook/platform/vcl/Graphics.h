// The graphics part of the component framework: colours, drawing tools, the canvas, graphics and
// pictures.
#pragma once

#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/Colors.h>
#include <flipbook/platform/vcl/Graphic.h>
#include <flipbook/platform/vcl/GraphicsObjects.h>
#include <flipbook/platform/vcl/Picture.h>
