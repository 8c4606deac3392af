// Saving pixels as PNG: any rectangle of the screen, a surface or any other pixel buffer. Rows
// are converted and encoded one at a time, so saving needs no copy of the picture; a file is
// written as Host::TSafeFile writes, never left half-written.
#pragma once

#include <flipbook/platform/host/PixelBuffer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Host {

// Encodes the part of Rect that lies in Buffer as an 8-bit RGB PNG into Out. False, with the
// reason in Error when given, for an invalid buffer, an empty rectangle or an encoder failure.
bool EncodePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, std::vector<uint8_t>& Out,
               std::string* Error = nullptr);
// The same, written to a file; on failure the file is as it was before.
bool SavePng(const TPixelBuffer& Buffer, const Win::TRect& Rect, const std::string& FileName,
             std::string* Error = nullptr);

} // namespace Host
