// A headless backend that writes down what the layers above ask of its frames: "wait" for each
// vertical-blank wait, "present" for each frame shown (a present at the vertical blank waits
// first), and the screen's pixel at Probe as each frame went out. Installed for its lifetime.
#pragma once

#include <flipbook/platform/backends/headless/HeadlessBackend.h>

#include <string>
#include <vector>

class TRecordingBackend : public Host::THeadlessBackend {
public:
    explicit TRecordingBackend(Win::POINT AProbe = Win::Point(0, 0))
        : Probe(AProbe), FScope(this) {}

    void Present(Host::TPresentTiming Timing) override {
        if (Timing == Host::TPresentTiming::AtVerticalBlank) WaitForVerticalBlank();
        Calls += Calls.empty() ? "present" : " present";
        Shown.push_back(ScreenPixel(Probe.X, Probe.Y));
    }
    void WaitForVerticalBlank() override { Calls += Calls.empty() ? "wait" : " wait"; }

    Win::POINT Probe;
    std::string Calls;
    std::vector<Win::COLORREF> Shown;

private:
    Host::TBackendScope FScope;
};
