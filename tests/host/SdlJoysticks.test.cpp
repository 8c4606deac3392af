// SDL's devices reach the joystick functions: a virtual gamepad (SDL makes it without any
// hardware) plugged in, moved, pressed and pulled out.
#include <flipbook/platform/backends/sdl/SdlJoysticks.h>
#include <flipbook/platform/windows/Joystick.h>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Pumping first lets SDL turn the virtual device's latest state into queued events, and the loop
// then hands them over until the queue is empty. The test calls this after each change to the
// device, because the joystick functions learn of it through Handle.
void Deliver(Host::TSdlJoysticks& Joysticks) {
    SDL_PumpEvents();
    SDL_Event Event;
    while (SDL_PollEvent(&Event))
        Joysticks.Handle(Event);
}

// dwSize has to be filled in before the call. When an error is expected, the call is made for its
// check and the returned Info is ignored.
Win::JOYINFOEX Position(Win::MMRESULT Expected = Win::JOYERR_NOERROR) {
    Win::JOYINFOEX Info;
    Info.dwSize = sizeof Info;
    Info.dwFlags = Win::JOY_RETURNALL;
    EXPECT_EQ(Win::joyGetPosEx(0, &Info), Expected);
    return Info;
}

TEST(SdlJoysticks, AVirtualGamepadIsReadWithTheGamepadLayout) {
    Host::TSdlJoysticks Joysticks;
    const int Index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(Index, 0) << SDL_GetError();
    Deliver(Joysticks);
    Win::JOYCAPSA Caps;
    ASSERT_EQ(Win::joyGetDevCaps(0, &Caps, sizeof Caps), Win::JOYERR_NOERROR)
        << "plugged in while the program runs";
    EXPECT_EQ(Caps.wNumButtons, 10u);
    EXPECT_NE(Caps.wCaps & Win::JOYCAPS_HASPOV, 0u);

    SDL_Joystick* Device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(Index));
    ASSERT_NE(Device, nullptr);
    // SDL's axis range is moved up by 32768: -32768 reads 0, the untouched Y axis at 0 reads
    // 32768, and 32767 reads 65535.
    SDL_JoystickSetVirtualAxis(Device, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(Device, SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    SDL_JoystickSetVirtualAxis(Device, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualButton(Device, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualButton(Device, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(Device, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualButton(Device, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    Deliver(Joysticks);
    const Win::JOYINFOEX Info = Position();
    EXPECT_EQ(Info.dwXpos, 0u);
    EXPECT_EQ(Info.dwYpos, 32768u);
    EXPECT_EQ(Info.dwRpos, 65535u);
    EXPECT_EQ(Info.dwZpos, 65535u) << "the left trigger pushes Z up";
    EXPECT_EQ(Info.dwButtons, 0x2u | 0x80u) << "B is button 2, Start button 8";
    // The angle is in hundredths of a degree, clockwise from up: down is 18000, left is 27000, and
    // both together lie halfway at 22500.
    EXPECT_EQ(Info.dwPOV, 22500u) << "down and left";

    ASSERT_EQ(SDL_JoystickDetachVirtual(Index), 0);
    Deliver(Joysticks);
    Position(Win::JOYERR_UNPLUGGED);
}

} // namespace
