// TBitBtn: a push button with a picture (Glyph) beside its caption, and the kinds of the dialog
// buttons.
//
// Usage:
//     auto* Ok = new Vcl::TBitBtn(Form);  Ok->SetParent(Form);  Ok->SetKind(Vcl::bkOK);
//
// A Kind other than bkCustom gives the button its caption, its ModalResult and Default (bkOK,
// bkYes) or Cancel (bkCancel, bkNo); while those are the kind's they are not written to the form
// (a form's "Kind = bkOK" says it all). bkClose closes the form when clicked; bkHelp does
// nothing of its own. The Glyph (of NumGlyphs pictures side by side: normal, disabled, pressed,
// ...) shows its first picture left of the centred caption, four pixels from the edge and
// centred up and down (one pixel down and right while pressed), drawn opaque. The kinds have no
// glyph of their own here.
#pragma once

#include <flipbook/platform/vcl/Bitmap.h>
#include <flipbook/platform/vcl/Button.h>

#include <memory>

namespace Vcl {

enum TBitBtnKind : uint8_t {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;
    const char* ClassName() const override { return "TBitBtn"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    // 1 to 4; other values are taken as the nearest.
    int32_t NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int32_t Value);

    // The stored clauses: what differs from the kind's.
    bool IsCustomCaption() const;
    bool IsCustomModalResult() const;
    bool IsCustomDefault() const;
    bool IsCustomCancel() const;

protected:
    void Toggle() override;
    void Paint() override;

private:
    TBitBtnKind FKind = bkCustom;
    int32_t FNumGlyphs = 1;
    std::unique_ptr<TBitmap> FGlyph;
};

} // namespace Vcl
