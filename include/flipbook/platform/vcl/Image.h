// TImage: a picture on a form.
//
// Usage:
//     auto* Logo = new Vcl::TImage(Form);  Logo->SetParent(Form);
//     Logo->Picture()->LoadFromFile("logo.bmp");  Logo->SetStretch(true);
//     Logo->SetProportional(true);
//
// The picture is drawn at the top left at its own size, or (Stretch) over the whole image, or
// (Proportional, with Stretch or when the picture is larger than the image) as large as fits
// with its aspect kept; Center centres what is drawn. Transparent is the graphic's own (set on
// every graphic the picture gets): it is drawn with its transparent colour left out. AutoSize fits
// the image to the picture whenever it changes.
#pragma once

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Picture.h>

#include <memory>

namespace Vcl {

class TImage : public TCustomControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    const char* ClassName() const override { return "TImage"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TPicture* Picture() const { return FPicture.get(); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // Where the picture is drawn, in client coordinates.
    Win::TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged();
    // Gives the graphic the image's Transparent.
    void SyncTransparent();
    void Changed(bool& Field, bool Value);

    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

} // namespace Vcl
