// The posted-message queue: the order a model deque gives for every mix of putting at either
// end and taking from anywhere, and a long queue drained through PeekMessage in order (taking
// from the front moved the whole queue each time). Taking the first message moves no other.
#include <flipbook/platform/windows/PostedQueue.h>

#include "UserTestSupport.h"

#include <deque>
#include <random>

namespace {

using Win::UserState::TPosted;
using Win::UserState::TPostedQueue;

TPosted Numbered(Win::WPARAM N) {
    TPosted Posted{};
    Posted.Msg.wParam = N;
    return Posted;
}

void ExpectSame(const TPostedQueue& Queue, const std::deque<Win::WPARAM>& Model) {
    ASSERT_EQ(Queue.Size(), Model.size());
    for (size_t I = 0; I < Model.size(); ++I)
        ASSERT_EQ(Queue[I].Msg.wParam, Model[I]) << "at " << I;
}

TEST(PostedQueue, KeepsTheOrderOfAModelForEveryMixOfOperations) {
    std::mt19937 Random(7);
    TPostedQueue Queue(4);
    std::deque<Win::WPARAM> Model;
    Win::WPARAM Next = 1;
    for (int Step = 0; Step < 20000; ++Step) {
        const unsigned Choice = Random() % 10;
        if (Choice < 4 || Model.empty()) {
            Queue.PushBack(Numbered(Next));
            Model.push_back(Next++);
        } else if (Choice == 4) {
            Queue.PushFront(Numbered(Next));
            Model.push_front(Next++);
        } else if (Choice < 7) {
            const TPosted* Second = Model.size() > 1 ? &Queue[1] : nullptr;
            Queue.Erase(0);
            Model.pop_front();
            if (Second != nullptr) {
                ASSERT_EQ(&Queue[0], Second) << "taking the first moved the rest";
            }
        } else if (Choice < 9) {
            // Either side of the middle, the middle itself and the last.
            const size_t Size = Model.size();
            const size_t Places[] = {Size / 2 == 0 ? 0 : Size / 2 - 1, Size / 2,
                                     std::min(Size / 2 + 1, Size - 1), Size - 1, Random() % Size};
            const size_t At = Places[Random() % 5];
            // The shorter side moves: the messages behind the front half stay where they are.
            const TPosted* Last = &Queue[Size - 1];
            const TPosted* First = &Queue[0];
            Queue.Erase(At);
            Model.erase(Model.begin() + static_cast<std::ptrdiff_t>(At));
            if (At < Size / 2) {
                ASSERT_EQ(&Queue[Size - 2], Last) << "erased at " << At;
            } else if (At > 0) {
                ASSERT_EQ(&Queue[0], First) << "erased at " << At;
            }
        } else {
            const unsigned Every = 2 + Random() % 3;
            Queue.RemoveIf([Every](const TPosted& P) { return P.Msg.wParam % Every == 0; });
            std::erase_if(Model, [Every](Win::WPARAM N) { return N % Every == 0; });
        }
        ExpectSame(Queue, Model);
        if (HasFatalFailure()) return;
    }
}

class PostedMessagesTest : public UserTest::UserTestBase {};

TEST_F(PostedMessagesTest, AQueueOfAQuarterMillionMessagesDrainsInOrder) {
    Win::HWND Window = Make(nullptr, Win::Bounds(0, 0, 10, 10));
    constexpr Win::WPARAM Count = 250000;
    for (Win::WPARAM N = 0; N < Count; ++N)
        Win::PostMessageA(Window, Win::WM_USER, N, 0);
    Win::MSG Msg;
    Win::WPARAM Expected = 0;
    while (Win::PeekMessageA(&Msg, nullptr, Win::WM_USER, Win::WM_USER, Win::PM_REMOVE))
        if (Msg.wParam != Expected++) break;
    EXPECT_EQ(Expected, Count);
}

} // namespace
