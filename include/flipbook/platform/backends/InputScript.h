// A person's input written down for a scripted input queue (ScriptedInput.h: the headless
// backend's, or the web backend's for a page's scripts): one event a line, each due at a tick
// of the program (a count the driver of the script keeps, such as the frame timer's ticks).
//
//     # a comment; blank lines are skipped too
//     tick=12 key-down VK_LEFT
//     tick=13 key-up VK_LEFT
//     tick=14 click 100 80
//     text Hello, world          <- without tick=, at the tick of the line before (0 at first)
//
// Events (X Y: client coordinates of the window the script drives, -32768..32767):
//     key-down KEY, key-up KEY, key KEY (down, then up)
//     text TEXT                  the rest of the line, UTF-8
//     mouse-move X Y
//     mouse-down BUTTON X Y, mouse-up BUTTON X Y
//     click [BUTTON] X Y         down, then up; the left button unless named
//     wheel NOTCHES [X Y]        -100..100, positive away from the person; at the last point
//                                the script named (0 0 before any) unless given
//     pad-attach [NAME]          a gamepad plugged in (six axes, ten buttons, a hat); it takes
//                                the lowest free device number, as joyGetPosEx numbers them
//     pad-axis PAD AXIS VALUE    AXIS x, y, z, r, u or v; VALUE 0..65535 (32768 the centre)
//     pad-button PAD N down|up   N 1..32
//     pad-hat PAD DEGREES        0..359 clockwise from forward, or centered
//     pad-detach PAD             pulled out
// KEY: a name such as VK_LEFT, VK_F1 or VK_NUMPAD0 (any case), a letter or digit, or a code
// 0x01..0xFE. BUTTON: left, right or middle. PAD: a device number 0..15. Ticks go from 0 to
// 100000000 and never back.
//
// Usage:
//     Host::TInputScript Script;
//     std::string Error;
//     if (!Script.Load("input.txt", &Error)) { ... "line 3: unknown event 'jump'" ... }
//     Script.DeliverDue(Tick, Host::Headless(), Form->Handle());   // before each tick
#pragma once

#include <flipbook/platform/backends/ScriptedInput.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

struct TInputEvent {
    enum class TKind : uint8_t {
        KeyDown,
        KeyUp,
        Key,
        Text,
        MouseMove,
        MouseDown,
        MouseUp,
        Click,
        Wheel,
        PadAttach,
        PadAxis,
        PadButton,
        PadHat,
        PadDetach
    };
    int64_t Tick = 0;
    int64_t Line = 0;
    TKind Kind = TKind::KeyDown;
    int32_t VirtualKey = 0;
    Win::Input::TButton Button = Win::Input::TButton::Left;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Notches = 0;
    std::string Text; // also a pad's name
    // Pads: the device, the axis or button, and its value (an axis position, 1 for a button
    // down, a hat's hundredths of a degree).
    int32_t Pad = 0;
    int32_t Control = 0;
    uint32_t Value = 0;
};

class TInputScript {
public:
    // Reads a script; on the first bad line, false with "line N: what is wrong" in Error and the
    // script as it was.
    bool Parse(std::string_view Text, std::string* Error = nullptr);
    // Parse on a file's contents; the error also says when the file cannot be read.
    bool Load(const std::string& FileName, std::string* Error = nullptr);

    const std::vector<TInputEvent>& Events() const { return FEvents; }
    // Hands the events due by Tick that were not handed over yet to Input, in order, with mouse
    // points in Window's client area; answers how many.
    size_t DeliverDue(int64_t Tick, TScriptedInput& Input, Win::HWND Window);
    bool Finished() const { return FNext == FEvents.size(); }

private:
    std::vector<TInputEvent> FEvents;
    size_t FNext = 0;
};

} // namespace Host
