// Counts the allocations made through operator new in this test program, so that a test can
// show that a piece of code allocates nothing (or little). The replaced operators forward to malloc
// and free, which the sanitizers still watch.
#pragma once

#include <cstddef>

namespace AllocationCounter {

// Allocations through any form of operator new since the program started.
size_t Count();
// The bytes those allocations asked for, freed or not.
size_t BytesAsked();

} // namespace AllocationCounter
