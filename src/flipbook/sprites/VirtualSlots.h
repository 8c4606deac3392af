// Whether two objects of one hierarchy run the same code for a virtual function: the walk of the
// sprite tree calls a sprite's own operations directly (inlined) when its class has not
// overridden them, and through the virtual call when it has, so that overrides see every call.
//
//     if (SameVirtual(*Sprite, Model, &TSprite::MoveSelf)) ... // the model's MoveSelf runs
//
// Standard C++ cannot ask which function a virtual call reaches. The answer comes from the
// table of virtual functions as the Itanium C++ ABI lays it out (GCC and Clang on every target
// this project builds for, WebAssembly included): a pointer to a virtual member holds the
// function's offset in the table, flagged in its low bit (generic ABI) or in the adjustment's
// low bit (ARM and WebAssembly), and the table's address is the object's first word. Where a
// member pointer is laid out otherwise the answer is False: the virtual call, always right.
// Method must name a virtual function. An override that only calls the base may be folded by the
// compiler into the base's own code, and is then taken for it: which nobody can observe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace DXSprite {

// The offset in the table of the virtual function that Method points to, or -1 when that cannot
// be read from it.
template <typename TMethod> std::ptrdiff_t VirtualTableOffset(TMethod Method) {
    struct TItaniumMemberPointer {
        uintptr_t Pointer;
        std::ptrdiff_t Adjustment;
    };
    if constexpr (sizeof(TMethod) != sizeof(TItaniumMemberPointer)) {
        return -1;
    } else {
        TItaniumMemberPointer P; // copied: the web build's standard library has no std::bit_cast
        std::memcpy(&P, &Method, sizeof(P));
        if (P.Adjustment & 1) return static_cast<std::ptrdiff_t>(P.Pointer);  // ARM, WebAssembly
        if (P.Pointer & 1) return static_cast<std::ptrdiff_t>(P.Pointer - 1); // generic
        return -1;
    }
}

// The entry at Offset of the table of Object's class.
template <typename TClass>
const void* VirtualTableEntry(const TClass& Object, std::ptrdiff_t Offset) {
    const char* Table = nullptr;
    std::memcpy(&Table, static_cast<const void*>(&Object), sizeof(Table));
    const void* Entry = nullptr;
    std::memcpy(&Entry, Table + Offset, sizeof(Entry));
    return Entry;
}

// True when a virtual call of Method on A reaches the same function as one on B: always for
// objects of one class, and for objects of different classes where the table says so.
template <typename TClass, typename TMethod>
bool SameVirtual(const TClass& A, const TClass& B, TMethod Method) {
    static_assert(std::is_polymorphic_v<TClass>);
    if (typeid(A) == typeid(B)) return true;
    const std::ptrdiff_t Offset = VirtualTableOffset(Method);
    if (Offset < 0) return false;
    return VirtualTableEntry(A, Offset) == VirtualTableEntry(B, Offset);
}

} // namespace DXSprite
