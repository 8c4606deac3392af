/*
 * Keeps a list of callbacks, passing additions, lookups and removals on to FItems, and hands the
 * sender and the notification kind to the callbacks that Walk visits.
 */
#include <flipbook/directdraw/DXDrawNotify.h>

namespace DXDraws {

int32_t TDXDrawNotifyList::IndexOf(const TDXDrawNotifyProc& Proc) const {
    return FItems.IndexOf(Proc);
}

void TDXDrawNotifyList::Add(const TDXDrawNotifyProc& Proc) {
    FItems.Add(Proc);
}

bool TDXDrawNotifyList::Remove(const TDXDrawNotifyProc& Proc) {
    return FItems.Remove(Proc);
}

void TDXDrawNotifyList::Notify(TCustomDXDraw* Sender, TDXDrawNotification NotifyType) {
    FItems.Walk(true, [&](const TDXDrawNotifyProc& Proc) {
        Proc(Sender, NotifyType);
        return false;
    });
}

} // namespace DXDraws
