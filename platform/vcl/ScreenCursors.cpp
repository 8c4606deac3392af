// TScreen's cursors: the TCursor values, their names in forms, and the system cursors they show.
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// Set while static objects are being initialised. An initialiser in another source file may run
// earlier and would still find this pointer null.
TScreen* Screen = new TScreen(nullptr);

const TIdentMap& CursorIdents() {
    // Being local, the table is built on the first call rather than at start-up, and later callers
    // share that one copy.
    static const TIdentMap Idents = {
        {crDefault, "crDefault"},     {crArrow, "crArrow"},         {crCross, "crCross"},
        {crIBeam, "crIBeam"},         {crSize, "crSize"},           {crSizeNESW, "crSizeNESW"},
        {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
        {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
        {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
        {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
        {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
        {crSizeAll, "crSizeAll"},     {crNone, "crNone"},
    };
    return Idents;
}

Win::HCURSOR TScreen::Cursors(TCursor Index) const {
    // The arrow is the fallback: an index without a case of its own, such as crSize, keeps it.
    uintptr_t Id = Win::IDC_ARROW;
    switch (Index) {
    case crNone:
        // A null handle stands for no image, so handing this result to Win::SetCursor hides the
        // cursor.
        return nullptr;
    case crCross:
        Id = Win::IDC_CROSS;
        break;
    case crIBeam:
        Id = Win::IDC_IBEAM;
        break;
    case crSizeAll:
        Id = Win::IDC_SIZEALL;
        break;
    case crSizeNESW:
        Id = Win::IDC_SIZENESW;
        break;
    case crSizeNS:
    case crVSplit:
        Id = Win::IDC_SIZENS;
        break;
    case crSizeNWSE:
        Id = Win::IDC_SIZENWSE;
        break;
    case crSizeWE:
    case crHSplit:
        Id = Win::IDC_SIZEWE;
        break;
    case crUpArrow:
        Id = Win::IDC_UPARROW;
        break;
    case crHourGlass:
    case crSQLWait:
        Id = Win::IDC_WAIT;
        break;
    case crNoDrop:
    case crNo:
        Id = Win::IDC_NO;
        break;
    case crAppStart:
        Id = Win::IDC_APPSTARTING;
        break;
    case crHelp:
        Id = Win::IDC_HELP;
        break;
    case crHandPoint:
        Id = Win::IDC_HAND;
        break;
    default: // crDefault, crArrow, and the drag cursors, which the system has no image for
        break;
    }
    return Win::LoadCursorA(nullptr, Win::MAKEINTRESOURCEA(Id));
}

void TScreen::SetCursor(TCursor Value) {
    FCursor = Value;
    if (Value != crDefault) {
        // A specific cursor shows at once, without asking the window under the mouse.
        Win::SetCursor(Cursors(Value));
        return;
    }
    // The window under the mouse chooses again.
    Win::TPoint At;
    Win::GetCursorPos(&At);
    // WM_SETCURSOR carries the hit-test code in its low word and the mouse message in its high
    // word, so to the window this looks like an ordinary move over its client area. With no window
    // under the mouse, only FCursor changes.
    if (Win::HWND Window = Win::WindowFromPoint(At))
        Win::SendMessageA(Window, Win::WM_SETCURSOR, reinterpret_cast<Win::WPARAM>(Window),
                          Win::MAKELPARAM(Win::HTCLIENT, Win::WM_MOUSEMOVE));
}

} // namespace Vcl
