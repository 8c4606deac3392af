/*
 * Runs the demo form under a simulated clock and records what each timer tick did. The constructor
 * sets the screen depth, creates the form and routes its timer through a recording callback. Tick
 * and Idle then drive the application by hand, and the pixel readers look at the screen buffer
 * between those calls.
 */
#include "app/DemoFixture.h"

#include <flipbook/platform/host/Screen.h>

#include <cstring>
#include <stdexcept>

namespace DemoFixture {

TDemo::TDemo(int32_t BitCount) : FApp(1000) {
    FTicks.reserve(256);
    Host::Screen().SetDisplayMode(Host::Screen().Width(), Host::Screen().Height(), BitCount);
    Vcl::Application->CreateForm(Unit1::Form1);
    Unit1::TForm1* form = Unit1::Form1;
    form->DXTimer1->SetOnTimer([this, form](Vcl::TObject* Sender, int32_t LagCount) {
        form->DXTimer1Timer(Sender, LagCount);
        FTicks.push_back(TTick{LagCount, Unit1::Sprite->CurrentPattern(),
                               form->DXSpriteEngine1->Engine()->DrawnCount()});
    });
    form->Show();
    FApp.Run();
}

// The body runs before the members are destroyed, so the form is deleted while FApp still exists.
TDemo::~TDemo() {
    delete Unit1::Form1;
    Unit1::Form1 = nullptr;
    Unit1::Sprite = nullptr;
}

void TDemo::Tick(uint32_t StepMs) {
    const size_t before = FTicks.size();
    for (int pass = 0; FTicks.size() == before; ++pass) {
        if (pass > 10000) throw std::runtime_error("the timer does not tick");
        FApp.Idle();
        // The clock stands still after the pass that ticked, so the caller sees the time at which
        // the tick came.
        if (FTicks.size() == before) FApp.Clock().Advance(StepMs);
    }
}

void TDemo::Idle(int32_t Passes, uint32_t StepMs) {
    for (int32_t i = 0; i < Passes; ++i) {
        FApp.Idle();
        FApp.Clock().Advance(StepMs);
    }
}

uint32_t TDemo::RawPixel(int32_t X, int32_t Y) const {
    Win::TPoint p = Form()->DXDraw1->ClientToScreen(Win::Point(X, Y));
    const Host::TPixelBuffer& screen = Host::Screen().Buffer();
    const int32_t bytes = screen.BitCount / 8;
    // Starts at zero because fewer than four bytes may be copied: at 16 bits two are, and the rest
    // must not be garbage.
    uint32_t value = 0;
    std::memcpy(&value, screen.Row(p.Y) + p.X * bytes, static_cast<size_t>(bytes));
    return value;
}

Win::COLORREF TDemo::Pixel(int32_t X, int32_t Y) const {
    Win::TPoint p = Form()->DXDraw1->ClientToScreen(Win::Point(X, Y));
    return Host::THeadlessBackend::ScreenPixel(p.X, p.Y);
}

} // namespace DemoFixture
