// The extra controls: panels, radio groups (and the classic 3D frames they are drawn with), bitmap
// buttons, shapes, bevels, paint boxes, images and timers, registered for forms like the standard
// controls.
#pragma once

#include <flipbook/platform/vcl/Bevel.h>
#include <flipbook/platform/vcl/BitBtn.h>
#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/Image.h>
#include <flipbook/platform/vcl/PaintBox.h>
#include <flipbook/platform/vcl/Panel.h>
#include <flipbook/platform/vcl/RadioGroup.h>
#include <flipbook/platform/vcl/Shape.h>
#include <flipbook/platform/vcl/SpeedButton.h>
#include <flipbook/platform/vcl/Timer.h>
#include <flipbook/platform/vcl/StdCtrls.h>
