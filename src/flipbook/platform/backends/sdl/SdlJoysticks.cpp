/*
 * Feeds SDL's joystick and game controller events into the slots of Win::JoystickInput. A
 * device-added event opens the device, attaches it to a slot and records both; later events find
 * the record by SDL's instance id and write axes, buttons and the hat to its slot; removal
 * detaches the slot and closes the device. A device is opened either as a controller or as a plain
 * joystick, and the pointer that is set tells which kind of events it follows. Handle returns true
 * for the events it consumes, so that the caller stops there.
 */
#include <flipbook/platform/backends/sdl/SdlJoysticks.h>

#include <flipbook/platform/windows/Joystick.h>

#include <SDL.h>

#include <algorithm>

namespace Host {

namespace Pad = Win::JoystickInput;

namespace {

// Start and quit must name the same set, as SDL counts the users of each subsystem.
constexpr uint32_t Subsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

// SDL's signed axis to the 0..65535 range with its centre at 32768.
Win::UINT Unsigned(int Value) {
    // -32768 gives 0, 0 gives 32768 and 32767 gives 65535; the clamp holds anything beyond to the
    // ends of the range.
    return Win::UINT(std::clamp(Value + 32768, 0, 65535));
}

// Hat bits (SDL_HAT_UP ...) to hundredths of a degree clockwise from forward.
Win::DWORD PovOf(uint8_t Hat) {
    switch (Hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    // Opposite directions held together, such as up with down, match no case and read as centred
    // too.
    default:
        return Win::JOY_POVCENTERED;
    }
}

// The gamepad's buttons in the order the joystick functions number them (1 first).
int ButtonNumber(uint8_t Button) {
    switch (Button) {
    case SDL_CONTROLLER_BUTTON_A:
        return 1;
    case SDL_CONTROLLER_BUTTON_B:
        return 2;
    case SDL_CONTROLLER_BUTTON_X:
        return 3;
    case SDL_CONTROLLER_BUTTON_Y:
        return 4;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 5;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 6;
    case SDL_CONTROLLER_BUTTON_BACK:
        return 7;
    case SDL_CONTROLLER_BUTTON_START:
        return 8;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return 9;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return 10;
    // 0 stands for a button without a number, which Handle passes over.
    default:
        return 0;
    }
}

// Gives a D-pad button the hat bit of its direction, so that Handle can gather the four buttons in
// one mask and let PovOf turn it into an angle; 0 for other buttons.
uint8_t PadBit(uint8_t Button) {
    switch (Button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return SDL_HAT_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return SDL_HAT_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return SDL_HAT_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return SDL_HAT_RIGHT;
    default:
        return 0;
    }
}

} // namespace

// FStarted keeps the outcome, so that the destructor quits only what was started.
TSdlJoysticks::TSdlJoysticks() : FStarted(SDL_InitSubSystem(Subsystems) == 0) {
    FDevices.reserve(Win::MaxJoysticks);
}

TSdlJoysticks::~TSdlJoysticks() {
    // Each Remove erases its record, which ends the loop; the devices must be closed before their
    // subsystems quit.
    while (!FDevices.empty())
        Remove(FDevices.back().Instance);
    if (FStarted) SDL_QuitSubSystem(Subsystems);
}

// The result points into FDevices, so it must not be kept across Add or Remove; null for an
// unknown instance.
TSdlJoysticks::TDevice* TSdlJoysticks::Find(int32_t Instance) {
    for (TDevice& Device : FDevices)
        if (Device.Instance == Instance) return &Device;
    return nullptr;
}

// DeviceIndex serves only to open the device: SDL's indices shift as devices come and go, so the
// instance id identifies it from then on. A record enters FDevices only with a slot of 0 or more,
// which the other methods rely on.
void TSdlJoysticks::Add(int DeviceIndex) {
    TDevice Device;
    if (SDL_IsGameController(DeviceIndex)) {
        Device.Controller = SDL_GameControllerOpen(DeviceIndex);
        if (!Device.Controller) return;
        SDL_Joystick* Joystick = SDL_GameControllerGetJoystick(Device.Controller);
        Device.Instance = SDL_JoystickInstanceID(Joystick);
        const char* Name = SDL_GameControllerName(Device.Controller);
        // A controller always has the same shape: six axes, ten buttons as ButtonNumber counts
        // them, and a hat that the D-pad drives.
        Device.Slot = Pad::Attach(Name ? Name : "Gamepad", 6, 10, true);
    } else {
        Device.Joystick = SDL_JoystickOpen(DeviceIndex);
        if (!Device.Joystick) return;
        Device.Instance = SDL_JoystickInstanceID(Device.Joystick);
        const char* Name = SDL_JoystickName(Device.Joystick);
        // The device's own counts, cut to what a slot holds; Handle likewise drops axes from
        // AxisCount on.
        Device.Slot =
            Pad::Attach(Name ? Name : "Joystick",
                        std::min(SDL_JoystickNumAxes(Device.Joystick), Pad::AxisCount),
                        std::min(SDL_JoystickNumButtons(Device.Joystick), Pad::MaxButtons),
                        SDL_JoystickNumHats(Device.Joystick) > 0);
    }
    if (Find(Device.Instance)) Device.Slot = -1; // SDL told of it twice: keep the first
    if (Device.Slot < 0) {
        if (Device.Controller) SDL_GameControllerClose(Device.Controller);
        if (Device.Joystick) SDL_JoystickClose(Device.Joystick);
        return;
    }
    FDevices.push_back(Device);
}

void TSdlJoysticks::Remove(int32_t Instance) {
    TDevice* Device = Find(Instance);
    if (!Device) return;
    Pad::Detach(Device->Slot);
    if (Device->Controller) SDL_GameControllerClose(Device->Controller);
    if (Device->Joystick) SDL_JoystickClose(Device->Joystick);
    // The record's distance from data() is its index. The erase comes last, since detaching and
    // closing still read the record.
    FDevices.erase(FDevices.begin() + (Device - FDevices.data()));
}

bool TSdlJoysticks::Handle(const SDL_Event& Event) {
    switch (Event.type) {
    case SDL_JOYDEVICEADDED:
        // Game controllers are announced as joysticks too; Add opens each device once.
        Add(Event.jdevice.which);
        return true;
    case SDL_JOYDEVICEREMOVED:
        Remove(Event.jdevice.which);
        return true;
    // The joystick events add and remove controllers as well, so these are consumed without
    // further work.
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        TDevice* Device = Find(Event.caxis.which);
        // A device that got no slot has no record, and its events are consumed without effect.
        if (!Device) return true;
        const int Value = Event.caxis.value;
        switch (Event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Pad::SetAxis(Device->Slot, Pad::AxisX, Unsigned(Value));
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Pad::SetAxis(Device->Slot, Pad::AxisY, Unsigned(Value));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Pad::SetAxis(Device->Slot, Pad::AxisU, Unsigned(Value));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Pad::SetAxis(Device->Slot, Pad::AxisR, Unsigned(Value));
            break;
        // Both triggers share the Z axis: an event updates its own side and the axis shows left
        // minus right. Left alone at 32767 gives 65535, right alone at 32767 gives 1, and equal
        // values give the centre, 32768.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            (Event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? Device->LeftTrigger
                                                                 : Device->RightTrigger) = Value;
            Pad::SetAxis(Device->Slot, Pad::AxisZ,
                         Unsigned(Device->LeftTrigger - Device->RightTrigger));
            break;
        default:
            break;
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        TDevice* Device = Find(Event.cbutton.which);
        if (!Device) return true;
        const bool Down = Event.type == SDL_CONTROLLERBUTTONDOWN;
        if (const uint8_t Bit = PadBit(Event.cbutton.button)) {
            // An event tells of one button only, so the mask remembers which directions are held.
            // Up held and then right pressed gives 4500; releasing up leaves 9000.
            Device->Pad = Down ? uint8_t(Device->Pad | Bit) : uint8_t(Device->Pad & ~Bit);
            Pad::SetPov(Device->Slot, PovOf(Device->Pad));
        } else if (const int Number = ButtonNumber(Event.cbutton.button)) {
            Pad::SetButton(Device->Slot, Number, Down);
        }
        return true;
    }
    case SDL_JOYAXISMOTION: {
        TDevice* Device = Find(Event.jaxis.which);
        // SDL sends plain joystick events for an opened controller too. The Joystick test drops
        // them here and in the cases below, as the controller events set that slot in their own
        // layout.
        if (Device && Device->Joystick && Event.jaxis.axis < Pad::AxisCount)
            Pad::SetAxis(Device->Slot, Pad::TAxis(Event.jaxis.axis), Unsigned(Event.jaxis.value));
        return true;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        TDevice* Device = Find(Event.jbutton.which);
        // SDL counts buttons from 0 and the slot from 1, so button 0 is set as 1.
        if (Device && Device->Joystick)
            Pad::SetButton(Device->Slot, Event.jbutton.button + 1, Event.type == SDL_JOYBUTTONDOWN);
        return true;
    }
    case SDL_JOYHATMOTION: {
        TDevice* Device = Find(Event.jhat.which);
        // SetPov takes no hat number, so only the first hat of a device is followed.
        if (Device && Device->Joystick && Event.jhat.hat == 0)
            Pad::SetPov(Device->Slot, PovOf(Event.jhat.value));
        return true;
    }
    case SDL_JOYBALLMOTION:
    case SDL_JOYBATTERYUPDATED:
        return true;
    // Left to the caller, which goes on to treat it as a window, key or mouse event.
    default:
        return false;
    }
}

} // namespace Host
