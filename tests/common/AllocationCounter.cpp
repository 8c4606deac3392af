/*
 * Replaces the global operator new and delete for the whole program it is linked into. The forms
 * of new end in one of two helpers, which add to two shared running totals before asking for
 * memory, so a failed request counts too. Deletes leave the totals alone, so a test compares
 * readings taken before and after the code it measures.
 */
#include "common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because any thread may allocate; constant initialisation makes both totals usable by
// static constructors that allocate.
std::atomic<size_t> Allocations{0};
std::atomic<size_t> Bytes{0};

void* Allocate(std::size_t Size) {
    ++Allocations;
    Bytes += Size;
    // malloc(0) may return null, which would pass for a failure, so an empty request takes one
    // byte.
    if (void* P = std::malloc(Size != 0 ? Size : 1)) return P;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t Size, std::align_val_t Alignment) {
    ++Allocations;
    Bytes += Size;
    std::size_t A = static_cast<std::size_t>(Alignment);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32, while Bytes grows by 20.
    std::size_t Rounded = (Size + A - 1) / A * A;
    if (void* P = std::aligned_alloc(A, Rounded != 0 ? Rounded : A)) return P;
    throw std::bad_alloc();
}

} // namespace

size_t AllocationCounter::Count() {
    return Allocations.load();
}

size_t AllocationCounter::BytesAsked() {
    return Bytes.load();
}

void* operator new(std::size_t Size) {
    return Allocate(Size);
}
void* operator new[](std::size_t Size) {
    return Allocate(Size);
}
// The nothrow forms must report failure as null, so the helper's bad_alloc stops here.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(Size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(Size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t Size, std::align_val_t Alignment) {
    return AllocateAligned(Size, Alignment);
}
void* operator new[](std::size_t Size, std::align_val_t Alignment) {
    return AllocateAligned(Size, Alignment);
}
void operator delete(void* P) noexcept {
    std::free(P);
}
void operator delete[](void* P) noexcept {
    std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
    std::free(P);
}
void operator delete[](void* P, std::size_t) noexcept {
    std::free(P);
}
// Memory from aligned_alloc also goes back through free, so the alignment is not needed.
void operator delete(void* P, std::align_val_t) noexcept {
    std::free(P);
}
void operator delete[](void* P, std::align_val_t) noexcept {
    std::free(P);
}
void operator delete(void* P, std::size_t, std::align_val_t) noexcept {
    std::free(P);
}
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept {
    std::free(P);
}
