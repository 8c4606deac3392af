// Game controllers through the multimedia joystick functions: device capabilities, positions
// with their flags, and capture messages; behind them a table of devices that a host backend
// fills (SDL's game controllers and joysticks, or scripted devices without a display).
//
// Usage:
//     Win::JOYINFOEX Info;  Info.dwSize = sizeof Info;  Info.dwFlags = Win::JOY_RETURNALL;
//     if (Win::joyGetPosEx(Win::JOYSTICKID1, &Info) == Win::JOYERR_NOERROR) {
//         double X = Info.dwXpos / 65535.0 * 2 - 1;          // -1 left ... 1 right
//         bool Fire = (Info.dwButtons & Win::JOY_BUTTON1) != 0;
//         bool Up = Info.dwPOV == Win::JOY_POVFORWARD;
//     }
//
// Devices are numbered from 0 in the order they are plugged in; a number stays with its device
// while it is plugged, and a device plugged in later takes the lowest free number. Every axis
// reports 0 to 65535 with the centre at 32768. Gamepads come with the usual layout: X and Y the
// left stick, U and R the right stick's X and Y, Z both triggers (the left one towards 65535,
// the right one towards 0), buttons 1 to 10 A, B, X, Y, left and right shoulder, back, start,
// left and right stick, and the d-pad as the point-of-view hat. Like Windows, no dead zone is
// applied unless a program asks for one (SetDeadZone with JOY_USEDEADZONE).
#pragma once

#include <flipbook/platform/windows/User.h>

#include <cstdint>
#include <string>

namespace Win {

using MMRESULT = UINT;

constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOYSTICKID2 = 1;
constexpr UINT MaxJoysticks = 16; // what joyGetNumDevs reports: the devices the driver can hold

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_NOCANDO = 166;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

// Capability bits (JOYCAPSA.wCaps).
constexpr UINT JOYCAPS_HASZ = 0x0001;
constexpr UINT JOYCAPS_HASR = 0x0002;
constexpr UINT JOYCAPS_HASU = 0x0004;
constexpr UINT JOYCAPS_HASV = 0x0008;
constexpr UINT JOYCAPS_HASPOV = 0x0010;
constexpr UINT JOYCAPS_POV4DIR = 0x0020;
constexpr UINT JOYCAPS_POVCTS = 0x0040;

// joyGetPosEx flags.
constexpr DWORD JOY_RETURNX = 0x0001;
constexpr DWORD JOY_RETURNY = 0x0002;
constexpr DWORD JOY_RETURNZ = 0x0004;
constexpr DWORD JOY_RETURNR = 0x0008;
constexpr DWORD JOY_RETURNU = 0x0010;
constexpr DWORD JOY_RETURNV = 0x0020;
constexpr DWORD JOY_RETURNPOV = 0x0040;
constexpr DWORD JOY_RETURNBUTTONS = 0x0080;
constexpr DWORD JOY_RETURNRAWDATA = 0x0100;
constexpr DWORD JOY_RETURNPOVCTS = 0x0200;
constexpr DWORD JOY_RETURNCENTERED = 0x0400;
constexpr DWORD JOY_USEDEADZONE = 0x0800;
constexpr DWORD JOY_RETURNALL = JOY_RETURNX | JOY_RETURNY | JOY_RETURNZ | JOY_RETURNR |
                                JOY_RETURNU | JOY_RETURNV | JOY_RETURNPOV | JOY_RETURNBUTTONS;

// Buttons (JOYINFO.wButtons, JOYINFOEX.dwButtons bit n - 1 for button n) and the changed-button
// bits of the button messages' wParam.
constexpr UINT JOY_BUTTON1 = 0x0001;
constexpr UINT JOY_BUTTON2 = 0x0002;
constexpr UINT JOY_BUTTON3 = 0x0004;
constexpr UINT JOY_BUTTON4 = 0x0008;
constexpr UINT JOY_BUTTON1CHG = 0x0100;
constexpr UINT JOY_BUTTON2CHG = 0x0200;
constexpr UINT JOY_BUTTON3CHG = 0x0400;
constexpr UINT JOY_BUTTON4CHG = 0x0800;

// The hat, in hundredths of a degree clockwise from forward.
constexpr DWORD JOY_POVCENTERED = 0xFFFF;
constexpr DWORD JOY_POVFORWARD = 0;
constexpr DWORD JOY_POVRIGHT = 9000;
constexpr DWORD JOY_POVBACKWARD = 18000;
constexpr DWORD JOY_POVLEFT = 27000;

// Capture messages of the first two devices: wParam the buttons held (JOY_BUTTON1..4, with the
// JOY_BUTTONnCHG bits of the buttons that changed on a button message), lParam X in the low and
// Y in the high word (Z in the low word for the Z moves).
constexpr UINT MM_JOY1MOVE = 0x03A0;
constexpr UINT MM_JOY2MOVE = 0x03A1;
constexpr UINT MM_JOY1ZMOVE = 0x03A2;
constexpr UINT MM_JOY2ZMOVE = 0x03A3;
constexpr UINT MM_JOY1BUTTONDOWN = 0x03B5;
constexpr UINT MM_JOY2BUTTONDOWN = 0x03B6;
constexpr UINT MM_JOY1BUTTONUP = 0x03B7;
constexpr UINT MM_JOY2BUTTONUP = 0x03B8;

constexpr int MAXPNAMELEN = 32;
constexpr int MAX_JOYSTICKOEMVXDNAME = 260;

struct JOYCAPSA {
    WORD wMid = 0;
    WORD wPid = 0;
    char szPname[MAXPNAMELEN] = {};
    UINT wXmin = 0, wXmax = 0;
    UINT wYmin = 0, wYmax = 0;
    UINT wZmin = 0, wZmax = 0;
    UINT wNumButtons = 0;
    UINT wPeriodMin = 0, wPeriodMax = 0;
    UINT wRmin = 0, wRmax = 0;
    UINT wUmin = 0, wUmax = 0;
    UINT wVmin = 0, wVmax = 0;
    UINT wCaps = 0;
    UINT wMaxAxes = 0;
    UINT wNumAxes = 0;
    UINT wMaxButtons = 0;
    char szRegKey[MAXPNAMELEN] = {};
    char szOEMVxD[MAX_JOYSTICKOEMVXDNAME] = {};
};

struct JOYINFO {
    UINT wXpos = 0;
    UINT wYpos = 0;
    UINT wZpos = 0;
    UINT wButtons = 0;
};

struct JOYINFOEX {
    DWORD dwSize = 0; // sizeof(JOYINFOEX), or the call fails with JOYERR_PARMS
    DWORD dwFlags = 0;
    DWORD dwXpos = 0;
    DWORD dwYpos = 0;
    DWORD dwZpos = 0;
    DWORD dwRpos = 0;
    DWORD dwUpos = 0;
    DWORD dwVpos = 0;
    DWORD dwButtons = 0;
    DWORD dwButtonNumber = 0; // how many buttons are held
    DWORD dwPOV = 0;
    DWORD dwReserved1 = 0;
    DWORD dwReserved2 = 0;
};

// How many devices the driver can hold (not how many are plugged in).
UINT joyGetNumDevs();
// The capabilities of a plugged device (JOYERR_PARMS for a number without one, as Windows does);
// ID UINT(-1) fills only the driver's wPeriodMin and wPeriodMax.
MMRESULT joyGetDevCapsA(uintptr_t ID, JOYCAPSA* Caps, UINT Size);
inline MMRESULT joyGetDevCaps(uintptr_t ID, JOYCAPSA* Caps, UINT Size) {
    return joyGetDevCapsA(ID, Caps, Size);
}
// X, Y, Z and buttons 1 to 4. JOYERR_PARMS for a number outside the driver's range,
// JOYERR_UNPLUGGED for one with no device.
MMRESULT joyGetPos(UINT ID, JOYINFO* Info);
// The values that dwFlags asks for; the others are left as they were.
MMRESULT joyGetPosEx(UINT ID, JOYINFOEX* Info);
// Posts the MM_JOYn messages of device 0 or 1 to Window whenever its state changes by more than
// the threshold (moves) or a button changes; Period (10 to 1000 ms) is accepted and Changed is
// treated as TRUE: messages come on changes only. JOYERR_NOCANDO while another window holds the
// capture, JOYERR_PARMS for other devices or no window.
MMRESULT joySetCapture(HWND Window, UINT ID, UINT Period, BOOL Changed);
MMRESULT joyReleaseCapture(UINT ID);
// The smallest move (in axis units) that sends a move message.
MMRESULT joySetThreshold(UINT ID, UINT Threshold);
MMRESULT joyGetThreshold(UINT ID, UINT* Threshold);

// The dead zone (percent of the half range around the centre, 0 to 100) that joyGetPosEx applies
// with JOY_USEDEADZONE; 0 unless a program sets one.
void SetJoystickDeadZone(UINT Percent);

// What a host backend reports. Axes are 0 X, 1 Y, 2 Z, 3 R, 4 U, 5 V.
namespace JoystickInput {

enum TAxis : uint8_t { AxisX, AxisY, AxisZ, AxisR, AxisU, AxisV };
constexpr int AxisCount = 6;
constexpr int MaxButtons = 32;

// A device was plugged in: its number (the lowest free one), or -1 when all are taken.
int Attach(const std::string& Name, int Axes, int Buttons, bool HasPov);
// The device was pulled out; its number becomes free.
void Detach(int ID);
// Value from 0 to 65535.
void SetAxis(int ID, TAxis Axis, UINT Value);
// Button from 1 to 32.
void SetButton(int ID, int Button, bool Down);
// Hundredths of a degree, or JOY_POVCENTERED.
void SetPov(int ID, DWORD Pov);
// Pulls every device out (a backend that goes).
void DetachAll();

} // namespace JoystickInput

} // namespace Win
