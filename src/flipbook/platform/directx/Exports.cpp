// The entry points of "DDraw.dll".
#include <flipbook/platform/directx/Device.h>

#include <cstring>

namespace DirectX {

namespace {

constexpr char PrimaryDescription[] = "Primary Display Driver";
constexpr char PrimaryName[] = "display";
constexpr char SecondDescription[] = "Simulated 3D Accelerator";
constexpr char SecondName[] = "display3d";

// The driver a GUID pointer selects: nil and the small special values mean the primary display
// driver; false for a GUID of no enabled driver.
bool DriverFor(const GUID* Guid, Software::TDriver& Driver) {
    // These values are compared as pointers, before any dereference: the two DDCREATE constants
    // are small numbers cast to a GUID pointer, so reading *Guid for them would touch an invalid
    // address.
    if (Guid == nullptr || Guid == DDCREATE_HARDWAREONLY || Guid == DDCREATE_EMULATIONONLY) {
        Driver = Software::TDriver::Primary;
        return true;
    }
    if (Software::State().SecondDriver && *Guid == TestHooks::SecondDriverGuid) {
        Driver = Software::TDriver::Second;
        return true;
    }
    return false;
}

HRESULT MakeDevice(const GUID* Guid, Software::TDevice** Device) {
    *Device = nullptr;
    // A failure set through TestHooks comes before the GUID check, so it wins even when the GUID
    // names no driver. On both error paths Device stays null.
    if (HRESULT Fail = Software::Failure(TestHooks::TFailPoint::DirectDrawCreate)) return Fail;
    Software::TDriver Driver;
    if (!DriverFor(Guid, Driver)) return DDERR_INVALIDDIRECTDRAWGUID;
    *Device = new Software::TDevice(Driver);
    return DD_OK;
}

} // namespace

HRESULT DirectDrawCreate(const GUID* Guid, IDirectDraw** DirectDraw, IUnknown* Outer) {
    if (DirectDraw == nullptr) return DDERR_INVALIDPARAMS;
    *DirectDraw = nullptr;
    if (Outer != nullptr) return CLASS_E_NOAGGREGATION;
    Software::TDevice* Device;
    if (HRESULT Result = MakeDevice(Guid, &Device)) return Result;
    *DirectDraw = Device;
    return DD_OK;
}

HRESULT DirectDrawCreateEx(const GUID* Guid, void** DirectDraw, REFIID Riid, IUnknown* Outer) {
    if (DirectDraw == nullptr) return DDERR_INVALIDPARAMS;
    *DirectDraw = nullptr;
    if (Outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (Riid != IID_IDirectDraw7) return DDERR_INVALIDPARAMS;
    Software::TDevice* Device;
    // The result leaves as a void pointer, so the cast below must pick the IDirectDraw7 base; a
    // plain TDevice address could be a different one.
    if (HRESULT Result = MakeDevice(Guid, &Device)) return Result;
    *DirectDraw = static_cast<IDirectDraw7*>(Device);
    return DD_OK;
}

HRESULT DirectDrawEnumerateA(LPDDENUMCALLBACKA Callback, void* Context) {
    if (Callback == nullptr) return DDERR_INVALIDPARAMS;
    // Callbacks get copies they may write to.
    char Description[64];
    char Name[64];
    // strcpy does not check the size: the longest text has 24 characters, 25 bytes with its end,
    // against 64 here.
    std::strcpy(Description, PrimaryDescription);
    std::strcpy(Name, PrimaryName);
    // A callback that returns zero ends the enumeration, which still counts as success. The null
    // GUID passed here is the one DriverFor maps to the primary driver.
    if (!Callback(nullptr, Description, Name, Context)) return DD_OK;
    if (Software::State().SecondDriver) {
        GUID Guid = TestHooks::SecondDriverGuid;
        std::strcpy(Description, SecondDescription);
        std::strcpy(Name, SecondName);
        Callback(&Guid, Description, Name, Context);
    }
    return DD_OK;
}

} // namespace DirectX
