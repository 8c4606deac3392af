// TCustomControl: a windowed control that paints itself on a canvas over its window.
#include <flipbook/platform/vcl/Controls.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

const TClassInfo TCustomControl::ClassInfo =
    Publish<TCustomControl>("TCustomControl", &TWinControl::ClassInfo, {});

void TControlCanvas::CreateHandle() {
    Win::HWND Window = FControl->Handle();
    FOwnDC = Win::GetDC(Window);
    FOwnDCWindow = Window;
    SetHandle(FOwnDC);
}

void TControlCanvas::FreeHandle() {
    if (FOwnDC != nullptr && HandleAllocated()) SetHandle(nullptr);
    if (FOwnDC != nullptr) Win::ReleaseDC(FOwnDCWindow, FOwnDC);
    FOwnDC = nullptr;
    FOwnDCWindow = nullptr;
}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() {
    // The window goes while the canvas can still give its DC back.
    DestroyHandle();
}

void TCustomControl::PaintWindow(Win::HDC DC) {
    FCanvas->FreeHandle();
    FCanvas->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

} // namespace Vcl
