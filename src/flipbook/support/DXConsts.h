// The message table of the framework: every error text that the units raise, and the object names
// that those texts are formatted with, as string resources at fixed ids.
//
// Usage:
//     throw EDirectDrawSurfaceError(
//         Vcl::Format(DXConsts::LoadStr(DXConsts::SCannotBeMade),
//         {DXConsts::LoadStr(DXConsts::SSurface)}));
//     DXConsts::LoadStr(DXConsts::SInvalidDIB)        // "DIB is invalid"
//
// The texts are loaded when an error is raised; LoadStr of an id that is not in the table gives
// an empty string (the behaviour of a missing string resource).
#pragma once

#include <cstdint>
#include <string>

namespace DXConsts {

// Ids of the string table.
constexpr int32_t SDisplayBitCountRequired = 65248; // "Display requires 8, 16, 24 or 32 bits"
constexpr int32_t SSurface = 65264;                 // "Surface"
constexpr int32_t SPrimarySurface = 65265;          // "Primary Surface"
constexpr int32_t SNotMade = 65266;                 // "%s not made"
constexpr int32_t SCannotBeMade = 65267;            // "%s cannot be made"
constexpr int32_t SCannotBeInitialized = 65268;     // "%s cannot be initialized"
constexpr int32_t SNotLoaded = 65269;               // "%s is not loaded"
constexpr int32_t SImageNotFound = 65270;           // "Image '%s' not found"
constexpr int32_t SListIndexOutOfRange = 65271;     // "Index of the list exceeds the range. (%d)"
constexpr int32_t SFormNotFound = 65272;            // "Form not found"
constexpr int32_t SRequiresDirectX6 = 65273;        // "Requires DirectX 6.0 or later"
constexpr int32_t SRequiresDirectX7 = 65274;        // "Requires DirectX 7.0 or later"
constexpr int32_t S3DDeviceNotFound = 65275;        // "3D device not found"
constexpr int32_t SDisplayModeCannotChange =
    65276;                                        // "Display mode cannot be changed (%dx%d %dbit)"
constexpr int32_t SInvalidDIB = 65277;            // "DIB is invalid"
constexpr int32_t SInvalidDIBBitCount = 65278;    // "Bitcount in invalid (%d)"
constexpr int32_t SInvalidDIBPixelFormat = 65279; // "PixelFormat in invalid"
constexpr int32_t SDirectDraw = 65293;            // "DirectDraw"
constexpr int32_t SDirect3DRetainedMode = 65294;  // "Direct3D RetainedMode"
constexpr int32_t SClipper = 65295;               // "Clipper"

// The text of a string resource of this unit; empty when the id is not in the table.
std::string LoadStr(int32_t Id);

} // namespace DXConsts
