// An ordered list of registered methods (hooks, notification callbacks) that can be walked while
// the methods called add or remove registrations, even their own or each other's.
//
//     Vcl::TMethodList<void(int)> Listeners;
//     Listeners.Add(Vcl::TObjectMethod<void(int)>(this, &TMine::Heard));
//     Listeners.Walk(false, [](const auto& Method) { Method(7); return false; });
//
// A walk reaches every registration that was there when it began and is still there when its turn
// comes, exactly once: one removed meanwhile is not called (its object may be gone), one added
// meanwhile waits for the next walk. Nothing is allocated by a walk.
#pragma once

#include <flipbook/platform/vcl/Events.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vcl {

template <class TSignature> class TMethodList {
public:
    using TMethod = TObjectMethod<TSignature>;

    int32_t Count() const {
        return static_cast<int32_t>(std::count_if(FItems.begin(), FItems.end(),
                                                  [](const TItem& Item) { return Item.Live; }));
    }

    // Position of the first registration equal to Method, or -1.
    int32_t IndexOf(const TMethod& Method) const {
        int32_t Index = 0;
        for (const TItem& Item : FItems) {
            if (!Item.Live) continue;
            if (Item.Method == Method) return Index;
            ++Index;
        }
        return -1;
    }

    void Add(const TMethod& Method) { FItems.push_back({Method, true}); }

    // Removes the first registration equal to Method; answers whether there was one. During a
    // walk the entry is only marked, and the list closes up once the outermost walk is over.
    bool Remove(const TMethod& Method) {
        auto It = std::find_if(FItems.begin(), FItems.end(), [&](const TItem& Item) {
            return Item.Live && Item.Method == Method;
        });
        if (It == FItems.end()) return false;
        if (FWalks > 0) {
            It->Live = false;
            FRemovedDuringWalk = true;
        } else {
            FItems.erase(It);
        }
        return true;
    }

    // Calls Visit(Method) for the registrations, first to last or last to first; stops at the
    // first Visit that answers true, and answers whether one did.
    template <class TVisit> bool Walk(bool LastFirst, TVisit&& Visit) {
        TWalkScope Scope(*this);
        const size_t Count = FItems.size();
        for (size_t Step = 0; Step < Count; ++Step) {
            const size_t I = LastFirst ? Count - 1 - Step : Step;
            if (!FItems[I].Live) continue;
            // A copy: registrations added by the call may move the list's storage.
            const TMethod Method = FItems[I].Method;
            if (Visit(Method)) return true;
        }
        return false;
    }

private:
    struct TItem {
        TMethod Method;
        bool Live;
    };

    // Counts nested walks and closes up the list after the outermost one, also when a call
    // raises.
    class TWalkScope {
    public:
        explicit TWalkScope(TMethodList& List) : FList(List) { ++FList.FWalks; }
        ~TWalkScope() {
            if (--FList.FWalks > 0 || !FList.FRemovedDuringWalk) return;
            FList.FRemovedDuringWalk = false;
            std::erase_if(FList.FItems, [](const TItem& Item) { return !Item.Live; });
        }
        TWalkScope(const TWalkScope&) = delete;
        TWalkScope& operator=(const TWalkScope&) = delete;

    private:
        TMethodList& FList;
    };

    std::vector<TItem> FItems;
    int32_t FWalks = 0;
    bool FRemovedDuringWalk = false;
};

} // namespace Vcl
