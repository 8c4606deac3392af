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

#include "platform/vcl/SysUtils.h"

#include <functional>
#include <string>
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

} // namespace Vcl
