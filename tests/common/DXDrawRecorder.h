// A test component that registers with a display control and records every notification it
// hears, in order. Like the framework's own components it unbinds itself on dnDestroying.
//
//     TDXDrawRecorder Recorder(DXDraw);            // attaches (and hears the replay)
//     Recorder.Clear();
//     DXDraw->Initialize();
//     EXPECT_EQ(Recorder.Heard, (TDXDrawNotifications{dnInitializing, dnSurfaceSize, ...}));
//     Recorder.OnNotify = [&](TDXDrawNotification Kind) { ... };   // react inside the callback
//
// Header only: every test program compiles tests/common, and only some link the display control.
#pragma once

#include <flipbook/directdraw/DXDraw.h>

#include <functional>
#include <ostream>
#include <vector>

using TDXDrawNotifications = std::vector<DXDraws::TDXDrawNotification>;

class TDXDrawRecorder {
public:
    explicit TDXDrawRecorder(DXDraws::TCustomDXDraw* DXDraw = nullptr) { SetDXDraw(DXDraw); }
    ~TDXDrawRecorder() { SetDXDraw(nullptr); }
    TDXDrawRecorder(const TDXDrawRecorder&) = delete;
    TDXDrawRecorder& operator=(const TDXDrawRecorder&) = delete;

    DXDraws::TDXDrawNotifyProc NotifyProc() {
        return DXDraws::TDXDrawNotifyProc(this, &TDXDrawRecorder::DXDrawNotify);
    }
    DXDraws::TCustomDXDraw* DXDraw() const { return FDXDraw; }
    // Detaches from the current control (if any) and attaches to Value (if any).
    void SetDXDraw(DXDraws::TCustomDXDraw* Value) {
        if (FDXDraw != nullptr) FDXDraw->DetachNotify(NotifyProc());
        FDXDraw = Value;
        if (FDXDraw != nullptr) FDXDraw->AttachNotify(NotifyProc());
    }
    void Clear() { Heard.clear(); }

    TDXDrawNotifications Heard;
    // Called after each notification is recorded.
    std::function<void(DXDraws::TDXDrawNotification)> OnNotify;

private:
    void DXDrawNotify(DXDraws::TCustomDXDraw*, DXDraws::TDXDrawNotification NotifyType) {
        Heard.push_back(NotifyType);
        if (NotifyType == DXDraws::dnDestroying) SetDXDraw(nullptr);
        if (OnNotify) OnNotify(NotifyType);
    }

    DXDraws::TCustomDXDraw* FDXDraw = nullptr;
};

namespace DXDraws {

// Readable names in test failure messages.
inline void PrintTo(TDXDrawNotification Kind, std::ostream* Out) {
    static const char* const Names[] = {
        "dnDestroying", "dnInitializing",    "dnInitialize",     "dnInitializeSurface",
        "dnFinalize",   "dnFinalizeSurface", "dnRestoreSurface", "dnSurfaceSize"};
    unsigned Index = Kind;
    *Out << (Index < 8 ? Names[Index] : "?");
}

} // namespace DXDraws
