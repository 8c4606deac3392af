/*
 * A hash set of component pointers finds components by name, with hashing and comparison reading
 * the name from the component itself. A component's name must therefore stay the same from Add to
 * Remove, or the lookup would search under the wrong hash.
 */
#include <flipbook/platform/vcl/ComponentNames.h>

#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <cstdint>
#include <iterator>

namespace Vcl {

// FNV-1a over the bytes with ASCII letters lowered and every other byte above 127 taken as
// one: names that AnsiSameText finds equal hash alike (case folding keeps such bytes there).
size_t TComponentNames::THash::operator()(std::string_view Name) const {
    uint64_t Hash = 14695981039346656037u;
    for (char C : Name) {
        auto Byte = static_cast<uint8_t>(C);
        if (Byte >= 'A' && Byte <= 'Z') Byte = static_cast<uint8_t>(Byte + 32);
        if (Byte >= 0x80) Byte = 0x80;
        Hash = (Hash ^ Byte) * 1099511628211u;
    }
    return static_cast<size_t>(Hash);
}

size_t TComponentNames::THash::operator()(const TComponent* Component) const {
    return (*this)(Component->Name());
}

bool TComponentNames::TSameName::operator()(std::string_view A, const TComponent* B) const {
    return AnsiSameText(A, B->Name());
}

bool TComponentNames::TSameName::operator()(const TComponent* A, const TComponent* B) const {
    return AnsiSameText(A->Name(), B->Name());
}

void TComponentNames::Add(std::string_view Name, TComponent* Component) {
    // Name is just tested for being empty; the hash comes from the component, which must already
    // bear the name at this call.
    if (!Name.empty()) FByName.insert(Component);
}

void TComponentNames::Remove(std::string_view Name, TComponent* Component) {
    if (Name.empty()) return;
    auto [First, Last] = FByName.equal_range(Name);
    // Components of the same name share this range, so the pointer decides which single entry
    // goes.
    for (auto It = First; It != Last; ++It)
        if (*It == Component) {
            FByName.erase(It);
            return;
        }
}

TComponent* TComponentNames::Find(std::string_view Name, bool& Ambiguous) const {
    auto [First, Last] = FByName.equal_range(Name);
    // A second entry in the range is enough to make the name ambiguous; the component returned is
    // then merely the first in the table's order.
    Ambiguous = First != Last && std::next(First) != Last;
    return First == Last ? nullptr : *First;
}

} // namespace Vcl
