// TPageControl and TTabSheet: the pages, the person's changes of page, and the tabs' look.
#include <flipbook/platform/vcl/PageControl.h>

#include <flipbook/platform/vcl/ClassicLook.h>
#include <flipbook/platform/vcl/ControlsPublished.h>
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace P = Published;

namespace {

constexpr int32_t TabPadding = 6;     // beside the caption, and its height's extra
constexpr int32_t SelectedGrowth = 2; // the selected tab's, up and to each side
constexpr int32_t PageMargin = 2;     // inside the page area's frame
// Equal to SelectedGrowth, so the first tab, when selected, grows left to exactly x = 0 and is not
// clipped.
constexpr int32_t FirstTabLeft = 2;

// Whether Control is Container or inside it.
bool Inside(const TControl* Control, const TControl* Container) {
    // The walk starts at Control itself, so a control counts as inside itself; a null Control
    // gives false.
    for (const TControl* C = Control; C != nullptr; C = C->Parent())
        if (C == Container) return true;
    return false;
}

// A tab's rectangle at rest grown as the selected one is drawn: up, to each side, and one pixel
// down over the page frame's top line.
Win::TRect SelectedTabRect(const Win::TRect& R) {
    // With a tab at (2, 2, 44, 21) the result is (0, 0, 46, 22).
    return Win::Rect(R.Left - SelectedGrowth, R.Top - SelectedGrowth, R.Right + SelectedGrowth,
                     R.Bottom + 1);
}

// Lets BoundsStored decide whether a property is written. It covers the four bounds, which the
// page control sets from its DisplayRect, and PageIndex, which follows from the sheet's place in
// FPages.
TPropInfo NotStored(TPropInfo P) {
    return Prop::StoredWhen(std::move(P), &TTabSheet::BoundsStored);
}

} // namespace

const TClassInfo TTabSheet::ClassInfo = Publish<TTabSheet>(
    "TTabSheet", &TCustomControl::ClassInfo,
    {
        NotStored(Prop::Integer("Left", &TControl::Left, &TControl::SetLeft)),
        NotStored(Prop::Integer("Top", &TControl::Top, &TControl::SetTop)),
        NotStored(Prop::Integer("Width", &TControl::Width, &TControl::SetWidth)),
        NotStored(Prop::Integer("Height", &TControl::Height, &TControl::SetHeight)),
        P::Caption(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Integer("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex, 0),
        NotStored(Prop::Integer("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        Prop::Boolean("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

const TClassInfo TPageControl::ClassInfo = Publish<TPageControl>(
    "TPageControl", &TCustomControl::ClassInfo,
    {
        Prop::Component("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage),
        P::Align(),
        P::Anchors(),
        P::DragCursor(),
        P::DragMode(),
        P::Enabled(),
        P::ControlFont(),
        Prop::Boolean("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine, false),
        P::ParentFont(),
        P::ParentShowHint(),
        P::PopupMenu(),
        P::ShowHint(),
        Prop::Integer("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight, 0),
        P::TabOrder(),
        Prop::Enum("TabPosition", {"tpTop", "tpBottom", "tpLeft", "tpRight"},
                   &TPageControl::TabPosition, &TPageControl::SetTabPosition, tpTop),
        P::TabStop(true),
        Prop::Integer("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth, 0),
        P::Visible(true),
        Prop::Event("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange),
        Prop::Event("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging),
        P::OnDragDrop(),
        P::OnDragOver(),
        P::OnEndDrag(),
        P::OnEnter(),
        P::OnExit(),
        P::OnMouseDown(),
        P::OnMouseMove(),
        P::OnMouseUp(),
        P::OnStartDrag(),
    });

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
    // A sheet starts hidden and is shown by SetActivePage when it becomes the active page.
    SetVisible(false);
    SetBounds(0, 0, 100, 100);
}

TTabSheet::~TTabSheet() {
    // Skipped when the page control is being destroyed, as its destructor has already cleared
    // FPageControl.
    if (FPageControl != nullptr) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
    SetParent(Value);
}

// A sheet belongs to the page control it is a child of.
void TTabSheet::SetParent(TWinControl* AParent) {
    // The order matters: the sheet leaves its old page control first, then gets the new parent,
    // and only then joins the new list, because InsertPage sizes the sheet and may show it at
    // once. A parent that is null or no page control leaves the sheet without one.
    if (AParent == Parent()) return;
    if (FPageControl != nullptr) FPageControl->RemovePage(this);
    FPageControl = nullptr;
    TCustomControl::SetParent(AParent);
    if (auto* Pages = dynamic_cast<TPageControl*>(AParent)) Pages->InsertPage(this);
}

int32_t TTabSheet::PageIndex() const {
    // -1 stands for a sheet without a page control.
    if (FPageControl == nullptr) return -1;
    const auto& Pages = FPageControl->FPages;
    return static_cast<int32_t>(std::find(Pages.begin(), Pages.end(), this) - Pages.begin());
}

void TTabSheet::SetPageIndex(int32_t Value) {
    if (FPageControl != nullptr) FPageControl->MovePage(this, Value);
}

int32_t TTabSheet::TabIndex() const {
    if (FPageControl == nullptr || !FTabVisible) return -1;
    // Counts only pages with a visible tab, so it can differ from PageIndex: with pages A, B and C
    // and B's tab hidden, C has PageIndex 2 but TabIndex 1.
    const std::vector<TTabSheet*> Tabs = FPageControl->VisibleTabs();
    return static_cast<int32_t>(std::find(Tabs.begin(), Tabs.end(), this) - Tabs.begin());
}

void TTabSheet::SetTabVisible(bool Value) {
    if (Value == FTabVisible) return;
    // Set before the call, as PageTabChanged and the search for the next page read the new value.
    FTabVisible = Value;
    if (FPageControl != nullptr) FPageControl->PageTabChanged(this);
}

void TTabSheet::CaptionChanged() {
    TCustomControl::CaptionChanged();
    // The caption is drawn, and the tab's width measured, by the page control, so that is what
    // must repaint.
    if (FPageControl != nullptr) FPageControl->Invalidate();
}

// ---- TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

// The windowed control's destructor frees the sheets after this one: they must not reach back.
TPageControl::~TPageControl() {
    for (TTabSheet* Page : FPages)
        Page->FPageControl = nullptr;
}

TTabSheet* TPageControl::Pages(int32_t Index) const {
    if (Index < 0 || Index >= PageCount()) return nullptr;
    return FPages[static_cast<size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
    FPages.push_back(Page);
    // Must come before SetActivePage, which takes a page whose FPageControl is another for no page
    // at all.
    Page->FPageControl = this;
    Page->SetBounds(DisplayRect().Left, DisplayRect().Top, DisplayRect().Width(),
                    DisplayRect().Height());
    // The first page with a visible tab becomes active by itself; SetActivePage then does the
    // repainting.
    if (FActivePage == nullptr && Page->TabVisible())
        SetActivePage(Page);
    else
        Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
    if (Page == FActivePage) {
        // Looked for while Page is still in the list, so that the search starts from its place.
        // The search goes full circle and returns Page itself when no other tab is visible; that
        // case leaves no active page.
        TTabSheet* Next = FindNextPage(Page, true);
        SetActivePage(Next != Page ? Next : nullptr);
    }
    std::erase(FPages, Page);
    Page->FPageControl = nullptr;
    Invalidate();
}

void TPageControl::MovePage(TTabSheet* Page, int32_t Index) {
    // Taken out first, so the index counts the places among the other pages: with three pages,
    // moving one to 5 clamps to 2, the end. The active page is held by pointer and does not change
    // with the move.
    std::erase(FPages, Page);
    Index = std::clamp(Index, 0, PageCount());
    FPages.insert(FPages.begin() + Index, Page);
    Invalidate();
}

// A hidden active tab hands the page to the next visible one.
void TPageControl::PageTabChanged(TTabSheet* Page) {
    if (Page == FActivePage && !Page->TabVisible()) {
        // The tab is already marked hidden, so the search passes over this page and gives null
        // when no other tab is visible.
        TTabSheet* Next = FindNextPage(Page, true);
        SetActivePage(Next != Page ? Next : nullptr);
    } else if (FActivePage == nullptr && Page->TabVisible()) {
        // With no active page, the first tab that becomes visible brings its page up.
        SetActivePage(Page);
    }
    Invalidate();
}

// A new list in page order on each call. Positions in it are the tab indexes that TabRect,
// IndexOfTabAt and SetTabIndex work with, not page indexes.
std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
    std::vector<TTabSheet*> Tabs;
    for (TTabSheet* Page : FPages)
        if (Page->TabVisible()) Tabs.push_back(Page);
    return Tabs;
}

// The focus inside a page that goes moves to the page control, as it cannot stay on a hidden
// control.
void TPageControl::SetActivePage(TTabSheet* Value) {
    // A sheet of another page control counts as none, which deactivates the current page.
    if (Value != nullptr && Value->FPageControl != this) Value = nullptr;
    if (Value == FActivePage) return;
    TTabSheet* Old = FActivePage;
    const TCustomForm* Form = GetParentForm(this);
    // Found out before anything is shown or hidden, while the form's active control is still the
    // one inside the old page.
    const bool FocusInside = Old != nullptr && Form != nullptr &&
                             Form->ActiveControl() != nullptr && Inside(Form->ActiveControl(), Old);
    FActivePage = Value;
    // The new page is shown before the old one is hidden, and the focus leaves the old page in
    // between. Neither OnChanging nor OnChange is called here; ChangeActivePage adds them for
    // changes made by the person.
    if (Value != nullptr) Value->SetVisible(true);
    if (Old != nullptr) {
        if (FocusInside && CanFocus()) SetFocus();
        Old->SetVisible(false);
    }
    Invalidate();
}

int32_t TPageControl::TabIndex() const {
    return FActivePage != nullptr ? FActivePage->TabIndex() : -1;
}

void TPageControl::SetTabIndex(int32_t Value) {
    const std::vector<TTabSheet*> Tabs = VisibleTabs();
    // An index outside the visible tabs, such as -1, leaves no page active.
    SetActivePage(Value >= 0 && Value < static_cast<int32_t>(Tabs.size())
                      ? Tabs[static_cast<size_t>(Value)]
                      : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* Current, bool GoForward) const {
    const int32_t Count = PageCount();
    if (Count == 0) return nullptr;
    auto At = std::find(FPages.begin(), FPages.end(), Current);
    // A Current that is not in the list, null included, starts one step before the end wanted:
    // with 3 pages, forward starts at 2 and first tries 0, backward starts at 0 and first tries 2.
    int32_t Start = At == FPages.end() ? (GoForward ? Count - 1 : 0)
                                       : static_cast<int32_t>(At - FPages.begin());
    // Runs up to Count, so Current itself is tried last and is returned when its tab is the only
    // visible one.
    for (int32_t Step = 1; Step <= Count; ++Step) {
        // The second % is needed because the remainder of a negative number is negative in C++:
        // from 0 one step back with 3 pages, -1 % 3 is -1, plus 3 is 2, and 2 % 3 stays 2.
        const int32_t I = ((Start + (GoForward ? Step : -Step)) % Count + Count) % Count;
        if (FPages[static_cast<size_t>(I)]->TabVisible()) return FPages[static_cast<size_t>(I)];
    }
    return nullptr;
}

bool TPageControl::CanChange() {
    // Starts as true, so the change goes ahead unless an OnChanging handler clears it.
    bool Allow = true;
    FOnChanging(this, Allow);
    return Allow;
}

void TPageControl::Change() {
    FOnChange(this);
}

// The way for changes made with the mouse, the arrow keys or Ctrl+Tab: OnChanging may refuse, then
// the page changes, then OnChange follows. False means that nothing changed, because there was no
// page, it was already active or the handler refused.
bool TPageControl::ChangeActivePage(TTabSheet* Page) {
    if (Page == nullptr || Page == FActivePage) return false;
    if (!CanChange()) return false;
    SetActivePage(Page);
    Change();
    return true;
}

// Focus inside the old page goes to the first control of the new one that takes it.
void TPageControl::SelectNextPage(bool GoForward) {
    const TCustomForm* Form = GetParentForm(this);
    // Must be read before the change, since SetActivePage moves the focus out of the old page to
    // the page control.
    const bool FocusInPage = FActivePage != nullptr && Form != nullptr &&
                             Form->ActiveControl() != nullptr &&
                             Inside(Form->ActiveControl(), FActivePage);
    if (!ChangeActivePage(FindNextPage(FActivePage, GoForward)) || !FocusInPage) return;
    // When no control of the new page takes the focus, it stays where SetActivePage put it. A
    // focus that was on the tabs never gets here.
    for (TWinControl* C : FActivePage->TabOrderList())
        if (C->TabStop() && C->CanFocus()) {
            C->SetFocus();
            return;
        }
}

void TPageControl::SetTabPosition(TTabPosition Value) {
    if (Value == FTabPosition) return;
    FTabPosition = Value;
    Invalidate();
}

void TPageControl::SetTabHeight(int32_t Value) {
    if (Value == FTabHeight) return;
    // Zero, and any negative value made zero, means a height measured from the font. The height
    // moves the page area, hence Realign; the tab width does not.
    FTabHeight = std::max(Value, 0);
    Realign();
    Invalidate();
}

void TPageControl::SetTabWidth(int32_t Value) {
    if (Value == FTabWidth) return;
    FTabWidth = std::max(Value, 0);
    Invalidate();
}

int32_t TPageControl::TabRowHeight() const {
    // The row includes the room the selected tab grows into: a set height of 20 gives a row of 22,
    // and a measured text height of 13 gives 13 + 6 + 2 = 21.
    if (FTabHeight > 0) return FTabHeight + SelectedGrowth;
    return MeasureCaption(Font(), "0", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom +
           TabPadding + SelectedGrowth;
}

Win::TRect TPageControl::DisplayRect() const {
    // The inset is 2 + 2 = 4 on each side. At the default 289 x 193 with a row of 21, the page
    // area is (4, 25, 285, 189). The max calls keep a very small control from giving a rectangle
    // turned inside out; it becomes empty instead.
    const int32_t Inset = 2 + PageMargin;
    return Win::Rect(Inset, TabRowHeight() + Inset, std::max(Width() - Inset, Inset),
                     std::max(Height() - Inset, TabRowHeight() + Inset));
}

Win::TRect TPageControl::TabRect(int32_t TabIndex) const {
    const std::vector<TTabSheet*> Tabs = VisibleTabs();
    if (TabIndex < 0 || TabIndex >= static_cast<int32_t>(Tabs.size())) return Win::TRect{};
    int32_t Left = FirstTabLeft;
    for (int32_t I = 0;; ++I) {
        const int32_t W = FTabWidth > 0 ? FTabWidth
                                        : MeasureCaption(Tabs[static_cast<size_t>(I)]->Font(),
                                                         Tabs[static_cast<size_t>(I)]->Caption(),
                                                         Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE)
                                                  .Right +
                                              2 * TabPadding;
        if (I == TabIndex) return Win::Rect(Left, SelectedGrowth, Left + W, TabRowHeight());
        Left += W;
    }
}

// The selected tab, drawn over its neighbours, is asked first.
int32_t TPageControl::IndexOfTabAt(int32_t X, int32_t Y) const {
    // The right and bottom edges are outside, so a point on the line between two tabs belongs to
    // the right one only.
    auto Hit = [X, Y](const Win::TRect& R) {
        return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
    };
    const int32_t Selected = TabIndex();
    if (Selected >= 0 && Hit(SelectedTabRect(TabRect(Selected)))) return Selected;
    const int32_t Count = static_cast<int32_t>(VisibleTabs().size());
    for (int32_t I = 0; I < Count; ++I)
        if (Hit(TabRect(I))) return I;
    return -1;
}

void TPageControl::AlignControls(TControl* AControl, Win::TRect& Rect) {
    const Win::TRect Page = DisplayRect();
    // The hidden sheets are sized too, so a page already fits when it is shown. Rect is then
    // narrowed to the page area for the base class's aligning.
    for (TTabSheet* Sheet : FPages)
        Sheet->SetBounds(Page.Left, Page.Top, Page.Width(), Page.Height());
    Rect = Page;
    TCustomControl::AlignControls(AControl, Rect);
}

void TPageControl::EnabledChanged() {
    TCustomControl::EnabledChanged();
    // The tabs' captions are drawn according to Enabled().
    Invalidate();
}

void TPageControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case Win::WM_GETDLGCODE:
        // Without this answer, dialog-style keyboard handling could take the arrow keys before
        // KeyDown sees them.
        Message.Result = Win::DLGC_WANTARROWS;
        return;
    case Win::WM_SETFOCUS:
    case Win::WM_KILLFOCUS:
        // The focus dots on the selected tab come and go with the focus; the message still goes on
        // to the base class.
        Invalidate();
        break;
    // Ctrl+Tab, offered by the form to the focused control's parents (LParam bit 1: Ctrl,
    // bit 0: Shift).
    case CM_DIALOGKEY:
        if (Message.WParam == Win::VK_TAB && (Message.LParam & 2) != 0 && EnabledWithParents()) {
            // Ctrl+Tab has LParam 2 and goes forward, Ctrl+Shift+Tab has 3 and goes back. Result 1
            // reports the key as used, even when the page did not change.
            SelectNextPage((Message.LParam & 1) == 0);
            Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TCustomControl::WndProc(Message);
}

void TPageControl::KeyDown(uint16_t& Key, TShiftState Shift) {
    // Runs first, so a handler that changes Key to 0 stops the change of page.
    TCustomControl::KeyDown(Key, Shift);
    if (Key != Win::VK_LEFT && Key != Win::VK_RIGHT) return;
    const std::vector<TTabSheet*> Tabs = VisibleTabs();
    const int32_t To = TabIndex() + (Key == Win::VK_RIGHT ? 1 : -1);
    // The arrows stop at the first and last tab, where Ctrl+Tab wraps round. With no active page
    // TabIndex() is -1, so Right goes to tab 0 and Left does nothing.
    if (To >= 0 && To < static_cast<int32_t>(Tabs.size()))
        ChangeActivePage(Tabs[static_cast<size_t>(To)]);
}

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (Button == mbLeft)
        if (const int32_t Tab = IndexOfTabAt(X, Y); Tab >= 0) {
            // The focus is taken before the page changes, so it is normally no longer inside the
            // page that gets hidden. The base class handles the press afterwards, with the new
            // page already active.
            if (CanFocus()) SetFocus();
            ChangeActivePage(VisibleTabs()[static_cast<size_t>(Tab)]);
        }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// A tab: highlight on the left and top with cut corners, shadow then dark shadow on the right,
// the face inside, open at the bottom.
void TPageControl::DrawTab(TCanvas* C, Win::TRect R, const TTabSheet* Page, bool Selected) {
    auto Fill = [C](TColor Color, int32_t L, int32_t T, int32_t Rt, int32_t B) {
        C->Brush()->SetColor(Color);
        C->FillRect(Win::Rect(L, T, Rt, B));
    };
    // The face goes down first and the edges over it; the corner pixels no edge covers keep the
    // face colour. On (0, 0, 46, 22) the top line runs from x = 2 to 43 and the left line starts
    // at y = 2, with a single pixel at (1, 1) joining them.
    Fill(clBtnFace, R.Left, R.Top, R.Right, R.Bottom);
    Fill(clBtnHighlight, R.Left, R.Top + 2, R.Left + 1, R.Bottom);
    Fill(clBtnHighlight, R.Left + 1, R.Top + 1, R.Left + 2, R.Top + 2);
    Fill(clBtnHighlight, R.Left + 2, R.Top, R.Right - 2, R.Top + 1);
    Fill(clBtnShadow, R.Right - 2, R.Top + 1, R.Right - 1, R.Bottom);
    Fill(cl3DDkShadow, R.Right - 1, R.Top + 2, R.Right, R.Bottom);
    C->SetFont(Page->Font());
    const Win::TRect Text = Win::Rect(R.Left, R.Top + 3, R.Right, R.Bottom);
    DrawCaption(C, Page->Caption(), Text, Win::DT_SINGLELINE | Win::DT_CENTER, Enabled());
    if (Selected && Focused())
        DrawFocusDots(C, Win::Rect(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 1), clBtnText);
}

void TPageControl::Paint() {
    TCanvas* C = Canvas();
    const int32_t Row = TabRowHeight();
    // The frame starts at the row where the unselected tabs end, so they stand on its top line;
    // only the selected tab, one pixel taller at the bottom, covers part of it.
    Win::TRect Frame = Win::Rect(0, Row, Width(), Height());
    DrawEdge(C, Frame, TEdgeKind::Raised);
    const int32_t Count = static_cast<int32_t>(VisibleTabs().size());
    const int32_t Selected = TabIndex();
    for (int32_t I = 0; I < Count; ++I)
        if (I != Selected) DrawTab(C, TabRect(I), VisibleTabs()[static_cast<size_t>(I)], false);
    if (Selected < 0) return;
    // Over its neighbours and the frame's top line, so that it joins the page.
    DrawTab(C, SelectedTabRect(TabRect(Selected)), FActivePage, true);
}

} // namespace Vcl
