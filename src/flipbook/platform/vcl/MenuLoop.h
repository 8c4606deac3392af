// The open menu: the bar of a form's main menu and the chain of lists shown under it (or the
// popup menu's), with the mouse captured and the keys taken while it runs. One menu is open at a
// time; TMenuLoop::Running() tells whether it is.
#pragma once

#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/vcl/Messages.h>

namespace Vcl {

class TCustomForm;

class TMenuLoop {
public:
    static bool Running();
    static TMenu* Menu();

    // Selects a bar item of the form's main menu; with OpenList its drop-down opens too.
    static void StartBar(TCustomForm* Form, int32_t Index, bool OpenList);
    // Opens the popup's root list at a screen point.
    static void StartPopup(TPopupMenu* Menu, int32_t X, int32_t Y);
    // Closes every list and leaves the bar; nothing is chosen.
    static void End();

    // The bar item selected while the form's bar is in the loop, else -1; whether its drop-down
    // shows.
    static int32_t BarSelected(const TCustomForm* Form);
    static bool BarOpen();
    static TMenuList* List(int32_t Level);

    // A key going down while the loop runs.
    static void Key(uint16_t Key);
    // A mouse message (WM_MOUSEMOVE, the button messages) at a screen point, from the form or a
    // list while the loop runs.
    static void Mouse(Win::UINT Msg, Win::TPoint At);
    // The capture went to Window: the loop ends unless Window is one of its own.
    static void CaptureChanged(Win::HWND Window);

    // The keyboard's way into the bar, from the focused control's key messages while no menu
    // runs: F10 and Alt pressed and released alone select the bar's first item, Alt with a
    // bar item's accelerator opens it. True when the key was the menu's.
    static bool FormKeyDown(TCustomForm* Form, uint16_t Key, bool Repeat);
    static bool FormKeyUp(TCustomForm* Form, uint16_t Key);
    static bool FormSysChar(TCustomForm* Form, char Key);
    // A character came: the Alt held for it selects no bar when it goes up.
    static void KeyTyped();

    // Clicks Item as a choice: closes the menu first, then fires its OnClick.
    static void Choose(TMenuItem* Item);
    // The menu's list window for Level, made the first time it is needed.
    static TMenuList* MakeList(TMenu* Menu, int32_t Level);
};

} // namespace Vcl
