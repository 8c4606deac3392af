#include <flipbook/platform/vcl/ComponentNames.h>

#include <flipbook/platform/vcl/SysUtils.h>

#include <iterator>

namespace Vcl {

void TComponentNames::Add(std::string_view Name, TComponent* Component) {
    if (!Name.empty()) FByName.emplace(AnsiLowerCase(Name), Component);
}

void TComponentNames::Remove(std::string_view Name, TComponent* Component) {
    if (Name.empty()) return;
    auto [First, Last] = FByName.equal_range(AnsiLowerCase(Name));
    for (auto It = First; It != Last; ++It)
        if (It->second == Component) {
            FByName.erase(It);
            return;
        }
}

TComponent* TComponentNames::Find(std::string_view Name, bool& Ambiguous) const {
    auto [First, Last] = FByName.equal_range(AnsiLowerCase(Name));
    Ambiguous = First != Last && std::next(First) != Last;
    return First == Last ? nullptr : First->second;
}

} // namespace Vcl
