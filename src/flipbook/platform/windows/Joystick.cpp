/*
 * Keeps a table of joysticks that the JoystickInput functions fill and the joy functions read, all
 * in one static state. A device is attached to a slot first; axis and button changes then update
 * the slot and go through Report, which posts messages to the window that has captured it. Polling
 * with joyGetPos or joyGetPosEx reads the same slot directly. Detaching clears both the slot and
 * its capture.
 */
#include <flipbook/platform/windows/Joystick.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace Win {

namespace {

constexpr UINT AxisMax = 65535;
constexpr UINT AxisCentre = 32768;
constexpr UINT PeriodMin = 10, PeriodMax = 1000;

struct TDevice {
    bool Plugged = false;
    std::string Name;
    int Axes = 0;
    int Buttons = 0;
    bool HasPov = false;
    std::array<UINT, JoystickInput::AxisCount> Axis{};
    // Button n is bit n - 1. Polling with joyGetPosEx returns the whole mask; joyGetPos and
    // messages carry the low four bits.
    DWORD ButtonMask = 0;
    DWORD Pov = JOY_POVCENTERED;
};

// The capture of device 0 or 1: the window, the threshold and what the window was last told.
struct TCapture {
    HWND Window = nullptr;
    UINT Threshold = 0;
    UINT X = AxisCentre, Y = AxisCentre, Z = AxisCentre;
    UINT Buttons = 0;
};

struct TState {
    std::array<TDevice, MaxJoysticks> Devices;
    std::array<TCapture, 2> Captures;
    // Kept apart from devices and captures, so a threshold outlives both a detach and a release
    // and applies to the next capture.
    std::array<UINT, MaxJoysticks> Thresholds{};
    UINT DeadZone = 0;
};

TState& State() {
    static TState Instance;
    return Instance;
}

// The common gate to a slot: null both for an ID out of range and for an empty slot.
TDevice* Plugged(uintptr_t ID) {
    if (ID >= MaxJoysticks) return nullptr;
    TDevice& Device = State().Devices[ID];
    return Device.Plugged ? &Device : nullptr;
}

// JOYERR_NOERROR for a plugged device, else the error Windows gives.
MMRESULT Check(uintptr_t ID) {
    if (ID >= MaxJoysticks) return JOYERR_PARMS;
    return Plugged(ID) ? JOYERR_NOERROR : JOYERR_UNPLUGGED;
}

UINT AxisValue(const TDevice& Device, int Axis, bool DeadZone) {
    const UINT Value = Device.Axis[size_t(Axis)];
    if (!DeadZone || State().DeadZone == 0) return Value;
    // At 10 percent the zone is 32768 * 10 / 100 = 3276. A value of 36000 is 3232 from the centre
    // and reads as centre; 29000 is 3768 away and is returned unchanged, not rescaled.
    const UINT Zone = AxisCentre * State().DeadZone / 100;
    const UINT Distance = Value > AxisCentre ? Value - AxisCentre : AxisCentre - Value;
    return Distance <= Zone ? AxisCentre : Value;
}

UINT Distance(UINT A, UINT B) {
    // The values are unsigned, so the smaller must be taken from the larger.
    return A > B ? A - B : B - A;
}

// Tells a capturing window what changed since it was last told.
void Report(uintptr_t ID) {
    if (ID >= State().Captures.size()) return;
    TCapture& Capture = State().Captures[ID];
    const TDevice* Device = Plugged(ID);
    if (!Capture.Window || !Device) return;
    // A window destroyed while capturing is noticed here, at the next change, and its capture is
    // dropped.
    if (!IsWindow(Capture.Window)) {
        Capture = TCapture{};
        return;
    }
    const UINT X = Device->Axis[JoystickInput::AxisX], Y = Device->Axis[JoystickInput::AxisY];
    const UINT Z = Device->Axis[JoystickInput::AxisZ];
    const UINT Buttons = Device->ButtonMask & 0xF;
    const UINT Offset = UINT(ID);
    // Compared with what the window was last told, not with the previous value, so slow movement
    // adds up: at threshold 100, two steps of 60 stay silent at 60 and post at 120. X and Y are
    // stored together because one message carries both.
    if (Distance(X, Capture.X) > Capture.Threshold || Distance(Y, Capture.Y) > Capture.Threshold) {
        Capture.X = X;
        Capture.Y = Y;
        PostMessageA(Capture.Window, MM_JOY1MOVE + Offset, Buttons, MAKELPARAM(WORD(X), WORD(Y)));
    }
    // Z has its own message and its own last value, and is reported for devices with at least
    // three axes.
    if (Device->Axes >= 3 && Distance(Z, Capture.Z) > Capture.Threshold) {
        Capture.Z = Z;
        PostMessageA(Capture.Window, MM_JOY1ZMOVE + Offset, Buttons, MAKELPARAM(WORD(Z), 0));
    }
    // Going from buttons 0110 to 0011 gives Pressed 0001 and Released 0100, so one call can post
    // both messages.
    const UINT Pressed = Buttons & ~Capture.Buttons, Released = Capture.Buttons & ~Buttons;
    Capture.Buttons = Buttons;
    // The changed buttons go eight bits above the held ones, where the JOY_BUTTONnCHG flags lie:
    // pressing button 1 alone sends 0x101, and releasing it 0x100.
    if (Pressed)
        PostMessageA(Capture.Window, MM_JOY1BUTTONDOWN + Offset, Buttons | (Pressed << 8),
                     MAKELPARAM(WORD(X), WORD(Y)));
    if (Released)
        PostMessageA(Capture.Window, MM_JOY1BUTTONUP + Offset, Buttons | (Released << 8),
                     MAKELPARAM(WORD(X), WORD(Y)));
}

} // namespace

UINT joyGetNumDevs() {
    // The number of slots, whether or not anything is plugged in.
    return MaxJoysticks;
}

MMRESULT joyGetDevCapsA(uintptr_t ID, JOYCAPSA* Caps, UINT Size) {
    if (!Caps || Size < sizeof(JOYCAPSA)) return MMSYSERR_INVALPARAM;
    // An ID of -1 asks for the driver rather than a device. It is accepted both as a 32-bit value
    // widened to pointer size and at full width, which differ on 64-bit builds. Just the two
    // period fields are written.
    if (ID == uintptr_t(UINT(-1)) || ID == uintptr_t(-1)) {
        Caps->wPeriodMin = PeriodMin;
        Caps->wPeriodMax = PeriodMax;
        return JOYERR_NOERROR;
    }
    const TDevice* Device = Plugged(ID);
    // An empty slot gives JOYERR_PARMS here, unlike the position calls, where Check reports it as
    // unplugged.
    if (!Device) return JOYERR_PARMS;
    *Caps = JOYCAPSA{};
    // The structure was zeroed and the copy stops one short, so a long name is cut but still
    // terminated.
    std::strncpy(Caps->szPname, Device->Name.c_str(), MAXPNAMELEN - 1);
    Caps->wXmax = Caps->wYmax = Caps->wZmax = Caps->wRmax = Caps->wUmax = Caps->wVmax = AxisMax;
    Caps->wNumButtons = UINT(Device->Buttons);
    Caps->wMaxButtons = JoystickInput::MaxButtons;
    Caps->wPeriodMin = PeriodMin;
    Caps->wPeriodMax = PeriodMax;
    Caps->wNumAxes = UINT(Device->Axes);
    Caps->wMaxAxes = JoystickInput::AxisCount;
    // Indexed by axis. X and Y have no capability flag, so the loop starts at 2; Attach has
    // limited Axes to AxisCount.
    const UINT AxisCaps[] = {0, 0, JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    for (int Axis = 2; Axis < Device->Axes; ++Axis)
        Caps->wCaps |= AxisCaps[Axis];
    if (Device->HasPov) Caps->wCaps |= JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS;
    std::strncpy(Caps->szRegKey, "DINPUT.DLL", MAXPNAMELEN - 1);
    return JOYERR_NOERROR;
}

MMRESULT joyGetPos(UINT ID, JOYINFO* Info) {
    if (!Info) return MMSYSERR_INVALPARAM;
    if (const MMRESULT Error = Check(ID)) return Error;
    const TDevice& Device = *Plugged(ID);
    Info->wXpos = Device.Axis[JoystickInput::AxisX];
    Info->wYpos = Device.Axis[JoystickInput::AxisY];
    Info->wZpos = Device.Axis[JoystickInput::AxisZ];
    Info->wButtons = Device.ButtonMask & 0xF;
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT ID, JOYINFOEX* Info) {
    // The size must match exactly; a larger structure is refused as well.
    if (!Info || Info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
    if (const MMRESULT Error = Check(ID)) return Error;
    const TDevice& Device = *Plugged(ID);
    const DWORD Flags = Info->dwFlags;
    const bool DeadZone = (Flags & JOY_USEDEADZONE) != 0;
    // In axis order, matching AxisFlags, so one loop serves all axes. Fields whose flag is not set
    // keep the caller's values.
    DWORD* Fields[] = {&Info->dwXpos, &Info->dwYpos, &Info->dwZpos,
                       &Info->dwRpos, &Info->dwUpos, &Info->dwVpos};
    const DWORD AxisFlags[] = {JOY_RETURNX, JOY_RETURNY, JOY_RETURNZ,
                               JOY_RETURNR, JOY_RETURNU, JOY_RETURNV};
    for (int Axis = 0; Axis < JoystickInput::AxisCount; ++Axis)
        if (Flags & AxisFlags[Axis]) *Fields[Axis] = AxisValue(Device, Axis, DeadZone);
    if (Flags & JOY_RETURNBUTTONS) {
        Info->dwButtons = Device.ButtonMask;
        // The number of buttons held, not the index of one: a mask of 0x5 gives 2.
        Info->dwButtonNumber = DWORD(__builtin_popcount(Device.ButtonMask));
    }
    if (Flags & (JOY_RETURNPOV | JOY_RETURNPOVCTS)) Info->dwPOV = Device.Pov;
    return JOYERR_NOERROR;
}

MMRESULT joySetCapture(HWND Window, UINT ID, UINT Period, BOOL) {
    if (!IsWindow(Window) || ID >= State().Captures.size()) return JOYERR_PARMS;
    if (const MMRESULT Error = Check(ID)) return Error;
    (void)Period; // messages follow changes, not a timer
    TCapture& Capture = State().Captures[ID];
    // Another window that still exists keeps its capture. The same window may capture again, and a
    // destroyed one is replaced.
    if (Capture.Window && Capture.Window != Window && IsWindow(Capture.Window))
        return JOYERR_NOCANDO;
    const TDevice& Device = *Plugged(ID);
    // Starting from the current position and buttons means the window hears of later changes, not
    // of the state at capture.
    Capture = TCapture{Window,
                       State().Thresholds[ID],
                       Device.Axis[JoystickInput::AxisX],
                       Device.Axis[JoystickInput::AxisY],
                       Device.Axis[JoystickInput::AxisZ],
                       Device.ButtonMask & 0xF};
    return JOYERR_NOERROR;
}

MMRESULT joyReleaseCapture(UINT ID) {
    if (ID >= MaxJoysticks) return JOYERR_PARMS;
    // Releasing a slot that nobody captured also succeeds.
    if (ID < State().Captures.size()) State().Captures[ID] = TCapture{};
    return JOYERR_NOERROR;
}

MMRESULT joySetThreshold(UINT ID, UINT Threshold) {
    if (ID >= MaxJoysticks) return JOYERR_PARMS;
    State().Thresholds[ID] = Threshold;
    // A running capture holds its own copy of the threshold, which must be updated too.
    if (ID < State().Captures.size()) State().Captures[ID].Threshold = Threshold;
    return JOYERR_NOERROR;
}

MMRESULT joyGetThreshold(UINT ID, UINT* Threshold) {
    if (ID >= MaxJoysticks || !Threshold) return JOYERR_PARMS;
    *Threshold = State().Thresholds[ID];
    return JOYERR_NOERROR;
}

void SetJoystickDeadZone(UINT Percent) {
    // The limit of 100 keeps the zone from exceeding AxisCentre.
    State().DeadZone = std::min<UINT>(Percent, 100);
}

namespace JoystickInput {

int Attach(const std::string& Name, int Axes, int Buttons, bool HasPov) {
    // The lowest free slot is taken, so a device attached after a detach may get the old ID. The
    // result is -1 when all slots are in use.
    for (size_t ID = 0; ID < MaxJoysticks; ++ID) {
        TDevice& Device = State().Devices[ID];
        if (Device.Plugged) continue;
        Device = TDevice{};
        Device.Plugged = true;
        Device.Name = Name;
        Device.Axes = std::clamp(Axes, 0, AxisCount);
        Device.Buttons = std::clamp(Buttons, 0, MaxButtons);
        Device.HasPov = HasPov;
        // A fresh device has 0 on its axes, which is one end of the range, so they are moved to
        // the centre.
        Device.Axis.fill(AxisCentre);
        return int(ID);
    }
    return -1;
}

void Detach(int ID) {
    if (ID < 0 || ID >= int(MaxJoysticks)) return;
    State().Devices[size_t(ID)] = TDevice{};
    if (size_t(ID) < State().Captures.size()) State().Captures[size_t(ID)] = TCapture{};
}

void SetAxis(int ID, TAxis Axis, UINT Value) {
    // The sign is tested before the cast, which would turn a negative ID into a huge one.
    TDevice* Device = ID >= 0 ? Plugged(uintptr_t(ID)) : nullptr;
    if (!Device || Axis >= AxisCount) return;
    // Larger values stop at 65535, which also keeps them within the 16-bit halves of the message
    // parameters.
    Device->Axis[Axis] = std::min(Value, AxisMax);
    Report(uintptr_t(ID));
}

void SetButton(int ID, int Button, bool Down) {
    TDevice* Device = ID >= 0 ? Plugged(uintptr_t(ID)) : nullptr;
    if (!Device || Button < 1 || Button > MaxButtons) return;
    // Buttons count from 1, so button 3 sets 0x4. Setting a button to the state it already has
    // leaves the mask as it was, and no button message follows.
    const DWORD Bit = DWORD(1) << (Button - 1);
    Device->ButtonMask = Down ? Device->ButtonMask | Bit : Device->ButtonMask & ~Bit;
    Report(uintptr_t(ID));
}

void SetPov(int ID, DWORD Pov) {
    TDevice* Device = ID >= 0 ? Plugged(uintptr_t(ID)) : nullptr;
    if (!Device) return;
    // Angles are in hundredths of a degree, so 9000 is kept and 36000 or more reads as centred.
    // Nothing is reported to a capturing window; the hat is seen by polling with joyGetPosEx.
    Device->Pov = Pov >= 36000 ? JOY_POVCENTERED : Pov;
}

void DetachAll() {
    for (int ID = 0; ID < int(MaxJoysticks); ++ID)
        Detach(ID);
}

} // namespace JoystickInput

} // namespace Win
