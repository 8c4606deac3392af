// The names of an owner's components, ignoring case, so that the check for a unique name and
// FindComponent take constant time instead of a pass over every sibling. The table holds the
// components themselves and reads their names (a component is removed before it is renamed and
// added again after); empty names are not kept. Two components of one name (possible only where
// an override of ValidateRename allows it) are both kept; Find then leaves the choice to the
// owner's own order.
#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_set>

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
    // Hashing and comparing by name ignoring case, for names and components alike.
    struct THash {
        using is_transparent = void;
        size_t operator()(std::string_view Name) const;
        size_t operator()(const TComponent* Component) const;
    };
    struct TSameName {
        using is_transparent = void;
        bool operator()(std::string_view A, const TComponent* B) const;
        bool operator()(const TComponent* A, std::string_view B) const { return (*this)(B, A); }
        bool operator()(const TComponent* A, const TComponent* B) const;
    };
    std::unordered_multiset<TComponent*, THash, TSameName> FByName;
};

} // namespace Vcl
