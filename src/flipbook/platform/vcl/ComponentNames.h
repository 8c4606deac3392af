// The names of an owner's components, ignoring case, so that the check for a unique name and
// FindComponent take constant time instead of a pass over every sibling. Empty names are not
// kept. Two components of one name (possible only where an override of ValidateRename allows
// it) are both kept; Find then leaves the choice to the owner's own order.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Vcl {

class TComponent;

class TComponentNames {
public:
    void Add(std::string_view Name, TComponent* Component);
    void Remove(std::string_view Name, TComponent* Component);
    // The component of that name; nil when there is none, and Ambiguous (not nil) when there
    // are several.
    TComponent* Find(std::string_view Name, bool& Ambiguous) const;

private:
    std::unordered_multimap<std::string, TComponent*> FByName; // keyed by AnsiLowerCase
};

} // namespace Vcl
