// The millisecond clock behind timeGetTime: a monotonic clock in real use, a clock that tests
// advance themselves otherwise. Readings are unsigned 32-bit and wrap around.
#pragma once

#include <cstdint>

namespace Host {

class TClock {
public:
    virtual ~TClock() = default;
    virtual uint32_t Milliseconds() = 0;
};

// Reads the system's monotonic clock.
class TRealClock : public TClock {
public:
    uint32_t Milliseconds() override;
};

// Stands still until it is advanced.
class TManualClock : public TClock {
public:
    explicit TManualClock(uint32_t Start = 0) : FNow(Start) {}
    uint32_t Milliseconds() override { return FNow; }
    void Advance(uint32_t Ms) { FNow += Ms; } // wraps past 2^32 - 1
    void Set(uint32_t Now) { FNow = Now; }

private:
    uint32_t FNow;
};

// The clock in use; the real clock unless another one is installed.
TClock& CurrentClock();
// Installs a clock (not owned; nullptr goes back to the real clock) and returns the previous one.
TClock* InstallClock(TClock* Clock);
// The reading of the clock in use.
uint32_t Milliseconds();

// Installs a manual clock for the lifetime of the scope.
class TManualClockScope {
public:
    explicit TManualClockScope(uint32_t Start = 0)
        : FClock(Start), FPrevious(InstallClock(&FClock)) {}
    ~TManualClockScope() { InstallClock(FPrevious); }
    TManualClockScope(const TManualClockScope&) = delete;
    TManualClockScope& operator=(const TManualClockScope&) = delete;
    TManualClock& Clock() { return FClock; }

private:
    TManualClock FClock;
    TClock* FPrevious;
};

} // namespace Host
