// The posted messages of the queue, oldest first. Taking the first costs O(1) (the vector keeps
// a taken front, given back once it is half of what is held), so is putting one at the back or
// the front; one taken from the middle moves the shorter side. The room is kept: a queue that
// stays small does not allocate.
#pragma once

#include <flipbook/platform/windows/User.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Win::UserState {

struct TPosted {
    MSG Msg;
    bool FromInput; // posted by the input routing, not by a program
};

class TPostedQueue {
public:
    explicit TPostedQueue(size_t Room) { FItems.reserve(Room); }

    size_t Size() const { return FItems.size() - FHead; }
    const TPosted& operator[](size_t I) const { return FItems[FHead + I]; }

    void PushBack(const TPosted& Posted) {
        GiveBackTakenFront();
        FItems.push_back(Posted);
    }
    void PushFront(const TPosted& Posted) {
        if (FHead > 0)
            FItems[--FHead] = Posted;
        else
            FItems.insert(FItems.begin(), Posted);
    }
    void Erase(size_t I) {
        const auto At = FItems.begin() + static_cast<std::ptrdiff_t>(FHead + I);
        if (I < Size() / 2) {
            std::move_backward(FItems.begin() + static_cast<std::ptrdiff_t>(FHead), At, At + 1);
            ++FHead;
        } else {
            FItems.erase(At);
        }
        if (Size() == 0) Clear();
    }
    template <class TPredicate> void RemoveIf(TPredicate Remove) {
        FItems.erase(std::remove_if(FItems.begin() + static_cast<std::ptrdiff_t>(FHead),
                                    FItems.end(), Remove),
                     FItems.end());
        if (Size() == 0) Clear();
    }

private:
    void Clear() {
        FItems.clear();
        FHead = 0;
    }
    void GiveBackTakenFront() {
        if (FHead == 0 || FHead < FItems.size() / 2) return;
        FItems.erase(FItems.begin(), FItems.begin() + static_cast<std::ptrdiff_t>(FHead));
        FHead = 0;
    }

    std::vector<TPosted> FItems;
    size_t FHead = 0; // FItems before it are taken
};

} // namespace Win::UserState
