// Saving pixels as PNG: any rectangle of the screen, a surface or any other pixel buffer. Rows
// are converted and encoded one at a time, so saving needs no copy of the picture; a file is
// written as Host::TSafeFile writes, never left half-written.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace DIB {

// Encodes the part of Rect that lies in Buffer as a PNG into Out: buffers of 8 bits or less as a
// palette PNG with the buffer's colours (1, 4 or 8 bits deep), others as 8-bit RGB, or RGBA with
// the top byte of 32-bit pixels as alpha when KeepAlpha. False, with the reason in Error when
// given, for an invalid buffer, an empty rectangle or an encoder failure.
bool EncodePng(const Host::TPixelBuffer& Buffer, const Win::TRect& Rect, std::vector<uint8_t>& Out,
               std::string* Error = nullptr, bool KeepAlpha = false);
// The same, written to a file; on failure the file is as it was before.
bool SavePng(const Host::TPixelBuffer& Buffer, const Win::TRect& Rect, const std::string& FileName,
             std::string* Error = nullptr);
// A rectangle of the virtual screen as it is now, saved as PNG.
bool SaveScreenPng(const Win::TRect& Rect, const std::string& FileName,
                   std::string* Error = nullptr);

} // namespace DIB
