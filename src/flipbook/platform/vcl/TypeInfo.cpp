/*
 * Keeps run-time descriptions of classes: their parents, published properties, fields and methods,
 * and the factories that create them. A TClassInfo sorts its published entries into three lists
 * when built and, if it has a factory, enters itself in a registry shared by the whole program.
 * Member lookups start at the class itself and climb the parent pointers, while FindClass and
 * ForEachClass work on the registry. Names are compared without regard to case throughout.
 */
#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>
#include <map>

namespace Vcl {

namespace {

struct TCaseBlindLess {
    bool operator()(const std::string& A, const std::string& B) const {
        return AnsiCompareText(A, B) < 0;
    }
};

// Built on first use, so that tables registering during start-up find it ready.
std::map<std::string, const TClassInfo*, TCaseBlindLess>& Registry() {
    static std::map<std::string, const TClassInfo*, TCaseBlindLess> Classes;
    return Classes;
}

// Searches one class's own list and returns a pointer into it, or null. The pointer holds as long
// as that list doesn't change, which is so once the TClassInfo is built.
template <class T> const T* FindByName(const std::vector<T>& Entries, std::string_view Name) {
    for (const T& Entry : Entries)
        if (AnsiSameText(Entry.Name, Name)) return &Entry;
    return nullptr;
}

} // namespace

TPropInfo::TPropInfo() = default;
TPropInfo::TPropInfo(const TPropInfo&) = default;
TPropInfo::TPropInfo(TPropInfo&&) noexcept = default;
TPropInfo& TPropInfo::operator=(const TPropInfo&) = default;
TPropInfo& TPropInfo::operator=(TPropInfo&&) noexcept = default;
TPropInfo::~TPropInfo() = default;

// What records which of the three members was filled; the other two stay default-constructed and
// must not be read as entries.
TPublished::TPublished(TPropInfo P) : Prop(std::move(P)), What(TWhat::Property) {}
TPublished::TPublished(TFieldInfo F) : Field(std::move(F)), What(TWhat::Field) {}
TPublished::TPublished(TMethodInfo M) : Method(std::move(M)), What(TWhat::Method) {}
TPublished::TPublished(const TPublished&) = default;
TPublished::~TPublished() = default;

// The root of the hierarchy: its null parent is what ends the climbs through FParent.
const TClassInfo TPersistent::ClassInfo = Publish<TPersistent>("TPersistent", nullptr, {});

// Stores the parent's address without reading through it, so a table may be built before its
// parent's table during start-up. Lookups that climb must wait until both exist.
TClassInfo::TClassInfo(const char* Name, const TClassInfo* Parent,
                       TComponentFactory AComponentFactory, TItemFactory AItemFactory,
                       std::initializer_list<TPublished> Entries, const std::type_info* Type,
                       bool BaseNotification)
    : FName(Name), FParent(Parent), FComponentFactory(AComponentFactory),
      FItemFactory(AItemFactory), FType(Type), FBaseNotification(BaseNotification) {
    for (const TPublished& Entry : Entries) {
        switch (Entry.What) {
        case TPublished::TWhat::Property:
            FProperties.push_back(Entry.Prop);
            break;
        case TPublished::TWhat::Field:
            FFields.push_back(Entry.Field);
            break;
        case TPublished::TWhat::Method:
            FMethods.push_back(Entry.Method);
            break;
        }
    }
    // A class without a factory can't be created by name and isn't entered, so FindClass won't
    // find it, though its descendants still reach it as a parent. The registry keeps this object's
    // address, so it must stay where it is.
    if (FComponentFactory != nullptr || FItemFactory != nullptr) RegisterClass(*this);
}

// A class counts as inheriting from itself, and a null Other gives false.
bool TClassInfo::InheritsFrom(const TClassInfo* Other) const {
    for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
        if (C == Other) return true;
    return false;
}

// The most derived declaration wins.
const TPropInfo* TClassInfo::FindProperty(std::string_view PropName) const {
    for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
        if (const TPropInfo* P = FindByName(C->FProperties, PropName)) return P;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view FieldName) const {
    for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
        if (const TFieldInfo* F = FindByName(C->FFields, FieldName)) return F;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view MethodName) const {
    for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
        if (const TMethodInfo* M = FindByName(C->FMethods, MethodName)) return M;
    return nullptr;
}

// A subclass may republish an inherited property (with a new default): it keeps the place of the
// first declaration and takes the newest description.
void TClassInfo::ForEachProperty(const std::function<void(const TPropInfo&)>& Visit) const {
    std::vector<const TClassInfo*> Chain;
    for (const TClassInfo* C = this; C != nullptr; C = C->FParent)
        Chain.push_back(C);
    std::vector<const TPropInfo*> Ordered;
    // Goes from the root down, so inherited properties come first. If a base publishes A and B and
    // a subclass republishes A and adds C, the visit order is A as the subclass describes it, then
    // B, then C.
    for (auto C = Chain.rbegin(); C != Chain.rend(); ++C)
        for (const TPropInfo& P : (*C)->FProperties) {
            auto Same = std::find_if(Ordered.begin(), Ordered.end(), [&](const TPropInfo* Q) {
                return AnsiSameText(Q->Name, P.Name);
            });
            if (Same != Ordered.end())
                *Same = &P;
            else
                Ordered.push_back(&P);
        }
    for (const TPropInfo* P : Ordered)
        Visit(*P);
}

// Returns null for a name that was never registered.
const TClassInfo* FindClass(std::string_view ClassName) {
    auto& Classes = Registry();
    auto It = Classes.find(std::string(ClassName));
    return It != Classes.end() ? It->second : nullptr;
}

bool RegisterClass(const TClassInfo& Info) {
    // emplace doesn't replace an existing entry: the first class registered under a name stays,
    // and a second one, even if it differs just in case, gets false.
    return Registry().emplace(Info.Name(), &Info).second;
}

void ForEachClass(const std::function<void(const TClassInfo&)>& Visit) {
    // The order is that of the names without regard to case, not the order of registration.
    for (const auto& [Name, Info] : Registry())
        Visit(*Info);
}

} // namespace Vcl
