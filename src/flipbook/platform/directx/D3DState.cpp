#include <flipbook/platform/directx/D3DState.h>

#include <flipbook/platform/directx/D3DDirect3D.h>
#include <flipbook/platform/directx/D3DRetainedMode.h>

namespace DirectX {

namespace Software {

namespace {

// DirectDraw devices answer for Direct3D from program start. This file is linked into every
// program that can load DirectX: the built-in "D3DRM.dll" export needs this state, and from here
// the rest of the software Direct3D is reached.
[[maybe_unused]] const bool Direct3DInstalled = (InstallDirect3D(), true);

} // namespace

T3DState& State3D() {
    static T3DState Instance;
    return Instance;
}

TDeviceSpec& SpecOf(D3DTestHooks::TDeviceKind Kind) {
    T3DState& S = State3D();
    return Kind == D3DTestHooks::TDeviceKind::Hardware ? S.Hardware : S.Software;
}

HRESULT RetainedModeFailure(D3DTestHooks::TRetainedModeFailPoint Point) {
    return State3D().RetainedModeFailures[size_t(Point)];
}

T3DObject::T3DObject(const char* Kind) : FKind(Kind) {
    ++State3D().LiveObjects;
}

T3DObject::~T3DObject() {
    T3DState& S = State3D();
    --S.LiveObjects;
    S.Destroyed.emplace_back(FKind);
}

} // namespace Software

namespace D3DTestHooks {

void EnableHardwareDevice(bool Enabled) {
    Software::State3D().HardwareDevice = Enabled;
}

void SetDeviceDepths(TDeviceKind Kind, DWORD RenderDepths, DWORD ZBufferDepths) {
    Software::TDeviceSpec& Spec = Software::SpecOf(Kind);
    Spec.RenderDepths = RenderDepths;
    Spec.ZBufferDepths = ZBufferDepths;
}

void SetCreateDeviceFailure(TDeviceKind Kind, HRESULT Result) {
    Software::SpecOf(Kind).CreateFailure = Result;
}

void SetRetainedModeFailure(TRetainedModeFailPoint Point, HRESULT Result) {
    if (Point < TRetainedModeFailPoint::Count)
        Software::State3D().RetainedModeFailures[size_t(Point)] = Result;
}

void HideDirect3D(bool Hidden) {
    Software::State3D().HideDirect3D = Hidden;
}

TTextureDefaults TextureDefaults(IDirect3DRM* RM) {
    const Software::TRetainedMode* Root = Software::ImplementationOf<Software::TRetainedMode>(RM);
    return Root != nullptr ? Root->TextureDefaults() : TTextureDefaults{};
}

int32_t LiveObjects() {
    return Software::State3D().LiveObjects;
}

const std::vector<std::string>& DestroyedObjects() {
    return Software::State3D().Destroyed;
}

void ClearDestroyedObjects() {
    Software::State3D().Destroyed.clear();
}

void Reset() {
    Software::T3DState& S = Software::State3D();
    const int32_t Live = S.LiveObjects;
    S = Software::T3DState{};
    S.LiveObjects = Live; // objects still alive keep counting themselves out
}

} // namespace D3DTestHooks

} // namespace DirectX
