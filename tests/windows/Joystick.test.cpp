// The multimedia joystick functions over scripted devices: capabilities, positions with their
// flags, numbering while devices come and go, and capture messages.
#include "UserTestSupport.h"

#include <flipbook/platform/windows/Joystick.h>

#include <gtest/gtest.h>

using namespace Win;
namespace Pad = Win::JoystickInput;

namespace {

// Checks the multimedia joystick calls against devices that the tests plug in, move and pull out
// through Pad. A test attaches a device, sets its axes, buttons or POV, and reads the result back
// with joyGetPos, joyGetPosEx or joyGetDevCaps. The capture tests instead let the input turn into
// window messages, deliver them with Pump() and compare what the windows heard. Devices,
// thresholds and the dead zone are shared by the whole process, so the fixture puts them back
// after each test.
class JoystickTest : public UserTest::UserTestBase {
protected:
    ~JoystickTest() override {
        // The tests count on their first device getting number 0, which holds only if none is left
        // attached from before.
        Pad::DetachAll();
        SetJoystickDeadZone(0);
        // Two numbers are enough, as no test here has more than two devices attached at once.
        for (UINT ID = 0; ID < 2; ++ID)
            joySetThreshold(ID, 0);
    }
    // Six axes, ten buttons and a POV; the result is the device's number, 0 when nothing else is
    // attached.
    static int Gamepad() { return Pad::Attach("Test Pad", 6, 10, true); }
    // Callers that expect an error drop the returned structure; those that read a field ask for it
    // with its flag.
    static JOYINFOEX Position(UINT ID, DWORD Flags, MMRESULT Expected = JOYERR_NOERROR) {
        JOYINFOEX Info;
        Info.dwSize = sizeof Info;
        Info.dwFlags = Flags;
        EXPECT_EQ(joyGetPosEx(ID, &Info), Expected);
        return Info;
    }
};

TEST_F(JoystickTest, DevicesWithoutAPlugAnswerAsWindowsDoes) {
    EXPECT_EQ(joyGetNumDevs(), 16u);
    JOYINFO Info;
    EXPECT_EQ(joyGetPos(0, &Info), JOYERR_UNPLUGGED);
    // Numbers run from 0 to 15, so 16 is a wrong parameter and not merely an unplugged device.
    EXPECT_EQ(joyGetPos(16, &Info), JOYERR_PARMS);
    Position(0, JOY_RETURNALL, JOYERR_UNPLUGGED);
    JOYCAPSA Caps;
    EXPECT_EQ(joyGetDevCaps(0, &Caps, sizeof Caps), JOYERR_PARMS);
    // The number -1 asks about the driver rather than a device, so it succeeds with nothing
    // attached.
    EXPECT_EQ(joyGetDevCaps(UINT(-1), &Caps, sizeof Caps), JOYERR_NOERROR);
    EXPECT_EQ(Caps.wPeriodMin, 10u);
    // Device 0 is still absent, yet the error differs from the one above: the size is checked
    // before the device.
    EXPECT_EQ(joyGetDevCaps(0, &Caps, 8), MMSYSERR_INVALPARAM);
    // With a device present, only the size can make the next call fail.
    const int ID = Gamepad();
    JOYINFOEX Short;
    Short.dwSize = 20;
    EXPECT_EQ(joyGetPosEx(UINT(ID), &Short), JOYERR_PARMS) << "a structure of the wrong size";
}

TEST_F(JoystickTest, CapabilitiesDescribeTheDevice) {
    ASSERT_EQ(Gamepad(), 0);
    ASSERT_EQ(Pad::Attach("Stick", 2, 4, false), 1);
    JOYCAPSA Caps;
    ASSERT_EQ(joyGetDevCaps(0, &Caps, sizeof Caps), JOYERR_NOERROR);
    EXPECT_STREQ(Caps.szPname, "Test Pad");
    EXPECT_EQ(Caps.wNumAxes, 6u);
    EXPECT_EQ(Caps.wNumButtons, 10u);
    EXPECT_EQ(Caps.wXmin, 0u);
    EXPECT_EQ(Caps.wXmax, 65535u);
    // The third to sixth axes bring one flag each and the POV brings the other three; X and Y have
    // none, so the two-axis stick below reports 0.
    EXPECT_EQ(Caps.wCaps, JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU | JOYCAPS_HASV |
                              JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS);
    ASSERT_EQ(joyGetDevCaps(1, &Caps, sizeof Caps), JOYERR_NOERROR);
    EXPECT_EQ(Caps.wCaps, 0u);
    EXPECT_EQ(Caps.wNumAxes, 2u);
}

TEST_F(JoystickTest, PositionsFillWhatTheFlagsAskFor) {
    const UINT ID = UINT(Gamepad());
    Pad::SetAxis(int(ID), Pad::AxisX, 0);
    Pad::SetAxis(int(ID), Pad::AxisY, 65535);
    Pad::SetAxis(int(ID), Pad::AxisU, 40000);
    Pad::SetButton(int(ID), 1, true);
    // Button n is bit n - 1: buttons 1 and 10 give 0x001 | 0x200 = 0x201, with a count of 2.
    Pad::SetButton(int(ID), 10, true);
    Pad::SetPov(int(ID), JOY_POVRIGHT);
    // A 7 marks a field the call must leave alone, since the loop fills the fields with 7
    // beforehand. Z is never set and so reads its resting value, 32768.
    struct Case {
        DWORD Flags;
        DWORD X, Y, Z, U, Buttons, Count, Pov;
    } Cases[] = {
        {JOY_RETURNALL, 0, 65535, 32768, 40000, 0x201, 2, JOY_POVRIGHT},
        {JOY_RETURNX, 0, 7, 7, 7, 7, 7, 7},
        {JOY_RETURNBUTTONS | JOY_RETURNPOV, 7, 7, 7, 7, 0x201, 2, JOY_POVRIGHT},
        {JOY_RETURNY | JOY_RETURNZ | JOY_RETURNU, 7, 65535, 32768, 40000, 7, 7, 7},
    };
    for (const Case& C : Cases) {
        JOYINFOEX Info;
        Info.dwSize = sizeof Info;
        Info.dwFlags = C.Flags;
        Info.dwXpos = Info.dwYpos = Info.dwZpos = Info.dwUpos = 7;
        Info.dwButtons = Info.dwButtonNumber = Info.dwPOV = 7;
        ASSERT_EQ(joyGetPosEx(ID, &Info), JOYERR_NOERROR);
        EXPECT_EQ(Info.dwXpos, C.X) << C.Flags;
        EXPECT_EQ(Info.dwYpos, C.Y) << C.Flags;
        EXPECT_EQ(Info.dwZpos, C.Z) << C.Flags;
        EXPECT_EQ(Info.dwUpos, C.U) << C.Flags;
        EXPECT_EQ(Info.dwButtons, C.Buttons) << C.Flags;
        EXPECT_EQ(Info.dwButtonNumber, C.Count) << C.Flags;
        EXPECT_EQ(Info.dwPOV, C.Pov) << C.Flags;
    }
    JOYINFO Old;
    ASSERT_EQ(joyGetPos(ID, &Old), JOYERR_NOERROR);
    EXPECT_EQ(Old.wXpos, 0u);
    // Of 0x201 only the low four bits count here, which leaves button 1.
    EXPECT_EQ(Old.wButtons, JOY_BUTTON1) << "joyGetPos knows buttons 1 to 4 only";
    Pad::SetPov(int(ID), JOY_POVCENTERED);
    EXPECT_EQ(Position(ID, JOY_RETURNPOV).dwPOV, JOY_POVCENTERED);
}

TEST_F(JoystickTest, NoDeadZoneUnlessAProgramAsksForOne) {
    const UINT ID = UINT(Gamepad());
    // 33000 is 232 away from the centre at 32768: inside the dead zone set below, while 40000,
    // 7232 away, is outside it and comes back unscaled.
    Pad::SetAxis(int(ID), Pad::AxisX, 33000);
    EXPECT_EQ(Position(ID, JOY_RETURNX | JOY_USEDEADZONE).dwXpos, 33000u);
    SetJoystickDeadZone(10);
    // The dead zone applies only when the call passes JOY_USEDEADZONE.
    EXPECT_EQ(Position(ID, JOY_RETURNX).dwXpos, 33000u);
    EXPECT_EQ(Position(ID, JOY_RETURNX | JOY_USEDEADZONE).dwXpos, 32768u);
    Pad::SetAxis(int(ID), Pad::AxisX, 40000);
    EXPECT_EQ(Position(ID, JOY_RETURNX | JOY_USEDEADZONE).dwXpos, 40000u);
}

TEST_F(JoystickTest, NumbersStayWithTheirDevicesWhileTheyComeAndGo) {
    ASSERT_EQ(Pad::Attach("A", 2, 2, false), 0);
    ASSERT_EQ(Pad::Attach("B", 2, 2, false), 1);
    Pad::SetAxis(1, Pad::AxisX, 1234);
    Pad::Detach(0);
    Position(0, JOY_RETURNX, JOYERR_UNPLUGGED);
    EXPECT_EQ(Position(1, JOY_RETURNX).dwXpos, 1234u) << "B keeps its number";
    ASSERT_EQ(Pad::Attach("C", 2, 2, false), 0) << "the lowest free number";
    JOYCAPSA Caps;
    joyGetDevCaps(0, &Caps, sizeof Caps);
    // The name shows that number 0 now describes the new device and kept nothing of A.
    EXPECT_STREQ(Caps.szPname, "C");
    // Input for a device that is gone is dropped.
    Pad::Detach(1);
    Pad::SetAxis(1, Pad::AxisX, 9);
    Pad::SetButton(1, 1, true);
    Position(1, JOY_RETURNALL, JOYERR_UNPLUGGED);
}

TEST_F(JoystickTest, ACaptureSendsMovesAboveItsThresholdAndButtonChanges) {
    const HWND Window = Make(nullptr, Rect(0, 0, 10, 10));
    ASSERT_EQ(joySetCapture(Window, 0, 10, TRUE), JOYERR_UNPLUGGED);
    const int ID = Gamepad();
    ASSERT_EQ(joySetThreshold(0, 1000), JOYERR_NOERROR);
    ASSERT_EQ(joySetCapture(Window, 0, 10, TRUE), JOYERR_NOERROR);
    const HWND Other = Make(nullptr, Rect(0, 0, 10, 10));
    // One window at a time holds a device's capture, and Window has it.
    EXPECT_EQ(joySetCapture(Other, 0, 10, TRUE), JOYERR_NOCANDO);
    // Number 5 is valid for reading positions, but the MM_JOY messages exist for the first two
    // devices only.
    EXPECT_EQ(joySetCapture(Window, 5, 10, TRUE), JOYERR_PARMS) << "no messages for device 5";

    UserTest::Heard().clear();
    Pad::SetAxis(ID, Pad::AxisX, 32768 + 500); // below the threshold
    Pad::SetAxis(ID, Pad::AxisX, 32768 + 1500);
    Pad::SetButton(ID, 2, true);
    Pad::SetButton(ID, 2, false);
    Pad::SetButton(ID, 7, true); // beyond the four buttons the messages tell
    Pump();
    // The down message carries the held button and the change bit; the up message has just the
    // change bit, as nothing is held any more.
    const std::vector<UserTest::TRecord> Expected = {
        {Window, MM_JOY1MOVE, 0},
        {Window, MM_JOY1BUTTONDOWN, JOY_BUTTON2 | JOY_BUTTON2CHG},
        {Window, MM_JOY1BUTTONUP, JOY_BUTTON2CHG},
    };
    EXPECT_EQ(UserTest::Heard(), Expected);

    // Pulled out mid-run: errors, no messages, and the capture is gone with it.
    Pad::Detach(ID);
    Position(0, JOY_RETURNALL, JOYERR_UNPLUGGED);
    ASSERT_EQ(Gamepad(), 0);
    UserTest::Heard().clear();
    // Number 0 is in use again and X moves 32768 units, so a capture that had survived would be
    // heard here.
    Pad::SetAxis(0, Pad::AxisX, 0);
    Pump();
    EXPECT_TRUE(UserTest::Heard().empty());
    // Other was refused while Window held the capture; success now shows that it was freed.
    EXPECT_EQ(joySetCapture(Other, 0, 10, TRUE), JOYERR_NOERROR);
    EXPECT_EQ(joyReleaseCapture(0), JOYERR_NOERROR);
}

// A move of exactly the threshold is not a move; one more unit is. With threshold 0 any change
// of position is a move, and a button change alone is none.
TEST_F(JoystickTest, TheThresholdItselfIsNotAMove) {
    const HWND Window = Make(nullptr, Rect(0, 0, 10, 10));
    const int ID = Gamepad();
    ASSERT_EQ(joySetThreshold(0, 1000), JOYERR_NOERROR);
    ASSERT_EQ(joySetCapture(Window, 0, 10, TRUE), JOYERR_NOERROR);
    const UINT Centre = 32768;
    struct TStep {
        Pad::TAxis Axis;
        UINT Value;
    };
    // Distances are measured from the position last told, not from the last step, and in both
    // directions. X and Y share one message, while Z has its own.
    const TStep Steps[] = {
        {Pad::AxisX, Centre + 1000}, {Pad::AxisX, Centre + 1001}, // told at + 1001
        {Pad::AxisX, Centre + 1},    {Pad::AxisX, Centre},        // 1000 back, then 1001
        {Pad::AxisY, Centre - 1000}, {Pad::AxisY, Centre - 1001},
        {Pad::AxisZ, Centre + 1000}, {Pad::AxisZ, Centre + 1001},
    };
    UserTest::Heard().clear();
    for (const TStep& Step : Steps)
        Pad::SetAxis(ID, Step.Axis, Step.Value);
    Pump();
    EXPECT_EQ(UserTest::Heard(), (std::vector<UserTest::TRecord>{{Window, MM_JOY1MOVE, 0},
                                                                 {Window, MM_JOY1MOVE, 0},
                                                                 {Window, MM_JOY1MOVE, 0},
                                                                 {Window, MM_JOY1ZMOVE, 0}}));

    ASSERT_EQ(joySetThreshold(0, 0), JOYERR_NOERROR);
    UserTest::Heard().clear();
    Pad::SetButton(ID, 1, true);
    Pad::SetButton(ID, 1, false);
    // X was last told at Centre, so this is a change of 1, which is more than 0.
    Pad::SetAxis(ID, Pad::AxisX, Centre + 1);
    Pad::SetAxis(ID, Pad::AxisX, Centre + 1); // no change
    Pump();
    EXPECT_EQ(UserTest::Heard(), (std::vector<UserTest::TRecord>{
                                     {Window, MM_JOY1BUTTONDOWN, JOY_BUTTON1 | JOY_BUTTON1CHG},
                                     {Window, MM_JOY1BUTTONUP, JOY_BUTTON1CHG},
                                     {Window, MM_JOY1MOVE, 0}}));
}

} // namespace
