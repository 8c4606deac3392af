// Blits onto the primary surface through a clipper bound to a window: only the window's client
// area on the screen changes, whatever side the blit reaches over.
#include "DDrawFixture.h"

#include <flipbook/platform/windows/User.h>

namespace DDrawTest {
namespace {

Win::LRESULT PlainWindowProc(HWND W, Win::UINT Msg, Win::WPARAM WP, Win::LPARAM LP) {
    return Win::DefWindowProcA(W, Msg, WP, LP);
}

uint32_t ScreenPixel(int32_t X, int32_t Y) {
    uint32_t V;
    std::memcpy(&V, Host::Screen().Buffer().Row(Y) + X * 4, 4);
    return V;
}

class ClipperTest : public TDDrawTest {
protected:
    void SetUp() override {
        TDDrawTest::SetUp();
        Win::WNDCLASSA Class;
        Class.lpfnWndProc = PlainWindowProc;
        Class.lpszClassName = "ClipperTestWindow";
        Win::RegisterClassA(&Class);
        // A parent popup whose client area cuts its child on the right.
        Parent = Win::CreateWindowExA(0, "ClipperTestWindow", "", Win::WS_POPUP | Win::WS_VISIBLE,
                                      100, 50, 60, 200, nullptr, nullptr, nullptr, nullptr);
        Child = Win::CreateWindowExA(0, "ClipperTestWindow", "", Win::WS_CHILD | Win::WS_VISIBLE,
                                     10, 20, 40, 30, Parent, nullptr, nullptr, nullptr);
        ASSERT_NE(Child, nullptr);
        Primary = MakePrimary();
        ASSERT_EQ(DD->CreateClipper(0, Clipper.ReleaseAndGetAddressOf(), nullptr), DD_OK);
        ASSERT_EQ(Clipper->SetHWnd(0, Child), DD_OK);
        ASSERT_EQ(Primary->SetClipper(Clipper.Get()), DD_OK);
        Source = MakeSurface(100, 80, Formats[4]);
        Paint(Source.Get(), [](int32_t X, int32_t Y) { return 0x100000u + uint32_t(Y * 100 + X); });
    }
    void TearDown() override {
        Win::DestroyWindow(Parent);
        Win::UnregisterClassA("ClipperTestWindow", nullptr);
        Source.Reset();
        Clipper.Reset();
        Primary.Reset();
        TDDrawTest::TearDown();
    }

    HWND Parent = nullptr;
    HWND Child = nullptr;
    ComPtr<IDirectDrawSurface7> Primary;
    ComPtr<IDirectDrawClipper> Clipper;
    ComPtr<IDirectDrawSurface7> Source;
};

TEST_F(ClipperTest, BlitsStayInsideTheWindow) {
    // The child's client area lies at (110, 70)-(150, 100) on the screen.
    const Win::TRect Over{80, 40, 180, 120}; // past every side of it
    DDBLTFX FX = BltFX();
    for (const DWORD Flags : {DWORD(DDBLT_WAIT), DWORD(DDBLT_WAIT | DDBLT_DDFX)}) {
        SCOPED_TRACE(Flags);
        Host::Screen().Reset();
        FX.dwDDFX = (Flags & DDBLT_DDFX) != 0 ? DDBLTFX_MIRRORLEFTRIGHT : 0;
        ASSERT_EQ(Primary->Blt(&Over, Source.Get(), nullptr, Flags, &FX), DD_OK);
        for (int32_t Y = 30; Y < 130; ++Y)
            for (int32_t X = 70; X < 190; ++X) {
                const bool Inside = X >= 110 && X < 150 && Y >= 70 && Y < 100;
                const int32_t SX = FX.dwDDFX != 0 ? 99 - (X - 80) : X - 80;
                const uint32_t Want = Inside ? 0x100000u + uint32_t((Y - 40) * 100 + SX) : 0u;
                ASSERT_EQ(ScreenPixel(X, Y), Want) << X << ", " << Y;
            }
    }
}

TEST_F(ClipperTest, TheParentCutsItsChildAndHiddenWindowsGetNothing) {
    Win::MoveWindow(Child, 40, 20, 40, 30, Win::FALSE); // now past the parent's right edge
    DDBLTFX FX = BltFX();
    FX.dwFillColor = 0xFFFFFF;
    ASSERT_EQ(Primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    EXPECT_EQ(ScreenPixel(140, 70), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(159, 99), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(160, 70), 0u);
    EXPECT_EQ(ScreenPixel(139, 70), 0u);

    Host::Screen().Reset();
    Win::ShowWindow(Parent, Win::SW_HIDE);
    ASSERT_EQ(Primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &FX), DD_OK);
    EXPECT_EQ(ScreenPixel(140, 70), 0u);
}

} // namespace
} // namespace DDrawTest
