// Finding a list's item by the letter typed.
#include "ItemByLetter.h"

#include <cctype>

namespace Vcl {

// Walks the list once as a ring that starts after Current, so typing the same letter again steps
// through the matches in turn.
int32_t NextItemByLetter(const TStrings& Items, int32_t Current, char Key) {
    if (static_cast<unsigned char>(Key) < 32) return -1;
    const int32_t Count = Items.Count();
    const int Wanted = std::toupper(static_cast<unsigned char>(Key));
    for (int32_t Step = 1; Step <= Count; ++Step) {
        // With 5 items and Current 3 the order is 4, 0, 1, 2, 3. Any negative Current starts at 0.
        const int32_t I = ((Current < 0 ? -1 : Current) + Step) % Count;
        const std::string& S = Items.Strings(I);
        if (!S.empty() && std::toupper(static_cast<unsigned char>(S[0])) == Wanted) return I;
    }
    return -1;
}

} // namespace Vcl
