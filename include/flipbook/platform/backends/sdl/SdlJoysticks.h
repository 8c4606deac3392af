// Game controllers and joysticks from SDL, handed to the window system's joystick table: a
// device SDL knows a mapping for is read as a gamepad with the usual layout (see
// platform/windows/Joystick.h); any other joystick reports its axes, buttons and first hat as
// SDL numbers them. Devices plugged in or pulled out while the program runs are seen at once.
#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace Host {

class TSdlJoysticks {
public:
    // Starts SDL's joystick and game-controller subsystems; without them no device is seen.
    TSdlJoysticks();
    // Pulls every device out of the table and stops the subsystems.
    ~TSdlJoysticks();
    TSdlJoysticks(const TSdlJoysticks&) = delete;
    TSdlJoysticks& operator=(const TSdlJoysticks&) = delete;

    // Takes a device event; false for events of other kinds.
    bool Handle(const SDL_Event& Event);

private:
    struct TDevice {
        int32_t Instance = -1;
        _SDL_GameController* Controller = nullptr;
        _SDL_Joystick* Joystick = nullptr; // when it is no game controller
        int Slot = -1;
        int LeftTrigger = 0, RightTrigger = 0;
        uint8_t Pad = 0; // d-pad directions held, as SDL hat bits
    };
    void Add(int DeviceIndex);
    void Remove(int32_t Instance);
    TDevice* Find(int32_t Instance);

    bool FStarted = false;
    std::vector<TDevice> FDevices;
};

} // namespace Host
