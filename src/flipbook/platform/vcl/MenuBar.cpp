// Measuring and drawing a form's menu bar.
#include <flipbook/platform/vcl/MenuBar.h>

#include <flipbook/platform/vcl/ClassicLook.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

namespace {
constexpr int32_t ItemMargin = 6;

int32_t CaptionWidth(TFont* Font, const std::string& Caption) {
    // DT_NOPREFIX is not given, so an ampersand marking the underlined letter adds no width of its
    // own.
    return MeasureCaption(Font, Caption, Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Right;
}
} // namespace

int32_t MenuBarHeight() {
    TFont Font;
    return MeasureCaption(&Font, "Wg", Win::Rect(0, 0, 0, 0), Win::DT_SINGLELINE).Bottom + 6;
}

// Adds up the widths of the visible items before Index. Captions 20 and 30 wide give items from 0
// to 32 and from 32 to 74; an invisible item between them takes no room. An index outside the menu
// gives an empty rectangle too.
Win::TRect MenuBarItemRect(const TMenuItem* Root, int32_t Index) {
    TFont Font;
    const int32_t Height = MenuBarHeight();
    int32_t X = 0;
    for (int32_t I = 0; I < Root->Count(); ++I) {
        const TMenuItem* Item = Root->Items(I);
        if (!Item->Visible()) continue;
        const int32_t Width = CaptionWidth(&Font, Item->Caption()) + 2 * ItemMargin;
        if (I == Index) return Win::Bounds(X, 0, Width, Height);
        X += Width;
    }
    return Win::TRect{};
}

int32_t MenuBarItemAt(const TMenuItem* Root, Win::TPoint At) {
    for (int32_t I = 0; I < Root->Count(); ++I) {
        const Win::TRect R = MenuBarItemRect(Root, I);
        // Right and Bottom are outside, so a point on a shared edge belongs to the item on the
        // right, and an invisible item's empty rectangle holds no point.
        if (At.X >= R.Left && At.X < R.Right && At.Y >= R.Top && At.Y < R.Bottom) return I;
    }
    return -1;
}

void PaintMenuBar(TCanvas* Canvas, const TMenuItem* Root, int32_t Width, int32_t Selected,
                  bool Open) {
    const int32_t Height = MenuBarHeight();
    Canvas->Brush()->SetColor(clMenu);
    Canvas->FillRect(Win::Rect(0, 0, Width, Height));
    for (int32_t I = 0; I < Root->Count(); ++I) {
        const TMenuItem* Item = Root->Items(I);
        if (!Item->Visible()) continue;
        Win::TRect R = MenuBarItemRect(Root, I);
        if (I == Selected)
            Frame3D(Canvas, R, Open ? clBtnShadow : clBtnHighlight,
                    Open ? clBtnHighlight : clBtnShadow, 1);
        Canvas->Font()->SetColor(clMenuText);
        // The rectangle is asked for again, so the caption is centred in the whole item whatever
        // Frame3D has done to R.
        DrawCaption(Canvas, Item->Caption(), MenuBarItemRect(Root, I),
                    Win::DT_SINGLELINE | Win::DT_VCENTER | Win::DT_CENTER, Item->Enabled());
    }
}

} // namespace Vcl
