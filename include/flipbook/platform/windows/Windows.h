// The Windows API subset in one include.
#pragma once

#include <flipbook/platform/types/WinTypes.h>
#include <flipbook/platform/windows/Kernel.h>
#include <flipbook/platform/windows/Gdi.h>
#include <flipbook/platform/windows/User.h>
#include <flipbook/platform/windows/UserInput.h>
#include <flipbook/platform/windows/UserTimers.h>
#include <flipbook/platform/windows/Joystick.h>
