/*
 * Keeps lists of strings, each with an object pointer beside it, and converts them to and from
 * line text, comma text and the form stored by a filer. TStrings does the conversions through
 * calls such as Count, Strings, Add and Clear, so they work for any kind of list. TStringList
 * holds the entries and may keep them sorted. Sorting, searching and duplicates all go by
 * AnsiCompareText, which ignores case. In a sorted list the order decides an entry's place, so
 * AddObject chooses the index, while InsertObject and SetStrings throw.
 */
#include <flipbook/platform/vcl/Strings.h>

#include <flipbook/platform/vcl/Filer.h>

#include <algorithm>

namespace Vcl {

namespace {

[[noreturn]] void IndexError(int32_t Index) {
    throw EListError(Format("List index out of bounds (%d)", {Index}));
}
[[noreturn]] void SortedError() {
    throw EListError("Operation not allowed on sorted list");
}

// An empty string needs quotes to show up as an entry at all. The cast to an unsigned byte keeps
// characters above 127 from counting as blanks where char is signed.
bool NeedsQuotes(std::string_view S) {
    if (S.empty()) return true;
    return std::any_of(S.begin(), S.end(), [](char C) {
        return static_cast<uint8_t>(C) <= ' ' || C == ',' || C == '"';
    });
}

} // namespace

int32_t TStrings::AddObject(std::string S, TObject* Object) {
    int32_t Index = Count();
    InsertObject(Index, std::move(S), Object);
    return Index;
}

int32_t TStrings::IndexOf(std::string_view S) const {
    for (int32_t I = 0; I < Count(); ++I)
        if (AnsiCompareText(Strings(I), S) == 0) return I;
    return -1;
}

// Compares the pointers themselves and returns the first match.
int32_t TStrings::IndexOfObject(const TObject* Object) const {
    for (int32_t I = 0; I < Count(); ++I)
        if (Objects(I) == Object) return I;
    return -1;
}

// The last string gets a line break too, which SetText does not take for another, empty line.
std::string TStrings::Text() const {
    std::string Result;
    for (int32_t I = 0; I < Count(); ++I) {
        Result += Strings(I);
        Result += "\r\n";
    }
    return Result;
}

// CR, LF and the pair CR LF each end one line. A CR LF, CR LF, b gives "a", an empty string and
// "b", while a break at the very end adds nothing.
void TStrings::SetText(std::string_view Value) {
    Clear();
    size_t Pos = 0;
    while (Pos < Value.size()) {
        size_t End = Value.find_first_of("\r\n", Pos);
        if (End == std::string_view::npos) End = Value.size();
        Add(std::string(Value.substr(Pos, End - Pos)));
        Pos = End;
        if (Pos < Value.size() && Value[Pos] == '\r') ++Pos;
        if (Pos < Value.size() && Value[Pos] == '\n') ++Pos;
    }
}

// Strings with blanks, commas or quotes are put in quotes, with inner quotes doubled: the entries
// a, b c and d"e become a,"b c","d""e".
std::string TStrings::CommaText() const {
    std::string Result;
    for (int32_t I = 0; I < Count(); ++I) {
        if (I > 0) Result += ',';
        const std::string& S = Strings(I);
        if (!NeedsQuotes(S)) {
            Result += S;
            continue;
        }
        Result += '"';
        for (char C : S)
            Result += C == '"' ? std::string("\"\"") : std::string(1, C);
        Result += '"';
    }
    return Result;
}

void TStrings::SetCommaText(std::string_view Value) {
    Clear();
    auto IsBlank = [](char C) { return static_cast<uint8_t>(C) <= ' '; };
    size_t Pos = 0;
    auto SkipBlanks = [&] {
        while (Pos < Value.size() && IsBlank(Value[Pos]))
            ++Pos;
    };
    SkipBlanks();
    // Text that is empty or only blanks gives an empty list, not a list with one empty entry. From
    // here on Pos is inside the text at the top of each round.
    if (Pos == Value.size()) return;
    while (true) {
        std::string Item;
        if (Value[Pos] == '"') {
            // A doubled quote stands for one quote character, and a single one closes the entry.
            // If the closing quote is missing, the entry runs to the end of the text.
            for (++Pos; Pos < Value.size(); ++Pos) {
                if (Value[Pos] == '"') {
                    if (Pos + 1 < Value.size() && Value[Pos + 1] == '"') {
                        Item += '"';
                        ++Pos;
                        continue;
                    }
                    ++Pos;
                    break;
                }
                Item += Value[Pos];
            }
        }
        // Up to the next separator; after a closing quote this belongs to the entry too.
        while (Pos < Value.size() && Value[Pos] != ',' && !IsBlank(Value[Pos]))
            Item += Value[Pos++];
        Add(std::move(Item));
        SkipBlanks();
        if (Pos == Value.size()) return;
        // Blanks separate entries as commas do, and a comma with blanks around it counts once: "a
        // b , c" has three entries. Two commas in a row enclose an empty one, so "a,,b" gives a,
        // an empty string and b.
        if (Value[Pos] == ',') {
            ++Pos;
            SkipBlanks();
            // A comma at the end stands for an empty last entry.
            if (Pos == Value.size()) {
                Add("");
                return;
            }
        }
    }
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TStrings*>(Source)) {
        // Without this test, assigning a list to itself would clear it before copying.
        if (Other == this) return;
        Clear();
        for (int32_t I = 0; I < Other->Count(); ++I)
            AddObject(Other->Strings(I), Other->Objects(I));
        return;
    }
    TPersistent::Assign(Source);
}

// Only the strings are stored, not the objects. Reading clears the list first, so the stored
// strings replace its contents. The last argument tells the filer whether there is anything to
// write.
void TStrings::DefineProperties(TFiler* Filer) {
    Filer->DefineProperty(
        "Strings",
        [this](TReader* Reader) {
            Clear();
            Reader->ReadListBegin();
            while (!Reader->EndOfList())
                Add(Reader->ReadString());
            Reader->ReadListEnd();
        },
        [this](TWriter* Writer) {
            Writer->WriteListBegin();
            for (int32_t I = 0; I < Count(); ++I)
                Writer->WriteString(Strings(I));
            Writer->WriteListEnd();
        },
        Count() > 0);
}

void TStringList::CheckIndex(int32_t Index) const {
    if (Index < 0 || Index >= Count()) IndexError(Index);
}

const std::string& TStringList::Strings(int32_t Index) const {
    CheckIndex(Index);
    return FEntries[static_cast<size_t>(Index)].String;
}

void TStringList::SetStrings(int32_t Index, std::string Value) {
    // A new text could break the order that Find relies on. SetObjects has no such test, because
    // the objects play no part in the order.
    if (FSorted) SortedError();
    CheckIndex(Index);
    FEntries[static_cast<size_t>(Index)].String = std::move(Value);
}

TObject* TStringList::Objects(int32_t Index) const {
    CheckIndex(Index);
    return FEntries[static_cast<size_t>(Index)].Object;
}

void TStringList::SetObjects(int32_t Index, TObject* Value) {
    CheckIndex(Index);
    FEntries[static_cast<size_t>(Index)].Object = Value;
}

// Binary search, valid only while the entries are in order. Index is set either way: to the first
// equal entry, or to the place where S belongs. With "apple" and "cat" in the list, "Bee" gives
// false and index 1.
bool TStringList::Find(std::string_view S, int32_t& Index) const {
    auto It = std::lower_bound(
        FEntries.begin(), FEntries.end(), S,
        [](const TEntry& E, std::string_view V) { return AnsiCompareText(E.String, V) < 0; });
    Index = static_cast<int32_t>(It - FEntries.begin());
    return It != FEntries.end() && AnsiCompareText(It->String, S) == 0;
}

int32_t TStringList::AddObject(std::string S, TObject* Object) {
    // Duplicates are checked only in a sorted list; here the entry simply goes to the end.
    if (!FSorted) {
        FEntries.push_back({std::move(S), Object});
        return Count() - 1;
    }
    int32_t Index = 0;
    if (Find(S, Index)) {
        // The existing entry stays as it is, so the object passed in is not stored.
        if (FDuplicates == dupIgnore) return Index;
        if (FDuplicates == dupError) throw EListError("String list does not allow duplicates");
        // A permitted duplicate goes after the ones already there, which keeps equal strings in
        // the order they were added.
        while (Index < Count() &&
               AnsiCompareText(FEntries[static_cast<size_t>(Index)].String, S) == 0)
            ++Index;
    }
    FEntries.insert(FEntries.begin() + Index, {std::move(S), Object});
    return Index;
}

void TStringList::InsertObject(int32_t Index, std::string S, TObject* Object) {
    if (FSorted) SortedError();
    // An index equal to Count is allowed and appends, which TStrings::AddObject relies on.
    if (Index < 0 || Index > Count()) IndexError(Index);
    FEntries.insert(FEntries.begin() + Index, {std::move(S), Object});
}

void TStringList::Delete(int32_t Index) {
    CheckIndex(Index);
    FEntries.erase(FEntries.begin() + Index);
}

// Both ways return the first match, but the sorted list finds it by binary search.
int32_t TStringList::IndexOf(std::string_view S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    int32_t Index = 0;
    return Find(S, Index) ? Index : -1;
}

void TStringList::SetSorted(bool Value) {
    // The sort is stable, so strings that differ only in case keep their relative order.
    // Duplicates already present are kept. Switching sorting off leaves the entries where they
    // are.
    if (Value && !FSorted)
        std::stable_sort(FEntries.begin(), FEntries.end(), [](const TEntry& A, const TEntry& B) {
            return AnsiCompareText(A.String, B.String) < 0;
        });
    FSorted = Value;
}

} // namespace Vcl
