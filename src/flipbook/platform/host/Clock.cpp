/*
 * Supplies the host's milliseconds from a replaceable clock, falling back to a steady one that
 * changes to the system time do not move.
 */
#include <flipbook/platform/host/Clock.h>

#include <chrono>

namespace Host {

uint32_t TRealClock::Milliseconds() {
    using namespace std::chrono;
    const auto Now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(Now)); // keeps the low 32 bits: wraps
}

namespace {
TRealClock RealClock;
TClock* Installed = nullptr;
} // namespace

TClock& CurrentClock() {
    return Installed ? *Installed : RealClock;
}

// Null brings back the real clock. Passing the returned pointer in later, null or not, restores
// the earlier state.
TClock* InstallClock(TClock* Clock) {
    TClock* Previous = Installed;
    Installed = Clock;
    return Previous;
}

uint32_t Milliseconds() {
    return CurrentClock().Milliseconds();
}

} // namespace Host
