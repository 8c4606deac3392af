// TCustomDXImageList / TDXImageList: the component that owns a picture collection and binds it
// to a display control, so that the pictures are cut into pattern surfaces whenever the control
// has surfaces and dropped before it frees its device.
//
//     auto* List = new DXDraws::TDXImageList(Form);
//     List->SetDXDraw(DXDraw1);      // attaches; an initialised control makes the items ready now
//     List->Items()->Find("sprite")->Draw(DXDraw1->Surface(), 10, 20, 0);
//     List->SetDXDraw(nullptr);      // detaches; the items free their surfaces
#pragma once

#include <flipbook/directdraw/DXDrawNotify.h>
#include <flipbook/directdraw/PictureCollection.h>
#include <flipbook/platform/vcl/Classes.h>

namespace DXDraws {

class TCustomDXDraw;

class TCustomDXImageList : public Vcl::TComponent {
public:
    explicit TCustomDXImageList(Vcl::TComponent* AOwner);
    ~TCustomDXImageList() override;

    const char* ClassName() const override { return "TCustomDXImageList"; }

    TCustomDXDraw* DXDraw() const { return FDXDraw; }
    // Detaches from the current control and attaches to Value, also when it is the same one.
    void SetDXDraw(TCustomDXDraw* Value);
    TPictureCollection* Items() const { return FItems; }
    // Copies Value's items into this list's collection.
    void SetItems(TPictureCollection* Value);

protected:
    void Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) override;

private:
    void DXDrawNotify(TCustomDXDraw* Sender, TDXDrawNotification NotifyType);
    TDXDrawNotifyProc NotifyProc() {
        return TDXDrawNotifyProc(this, &TCustomDXImageList::DXDrawNotify);
    }

    TCustomDXDraw* FDXDraw = nullptr;
    TPictureCollection* FItems;
};

// The image list with DXDraw and Items published for the form reader.
class TDXImageList : public TCustomDXImageList {
public:
    using TCustomDXImageList::TCustomDXImageList;
    const char* ClassName() const override { return "TDXImageList"; }
    static const Vcl::TClassInfo ClassInfo;
    // Defined next to the class's registration, so that a program that uses the class links
    // the registration the form reader needs.
    const Vcl::TClassInfo& ClassType() const override;
};

} // namespace DXDraws
