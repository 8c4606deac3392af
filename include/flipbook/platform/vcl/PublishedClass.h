// A form class's identity and what it publishes, in one line of the class:
//
//     class TGameForm : public Vcl::TForm {
//     public:
//         FLIPBOOK_PUBLISHED(TGameForm, Vcl::TForm, Screen, Timer, Start, Frame)
//         using Vcl::TForm::TForm;
//         DXDraws::TDXDraw* Screen = nullptr;   // a field: filled with the component "Screen"
//         DXClass::TDXTimer* Timer = nullptr;
//         void Start(Vcl::TObject* Sender);      // a method: events name it ("OnCreate = Start")
//         void Frame(Vcl::TObject* Sender, int32_t LagCount);
//     };
//
// The line, in the public part of the class, declares ClassName, ClassType and ClassInfo (a
// reference to the class's table, whose parent is Parent's) and publishes each member named
// after the parent: a pointer to a component is a field, a method that returns nothing is a
// method of that name. The table is made and the class registered by name before main runs, as
// Publish does, once however many files include the class. A name that is no member, or a
// member of another kind, does not compile.
#pragma once

#include <flipbook/platform/vcl/TypeInfo.h>

#include <string>
#include <type_traits>

namespace Vcl::Detail {

// One entry of a table, told apart by the member's type.
template <class C, class T> TPublished PublishedMember(std::string Name, T* C::*Member) {
    static_assert(std::is_base_of_v<TComponent, T>,
                  "a published field points to a component (TComponent or derived)");
    return Field(std::move(Name), Member);
}
template <class C, class... A>
TPublished PublishedMember(std::string Name, void (C::*Member)(A...)) {
    return Method(std::move(Name), Member);
}

// The parent's table: one published this way is made on first use, so that a class derived
// from it in another file finds it made whatever the order the files' tables are made in.
template <class P> const TClassInfo* PublishedParent() {
    if constexpr (requires { P::PublishedClassInfo(); })
        return &P::PublishedClassInfo();
    else
        return &P::ClassInfo;
}

} // namespace Vcl::Detail

// The entries of a table, one a name: FLIPBOOK_DETAIL_ENTRIES(TForm1, A, B) gives
// PublishedMember("A", &TForm1::A), PublishedMember("B", &TForm1::B), (up to 340 names).
#define FLIPBOOK_DETAIL_PARENS ()
#define FLIPBOOK_DETAIL_EXPAND(...)                                                                \
    FLIPBOOK_DETAIL_EXPAND4(                                                                       \
        FLIPBOOK_DETAIL_EXPAND4(FLIPBOOK_DETAIL_EXPAND4(FLIPBOOK_DETAIL_EXPAND4(__VA_ARGS__))))
#define FLIPBOOK_DETAIL_EXPAND4(...)                                                               \
    FLIPBOOK_DETAIL_EXPAND3(                                                                       \
        FLIPBOOK_DETAIL_EXPAND3(FLIPBOOK_DETAIL_EXPAND3(FLIPBOOK_DETAIL_EXPAND3(__VA_ARGS__))))
#define FLIPBOOK_DETAIL_EXPAND3(...)                                                               \
    FLIPBOOK_DETAIL_EXPAND2(                                                                       \
        FLIPBOOK_DETAIL_EXPAND2(FLIPBOOK_DETAIL_EXPAND2(FLIPBOOK_DETAIL_EXPAND2(__VA_ARGS__))))
#define FLIPBOOK_DETAIL_EXPAND2(...)                                                               \
    FLIPBOOK_DETAIL_EXPAND1(                                                                       \
        FLIPBOOK_DETAIL_EXPAND1(FLIPBOOK_DETAIL_EXPAND1(FLIPBOOK_DETAIL_EXPAND1(__VA_ARGS__))))
#define FLIPBOOK_DETAIL_EXPAND1(...) __VA_ARGS__
#define FLIPBOOK_DETAIL_ENTRIES(Class, ...)                                                        \
    __VA_OPT__(FLIPBOOK_DETAIL_EXPAND(FLIPBOOK_DETAIL_ENTRY(Class, __VA_ARGS__)))
#define FLIPBOOK_DETAIL_ENTRY(Class, Member, ...)                                                  \
    ::Vcl::Detail::PublishedMember(#Member, &Class::Member),                                       \
        __VA_OPT__(FLIPBOOK_DETAIL_ENTRY_AGAIN FLIPBOOK_DETAIL_PARENS(Class, __VA_ARGS__))
#define FLIPBOOK_DETAIL_ENTRY_AGAIN() FLIPBOOK_DETAIL_ENTRY

#define FLIPBOOK_PUBLISHED(Class, Parent, ...)                                                     \
    const char* ClassName() const override {                                                       \
        return #Class;                                                                             \
    }                                                                                              \
    static const ::Vcl::TClassInfo& PublishedClassInfo() {                                         \
        static const ::Vcl::TClassInfo Info =                                                      \
            ::Vcl::Publish<Class>(#Class, ::Vcl::Detail::PublishedParent<Parent>(),                \
                                  {FLIPBOOK_DETAIL_ENTRIES(Class, __VA_ARGS__)});                  \
        return Info;                                                                               \
    }                                                                                              \
    static inline const ::Vcl::TClassInfo& ClassInfo = PublishedClassInfo();                       \
    const ::Vcl::TClassInfo& ClassType() const override {                                          \
        return PublishedClassInfo();                                                               \
    }
