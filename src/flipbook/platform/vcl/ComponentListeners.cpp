/*
 * Binary search by key keeps the hearing components sorted without a separate sort, while the
 * waiting ones stay in order of arrival.
 */
#include <flipbook/platform/vcl/ComponentListeners.h>

#include <algorithm>

namespace Vcl {

namespace {

bool KeyBelow(const std::pair<uint64_t, TComponent*>& Entry, uint64_t Key) {
    return Entry.first < Key;
}

} // namespace

void TComponentListeners::Add(uint64_t Key, TComponent* Component) {
    FHearing.insert(std::lower_bound(FHearing.begin(), FHearing.end(), Key, KeyBelow),
                    {Key, Component});
}

void TComponentListeners::Remove(uint64_t Key) {
    auto It = std::lower_bound(FHearing.begin(), FHearing.end(), Key, KeyBelow);
    // The search yields the first key not below the one asked for, so an absent key must be told
    // apart here and removes nothing.
    if (It != FHearing.end() && It->first == Key) FHearing.erase(It);
}

void TComponentListeners::RemoveWaiting(TComponent* Component) {
    // Components leave newest first as a rule: search from the end.
    auto It = std::find(FWaiting.rbegin(), FWaiting.rend(), Component);
    if (It != FWaiting.rend()) FWaiting.erase(std::next(It).base());
}

} // namespace Vcl
