// TPageControl and TTabSheet: pages of controls behind a row of tabs, one page shown at a time.
//
// Usage:
//     auto* Pages = new Vcl::TPageControl(Form);  Pages->SetParent(Form);
//     auto* Sound = new Vcl::TTabSheet(Form);      Sound->SetPageControl(Pages);
//     Sound->SetCaption("&Sound");                 Pages->SetActivePage(Sound);
//
// A sheet is a child of its page control and fills the page area; only the active sheet is
// visible, so only its controls are drawn and visited by Tab. A form lists the sheets inside the
// page control. The person changes the page by a click on a tab, Left and Right while the tabs
// have the focus (to the ends, not around), and Ctrl+Tab and Ctrl+Shift+Tab anywhere in the
// control (around): OnChanging asks first (AllowChange false keeps the page), then OnChange
// tells. Setting ActivePage or TabIndex in code fires neither.
//
// Look: the tabs, one text line plus six pixels high, sit on the page area's raised frame
// (highlight and dark shadow outside, light and shadow inside); each tab has a highlight left and
// top side with cut corners and a shadow and dark shadow right side. The selected tab is two
// pixels higher and wider on each side and open at the bottom. Only the top position is drawn:
// other TabPositions are kept for forms and draw as tpTop. MultiLine is kept, tabs always lie in
// one row.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

#include <vector>

namespace Vcl {

class TPageControl;

enum TTabPosition : uint8_t { tpTop, tpBottom, tpLeft, tpRight };
// Sender, AllowChange (true on entry).
using TTabChangingEvent = TEvent<TObject*, bool&>;

class TTabSheet : public TCustomControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    const char* ClassName() const override { return "TTabSheet"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    // Its place among the page control's pages (-1 without one); setting it moves the others.
    int32_t PageIndex() const;
    void SetPageIndex(int32_t Value);
    // Its place among the visible tabs, -1 when its tab is hidden.
    int32_t TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    // Kept for forms (the designer numbers the sheets); page controls have no images to draw.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) { FImageIndex = Value; }

    void SetParent(TWinControl* AParent) override;

    // The page control places its sheets; these are not written to forms.
    bool BoundsStored() const { return false; }

protected:
    void CaptionChanged() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    int32_t FImageIndex = 0;
};

class TPageControl : public TCustomControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;
    const char* ClassName() const override { return "TPageControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    int32_t PageCount() const { return static_cast<int32_t>(FPages.size()); }
    // EListError-free: nullptr outside 0 .. PageCount - 1.
    TTabSheet* Pages(int32_t Index) const;
    // nullptr, or one of its own sheets (another control's sheet is refused as nullptr).
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* Value);
    // The active page's place among the visible tabs; -1 for none. Setting it outside the
    // visible tabs shows no page.
    int32_t TabIndex() const;
    void SetTabIndex(int32_t Value);
    // The sheet after (or before) Current among those with a visible tab, around the ends;
    // nullptr when there is none.
    TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward) const;
    // Moves to the next (or previous) page as the person does, asking OnChanging first.
    void SelectNextPage(bool GoForward);

    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value) { FMultiLine = Value; }
    // 0: fitted to the text.
    int32_t TabHeight() const { return FTabHeight; }
    void SetTabHeight(int32_t Value);
    int32_t TabWidth() const { return FTabWidth; }
    void SetTabWidth(int32_t Value);

    // A visible tab's rectangle at rest (the selected one is drawn two pixels larger), in client
    // coordinates; empty for a hidden or unknown tab.
    Win::TRect TabRect(int32_t TabIndex) const;
    // The height of the tab row, the page area's frame starting below it.
    int32_t TabRowHeight() const;
    // Where the sheets go: the page area inside its frame and a two-pixel margin.
    Win::TRect DisplayRect() const;
    // The visible tab under a client point, or -1.
    int32_t IndexOfTabAt(int32_t X, int32_t Y) const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    const TTabChangingEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TTabChangingEvent& Value) { FOnChanging = Value; }

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void AlignControls(TControl* AControl, Win::TRect& Rect) override;
    void EnabledChanged() override;
    virtual bool CanChange();
    virtual void Change();

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, int32_t Index);
    void PageTabChanged(TTabSheet* Page);
    std::vector<TTabSheet*> VisibleTabs() const;
    // The person's change of page: asks, changes, tells; false when refused.
    bool ChangeActivePage(TTabSheet* Page);
    void DrawTab(TCanvas* C, Win::TRect R, const TTabSheet* Page, bool Selected);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    TTabPosition FTabPosition = tpTop;
    bool FMultiLine = false;
    int32_t FTabHeight = 0;
    int32_t FTabWidth = 0;
    TNotifyEvent FOnChange;
    TTabChangingEvent FOnChanging;
};

} // namespace Vcl
