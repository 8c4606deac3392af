// The common controls of the Win32 page that game forms use: track bars, progress bars,
// status bars, up-downs and page controls, registered for forms like the standard controls.
#pragma once

#include <flipbook/platform/vcl/PageControl.h>
#include <flipbook/platform/vcl/ProgressBar.h>
#include <flipbook/platform/vcl/StatusBar.h>
#include <flipbook/platform/vcl/StdCtrls.h>
#include <flipbook/platform/vcl/TrackBar.h>
#include <flipbook/platform/vcl/UpDown.h>
