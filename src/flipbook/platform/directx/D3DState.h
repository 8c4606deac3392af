// The process-wide state of the software Direct3D and retained mode: the switches of
// D3DTestHooks.h and the count of live objects.
#pragma once

#include <flipbook/platform/directx/D3DTestHooks.h>
#include <flipbook/platform/directx/RefCounted.h>

#include <array>
#include <string>
#include <vector>

namespace DirectX::Software {

struct TDeviceSpec {
    DWORD RenderDepths = 0;
    DWORD ZBufferDepths = 0;
    HRESULT CreateFailure = D3D_OK;
};

struct T3DState {
    bool HardwareDevice = false;
    TDeviceSpec Software{DDBD_8 | DDBD_16 | DDBD_24 | DDBD_32, DDBD_16};
    TDeviceSpec Hardware{DDBD_16 | DDBD_24 | DDBD_32, DDBD_16 | DDBD_24 | DDBD_32};
    std::array<HRESULT, size_t(D3DTestHooks::TRetainedModeFailPoint::Count)> RetainedModeFailures{};
    bool HideDirect3D = false;
    int32_t LiveObjects = 0;
    std::vector<std::string> Destroyed;
};

T3DState& State3D();

TDeviceSpec& SpecOf(D3DTestHooks::TDeviceKind Kind);
HRESULT RetainedModeFailure(D3DTestHooks::TRetainedModeFailPoint Point);

// Base of every Direct3D and retained-mode object: counted references, and a record of the
// object's kind as it goes.
class T3DObject : public TRefCounted {
public:
    explicit T3DObject(const char* Kind);
    ~T3DObject() override;
    T3DObject(const T3DObject&) = delete;
    T3DObject& operator=(const T3DObject&) = delete;

private:
    const char* FKind;
};

} // namespace DirectX::Software
