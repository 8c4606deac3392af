// TScreen's cursors: the TCursor values, their names in forms, and the system cursors they show.
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

namespace Vcl {

// Maps TCursor values to their names in forms and to system cursors, and applies the one chosen
// for the whole screen. SetCursor stores the value and shows it at once through Cursors, while
// crDefault hands the choice back to the window under the mouse. Screen is created during static
// initialisation, so static initialisers in other source files cannot count on it being set.
TScreen* Screen = new TScreen(nullptr);

// The map is built on the first call, so static initialisers elsewhere can use it whatever their
// order.
const TIdentMap& CursorIdents() {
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

namespace {

struct TSystemCursor {
    // Pairs a cursor value with a system resource number, which becomes a resource name only when
    // it is loaded.
    TCursor Cursor;
    uintptr_t Id;
};

// The drag cursors and crDefault have no image of the system's: they show the arrow.
constexpr TSystemCursor SystemCursors[] = {
    {crCross, Win::IDC_CROSS},
    {crIBeam, Win::IDC_IBEAM},
    {crSizeAll, Win::IDC_SIZEALL},
    {crSizeNESW, Win::IDC_SIZENESW},
    {crSizeNS, Win::IDC_SIZENS},
    {crVSplit, Win::IDC_SIZENS},
    {crSizeNWSE, Win::IDC_SIZENWSE},
    {crSizeWE, Win::IDC_SIZEWE},
    {crHSplit, Win::IDC_SIZEWE},
    {crUpArrow, Win::IDC_UPARROW},
    {crHourGlass, Win::IDC_WAIT},
    {crSQLWait, Win::IDC_WAIT},
    {crNoDrop, Win::IDC_NO},
    {crNo, Win::IDC_NO},
    {crAppStart, Win::IDC_APPSTARTING},
    {crHelp, Win::IDC_HELP},
    {crHandPoint, Win::IDC_HAND},
};

} // namespace

Win::HCURSOR TScreen::Cursors(TCursor Index) const {
    // A null handle makes the system show no cursor at all.
    if (Index == crNone) return nullptr;
    // Stays in force for any value not in the table, crArrow and crSize among them.
    uintptr_t Id = Win::IDC_ARROW;
    for (const TSystemCursor& C : SystemCursors)
        if (C.Cursor == Index) Id = C.Id;
    return Win::LoadCursorA(nullptr, Win::MAKEINTRESOURCEA(Id));
}

void TScreen::SetCursor(TCursor Value) {
    FCursor = Value;
    if (Value != crDefault) {
        Win::SetCursor(Cursors(Value));
        return;
    }
    // The window under the mouse chooses again.
    Win::TPoint At;
    Win::GetCursorPos(&At);
    // The message is sent as if the mouse had moved in the client area; without it the old cursor
    // would stay until the next real move.
    if (Win::HWND Window = Win::WindowFromPoint(At))
        Win::SendMessageA(Window, Win::WM_SETCURSOR, reinterpret_cast<Win::WPARAM>(Window),
                          Win::MAKELPARAM(Win::HTCLIENT, Win::WM_MOUSEMOVE));
}

} // namespace Vcl
