// The component framework's non-visual core: persistence, lists, collections, components,
// events, streams and form streaming. Each included header starts with its own usage notes.
#pragma once

#include "platform/vcl/Collections.h"
#include "platform/vcl/Components.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/Filer.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Lists.h"
#include "platform/vcl/Persistent.h"
#include "platform/vcl/Sets.h"
#include "platform/vcl/Streams.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypeInfo.h"
