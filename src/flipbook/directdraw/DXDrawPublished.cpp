// The display control's published properties, as the form reader and writer see them.
#include <flipbook/directdraw/DXDraw.h>

#include <flipbook/platform/vcl/ControlsPublished.h>
#include <flipbook/platform/vcl/TypeInfo.h>

namespace DXDraws {

namespace {

// Identifier i names bit i of the option set.
std::vector<const char*> OptionNames() {
    return {"doFullScreen", "doNoWindowChange",  "doAllowReboot",
            "doWaitVBlank", "doAllowPalette256", "doSystemMemory",
            "doStretch",    "doCenter",          "doFlip",
            "do3D",         "doDirectX7Mode",    "doRetainedMode",
            "doHardware",   "doSelectDriver",    "doZBuffer"};
}

} // namespace

// The custom control publishes nothing of its own.
const Vcl::TClassInfo TCustomDXDraw::ClassInfo =
    Vcl::Publish<TCustomDXDraw>("TCustomDXDraw", &Vcl::TCustomControl::ClassInfo, {});

// The bounds, Cursor and Hint come from the control classes; AutoInitialize, AutoSize and
// Options carry no default and are always written. Color is stored against clWindow, although the
// control starts with clBtnFace.
namespace P = Vcl::Published;

const Vcl::TClassInfo TDXDraw::ClassInfo = Vcl::Publish<TDXDraw>(
    "TDXDraw", &TCustomDXDraw::ClassInfo,
    {
        Vcl::Prop::Boolean("AutoInitialize", &TDXDraw::AutoInitialize, &TDXDraw::SetAutoInitialize),
        Vcl::Prop::Boolean("AutoSize", &TDXDraw::AutoSize, &TDXDraw::SetAutoSize),
        P::Color(Vcl::clWindow),
        Vcl::Prop::Object("Display", &TDXDraw::Display),
        Vcl::Prop::Set("Options", OptionNames(), &TDXDraw::Options, &TDXDraw::SetOptions),
        Vcl::Prop::Integer("SurfaceHeight", &TDXDraw::SurfaceHeight, &TDXDraw::SetSurfaceHeight,
                           480),
        Vcl::Prop::Integer("SurfaceWidth", &TDXDraw::SurfaceWidth, &TDXDraw::SetSurfaceWidth, 640),
        Vcl::Prop::Event("OnFinalize", &TDXDraw::OnFinalize, &TDXDraw::SetOnFinalize),
        Vcl::Prop::Event("OnFinalizeSurface", &TDXDraw::OnFinalizeSurface,
                         &TDXDraw::SetOnFinalizeSurface),
        Vcl::Prop::Event("OnInitialize", &TDXDraw::OnInitialize, &TDXDraw::SetOnInitialize),
        Vcl::Prop::Event("OnInitializeSurface", &TDXDraw::OnInitializeSurface,
                         &TDXDraw::SetOnInitializeSurface),
        Vcl::Prop::Event("OnInitializing", &TDXDraw::OnInitializing, &TDXDraw::SetOnInitializing),
        Vcl::Prop::Event("OnRestoreSurface", &TDXDraw::OnRestoreSurface,
                         &TDXDraw::SetOnRestoreSurface),
        P::Align(),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        P::TabOrder(),
        P::TabStop(),
        P::Visible(true),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnKeyDown(),
        P::OnKeyPress(),
        P::OnKeyUp(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TDXDraw::TDXDraw(Vcl::TComponent* AOwner) : TCustomDXDraw(AOwner) {}
TDXDraw::~TDXDraw() = default;

} // namespace DXDraws
