// The Windows API subset in one include.
#pragma once

#include "platform/windows/WinTypes.h"
#include "platform/windows/Kernel.h"
#include "platform/windows/Gdi.h"
#include "platform/windows/User.h"
