// The extra controls: panels, radio groups (and the classic 3D frames they are drawn with),
// registered for forms like the standard controls.
#pragma once

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/Panel.h>
#include <flipbook/platform/vcl/RadioGroup.h>
#include <flipbook/platform/vcl/StdCtrls.h>
