// TImage: where its picture goes and how it is drawn.
#include <flipbook/platform/vcl/Image.h>

#include <flipbook/platform/vcl/Canvas.h>
#include <flipbook/platform/vcl/ControlsPublished.h>

namespace Vcl {

namespace P = Published;

// Shows a picture at its own size, stretched, fitted in proportion or centred. Changes to the
// picture arrive through its OnChange handler at PictureChanged, which passes on the transparency,
// resizes the control if AutoSize is set and asks for a repaint. Paint then takes the target from
// DestRect, which is worked out afresh from the current flags and sizes, so the setters only have
// to store a value and invalidate.
const TClassInfo TImage::ClassInfo = Publish<TImage>(
    "TImage", &TCustomControl::ClassInfo,
    {
        P::Align(),
        P::Anchors(),
        Prop::Boolean("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize, false),
        Prop::Boolean("Center", &TImage::Center, &TImage::SetCenter, false),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ParentShowHint(),
        Prop::Object("Picture", &TImage::Picture),
        P::PopupMenu(),
        Prop::Boolean("Proportional", &TImage::Proportional, &TImage::SetProportional, false),
        P::ShowHint(),
        Prop::Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false),
        Prop::Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false),
        P::Visible(true),
        P::OnClick(),
        P::OnDblClick(),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

TImage::TImage(TComponent* AOwner)
    : TCustomControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    SetBounds(0, 0, 105, 105);
    LeaveTabOrder(); // drawn only, as a graphic control is
    SetParentColor(true);
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() {
    // The handler holds a bare this, so it is detached before the members are torn down.
    FPicture->OnChange = nullptr;
}

void TImage::Changed(bool& Field, bool Value) {
    if (Field == Value) return;
    Field = Value;
    Invalidate();
}

void TImage::SetStretch(bool Value) {
    Changed(FStretch, Value);
}

void TImage::SetCenter(bool Value) {
    Changed(FCenter, Value);
}

void TImage::SetProportional(bool Value) {
    Changed(FProportional, Value);
}

// The field is set before the sync because the graphic's change comes back through PictureChanged,
// which compares against it.
void TImage::SetTransparent(bool Value) {
    FTransparent = Value;
    SyncTransparent();
    Invalidate();
}

// The graphic tells the picture of the change, and so this image (which then finds it equal).
void TImage::SyncTransparent() {
    TGraphic* Graphic = FPicture->Graphic();
    if (Graphic != nullptr && Graphic->Transparent() != FTransparent)
        Graphic->SetTransparent(FTransparent);
}

void TImage::SetAutoSize(bool Value) {
    FAutoSize = Value;
    PictureChanged();
}

void TImage::PictureChanged() {
    SyncTransparent();
    // An empty picture has no size to follow, so the control keeps its bounds instead of
    // collapsing to nothing.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

Win::TRect TImage::DestRect() const {
    // 64 bits keep the products below from overflowing before they are divided: 50000 * 50000 is
    // already too much for int32_t.
    int64_t W = FPicture->Width();
    int64_t H = FPicture->Height();
    const int64_t CW = ClientWidth();
    const int64_t CH = ClientHeight();
    // Proportional alone only shrinks a picture that does not fit; together with Stretch it also
    // enlarges a small one.
    if (FStretch || (FProportional && (W > CW || H > CH))) {
        if (FProportional && W > 0 && H > 0) {
            // The longer side fills its way; the other follows, unless it is then too long.
            if (W > H) {
                // A 400 by 200 picture in a 100 by 100 client gives FitH = 50, so 100 by 50. In a
                // 100 by 50 client, 400 by 300 gives FitH = 75, which is too tall, so it becomes
                // 66 by 50. W is assigned first because its formula needs the old H.
                const int64_t FitH = CW * H / W;
                W = FitH > CH ? CH * W / H : CW;
                H = FitH > CH ? CH : FitH;
            } else {
                // The mirror case, where H must be assigned first because it needs the old W.
                const int64_t FitW = CH * W / H;
                H = FitW > CW ? CW * H / W : CH;
                W = FitW > CW ? CW : FitW;
            }
        } else {
            W = CW;
            H = CH;
        }
    }
    int64_t X = 0;
    int64_t Y = 0;
    if (FCenter) {
        // Negative when the picture is larger than the client: 205 wide in 105 gives -50, so both
        // sides are cut equally.
        X = (CW - W) / 2;
        Y = (CH - H) / 2;
    }
    return Win::Rect(static_cast<int32_t>(X), static_cast<int32_t>(Y), static_cast<int32_t>(X + W),
                     static_cast<int32_t>(Y + H));
}

void TImage::Paint() {
    if (TGraphic* Graphic = FPicture->Graphic()) Canvas()->StretchDraw(DestRect(), Graphic);
}

} // namespace Vcl
