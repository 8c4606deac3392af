// The small types of the control classes: mouse buttons and shift states, alignment, cursors,
// dragging, closing, and the event signatures built from them.
//
// Usage:
//     Control->SetOnMouseDown([](Vcl::TObject*, Vcl::TMouseButton Button, Vcl::TShiftState Shift,
//                                int32_t X, int32_t Y) { if (Shift.Contains(Vcl::ssDouble)) ...;
//                                });
//     Control->SetOnKeyDown([](Vcl::TObject*, uint16_t& Key, Vcl::TShiftState) {
//         if (Key == Win::VK_ESCAPE) Key = 0;   // nobody else sees it
//     });
#pragma once

#include <flipbook/platform/vcl/Events.h>
#include <flipbook/platform/vcl/Sets.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <cstdint>

namespace Vcl {

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

// Where a control places itself in its parent's client area.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The edges of the parent's client area a control keeps its distance to when the parent's size
// changes.
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TDragMode : uint8_t { dmManual, dmAutomatic };
// Where the dragged thing is relative to the control asked by OnDragOver.
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// What OnClose decides: nothing, hide the form, free it (the same as hiding here), minimise.
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

// A screen cursor: 0 lets the control under the mouse decide, the negative values are the
// standard cursors.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;
// The names forms write cursors with.
const TIdentMap& CursorIdents();

class TControl;
class TDragObject;

using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int32_t, int32_t>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int32_t, int32_t>;
using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;
// Sender, Source (the dragged control), X, Y, State, Accept.
using TDragOverEvent = TEvent<TObject*, TObject*, int32_t, int32_t, TDragState, bool&>;
// Sender, Source, X, Y.
using TDragDropEvent = TEvent<TObject*, TObject*, int32_t, int32_t>;
// Sender, the drag object to use (nullptr for the standard one).
using TStartDragEvent = TEvent<TObject*, TDragObject*&>;
// Sender, Target (nullptr when dropped on nothing that accepts), X, Y.
using TEndDragEvent = TEvent<TObject*, TObject*, int32_t, int32_t>;
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

// What a modal form answers, set by its buttons' ModalResult (forms write the number).
using TModalResult = int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
// Sender, the modal result a modal run ended with.
using TModalResultEvent = TEvent<TObject*, TModalResult>;

} // namespace Vcl
