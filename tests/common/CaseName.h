// GoogleTest prints a case of a parameterised test's table by its name, not as the bytes of the
// struct. In the namespace of the case struct (one with a Name member):
//
//     using CaseName::PrintTo;
#pragma once

#include <ostream>
#include <string_view>

namespace CaseName {

template <class TCase>
requires requires(const TCase& Case) {
    std::string_view(Case.Name);
}
void PrintTo(const TCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

} // namespace CaseName
