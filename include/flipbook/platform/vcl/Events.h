// Events: a callable slot that code assigns directly or that a form binds by method name.
//
// Usage:
//     Vcl::TNotifyEvent OnCreate;
//     OnCreate = [this](Vcl::TObject* Sender) { ... };           // from code
//     OnCreate = Vcl::TNotifyEvent(this, &TForm1::FormCreate);   // a method of an object
//     if (OnCreate) OnCreate(Sender);                             // calling an empty event does
//     nothing OnCreate.MethodName();    // "FormCreate" when it was bound by name from a form
//
// Calling an event never allocates; binding may.
#pragma once

#include <flipbook/platform/vcl/SysUtils.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Vcl {

template <class... TArgs> class TEvent {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, TArgs...> &&
                                                !std::is_same_v<std::decay_t<F>, TEvent>>>
    TEvent(F Handler) : FHandler(std::move(Handler)) {}
    template <class T> TEvent(T* Object, void (T::*Method)(TArgs...)) {
        FHandler = [Object, Method](TArgs... Args) { (Object->*Method)(Args...); };
    }

    explicit operator bool() const { return static_cast<bool>(FHandler); }
    void operator()(TArgs... Args) const {
        if (FHandler) FHandler(Args...);
    }

    // The published method this event was bound to by name; empty when set from code.
    const std::string& MethodName() const { return FMethodName; }
    void SetMethodName(std::string Name) { FMethodName = std::move(Name); }

private:
    std::function<void(TArgs...)> FHandler;
    std::string FMethodName;
};

using TNotifyEvent = TEvent<TObject*>;

// A method of an object, kept so that registrations can be found again: two are equal when both
// the object and the method are. Calling an empty one does nothing and answers R().
//
//     using THook = Vcl::TObjectMethod<bool(TMessage&)>;
//     THook Hook(this, &TMine::Hook);
template <class TSignature> class TObjectMethod;

template <class R, class... TArgs> class TObjectMethod<R(TArgs...)> {
public:
    template <class T> using TMethod = R (T::*)(TArgs...);

    TObjectMethod() = default;

    // The object is taken as the class of the method, so that a derived object's pointer and
    // its base class's pointer name the same registration.
    template <class T, class TObjectClass>
    requires std::is_convertible_v<TObjectClass*, T*> TObjectMethod(TObjectClass* Object,
                                                                    TMethod<T> Method)
        : FObject(static_cast<T*>(Object)), FInvoker(&Invoke<T>) {
        static_assert(sizeof(Method) <= sizeof(TMethodBytes), "member pointer too large");
        std::memcpy(FMethod.data(), &Method, sizeof(Method));
    }

    explicit operator bool() const { return FObject != nullptr && FInvoker != nullptr; }

    R operator()(TArgs... Args) const {
        if (!*this) return R();
        return FInvoker(FObject, FMethod, Args...);
    }

    // The invoker is one function per object class, so it tells the method's class apart too.
    friend bool operator==(const TObjectMethod& A, const TObjectMethod& B) {
        return A.FObject == B.FObject && A.FInvoker == B.FInvoker && A.FMethod == B.FMethod;
    }

private:
    // A member pointer is kept as its bytes (zero-padded) so that any class's fits one type.
    using TMethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using TInvoker = R (*)(void*, const TMethodBytes&, TArgs...);

    template <class T> static R Invoke(void* Object, const TMethodBytes& Bytes, TArgs... Args) {
        TMethod<T> Method;
        std::memcpy(&Method, Bytes.data(), sizeof(Method));
        return (static_cast<T*>(Object)->*Method)(Args...);
    }

    void* FObject = nullptr;
    TMethodBytes FMethod{};
    TInvoker FInvoker = nullptr;
};

} // namespace Vcl
