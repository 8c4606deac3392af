/*
 * Gives the text for a message id by handing the id and a table, built once, to the platform
 * layer's string-resource loader.
 */
#include <flipbook/support/DXConsts.h>

#include <flipbook/platform/vcl/SysUtils.h>

namespace DXConsts {

namespace {

const Vcl::TResStringTable& Strings() {
    // Built by the first LoadStr, so a call made while other files' globals are still being
    // initialized finds it complete. The placeholders are left in the text for the caller's
    // Vcl::Format: SNotLoaded with "DDraw.dll" becomes "DDraw.dll is not loaded".
    static const Vcl::TResStringTable Table{
        {SDisplayBitCountRequired, "Display requires 8, 16, 24 or 32 bits"},
        {SSurface, "Surface"},
        {SPrimarySurface, "Primary Surface"},
        {SNotMade, "%s not made"},
        {SCannotBeMade, "%s cannot be made"},
        {SCannotBeInitialized, "%s cannot be initialized"},
        {SNotLoaded, "%s is not loaded"},
        {SImageNotFound, "Image '%s' not found"},
        {SListIndexOutOfRange, "Index of the list exceeds the range. (%d)"},
        {SFormNotFound, "Form not found"},
        {SRequiresDirectX6, "Requires DirectX 6.0 or later"},
        {SRequiresDirectX7, "Requires DirectX 7.0 or later"},
        {S3DDeviceNotFound, "3D device not found"},
        {SDisplayModeCannotChange, "Display mode cannot be changed (%dx%d %dbit)"},
        {SInvalidDIB, "DIB is invalid"},
        {SInvalidDIBBitCount, "Bitcount in invalid (%d)"},
        {SInvalidDIBPixelFormat, "PixelFormat in invalid"},
        {SDirectDraw, "DirectDraw"},
        {SDirect3DRetainedMode, "Direct3D RetainedMode"},
        {SClipper, "Clipper"},
    };
    return Table;
}

} // namespace

std::string LoadStr(int32_t Id) {
    return Vcl::LoadResString(Strings(), Id);
}

} // namespace DXConsts
