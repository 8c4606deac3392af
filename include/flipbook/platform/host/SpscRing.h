// A fixed-size queue between exactly one producing and one consuming thread, without locks: the
// producer only moves the write index, the consumer only the read index. Nothing allocates after
// construction, so either side may be the audio thread.
//
//     Host::TSpscRing<TCommand> Commands(256);   // capacity rounded up to a power of two
//     Commands.Push(Command);                    // producer; false when full
//     while (Commands.Pop(Command)) ...          // consumer; false when empty
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace Host {

template <class T> class TSpscRing {
public:
    explicit TSpscRing(size_t Capacity) : FItems(RoundUp(Capacity)), FMask(FItems.size() - 1) {}
    TSpscRing(const TSpscRing&) = delete;
    TSpscRing& operator=(const TSpscRing&) = delete;

    size_t Capacity() const { return FItems.size(); }

    bool Push(const T& Item) { return Write(&Item, 1) == 1; }
    bool Pop(T& Item) { return Read(&Item, 1) == 1; }

    // Producer: copies up to Count items in, as many as fit; returns how many.
    size_t Write(const T* Items, size_t Count) {
        const size_t Head = FWrite.load(std::memory_order_relaxed);
        const size_t Tail = FRead.load(std::memory_order_acquire);
        const size_t Free = FItems.size() - (Head - Tail);
        const size_t N = Count < Free ? Count : Free;
        for (size_t I = 0; I < N; ++I)
            FItems[(Head + I) & FMask] = Items[I];
        FWrite.store(Head + N, std::memory_order_release);
        return N;
    }

    // Consumer: copies up to Count items out; returns how many.
    size_t Read(T* Items, size_t Count) {
        const size_t Tail = FRead.load(std::memory_order_relaxed);
        const size_t Head = FWrite.load(std::memory_order_acquire);
        const size_t Stored = Head - Tail;
        const size_t N = Count < Stored ? Count : Stored;
        for (size_t I = 0; I < N; ++I)
            Items[I] = FItems[(Tail + I) & FMask];
        FRead.store(Tail + N, std::memory_order_release);
        return N;
    }

    // Either side: how many items are stored (exact for the consumer, a lower bound of the
    // free space for the producer).
    size_t Size() const {
        return FWrite.load(std::memory_order_acquire) - FRead.load(std::memory_order_acquire);
    }
    size_t Space() const { return FItems.size() - Size(); }

private:
    static size_t RoundUp(size_t N) {
        size_t P = 1;
        while (P < N)
            P <<= 1;
        return P;
    }

    std::vector<T> FItems;
    size_t FMask;
    alignas(64) std::atomic<size_t> FWrite{0};
    alignas(64) std::atomic<size_t> FRead{0};
};

} // namespace Host
