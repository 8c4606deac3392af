// The open list of a combo box.
#include "ComboList.h"

#include <flipbook/platform/windows/Windows.h>

#include <algorithm>

namespace Vcl {

namespace {

constexpr int32_t Border = 1; // the list's frame, in the window frame colour
constexpr int32_t TextIndent = 2;

} // namespace

int32_t TComboBox::TComboList::Rows() const {
    // An empty list still gets one blank row, so the window never shrinks to its frame; with a
    // DropDownCount of 8, 3 items give 3 rows and 20 give 8.
    return std::clamp(FCombo->Items()->Count(), 1, FCombo->DropDownCount());
}

void TComboBox::TComboList::Open() {
    HandleNeeded();
    SetFont(FCombo->Font());
    FHighlighted = FCombo->ItemIndex();
    // Scrolling starts from the top each time, so the chosen item shows as the last row when it
    // lies further down: item 10 with 8 rows gives a top of 10 - 8 + 1 = 3.
    FTop = 0;
    ScrollTo(FHighlighted);
    const int32_t H = Rows() * FCombo->ItemHeight() + 2 * Border;
    Win::TPoint At = FCombo->ClientToScreen(Win::Point(0, FCombo->Height()));
    Win::HDC ScreenDC = Win::GetDC(nullptr);
    const int32_t ScreenHeight = Win::GetDeviceCaps(ScreenDC, Win::VERTRES);
    Win::ReleaseDC(nullptr, ScreenDC);
    // When the bottom would pass the screen's edge, the list ends at the combo's top instead: for
    // a combo from 700 to 720, a list 82 high and a screen of 768, 802 is too low and the list
    // starts at 618.
    if (At.Y + H > ScreenHeight) At.Y = FCombo->ClientToScreen(Win::Point(0, 0)).Y - H;
    ShowAt(Win::Bounds(At.X, At.Y, FCombo->Width(), H));
    // With the capture, presses outside the list arrive here too, which is how WndProc can close
    // it.
    Win::SetCapture(Handle());
}

void TComboBox::TComboList::Close() {
    if (MouseCapture()) Win::ReleaseCapture();
    HideWindow();
}

void TComboBox::TComboList::Changed() {
    FHighlighted = FCombo->ItemIndex();
    ScrollTo(FHighlighted);
    Invalidate();
}

void TComboBox::TComboList::ScrollTo(int32_t Index) {
    const int32_t Count = FCombo->Items()->Count();
    if (Index >= 0) {
        if (Index < FTop) FTop = Index;
        if (Index >= FTop + Rows()) FTop = Index - Rows() + 1;
    }
    // An Index of -1 skips the steps above and just brings FTop back into range; the inner max
    // keeps the upper bound at 0 when the items are fewer than the rows.
    FTop = std::clamp(FTop, 0, std::max(Count - Rows(), 0));
}

int32_t TComboBox::TComboList::RowAt(int32_t Y) const {
    if (Y < Border || Y >= Height() - Border) return -1;
    // With FTop 3, rows 16 high and Y 40, (40 - 1) / 16 is 2 and the item is 5. The blank row of
    // an empty list yields -1 below.
    const int32_t Index = FTop + (Y - Border) / FCombo->ItemHeight();
    return Index < FCombo->Items()->Count() ? Index : -1;
}

void TComboBox::TComboList::WndProc(TMessage& Message) {
    const int32_t X = Win::GET_X_LPARAM(Message.LParam);
    const int32_t Y = Win::GET_Y_LPARAM(Message.LParam);
    // RowAt looks at Y alone, so this also rules out points to the left or right, which the
    // capture delivers.
    const bool Inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    switch (Message.Msg) {
    case Win::WM_MOUSEMOVE:
        if (const int32_t Row = RowAt(Y); Inside && Row >= 0 && Row != FHighlighted) {
            FHighlighted = Row;
            Invalidate();
        }
        return;
    case Win::WM_LBUTTONDOWN:
    case Win::WM_RBUTTONDOWN:
    case Win::WM_MBUTTONDOWN:
        if (!Inside) FCombo->SetDroppedDown(false);
        return;
    case Win::WM_LBUTTONUP:
        // The release that ends the opening press on the combo lands here as well, but outside the
        // window, so the list stays open.
        if (const int32_t Row = RowAt(Y); Inside && Row >= 0) {
            FCombo->SetDroppedDown(false);
            FCombo->Choose(Row);
        }
        return;
    case Win::WM_MOUSEWHEEL:
        // Multiplying before dividing keeps small turns: a delta of 120 scrolls 3 rows and 40
        // still scrolls one. The highlight stays on its item.
        FTop -= 3 * Win::GET_WHEEL_DELTA_WPARAM(Message.WParam) / Win::WHEEL_DELTA;
        ScrollTo(-1);
        Invalidate();
        return;
    case Win::WM_CAPTURECHANGED:
        // LParam is the window that gains the capture; once it is another one, outside presses no
        // longer arrive, so the list closes.
        if (reinterpret_cast<Win::HWND>(Message.LParam) != Handle() && FCombo->DroppedDown())
            FCombo->SetDroppedDown(false);
        return;
    default:
        if (Message.Msg >= Win::WM_MOUSEMOVE && Message.Msg <= Win::WM_MBUTTONDBLCLK) return;
        TPopupWindow::WndProc(Message);
    }
}

void TComboBox::TComboList::Paint() {
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWindowFrame);
    C->FillRect(ClientRect());
    C->Brush()->SetColor(clWindow);
    C->FillRect(Win::Rect(Border, Border, Width() - Border, Height() - Border));
    C->SetFont(FCombo->Font());
    const int32_t H = FCombo->ItemHeight();
    const int32_t Last = std::min(FCombo->Items()->Count(), FTop + Rows());
    for (int32_t I = FTop; I < Last; ++I) {
        const Win::TRect Row = Win::Rect(Border, Border + (I - FTop) * H, Width() - Border,
                                         Border + (I - FTop + 1) * H);
        const bool Lit = I == FHighlighted;
        if (Lit) {
            C->Brush()->SetColor(clHighlight);
            C->FillRect(Row);
        }
        Win::HDC DC = C->Handle();
        // A transparent background keeps the text from painting over the highlight just filled in.
        Win::SetBkMode(DC, Win::TRANSPARENT);
        Win::SetTextColor(DC, ColorToRGB(Lit ? clHighlightText : clWindowText));
        const std::string& Text = FCombo->Items()->Strings(I);
        Win::ExtTextOutA(DC, Row.Left + TextIndent, Row.Top, Win::ETO_CLIPPED, &Row, Text.data(),
                         static_cast<Win::UINT>(Text.size()), nullptr);
    }
}

} // namespace Vcl
