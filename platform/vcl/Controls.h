// Visual controls: TControl (bounds, parent, colour, font, the WindowProc every message goes
// through), TWinControl (a window of its own, made on demand, with child controls) and
// TCustomControl (a windowed control that paints itself on a Canvas).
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
#pragma once

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Graphics.h>
#include <flipbook/platform/vcl/Messages.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <memory>
#include <string>
#include <vector>

namespace Vcl {

class TWinControl;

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
    Win::TRect ClientRect() const { return Win::Rect(0, 0, FWidth, FHeight); }
    int32_t ClientWidth() const { return FWidth; }
    int32_t ClientHeight() const { return FHeight; }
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
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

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
    virtual void WndProc(TMessage& Message);
    // What happens to a message nobody handled.
    virtual void DefaultHandler(TMessage& Message) { (void)Message; }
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
    void FontChanged(TObject* Sender);

    TWinControl* FParent = nullptr;
    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FVisible = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    std::string FCaption;
    TWndMethod FWindowProc;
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
    int32_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(int32_t Value) { FTabOrder = Value; }

    // Visible, and so are all its parents.
    bool Showing() const;
    bool Focused() const;
    void SetFocus();

    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
    Win::TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    // Asks every child control, the last one first; true when any of them realised a palette.
    bool PaletteChanged(bool Foreground) override;

protected:
    void WndProc(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    // The style of the window to make; children are WS_CHILD.
    virtual Win::DWORD WindowStyle() const;
    virtual void CreateWnd();
    // Paints the window through the paint DC of WM_PAINT; nothing here.
    virtual void PaintWindow(Win::HDC DC) { (void)DC; }
    // Called before the window goes (WM_DESTROY has not been sent yet).
    virtual void DestroyWnd() {}

private:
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

    Win::HWND FHandle = nullptr;
    bool FCreatingHandle = false;
    std::vector<TControl*> FControls;
    int32_t FTabOrder = -1;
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
