// Unit DXClass: the support classes of the framework (hashed collections, frame timer, window
// subclassing, the DirectX loader). Include this to get all of them.
#pragma once

#include "support/DirectX.h"
#include "support/HashCollection.h"
#include "support/ControlSubClass.h"
#include "support/FrameTimer.h"
