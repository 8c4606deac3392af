// The display control's notification protocol: the kinds of notification, the callback type
// identified by (method, object), and the ordered list of registrations the control keeps.
#pragma once

#include <flipbook/platform/vcl/MethodList.h>

#include <cstdint>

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
using TDXDrawNotifyProc = Vcl::TObjectMethod<void(TCustomDXDraw*, TDXDrawNotification)>;

// The registrations of one control, in the order they were attached.
class TDXDrawNotifyList {
public:
    int32_t Count() const { return FItems.Count(); }

    // Index of the first registration equal to Proc, or -1.
    int32_t IndexOf(const TDXDrawNotifyProc& Proc) const;
    void Add(const TDXDrawNotifyProc& Proc);
    // Removes the first registration equal to Proc; answers whether there was one.
    bool Remove(const TDXDrawNotifyProc& Proc);

    // Calls the registrations from the last attached to the first. A callback may attach or
    // detach any registration on the way: each one attached when the walk began is called once,
    // unless it was detached before its turn; those attached meanwhile hear the next one.
    void Notify(TCustomDXDraw* Sender, TDXDrawNotification NotifyType);

private:
    Vcl::TMethodList<void(TCustomDXDraw*, TDXDrawNotification)> FItems;
};

} // namespace DXDraws
