/*
 * Checks the shared virtual screen: its modes, pixels and palette, and what it tells its
 * listeners. The fixture resets the screen around every test, because it is one object for the
 * whole program. A TRecorder added as a listener counts mode and palette changes and keeps the
 * changed rectangles, so a test can make a call and see whether it was announced. The screen holds
 * plain pointers to these local recorders, so each must be off the list before its test ends.
 */
#include <flipbook/platform/host/Screen.h>

#include <flipbook/platform/windows/GdiPalettes.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TRecorder : Host::TScreenListener {
    virtual ~TRecorder() = default;
    std::vector<Win::TRect> Pixels;
    int Modes = 0;
    int Palettes = 0;
    void ScreenPixelsChanged(const Win::TRect& R) override { Pixels.push_back(R); }
    void ScreenModeChanged() override { ++Modes; }
    void ScreenPaletteChanged() override { ++Palettes; }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Screen().Reset(); }
    void TearDown() override { Host::Screen().Reset(); }
    Host::TVirtualScreen& Screen = Host::Screen();
};

TEST_F(ScreenTest, StartsInTheDefaultModeWithTheSystemPalette) {
    EXPECT_EQ(Screen.Width(), 1024);
    EXPECT_EQ(Screen.Height(), 768);
    EXPECT_EQ(Screen.BitCount(), 32);
    const Host::TPixelBuffer& B = Screen.Buffer();
    EXPECT_TRUE(Host::IsValidPixelBuffer(B));
    // 1024 pixels of 4 bytes each.
    EXPECT_EQ(B.Pitch, 4096);
    EXPECT_EQ(B.RedMask, 0xFF0000u);
    EXPECT_EQ(Screen.Palette(), Win::SystemPalette());
}

TEST_F(ScreenTest, SetsSupportedModesOnly) {
    struct TModeCase {
        int32_t Width, Height, BitCount;
        bool Accepted;
        int32_t Pitch;
    };
    // Rows are padded to a multiple of 4 bytes: 641 pixels at 24 bits take 1923 bytes, so the
    // pitch is 1924. Refused rows give 0 because their pitch is not looked at.
    const TModeCase Cases[] = {
        {640, 480, 8, true, 640},   {640, 480, 16, true, 1280}, {641, 3, 24, true, 1924},
        {800, 600, 32, true, 3200}, {640, 480, 15, false, 0},   {640, 480, 4, false, 0},
        {0, 480, 8, false, 0},      {640, -1, 8, false, 0},     {8193, 1, 8, false, 0},
    };
    TRecorder Recorder;
    Screen.AddListener(&Recorder);
    int Expected = 0;
    for (const TModeCase& C : Cases) {
        const int32_t OldWidth = Screen.Width();
        EXPECT_EQ(Screen.SetDisplayMode(C.Width, C.Height, C.BitCount), C.Accepted) << C.Width;
        if (C.Accepted) {
            ++Expected;
            EXPECT_EQ(Screen.Buffer().Pitch, C.Pitch);
            EXPECT_EQ(Screen.BitCount(), C.BitCount);
            EXPECT_TRUE(Host::IsValidPixelBuffer(Screen.Buffer()));
        } else {
            EXPECT_EQ(Screen.Width(), OldWidth);
        }
        // Holds for refused modes too: they must not be announced, so the count stays where it
        // was.
        EXPECT_EQ(Recorder.Modes, Expected);
    }
    Screen.SetDisplayMode(4, 4, 16);
    EXPECT_EQ(Screen.Buffer().RedMask, 0xF800u); // 5-6-5 at 16 bits
    Screen.RemoveListener(&Recorder);
}

TEST_F(ScreenTest, ModeChangesClearThePixels) {
    ASSERT_TRUE(Screen.SetDisplayMode(2, 2, 8));
    static_cast<uint8_t*>(Screen.Buffer().Bits)[0] = 9;
    // Setting the mode already in use is not skipped; it clears the pixels like any other change.
    ASSERT_TRUE(Screen.SetDisplayMode(2, 2, 8));
    EXPECT_EQ(static_cast<uint8_t*>(Screen.Buffer().Bits)[0], 0);
}

TEST_F(ScreenTest, PaletteChangesAreCheckedAndHeard) {
    TRecorder Recorder;
    Screen.AddListener(&Recorder);
    const Win::PALETTEENTRY Entries[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // The last entries that fit: 254 and 255. Starting at 255 with two entries would need index
    // 256, so that call is refused whole and nobody is told.
    EXPECT_TRUE(Screen.SetPalette(254, 2, Entries));
    EXPECT_EQ(Screen.Palette()[255], (Win::PALETTEENTRY{4, 5, 6, 0}));
    EXPECT_EQ(Recorder.Palettes, 1);
    EXPECT_FALSE(Screen.SetPalette(255, 2, Entries));
    EXPECT_FALSE(Screen.SetPalette(-1, 1, Entries));
    EXPECT_FALSE(Screen.SetPalette(0, 1, nullptr));
    EXPECT_EQ(Recorder.Palettes, 1);
    Screen.RemoveListener(&Recorder);
}

TEST_F(ScreenTest, PixelChangesArriveClippedToTheScreen) {
    TRecorder Recorder;
    Screen.AddListener(&Recorder);
    Screen.NotifyPixelsChanged(Win::Rect(-5, 10, 20, 900));
    Screen.NotifyPixelsChanged(Win::Rect(2000, 0, 2100, 10)); // off the screen: not told
    Screen.NotifyPixelsChanged(Win::Rect(5, 5, 5, 9));        // empty: not told
    ASSERT_EQ(Recorder.Pixels.size(), 1u);
    // The left edge is cut from -5 to 0 and the bottom from 900 to 768, the height of the default
    // mode.
    EXPECT_EQ(Recorder.Pixels[0], Win::Rect(0, 10, 20, 768));
    Screen.RemoveListener(&Recorder);
}

// A listener that removes itself and another one while it is told.
struct TLeaver final : TRecorder {
    Host::TVirtualScreen* Screen = nullptr;
    TRecorder* Other = nullptr;
    void ScreenModeChanged() override {
        TRecorder::ScreenModeChanged();
        // Both removals happen while the screen is still going through its listeners, and Other
        // has not had its turn yet.
        Screen->RemoveListener(this);
        Screen->RemoveListener(Other);
    }
};

TEST_F(ScreenTest, ListenersMayLeaveDuringANotification) {
    TLeaver Leaver;
    TRecorder Other, Stayer;
    Leaver.Screen = &Screen;
    Leaver.Other = &Other;
    Screen.AddListener(&Leaver);
    Screen.AddListener(&Other);
    Screen.AddListener(&Stayer);
    Screen.AddListener(&Stayer); // added once only
    Screen.SetDisplayMode(8, 8, 8);
    Screen.SetDisplayMode(8, 8, 16);
    // The first change reaches Leaver, which takes itself and Other off the list, so Other hears
    // neither change. Stayer hears both, and only once each although it was added twice.
    EXPECT_EQ(Leaver.Modes, 1);
    EXPECT_EQ(Other.Modes, 0);
    EXPECT_EQ(Stayer.Modes, 2);
    // Only Stayer is still on the list; the other two were removed during the first notification.
    Screen.RemoveListener(&Stayer);
}

} // namespace
