// The display control and the form it sits on: it watches the form's window messages (first
// showing, destruction, loss of activation, menus), follows the re-creation of its own window
// and the form's palette focus.
#include <flipbook/directdraw/DXDraw.h>

#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawClipper.h>
#include <flipbook/platform/vcl/Messages.h>
#include <flipbook/platform/windows/Windows.h>
#include <flipbook/support/ControlSubClass.h>

namespace DXDraws {

void TCustomDXDraw::SetParent(Vcl::TWinControl* AParent) {
    Vcl::TCustomControl::SetParent(AParent);
    FParentForm = nullptr;
    FFormHook.reset();
    if (ComponentState().Contains(Vcl::csDesigning)) return;
    for (Vcl::TWinControl* P = Parent(); P != nullptr; P = P->Parent()) {
        if (auto* Form = dynamic_cast<Vcl::TCustomForm*>(P)) {
            FParentForm = Form;
            FFormHook = std::make_unique<DXClass::TControlSubClass>(
                Form, DXClass::TControlSubClassProc(this, &TCustomDXDraw::ParentFormHook));
            return;
        }
    }
}

void TCustomDXDraw::ParentFormHook(Vcl::TMessage& Message, const Vcl::TWndMethod& DefWindowProc) {
    switch (Message.Msg) {
    case Win::WM_DESTROY:
        Finalize();
        DefWindowProc(Message);
        break;
    case Win::WM_ACTIVATE:
        if ((Message.WParam & 0xFFFF) == Win::WA_INACTIVE) ShowGDISurface();
        DefWindowProc(Message);
        break;
    case Win::WM_WINDOWPOSCHANGED: {
        auto* WindowPos = reinterpret_cast<const Win::WINDOWPOS*>(Message.LParam);
        DefWindowProc(Message);
        // Only the first showing initialises, whoever entered Initialize first.
        if (WindowPos != nullptr && (WindowPos->flags & Win::SWP_SHOWWINDOW) != 0 &&
            FAutoInitialize && !FInitializeEntered)
            Initialize();
        break;
    }
    case Win::WM_INITMENU:
        ShowGDISurface();
        DefWindowProc(Message);
        break;
    default:
        DefWindowProc(Message);
    }
}

// While page flipping, brings the Windows desktop surface to the front.
void TCustomDXDraw::ShowGDISurface() {
    if (FInitialized && FEffectiveOptions.Contains(doFullScreen) &&
        FEffectiveOptions.Contains(doFlip))
        FDDraw->DDInterface()->FlipToGDISurface();
}

void TCustomDXDraw::WndProc(Vcl::TMessage& Message) {
    Vcl::TCustomControl::WndProc(Message);
    if (Message.Msg == Win::WM_CREATE) WMCreate();
}

// The control's window was (re-)created: the clipper and the cooperative level follow it.
void TCustomDXDraw::WMCreate() {
    if (!FInitialized || FBusy) return;
    if (FClipper != nullptr) FClipper->SetHandle(Handle());
    ApplyCooperativeLevel();
}

bool TCustomDXDraw::PaletteChanged(bool Foreground) {
    if (!Foreground) return false;
    Restore();
    return true;
}

} // namespace DXDraws
