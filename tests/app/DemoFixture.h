// The demo form running on the headless backend and the manual clock, one tick at a time, with
// what each tick handed to the form and what the screen shows afterwards.
#pragma once

#include <app/Unit1.h>
#include "common/HeadlessApp.h"

#include <cstdint>
#include <vector>

namespace DemoFixture {

struct TTick {
    int32_t LagCount;
    int32_t Pattern; // the sprite's current pattern after the frame
    int32_t Drawn;   // the engine's DrawnCount after the frame
};

class TDemo {
public:
    explicit TDemo(int32_t BitCount = 32);
    ~TDemo();
    TDemo(const TDemo&) = delete;
    TDemo& operator=(const TDemo&) = delete;

    Unit1::TForm1* Form() const { return Unit1::Form1; }
    HeadlessApp::TScope& App() { return FApp; }
    const std::vector<TTick>& Ticks() const { return FTicks; }

    // Runs idle passes, advancing the clock by StepMs after each, until one more tick came.
    void Tick(uint32_t StepMs = 10);
    // Idle passes without expecting a tick.
    void Idle(int32_t Passes, uint32_t StepMs = 10);

    // The raw value of a screen pixel, and its colour, at a point of the display control.
    uint32_t RawPixel(int32_t X, int32_t Y) const;
    Win::COLORREF Pixel(int32_t X, int32_t Y) const;

private:
    HeadlessApp::TScope FApp;
    std::vector<TTick> FTicks;
};

} // namespace DemoFixture
