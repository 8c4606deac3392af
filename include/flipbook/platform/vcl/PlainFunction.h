// TPlainFunction<R(A...)>: a callable that holds a small, trivially copyable function object
// (a lambda capturing member pointers) in place and calls it through one plain function pointer.
// The published-property tables hold thousands of them: unlike std::function it makes no
// virtual table and no run-time type name per stored lambda, which a web page would send.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Vcl {

template <class Signature> class TPlainFunction;

template <class R, class... A> class TPlainFunction<R(A...)> {
public:
    // Room for one member function pointer, the largest that the tables capture.
    static constexpr std::size_t Capacity = 2 * sizeof(void*);

    TPlainFunction() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TPlainFunction> &&
             std::is_invocable_r_v<R, const std::decay_t<F>&, A...>)
        TPlainFunction(F&& Fn) { // NOLINT(google-explicit-constructor): stands in for std::function
        using Stored = std::decay_t<F>;
        static_assert(std::is_trivially_copyable_v<Stored> &&
                          std::is_trivially_destructible_v<Stored>,
                      "a TPlainFunction holds only trivially copyable function objects");
        static_assert(sizeof(Stored) <= Capacity && alignof(Stored) <= alignof(void*),
                      "the function object is larger than a TPlainFunction holds");
        ::new (static_cast<void*>(FStorage)) Stored(std::forward<F>(Fn));
        FCall = [](const void* Storage, A... Args) -> R {
            return (*std::launder(static_cast<const Stored*>(Storage)))(std::forward<A>(Args)...);
        };
    }

    explicit operator bool() const { return FCall != nullptr; }
    // Calling an empty one is a fault of the caller's, as with a null function pointer.
    R operator()(A... Args) const { return FCall(FStorage, std::forward<A>(Args)...); }

private:
    R (*FCall)(const void*, A...) = nullptr;
    alignas(void*) unsigned char FStorage[Capacity] = {};
};

} // namespace Vcl
