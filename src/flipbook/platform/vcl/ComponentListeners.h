// The components of one owner that hear its notifications, in the owner's order, and the ones
// inserted since the owner last sent one (not yet sorted into hearing or not). Each component is
// kept under the key its owner gave it (ascending in the owner's order), so that adding and
// removing one takes logarithmic time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vcl {

class TComponent;

class TComponentListeners {
public:
    size_t Count() const { return FHearing.size(); }
    TComponent* Items(size_t Index) const { return FHearing[Index].second; }
    void Add(uint64_t Key, TComponent* Component);
    void Remove(uint64_t Key);
    // Replaces the hearing ones (after the owner gave its components new keys), in key order.
    void Reset(std::vector<std::pair<uint64_t, TComponent*>> Hearing) {
        FHearing = std::move(Hearing);
    }

    void AddWaiting(TComponent* Component) { FWaiting.push_back(Component); }
    void RemoveWaiting(TComponent* Component);
    // The waiting components, oldest first; none wait afterwards.
    std::vector<TComponent*> TakeWaiting() { return std::exchange(FWaiting, {}); }

private:
    std::vector<std::pair<uint64_t, TComponent*>> FHearing; // sorted by key
    std::vector<TComponent*> FWaiting;
};

} // namespace Vcl
