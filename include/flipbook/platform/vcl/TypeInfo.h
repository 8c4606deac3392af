// Published properties, fields and methods, and the class registry that the form reader and
// writer work from.
//
// Publishing a class: declare in the class
//     static const Vcl::TClassInfo ClassInfo;
//     const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
// and define one table in the class's .cpp (the parent's properties come first, then these, in
// this order; a class that can be made from an owner, or from a collection, is registered by name):
//     const Vcl::TClassInfo TDXTimer::ClassInfo = Vcl::Publish<TDXTimer>("TDXTimer",
//         &Vcl::TComponent::ClassInfo, {
//         Vcl::Prop::Boolean("ActiveOnly", &TDXTimer::ActiveOnly, &TDXTimer::SetActiveOnly, true),
//         Vcl::Prop::Integer("Interval", &TDXTimer::Interval, &TDXTimer::SetInterval, 1000),
//         Vcl::Prop::Event("OnTimer", &TDXTimer::OnTimer, &TDXTimer::SetOnTimer),
//     });
// Kinds:
//     Prop::Integer(Name, Get, Set [, Default [, &IdentMap]])  int32/uint32/any integer type;
//                                                 IdentMap names values (clBtnFace,
//                                                 DEFAULT_CHARSET)
//     Prop::Boolean / Prop::Double / Prop::String (Name, Get, Set [, Default])
//     Prop::Enum(Name, {"alNone", "alTop"}, Get, Set [, Default])   identifier i is ordinal i
//     Prop::Set(Name, {"doFullScreen", ...}, Get, Set [, Default])   identifier i is bit i; the
//                                 value is an integer, a Vcl::TSet, or a class with
//                                 Bits()/FromBits()
//     Prop::Component(Name, Get, Set)      a reference to a component, by name
//     Prop::Event(Name, Get, Set)          a Vcl::TEvent bound to a published method of the root
//     Prop::Object(Name, Get)              a nested persistent object ("Font.Height = -11"), or a
//                                          collection ("Items = < item ... end >")
//     Prop::StoredWhen(Prop, IsStored)     Prop, written only while IsStored() answers true
// Without a default a property is always written; with one, only when it differs. Component
// references are written when set, events when bound to a method by name.
// A form class also publishes the fields that the reader fills with its components, and the
// methods that events are bound to:
//     Vcl::Field("DXDraw1", &TForm1::DXDraw1), Vcl::Method("FormCreate", &TForm1::FormCreate)
// A form class that publishes only those says it in one line: FLIPBOOK_PUBLISHED
// (PublishedClass.h).
#pragma once

#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/Events.h>
#include <flipbook/platform/vcl/Persistent.h>
#include <flipbook/platform/vcl/PlainFunction.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Vcl {

// A named integer value, for properties written as identifiers.
struct TIdentMapEntry {
    int32_t Value;
    const char* Name;
};
using TIdentMap = std::vector<TIdentMapEntry>;

enum class TPropKind : uint8_t {
    Integer,
    Boolean,
    Double,
    String,
    Enum,
    Set,
    Component,
    Event,
    Object,
};

struct TMethodInfo;

// One published property. Only the accessors of its kind are set.
struct TPropInfo {
    std::string Name;
    TPropKind Kind = TPropKind::Integer;
    // Integer, Boolean, Enum, Set: the value as a 64-bit integer, and its range.
    TPlainFunction<int64_t(TPersistent*)> GetOrd;
    TPlainFunction<void(TPersistent*, int64_t)> SetOrd;
    int64_t MinValue = 0;
    int64_t MaxValue = 0;
    std::optional<int64_t> OrdDefault;
    std::vector<const char*> Names;    // Enum and Set identifiers
    const TIdentMap* Idents = nullptr; // Integer identifiers
    TPlainFunction<double(TPersistent*)> GetFloat;
    TPlainFunction<void(TPersistent*, double)> SetFloat;
    std::optional<double> FloatDefault;
    TPlainFunction<std::string(TPersistent*)> GetString;
    TPlainFunction<void(TPersistent*, const std::string&)> SetString;
    std::optional<std::string> StringDefault;
    TPlainFunction<TComponent*(TPersistent*)> GetComponent;
    // False when the component is not of the property's class.
    TPlainFunction<bool(TPersistent*, TComponent*)> SetComponent;
    // Event: the signature, the bound method's name, and binding to a method of Root.
    const std::type_info* EventType = nullptr;
    TPlainFunction<std::string(TPersistent*)> GetMethodName;
    TPlainFunction<void(TPersistent* Instance, TPersistent* Root, const TMethodInfo&)> SetMethod;
    TPlainFunction<TPersistent*(TPersistent*)> GetObject;
    // When set and false for an instance, the property is not written (any kind).
    TPlainFunction<bool(TPersistent*)> Stored;

    // Made, copied and freed out of line (TypeInfo.cpp): the tables made at start-up hold
    // hundreds, and each copied in place would be code of its own.
    TPropInfo();
    TPropInfo(const TPropInfo&);
    TPropInfo(TPropInfo&&) noexcept;
    TPropInfo& operator=(const TPropInfo&);
    TPropInfo& operator=(TPropInfo&&) noexcept;
    ~TPropInfo();
};

// A published field of a form class that holds one of its components.
struct TFieldInfo {
    std::string Name;
    // Stores Value (nullptr clears); false when Value is not of the field's class.
    TPlainFunction<bool(TPersistent* Root, TComponent* Value)> Set;
};

// A published method that events can be bound to by name.
struct TMethodInfo {
    std::string Name;
    const std::type_info* EventType = nullptr;
    // Stores into *Event (a TEvent of EventType) the method bound to Root.
    TPlainFunction<void(TPersistent* Root, void* Event)> Bind;
};

// One entry of a class's table: a property, a field or a method.
struct TPublished {
    // Out of line, as TPropInfo's.
    TPublished(TPropInfo P);
    TPublished(TFieldInfo F);
    TPublished(TMethodInfo M);
    TPublished(const TPublished&);
    ~TPublished();
    enum class TWhat : uint8_t { Property, Field, Method };
    TPropInfo Prop;
    TFieldInfo Field;
    TMethodInfo Method;
    TWhat What;
};

using TComponentFactory = TComponent* (*)(TComponent* Owner);
using TItemFactory = TCollectionItem* (*)(TCollection* Collection);

// The run-time description of a class: its name, its parent, how to make one, and what it
// publishes.
class TClassInfo {
public:
    // Type is the class described (nullptr: unknown); BaseNotification says that its
    // Notification is TComponent's own (Publish finds both).
    TClassInfo(const char* Name, const TClassInfo* Parent, TComponentFactory AComponentFactory,
               TItemFactory AItemFactory, std::initializer_list<TPublished> Entries,
               const std::type_info* Type = nullptr, bool BaseNotification = false);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const char* Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    bool InheritsFrom(const TClassInfo* Other) const;
    TComponentFactory ComponentFactory() const { return FComponentFactory; }
    // Whether an object of exactly type Type is of this class and leaves Notification to
    // TComponent (overriding nothing of it).
    bool UsesBaseNotification(const std::type_info& Type) const {
        return FBaseNotification && FType != nullptr && *FType == Type;
    }

    // Lookups by name, ignoring case, through the parents.
    const TPropInfo* FindProperty(std::string_view PropName) const;
    const TFieldInfo* FindField(std::string_view FieldName) const;
    const TMethodInfo* FindMethod(std::string_view MethodName) const;
    // Every property, the parents' first, in declaration order.
    void ForEachProperty(const std::function<void(const TPropInfo&)>& Visit) const;

private:
    const char* FName;
    const TClassInfo* FParent;
    TComponentFactory FComponentFactory;
    TItemFactory FItemFactory;
    const std::type_info* FType;
    bool FBaseNotification;
    std::vector<TPropInfo> FProperties;
    std::vector<TFieldInfo> FFields;
    std::vector<TMethodInfo> FMethods;
};

// Registered classes, by name ignoring case; nullptr when unknown. The first class registered
// under a name keeps it.
const TClassInfo* FindClass(std::string_view ClassName);
// Registers Info; false when another class already holds the name. Publish does this itself
// for every class that can be made.
bool RegisterClass(const TClassInfo& Info);
// Every registered class, by name.
void ForEachClass(const std::function<void(const TClassInfo&)>& Visit);

namespace Detail {

template <class M> struct TMemberClass;
template <class C, class R, class... A> struct TMemberClass<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};
template <class C, class R, class... A> struct TMemberClass<R (C::*)(A...) const> {
    using Class = C;
    using Result = R;
};
template <class C, class R, class... A> struct TMemberClass<R (C::*)(A...) noexcept> {
    using Class = C;
    using Result = R;
};
template <class C, class R, class... A> struct TMemberClass<R (C::*)(A...) const noexcept> {
    using Class = C;
    using Result = R;
};
template <class M> using ClassOf = typename TMemberClass<M>::Class;
template <class M> using ValueOf = std::decay_t<typename TMemberClass<M>::Result>;

template <class GetFn> auto Getter(GetFn G) {
    return [G](TPersistent* Instance) -> decltype(auto) {
        return std::invoke(G, static_cast<ClassOf<GetFn>*>(Instance));
    };
}

// The bit mask of a set value: an integer, a TSet (Mask/FromMask) or a class with Bits/FromBits.
template <class V> int64_t SetToMask(const V& Value) {
    if constexpr (std::is_integral_v<V>)
        return static_cast<int64_t>(static_cast<std::make_unsigned_t<V>>(Value));
    else if constexpr (requires { Value.Mask(); })
        return static_cast<int64_t>(Value.Mask());
    else
        return static_cast<int64_t>(Value.Bits());
}
template <class V> V MaskToSet(int64_t Mask) {
    if constexpr (std::is_integral_v<V>)
        return static_cast<V>(Mask);
    else if constexpr (requires { V::FromMask(0u); })
        return V::FromMask(static_cast<uint32_t>(Mask));
    else
        return V::FromBits(static_cast<decltype(std::declval<V>().Bits())>(Mask));
}

template <class E> struct TEventArgs;
template <class... A> struct TEventArgs<TEvent<A...>> {
    template <class C> static void Bind(TPersistent* Root, void* Event, void (C::*M)(A...)) {
        *static_cast<TEvent<A...>*>(Event) = TEvent<A...>(static_cast<C*>(Root), M);
    }
};

} // namespace Detail

namespace Prop {

template <class GetFn, class SetFn>
TPropInfo Integer(std::string Name, GetFn G, SetFn S, std::optional<int64_t> Default = {},
                  const TIdentMap* Idents = nullptr) {
    using V = Detail::ValueOf<GetFn>;
    static_assert(std::is_integral_v<V> || std::is_enum_v<V>, "an integer property");
    using Limits = std::numeric_limits<std::conditional_t<std::is_enum_v<V>, int32_t, V>>;
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Integer;
    P.GetOrd = [Read = Detail::Getter(G)](TPersistent* I) { return static_cast<int64_t>(Read(I)); };
    P.SetOrd = [S](TPersistent* I, int64_t V_) {
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), static_cast<V>(V_));
    };
    // Form integers are 32 bits wide, signed or unsigned as the property is.
    P.MinValue = std::max<int64_t>(static_cast<int64_t>(Limits::min()), INT32_MIN);
    P.MaxValue = static_cast<int64_t>(std::min<uint64_t>(Limits::max(), UINT32_MAX));
    P.OrdDefault = Default;
    P.Idents = Idents;
    return P;
}

template <class GetFn, class SetFn>
TPropInfo Boolean(std::string Name, GetFn G, SetFn S, std::optional<bool> Default = {}) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Boolean;
    P.GetOrd = [Read = Detail::Getter(G)](TPersistent* I) -> int64_t { return Read(I) ? 1 : 0; };
    P.SetOrd = [S](TPersistent* I, int64_t V) {
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), V != 0);
    };
    P.MaxValue = 1;
    if (Default) P.OrdDefault = *Default ? 1 : 0;
    return P;
}

template <class GetFn, class SetFn>
TPropInfo Double(std::string Name, GetFn G, SetFn S, std::optional<double> Default = {}) {
    using V = Detail::ValueOf<GetFn>;
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Double;
    P.GetFloat = [Read = Detail::Getter(G)](TPersistent* I) {
        return static_cast<double>(Read(I));
    };
    P.SetFloat = [S](TPersistent* I, double V_) {
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), static_cast<V>(V_));
    };
    P.FloatDefault = Default;
    return P;
}

template <class GetFn, class SetFn>
TPropInfo String(std::string Name, GetFn G, SetFn S, std::optional<std::string> Default = {}) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::String;
    P.GetString = [Read = Detail::Getter(G)](TPersistent* I) { return std::string(Read(I)); };
    P.SetString = [S](TPersistent* I, const std::string& V) {
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), V);
    };
    P.StringDefault = std::move(Default);
    return P;
}

template <class GetFn, class SetFn>
TPropInfo Enum(std::string Name, std::vector<const char*> Names, GetFn G, SetFn S,
               std::optional<Detail::ValueOf<GetFn>> Default = {}) {
    using V = Detail::ValueOf<GetFn>;
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Enum;
    P.GetOrd = [Read = Detail::Getter(G)](TPersistent* I) { return static_cast<int64_t>(Read(I)); };
    P.SetOrd = [S](TPersistent* I, int64_t V_) {
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), static_cast<V>(V_));
    };
    P.MaxValue = static_cast<int64_t>(Names.size()) - 1;
    P.Names = std::move(Names);
    if (Default) P.OrdDefault = static_cast<int64_t>(*Default);
    return P;
}

template <class GetFn, class SetFn>
TPropInfo Set(std::string Name, std::vector<const char*> Names, GetFn G, SetFn S,
              std::optional<Detail::ValueOf<GetFn>> Default = {}) {
    using V = Detail::ValueOf<GetFn>;
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Set;
    P.GetOrd = [Read = Detail::Getter(G)](TPersistent* I) { return Detail::SetToMask<V>(Read(I)); };
    P.SetOrd = [S](TPersistent* I, int64_t Mask) {
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), Detail::MaskToSet<V>(Mask));
    };
    P.Names = std::move(Names);
    if (Default) P.OrdDefault = Detail::SetToMask<V>(*Default);
    return P;
}

template <class GetFn, class SetFn> TPropInfo Component(std::string Name, GetFn G, SetFn S) {
    using V = std::remove_pointer_t<Detail::ValueOf<GetFn>>;
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Component;
    P.GetComponent = [Read = Detail::Getter(G)](TPersistent* I) -> TComponent* { return Read(I); };
    P.SetComponent = [S](TPersistent* I, TComponent* C) {
        V* Value = dynamic_cast<V*>(C);
        if (C != nullptr && Value == nullptr) return false;
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), Value);
        return true;
    };
    return P;
}

template <class GetFn, class SetFn> TPropInfo Event(std::string Name, GetFn G, SetFn S) {
    using V = Detail::ValueOf<GetFn>;
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Event;
    P.EventType = &typeid(V);
    P.GetMethodName = [Read = Detail::Getter(G)](TPersistent* I) {
        return std::string(Read(I).MethodName());
    };
    P.SetMethod = [S](TPersistent* I, TPersistent* Root, const TMethodInfo& M) {
        V Value;
        M.Bind(Root, &Value);
        Value.SetMethodName(M.Name);
        std::invoke(S, static_cast<Detail::ClassOf<SetFn>*>(I), Value);
    };
    return P;
}

template <class GetFn> TPropInfo Object(std::string Name, GetFn G) {
    TPropInfo P;
    P.Name = std::move(Name);
    P.Kind = TPropKind::Object;
    P.GetObject = [Read = Detail::Getter(G)](TPersistent* I) -> TPersistent* { return Read(I); };
    return P;
}

// Prop written only while IsStored (a const member function of the class, such as
// &TControl::IsFontStored) answers true: a published "stored" clause.
template <class StoredFn> TPropInfo StoredWhen(TPropInfo P, StoredFn IsStored) {
    P.Stored = [Ask = Detail::Getter(IsStored)](TPersistent* I) {
        return static_cast<bool>(Ask(I));
    };
    return P;
}

} // namespace Prop

template <class C, class T> TFieldInfo Field(std::string Name, T* C::*Member) {
    return TFieldInfo{std::move(Name), [Member](TPersistent* Root, TComponent* Value) {
                          T* Typed = dynamic_cast<T*>(Value);
                          if (Value != nullptr && Typed == nullptr) return false;
                          static_cast<C*>(Root)->*Member = Typed;
                          return true;
                      }};
}

template <class C, class... A> TMethodInfo Method(std::string Name, void (C::*M)(A...)) {
    return TMethodInfo{std::move(Name), &typeid(TEvent<A...>), [M](TPersistent* Root, void* Event) {
                           Detail::TEventArgs<TEvent<A...>>::Bind(Root, Event, M);
                       }};
}

// The table of class T: made by Publish so that a class that can be made from an owner
// (a component) or from a collection (an item) gets its factory and its registration.
template <class T>
TClassInfo Publish(const char* Name, const TClassInfo* Parent,
                   std::initializer_list<TPublished> Entries) {
    TComponentFactory MakeComponent = nullptr;
    TItemFactory MakeItem = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*> &&
                  std::is_convertible_v<T*, TComponent*>)
        MakeComponent = [](TComponent* Owner) -> TComponent* { return new T(Owner); };
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TCollection*> &&
                  std::is_convertible_v<T*, TCollectionItem*>)
        MakeItem = [](TCollection* Collection) -> TCollectionItem* { return new T(Collection); };
    bool BaseNotification = false;
    if constexpr (std::is_convertible_v<T*, TComponent*>)
        BaseNotification = Detail::TUsesBaseNotification<T>::Value;
    return TClassInfo(Name, Parent, MakeComponent, MakeItem, Entries, &typeid(T), BaseNotification);
}

} // namespace Vcl
