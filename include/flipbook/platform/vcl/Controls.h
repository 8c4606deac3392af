// Visual controls: TControl (bounds, parent, colour, font, the WindowProc every message goes
// through), TWinControl (a window of its own, made on demand, with child controls) and
// TCustomControl (a windowed control that paints itself on a Canvas); their mouse, keyboard,
// focus, alignment, hint and drag-and-drop behaviour.
//
// Usage:
//     class TMyControl : public Vcl::TCustomControl {
//     protected:
//         void Paint() override { Canvas()->Rectangle(0, 0, Width(), Height()); }
//         void WndProc(Vcl::TMessage& Message) override {   // a message method
//             if (Message.Msg == Win::WM_CREATE) { ... }
//             Vcl::TCustomControl::WndProc(Message);
//         }
//     };
//     auto* C = new TMyControl(Form);  C->SetParent(Form);  C->SetBounds(8, 8, 100, 50);
//     Win::TPoint P = C->ClientToScreen(Win::Point(0, 0));
//
// Every message of a control goes through WindowProc(), which is WndProc unless something
// (a subclass hook) replaced it; WndProc handles what it knows and leaves the rest to
// DefaultHandler, which for a windowed control is the system's default window procedure.
// A windowed control's bounds are its window's rectangle in its parent's client area; there is
// no frame, so the client area is the whole control.
//
// Input: mouse messages become OnMouseDown/OnMouseMove/OnMouseUp (a left press and release on
// the control fire OnClick between them; a double click fires OnDblClick and a second
// OnMouseDown with ssDouble, or is a click again where SecondPress says so); the control holds the
// mouse captured while a button is down. Keys go to the focused windowed control:
// OnKeyDown/OnKeyPress/OnKeyUp, the form's first when its KeyPreview is set; a handler that sets
// the key to 0 swallows it. Tab and Shift+Tab move the focus in tab order. A disabled control, and
// every control inside it, gets no input. Controls with an Align other than alNone are laid out
// whenever the parent's client area changes: alTop, then alBottom, alLeft, alRight, and alClient
// takes what is left.
// The others follow their Anchors then: an edge anchored keeps its distance to the same edge of
// the parent's client area (anchored on both sides, the control stretches); anchored on neither
// side, the control's centre keeps its place in proportion to the parent's size. The distances
// are those of the last time the control was placed other than by this layout (set bounds,
// parent, anchors or alignment, or the end of reading its form).
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/ControlTypes.h>
#include <flipbook/platform/vcl/Graphics.h>
#include <flipbook/platform/vcl/Messages.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <memory>
#include <string>
#include <vector>

namespace Vcl {

class TWinControl;
class TPopupMenu;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    Win::TRect BoundsRect() const { return Win::Bounds(FLeft, FTop, FWidth, FHeight); }
    Win::TRect ClientRect() const { return Win::Rect(0, 0, FWidth, ClientHeight()); }
    int32_t ClientWidth() const { return FWidth; }
    int32_t ClientHeight() const { return FHeight - ClientTop(); }
    // The rows of the control above its client area (a form's menu bar); 0 for most.
    virtual int32_t ClientTop() const { return 0; }
    // The screen position of the client area's top-left corner.
    virtual Win::TPoint ClientOrigin() const;
    Win::TPoint ClientToScreen(const Win::TPoint& Point) const;
    Win::TPoint ScreenToClient(const Win::TPoint& Point) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    // While set (the default), the control's font is its parent's and follows it; a font changed
    // on the control itself clears it.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

    // A disabled control and everything inside it get no mouse or keyboard input.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    // Followed only while Align is alNone.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    // The cursor over the control; crDefault leaves it to the parent.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    // ShowHint follows the parent's while ParentShowHint is set; setting ShowHint clears it.
    bool ShowHint() const;
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value) { FParentShowHint = Value; }
    // Opened by a right click on the control.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // Dragging: dmAutomatic starts a drag with every left press; BeginDrag starts one from code
    // (at once, or once the mouse has moved Threshold pixels with the button held).
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    void BeginDrag(bool Immediate, int32_t Threshold = -1);
    // Ends this control's drag: dropped where the mouse is (Drop) or cancelled.
    void EndDrag(bool Drop);
    bool Dragging() const;

    // The mouse held by this control's window (windowed controls only).
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
    const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(const TNotifyEvent& Value) { FOnDblClick = Value; }
    const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& Value) { FOnMouseDown = Value; }
    const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent& Value) { FOnMouseMove = Value; }
    const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& Value) { FOnMouseUp = Value; }
    const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
    void SetOnStartDrag(const TStartDragEvent& Value) { FOnStartDrag = Value; }
    const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
    void SetOnDragOver(const TDragOverEvent& Value) { FOnDragOver = Value; }
    const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
    void SetOnDragDrop(const TDragDropEvent& Value) { FOnDragDrop = Value; }
    const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
    void SetOnEndDrag(const TEndDragEvent& Value) { FOnEndDrag = Value; }

    // Enabled and visible, and so are all its parents.
    bool EnabledWithParents() const;

    // What forms store: while the value follows the parent's, the default (so nothing).
    TColor StoredColor() const { return FParentColor ? clWindow : FColor; }
    bool StoredShowHint() const { return FParentShowHint ? false : FShowHint; }
    bool IsFontStored() const { return !FParentFont; }

    // What the drag asks of a control under the mouse, and what it tells it; these fire
    // OnDragOver, OnDragDrop and OnEndDrag.
    virtual void DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int32_t X, int32_t Y);
    virtual void DoEndDrag(TObject* Target, int32_t X, int32_t Y);

    // The procedure every message of this control goes through.
    const TWndMethod& WindowProc() const { return FWindowProc; }
    void SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }
    // Sends a message through WindowProc at once and returns its result.
    Win::LRESULT Perform(Win::UINT Msg, Win::WPARAM WParam = 0, Win::LPARAM LParam = 0);

    // Marks the control's area for repainting.
    virtual void Invalidate();
    // Paints what is marked now.
    virtual void Update();
    void Repaint() {
        Invalidate();
        Update();
    }

    // Palette focus changed; answers whether a palette was realised. Nothing here.
    virtual bool PaletteChanged(bool Foreground);

    // The form reader's parent: the enclosing windowed control.
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

protected:
    // Forgets the popup menu when it goes: it acts only on what it asked FreeNotification of,
    // so a control without a popup menu need not hear its owner's notifications.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    using TNotificationOnlyForAsked = TControl;
    template <class T> friend struct Detail::TUsesBaseNotification;
    virtual void WndProc(TMessage& Message);
    // What happens to a message nobody handled.
    virtual void DefaultHandler(TMessage& Message) { (void)Message; }
    // The events' own methods: each fires its event.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void DoStartDrag(TDragObject*& DragObject);
    // What the second left press of a double click does: fire OnDblClick (and OnMouseDown with
    // ssDouble) without clicking on its release, the default; count as a press of its own that
    // clicks on its release (OnMouseDown still has ssDouble); or both.
    enum TSecondPress : uint8_t { spDblClick, spPress, spDblClickAndPress };
    virtual TSecondPress SecondPress() const { return spDblClick; }
    // The size changed; a windowed control lays out its aligned children.
    virtual void Resize() {}
    virtual void EnabledChanged() {}
    virtual void VisibleChanged() {}
    virtual void ColorChanged() { Invalidate(); }
    virtual void CaptionChanged() {}
    // The rectangle in the parent that this control covers, for invalidating.
    void InvalidateInParent();
    // Takes new bounds without asking the window (the window reported them).
    void UpdateBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    void SetVisibleField(bool Value) { FVisible = Value; }

private:
    friend class TWinControl;
    friend class TDragSession;
    void FontChanged(TObject* Sender);
    // Takes the parent's font without leaving ParentFont.
    void TakeParentFont();
    // Mouse messages; false for the ones that are not.
    bool MouseMessage(TMessage& Message);
    void ButtonDown(TMessage& Message, TMouseButton Button, bool Double);
    void ButtonUp(TMessage& Message, TMouseButton Button);
    void ContextPopup(TMessage& Message);
    // Asks the parent to lay out its aligned controls again.
    void RequestAlign();
    // Keeps the bounds and the parent's client size that the anchors are followed from.
    void TakeAnchorRules();
    // Places the control by its anchors in a parent whose client area is ParentWidth x
    // ParentHeight.
    void FollowAnchors(int32_t ParentWidth, int32_t ParentHeight);

    TWinControl* FParent = nullptr;
    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FVisible = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    std::string FCaption;
    TWndMethod FWindowProc;
    bool FEnabled = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    Win::TRect FAnchorBounds{};      // the bounds the anchors are followed from
    Win::TPoint FAnchorParentSize{}; // the parent's client size then
    TCursor FCursor = crDefault;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TPopupMenu* FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    bool FClicked = false; // a left press on the control waits for its release
    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TMouseEvent FOnMouseUp;
    TStartDragEvent FOnStartDrag;
    TDragOverEvent FOnDragOver;
    TDragDropEvent FOnDragDrop;
    TEndDragEvent FOnEndDrag;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // The window, made when it is first asked for (the parent's first). EInvalidOperation
    // "Control '%s' has no parent window" for a control that needs a parent and has none.
    Win::HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    // Destroys the window (children's first); the control stays and makes a new one on demand.
    void DestroyHandle();

    int32_t ControlCount() const { return static_cast<int32_t>(FControls.size()); }
    TControl* Controls(int32_t Index) const;
    // The place among the parent's windowed controls that Tab visits them in; setting it moves
    // the others along.
    int32_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(int32_t Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }

    // Visible, and so are all its parents.
    bool Showing() const;
    bool Focused() const;
    // Gives the control the keyboard focus; EInvalidOperation "Cannot focus a disabled or
    // invisible window" when CanFocus is False.
    void SetFocus();
    // On a form, and it and all its parents are visible and enabled.
    bool CanFocus() const;
    // The windowed controls inside this one, each parent's in tab order before its children.
    std::vector<TWinControl*> TabOrderList() const;
    // Focuses the control after (or before) CurControl in tab order that can take the focus
    // (and has TabStop, if CheckTabStop); wraps around.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    // Lays out the aligned controls in the client area.
    void Realign();

    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(const TKeyEvent& Value) { FOnKeyDown = Value; }
    const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(const TKeyPressEvent& Value) { FOnKeyPress = Value; }
    const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(const TKeyEvent& Value) { FOnKeyUp = Value; }
    const TNotifyEvent& OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& Value) { FOnEnter = Value; }
    const TNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& Value) { FOnExit = Value; }

    // The control whose window this is, or nullptr.
    static TWinControl* FindControl(Win::HWND Window);

    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
    Win::TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    // Asks every child control, the last one first; true when any of them realised a palette.
    bool PaletteChanged(bool Foreground) override;
    void Loaded() override;

    // The focus arrived at or left the control; these fire OnEnter and OnExit.
    virtual void DoEnter();
    virtual void DoExit();

protected:
    void WndProc(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void CaptionChanged() override;
    void Resize() override;
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    // Tab and Shift+Tab when the control does not want them itself; true when taken.
    virtual bool DialogKey(uint16_t Key, TShiftState Shift);
    // Places the aligned controls inside Rect (the client area); AControl, the one whose
    // alignment or bounds changed (or nullptr), goes first among those of its alignment.
    virtual void AlignControls(TControl* AControl, Win::TRect& Rect);
    // The style of the window to make; children are WS_CHILD.
    virtual Win::DWORD WindowStyle() const;
    // Its extended style (WS_EX_*); none here.
    virtual Win::DWORD WindowExStyle() const { return 0; }
    virtual void CreateWnd();
    // Paints the window through the paint DC of WM_PAINT; nothing here.
    virtual void PaintWindow(Win::HDC DC) { (void)DC; }
    // Called before the window goes (WM_DESTROY has not been sent yet).
    virtual void DestroyWnd() {}
    // For a control that has a window but no place in the tab order (a label): it keeps
    // TabOrder -1, Tab never visits it, and its siblings are numbered without it.
    void LeaveTabOrder() {
        if (FInTabOrder && Parent() != nullptr) --Parent()->FTabCount;
        FInTabOrder = false;
    }

private:
    // Where the window goes in the parent's window: the parent's ClientTop below Top.
    int32_t ParentClientTop() const;
    friend class TControl;
    static Win::LRESULT WindowProcedure(Win::HWND Window, Win::UINT Msg, Win::WPARAM WParam,
                                        Win::LPARAM LParam);
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // DestroyWnd here and in every windowed control below.
    void PrepareWindowsToGo();
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMWindowPosChanged(TMessage& Message);
    // Key messages; false for the ones that are not.
    bool KeyMessage(TMessage& Message);
    // The form when it previews this control's keys, else nullptr.
    TWinControl* PreviewForm();
    // The form's handlers first when it previews keys; true when the key was swallowed.
    bool DoKeyDown(uint16_t& Key, TShiftState Shift);
    bool DoKeyUp(uint16_t& Key, TShiftState Shift);
    bool DoKeyPress(char& Key);
    bool SetCursorMessage(TMessage& Message);
    // The windowed children in tab order.
    std::vector<TWinControl*> TabList() const;
    void AlignControl(TControl* AControl);

    Win::HWND FHandle = nullptr;
    bool FCreatingHandle = false;
    bool FAligning = false;
    std::vector<TControl*> FControls;
    int32_t FTabOrder = -1;
    int32_t FTabCount = 0; // windowed children in the tab order
    bool FTabStop = false;
    bool FInTabOrder = true;
    TKeyEvent FOnKeyDown;
    TKeyPressEvent FOnKeyPress;
    TKeyEvent FOnKeyUp;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
};

// A canvas that draws on a control's window: a DC of its own between paints, the paint DC
// while the control paints.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TWinControl* Control) : FControl(Control) {}
    ~TControlCanvas() override { FreeHandle(); }
    const char* ClassName() const override { return "TControlCanvas"; }
    // Gives back a DC this canvas got for itself.
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TWinControl* FControl;
    Win::HDC FOwnDC = nullptr;
    Win::HWND FOwnDCWindow = nullptr;
};

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    const char* ClassName() const override { return "TCustomControl"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    // Draws the control on Canvas; nothing here (the background is already erased).
    virtual void Paint() {}
    void PaintWindow(Win::HDC DC) override;
    void DestroyWnd() override { FCanvas->FreeHandle(); }

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

} // namespace Vcl
