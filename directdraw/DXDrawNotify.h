// The display control's notification protocol: the kinds of notification, the callback type
// identified by (method, object), and the ordered list of registrations the control keeps.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace DXDraws {

class TCustomDXDraw;

// One stage of the display control's life cycle, sent to every registered callback.
enum TDXDrawNotification : uint8_t {
    dnDestroying = 0,        // the control is being destroyed
    dnInitializing = 1,      // initialisation begins; no driver or device yet
    dnInitialize = 2,        // the device and the surfaces exist
    dnInitializeSurface = 3, // the back surface is ready (also after a re-make at a new size)
    dnFinalize = 4,          // the device is about to go
    dnFinalizeSurface = 5,   // the back surface is about to go (also before a re-make)
    dnRestoreSurface = 6,    // the surfaces were restored; their contents must be made again
    dnSurfaceSize = 7,       // the surface size was set or may have changed
};

// A method of an object taking (Sender, NotifyType). Two callbacks are the same registration when
// both the object and the method are equal.
//
//   Control->AttachNotify(TDXDrawNotifyProc(this, &TMyComponent::DXDrawNotify));
class TDXDrawNotifyProc {
public:
    template <class T> using TMethod = void (T::*)(TCustomDXDraw*, TDXDrawNotification);

    TDXDrawNotifyProc() = default;

    // The object is taken as the class of the method, so that a derived object's pointer and
    // its base class's pointer name the same registration.
    template <class T, class TObjectClass>
    requires std::is_convertible_v<TObjectClass*, T*> TDXDrawNotifyProc(TObjectClass* Object,
                                                                        TMethod<T> Method)
        : FObject(static_cast<T*>(Object)), FInvoker(&Invoke<T>) {
        static_assert(sizeof(Method) <= sizeof(TMethodBytes), "member pointer too large");
        std::memcpy(FMethod.data(), &Method, sizeof(Method));
    }

    explicit operator bool() const { return FObject != nullptr && FInvoker != nullptr; }

    void operator()(TCustomDXDraw* Sender, TDXDrawNotification NotifyType) const {
        if (*this) FInvoker(FObject, FMethod, Sender, NotifyType);
    }

    // The invoker is one function per object class, so it tells the method's class apart too.
    friend bool operator==(const TDXDrawNotifyProc& A, const TDXDrawNotifyProc& B) {
        return A.FObject == B.FObject && A.FInvoker == B.FInvoker && A.FMethod == B.FMethod;
    }

private:
    // A member pointer is kept as its bytes (zero-padded) so that any class's fits one type.
    using TMethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using TInvoker = void (*)(void*, const TMethodBytes&, TCustomDXDraw*, TDXDrawNotification);

    template <class T>
    static void Invoke(void* Object, const TMethodBytes& Bytes, TCustomDXDraw* Sender,
                       TDXDrawNotification NotifyType) {
        TMethod<T> Method;
        std::memcpy(&Method, Bytes.data(), sizeof(Method));
        (static_cast<T*>(Object)->*Method)(Sender, NotifyType);
    }

    void* FObject = nullptr;
    TMethodBytes FMethod{};
    TInvoker FInvoker = nullptr;
};

// The registrations of one control, in the order they were attached.
class TDXDrawNotifyList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

    // Index of the first registration equal to Proc, or -1.
    int32_t IndexOf(const TDXDrawNotifyProc& Proc) const;
    void Add(const TDXDrawNotifyProc& Proc);
    // Removes the first registration equal to Proc; answers whether there was one.
    bool Remove(const TDXDrawNotifyProc& Proc);

    // Calls the registrations from the last attached to the first; the count is read once.
    // A callback may detach itself on the way. When one detaches an earlier registration the
    // list shrinks under the walk; positions that no longer exist are skipped, so nothing is
    // called out of range.
    void Notify(TCustomDXDraw* Sender, TDXDrawNotification NotifyType) const;

private:
    std::vector<TDXDrawNotifyProc> FItems;
};

} // namespace DXDraws
