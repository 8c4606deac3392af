// TStatusBar: the bar at the bottom of a form, in panels or as one simple panel.
//
// Usage:
//     auto* Status = new Vcl::TStatusBar(Form);  Status->SetParent(Form);   // aligned alBottom
//     Status->Panels()->Add()->SetWidth(120);
//     Status->Panels()->Items(0)->SetText("Level 3");
//     Status->SetSimplePanel(true);  Status->SetSimpleText("Saving...");
//
// Panels go from the left, each Width pixels with a gap of 2 between them; the last one reaches
// the right edge. Each is drawn in its Bevel (lowered by default: shadow above and left,
// highlight below and right) from 2 pixels below the top to the bottom, its text 2 pixels in
// from its side (Alignment), centred up and down. With SimplePanel one panel of the bar's width
// shows SimpleText instead. SizeGrip draws the sizing grip's three diagonal ridges in the
// bottom-right corner.
#pragma once

#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/StdTypes.h>

#include <string>

namespace Vcl {

enum TStatusPanelBevel : uint8_t { pbNone, pbLowered, pbRaised };
// An owner-drawn panel shows its bevel only (there is no OnDrawPanel here).
enum TStatusPanelStyle : uint8_t { psText, psOwnerDraw };

class TStatusPanel : public TCollectionItem {
public:
    explicit TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}
    const char* ClassName() const override { return "TStatusPanel"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel Value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle Value);
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value);

    void Assign(TPersistent* Source) override;

private:
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
    std::string FText;
    int32_t FWidth = 50;
};

class TStatusBar;

// The status bar's panels: every change repaints the bar.
class TStatusPanels : public TOwnedCollection {
public:
    explicit TStatusPanels(TStatusBar* Bar);
    const char* ClassName() const override { return "TStatusPanels"; }
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int32_t Index) const {
        return static_cast<TStatusPanel*>(TCollection::Items(Index));
    }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TStatusBar* FBar;
};

class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    const char* ClassName() const override { return "TStatusBar"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TStatusPanels* Panels() { return &FPanels; }
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool Value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& Value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);

    // Panel Index's rectangle in client coordinates (the simple panel's for -1).
    Win::TRect PanelRect(int32_t Index) const;

protected:
    void Paint() override;

private:
    void DrawPanel(const Win::TRect& Rect, TStatusPanelBevel Bevel, const std::string& Text,
                   TAlignment Alignment);
    void DrawSizeGrip();

    TStatusPanels FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};

} // namespace Vcl
