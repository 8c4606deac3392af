// What every fuzz target shares: the entry point libFuzzer (or the replay program) calls, and the
// way a target reports a finding that is no crash of its own: a check that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

// A finding: the check and its reason on the error output, then a trap, which libFuzzer reports
// with the input that caused it (and the replay program ends on).
[[noreturn]] inline void Finding(const char* Check, const char* Reason) {
    std::fprintf(stderr, "finding: %s: %s\n", Check, Reason);
    std::fflush(stderr);
    __builtin_trap();
}

// Step() where a refusal is a finding: an exception it raises becomes one, with its message.
template <class TStep> auto MustSucceed(const char* Check, TStep&& Step) -> decltype(Step()) {
    try {
        return Step();
    } catch (const std::exception& E) {
        Finding(Check, E.what());
    }
}
