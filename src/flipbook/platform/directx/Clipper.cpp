/*
 * Answers interface queries for the clipper and keeps the window handle that it clips to.
 */
#include <flipbook/platform/directx/Clipper.h>

namespace DirectX::Software {

HRESULT TClipper::QueryInterface(REFIID Riid, void** Object) {
    if (Object == nullptr) return E_POINTER;
    *Object = nullptr;
    // ImplementationIID yields the TClipper itself as a borrowed pointer: no reference is added,
    // so the caller must not Release it, unlike the interface pointer handed out below.
    if (Riid == ImplementationIID) {
        *Object = this;
        return DD_OK;
    }
    if (Riid != IID_IUnknown && Riid != IID_IDirectDrawClipper) return E_NOINTERFACE;
    *Object = static_cast<IDirectDrawClipper*>(this);
    AddRef();
    return DD_OK;
}

HRESULT TClipper::GetHWnd(HWND* Wnd) {
    if (Wnd == nullptr) return DDERR_INVALIDPARAMS;
    *Wnd = FWnd;
    return DD_OK;
}

HRESULT TClipper::SetHWnd(DWORD Flags, HWND Wnd) {
    if (Flags != 0) return DDERR_INVALIDPARAMS;
    FWnd = Wnd;
    return DD_OK;
}

} // namespace DirectX::Software
