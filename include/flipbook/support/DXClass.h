// Unit DXClass: the support classes of the framework (hashed collections, frame timer, window
// subclassing, the DirectX loader). Include this to get all of them.
#pragma once

#include <flipbook/support/DirectX.h>
#include <flipbook/support/HashCollection.h>
#include <flipbook/support/ControlSubClass.h>
#include <flipbook/support/FrameTimer.h>
