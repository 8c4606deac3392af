/*
 * Keeps callbacks in a vector that may hold duplicates, and calls them newest first while they may
 * change it.
 */
#include <flipbook/directdraw/DXDrawNotify.h>

#include <algorithm>

namespace DXDraws {

int32_t TDXDrawNotifyList::IndexOf(const TDXDrawNotifyProc& Proc) const {
    auto It = std::find(FItems.begin(), FItems.end(), Proc);
    return It == FItems.end() ? -1 : static_cast<int32_t>(It - FItems.begin());
}

void TDXDrawNotifyList::Add(const TDXDrawNotifyProc& Proc) {
    FItems.push_back(Proc);
}

bool TDXDrawNotifyList::Remove(const TDXDrawNotifyProc& Proc) {
    int32_t Index = IndexOf(Proc);
    if (Index < 0) return false;
    FItems.erase(FItems.begin() + Index);
    return true;
}

void TDXDrawNotifyList::Notify(TCustomDXDraw* Sender, TDXDrawNotification NotifyType) const {
    for (int32_t I = Count() - 1; I >= 0; --I) {
        // With four entries, if the callback at 3 removes two, Count() is 2: I = 2 is skipped and
        // the walk goes on at 1.
        if (I >= Count()) continue;
        // A copy, so that registrations added by the callback cannot move it under the call.
        TDXDrawNotifyProc Proc = FItems[static_cast<size_t>(I)];
        Proc(Sender, NotifyType);
    }
}

} // namespace DXDraws
