// The classic 3D look: frames, edges, the focus rectangle and captions.
#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

#include <cctype>

namespace Vcl {

namespace {

// Callers set the brush style to solid first, as only the colour is changed here. Empty or
// inverted strips are skipped.
void FillPixels(TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                TColor Color) {
    if (Right <= Left || Bottom <= Top) return;
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(Win::Rect(Left, Top, Right, Bottom));
}

} // namespace

// Draws Width nested outlines, each one pixel thick, and shrinks the caller's Rect past them, so
// that what remains is the area inside the frame.
void Frame3D(TCanvas* Canvas, Win::TRect& Rect, TColor TopColor, TColor BottomColor,
             int32_t Width) {
    Canvas->Brush()->SetStyle(bsSolid);
    // A rectangle too small for the frame ends the loop early instead of drawing outside itself.
    for (int32_t I = 0; I < Width && Rect.Right > Rect.Left && Rect.Bottom > Rect.Top; ++I) {
        const Win::TRect R = Rect;
        FillPixels(Canvas, R.Left, R.Top, R.Right - 1, R.Top + 1, TopColor);
        FillPixels(Canvas, R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1, TopColor);
        // The right and bottom strips take the top-right and bottom-left corners, so those corners
        // show BottomColor. The four strips do not overlap: on a 4 x 4 rectangle they cover 3 + 2
        // + 4 + 3 = 12 pixels.
        FillPixels(Canvas, R.Right - 1, R.Top, R.Right, R.Bottom, BottomColor);
        FillPixels(Canvas, R.Left, R.Bottom - 1, R.Right - 1, R.Bottom, BottomColor);
        Rect = Win::Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    }
}

// An edge is two frames, the outer one first, so Rect comes back two pixels smaller on each side,
// ready to be filled by the caller.
void DrawEdge(TCanvas* Canvas, Win::TRect& Rect, TEdgeKind Kind) {
    switch (Kind) {
    case TEdgeKind::Raised:
        Frame3D(Canvas, Rect, clBtnHighlight, cl3DDkShadow, 1);
        Frame3D(Canvas, Rect, cl3DLight, clBtnShadow, 1);
        return;
    case TEdgeKind::Pressed:
        Frame3D(Canvas, Rect, cl3DDkShadow, clBtnHighlight, 1);
        Frame3D(Canvas, Rect, clBtnShadow, cl3DLight, 1);
        return;
    case TEdgeKind::Sunken:
        Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
        Frame3D(Canvas, Rect, cl3DDkShadow, cl3DLight, 1);
        return;
    }
}

void DrawFocusDots(TCanvas* Canvas, const Win::TRect& Rect, TColor Color) {
    Canvas->Brush()->SetStyle(bsSolid);
    const Win::TRect& R = Rect;
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    // Walking the outline clockwise from the top-left corner, every even step is drawn.
    int32_t Step = 0;
    auto Dot = [&](int32_t X, int32_t Y) {
        // Step counts skipped pixels too, so the pattern runs on around the corners. A 4 x 3
        // outline has 10 steps, an even number, so its last pixel is blank beside the drawn first
        // one.
        if (Step++ % 2 == 0) FillPixels(Canvas, X, Y, X + 1, Y + 1, Color);
    };
    for (int32_t X = R.Left; X < R.Right; ++X)
        Dot(X, R.Top);
    for (int32_t Y = R.Top + 1; Y < R.Bottom; ++Y)
        Dot(R.Right - 1, Y);
    // With a height of one, the bottom row is the top row and must not be walked twice; the test
    // below does the same for a width of one.
    if (R.Bottom - 1 > R.Top)
        for (int32_t X = R.Right - 2; X >= R.Left; --X)
            Dot(X, R.Bottom - 1);
    if (R.Right - 1 > R.Left)
        for (int32_t Y = R.Bottom - 2; Y > R.Top; --Y)
            Dot(R.Left, Y);
}

int32_t DrawCaption(TCanvas* Canvas, const std::string& Text, Win::TRect Rect, Win::UINT Format,
                    bool Enabled) {
    // Handle selects the canvas's current font, so callers set the font first. It may also reset
    // the background mode, so transparency is set after it.
    Win::HDC DC = Canvas->Handle();
    Win::SetBkMode(DC, Win::TRANSPARENT);
    const auto Length = static_cast<int>(Text.size());
    if (!Enabled) {
        // Disabled text is drawn twice: a highlight copy one pixel down and right, then the
        // shadow-coloured text over it. The order gives the engraved look.
        Win::TRect Shifted =
            Win::Rect(Rect.Left + 1, Rect.Top + 1, Rect.Right + 1, Rect.Bottom + 1);
        Win::SetTextColor(DC, ColorToRGB(clBtnHighlight));
        Win::DrawTextA(DC, Text.c_str(), Length, &Shifted, Format);
        Win::SetTextColor(DC, ColorToRGB(clBtnShadow));
    } else {
        Win::SetTextColor(DC, ColorToRGB(Canvas->Font()->Color()));
    }
    return Win::DrawTextA(DC, Text.c_str(), Length, &Rect, Format);
}

// Measures in a temporary memory context, so no canvas is needed and DT_CALCRECT draws nothing. If
// no context can be made, Rect comes back unchanged.
Win::TRect MeasureCaption(TFont* Font, const std::string& Text, Win::TRect Rect, Win::UINT Format) {
    Win::HDC DC = Win::CreateCompatibleDC(nullptr);
    if (DC == nullptr) return Rect;
    Win::HGDIOBJ Old = Win::SelectObject(DC, reinterpret_cast<Win::HGDIOBJ>(Font->Handle()));
    Win::DrawTextA(DC, Text.c_str(), static_cast<int>(Text.size()), &Rect,
                   Format | Win::DT_CALCRECT);
    // The font belongs to the caller, so it is taken out of the context before the context is
    // deleted.
    Win::SelectObject(DC, Old);
    Win::DeleteDC(DC);
    return Rect;
}

// The first single ampersand decides, without regard to case; a doubled one is a literal and is
// skipped. In "Save && &Exit" the key is E. An ampersand at the very end marks nothing.
bool IsAccel(char Key, const std::string& Caption) {
    for (size_t I = 0; I + 1 < Caption.size(); ++I) {
        if (Caption[I] != '&') continue;
        if (Caption[I + 1] == '&') {
            ++I;
            continue;
        }
        return std::toupper(static_cast<unsigned char>(Caption[I + 1])) ==
               std::toupper(static_cast<unsigned char>(Key));
    }
    return false;
}

} // namespace Vcl
