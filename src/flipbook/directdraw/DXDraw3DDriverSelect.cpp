// Full-screen hardware 3D: the DirectDraw driver and the display depth that suit a hardware
// Direct3D device, chosen before the control's DirectDraw device is made.
#include <flipbook/directdraw/DXDraw3D.h>

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DXDrawDisplay.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/support/DirectX.h>

#include <bit>

namespace DXDraws {

namespace {

constexpr Win::DWORD HardwareDepths = DirectX::DDBD_16 | DirectX::DDBD_24 | DirectX::DDBD_32;

// The last hardware device that renders at one of Depths.
struct TCandidateSearch {
    Win::DWORD Depths = 0;
    bool Found = false;
    DirectX::D3DDEVICEDESC Device;
};

Win::HRESULT ConsiderHardwareDevice(DirectX::GUID*, char*, char*, DirectX::D3DDEVICEDESC* HWDesc,
                                    DirectX::D3DDEVICEDESC*, void* Context) {
    auto& Search = *static_cast<TCandidateSearch*>(Context);
    if (HWDesc != nullptr && HWDesc->dcmColorModel != 0 &&
        (HWDesc->dwDeviceRenderBitDepth & Search.Depths) != 0) {
        Search.Found = true;
        Search.Device = *HWDesc;
    }
    return DirectX::DDENUMRET_OK;
}

// The candidate device of the driver behind DDraw; a driver without Direct3D has none.
bool FindCandidate(const TDirectDraw& DDraw, Win::DWORD Depths, DirectX::D3DDEVICEDESC& Device) {
    DirectX::ComPtr<DirectX::IDirect3D> D3D;
    if (DDraw.DDInterface()->QueryInterface(DirectX::IID_IDirect3D,
                                            D3D.ReleaseAndGetAddressOfVoid()) != DirectX::DD_OK ||
        !D3D)
        return false;
    TCandidateSearch Search{Depths};
    D3D->EnumDevices(&ConsiderHardwareDevice, &Search);
    Device = Search.Device;
    return Search.Found;
}

struct TDriverSearch {
    Win::DWORD Depths = 0;
    bool Found = false;
    bool PrimaryDriver = false; // the selected driver is the primary display driver (nil GUID)
    DirectX::GUID Guid;
    TDriver3DCandidate Selected;
};

Win::BOOL ConsiderDriver(DirectX::GUID* Guid, char*, char*, void* Context) {
    auto& Search = *static_cast<TDriverSearch*>(Context);
    TDirectDraw DDraw(Guid);
    TDriver3DCandidate Candidate{DDraw.DriverCaps(), {}};
    if ((Candidate.DriverCaps.dwCaps & DirectX::DDCAPS_3D) == 0 ||
        (Candidate.DriverCaps.ddsCaps.dwCaps & DirectX::DDSCAPS_TEXTURE) == 0 ||
        !FindCandidate(DDraw, Search.Depths, Candidate.Device))
        return Win::TRUE;
    if (Search.Found && !LaterDriverIsBetter(Search.Selected, Candidate)) return Win::TRUE;
    Search.Found = true;
    Search.PrimaryDriver = Guid == nullptr;
    if (Guid != nullptr) Search.Guid = *Guid;
    Search.Selected = Candidate;
    return Win::TRUE;
}

int32_t SetBits(Win::DWORD Value) {
    return std::popcount(Value);
}

// How much 3D a driver offers: its texture, Z-buffer and mipmap surfaces, and the first ten
// capability words of its device's line primitives.
int32_t Weight(const TDriver3DCandidate& Driver) {
    const Win::DWORD SurfaceCaps =
        DirectX::DDSCAPS_TEXTURE | DirectX::DDSCAPS_ZBUFFER | DirectX::DDSCAPS_MIPMAP;
    const DirectX::D3DPRIMCAPS& Line = Driver.Device.dpcLineCaps;
    return SetBits(Driver.DriverCaps.ddsCaps.dwCaps & SurfaceCaps) + SetBits(Line.dwMiscCaps) +
           SetBits(Line.dwRasterCaps) + SetBits(Line.dwZCmpCaps) + SetBits(Line.dwSrcBlendCaps) +
           SetBits(Line.dwDestBlendCaps) + SetBits(Line.dwAlphaCmpCaps) +
           SetBits(Line.dwShadeCaps) + SetBits(Line.dwTextureCaps) +
           SetBits(Line.dwTextureFilterCaps) + SetBits(Line.dwTextureBlendCaps);
}

} // namespace

// Our choice of weighing: a later driver is considered only with at least as much video
// memory as the selected one, and replaces it only when it offers strictly more (its weight is
// the count of set capability bits above), so on a tie the first driver keeps its place.
bool LaterDriverIsBetter(const TDriver3DCandidate& Selected, const TDriver3DCandidate& Later) {
    if (Later.DriverCaps.dwVidMemTotal < Selected.DriverCaps.dwVidMemTotal) return false;
    return Weight(Later) > Weight(Selected);
}

void TDXDraw3DSetup::SelectDriver3D(bool SelectDriver, bool AllowOtherDepth) {
    const DirectX::GUID* Driver = FDXDraw.Driver();
    int32_t BitCount = FDXDraw.Display()->BitCount();
    const Win::DWORD Depths = AllowOtherDepth ? HardwareDepths : BitCountToDDBD(BitCount);

    bool HasCandidate = false;
    DirectX::D3DDEVICEDESC Device;
    TDriverSearch Search{Depths};
    if (SelectDriver) {
        DXClass::EnumDirectDrawDrivers(&ConsiderDriver, &Search);
        HasCandidate = Search.Found;
        if (Search.Found) {
            Device = Search.Selected.Device;
            Driver = Search.PrimaryDriver ? nullptr : &Search.Guid;
        }
    } else {
        TDirectDraw DDraw(Driver);
        HasCandidate = FindCandidate(DDraw, Depths, Device);
    }

    if (AllowOtherDepth && HasCandidate &&
        (BitCountToDDBD(BitCount) & Device.dwDeviceRenderBitDepth) == 0) {
        if ((Device.dwDeviceRenderBitDepth & DirectX::DDBD_16) != 0)
            BitCount = 16;
        else if ((Device.dwDeviceRenderBitDepth & DirectX::DDBD_24) != 0)
            BitCount = 24;
        else
            BitCount = 32;
    }
    FDXDraw.SetDriver(Driver);
    FDXDraw.Display()->SetBitCount(BitCount);
}

} // namespace DXDraws
