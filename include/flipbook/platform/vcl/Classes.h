// The component framework's non-visual core: persistence, lists, collections, components,
// events, streams and form streaming. Each included header starts with its own usage notes.
#pragma once

#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/Events.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Lists.h>
#include <flipbook/platform/vcl/Persistent.h>
#include <flipbook/platform/vcl/Sets.h>
#include <flipbook/platform/vcl/Streams.h>
#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/platform/vcl/TypeInfo.h>
