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
    // The key of a component joining the owner last.
    uint64_t NewKey() { return FNextKey++; }
    // Replaces the hearing ones after the owner gave its components the keys 0 to NextKey - 1,
    // in its order.
    void Reset(std::vector<std::pair<uint64_t, TComponent*>> Hearing, uint64_t NextKey) {
        FHearing = std::move(Hearing);
        FNextKey = NextKey;
    }

    void AddWaiting(TComponent* Component) { FWaiting.push_back(Component); }
    void RemoveWaiting(TComponent* Component);
    // The waiting components, oldest first; none wait afterwards.
    std::vector<TComponent*> TakeWaiting() { return std::exchange(FWaiting, {}); }

private:
    std::vector<std::pair<uint64_t, TComponent*>> FHearing; // sorted by key
    std::vector<TComponent*> FWaiting;
    uint64_t FNextKey = 0;
};

} // namespace Vcl
