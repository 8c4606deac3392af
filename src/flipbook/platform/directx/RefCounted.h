// The reference count behind the software DirectDraw's COM-style objects.
#pragma once

#include <flipbook/platform/directx/DDraw.h>

namespace DirectX::Software {

// Counts references; the last Release deletes the object. Objects start with one reference,
// the one handed to their creator.
class TRefCounted {
public:
    virtual ~TRefCounted() = default;
    ULONG AddRefObject() { return ++FRefCount; }
    ULONG ReleaseObject() {
        const ULONG Left = --FRefCount;
        if (Left == 0) delete this;
        return Left;
    }

private:
    ULONG FRefCount = 1;
};

// This implementation's own objects answer QueryInterface for a private identifier of their
// class (T::ImplementationIID) with the object itself, without counting a reference; foreign
// objects do not know it.
constexpr IID MakeImplementationIID(uint16_t Class) {
    return IID{0x464C4250u, 0xDD00, Class, {0x8A, 0x1B, 0x53, 0x4F, 0x46, 0x54, 0, 1}};
}

// The object of type T behind Interface, or nullptr for a foreign or null one.
template <typename T, typename I> T* ImplementationOf(I* Interface) {
    if (Interface == nullptr) return nullptr;
    void* Object = nullptr;
    if (Interface->QueryInterface(T::ImplementationIID, &Object) != DD_OK) return nullptr;
    return static_cast<T*>(Object);
}

} // namespace DirectX::Software
