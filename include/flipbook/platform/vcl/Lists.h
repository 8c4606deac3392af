// TList: a growable list of untyped pointers (TStringList is in Strings.h).
//
// Usage:
//     Vcl::TList L;                    // owns nothing it points at
//     int32_t I = L.Add(P);            // index of the new entry
//     L.Insert(0, Q); L.Delete(1); L.Remove(P); L.IndexOf(P); L.Items(0); L.Last();
//     L.SetCapacity(64);               // Add and Insert do not allocate while Count < Capacity
//     // A bad index raises EListError "List index out of bounds (%d)".
#pragma once

#include <flipbook/platform/vcl/Strings.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vcl {

class TList : public TObject {
public:
    TList() = default;
    ~TList() override;
    const char* ClassName() const override { return "TList"; }

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    void SetCapacity(int32_t NewCapacity);

    void* Items(int32_t Index) const;
    void SetItems(int32_t Index, void* Item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(FCount - 1); }

    int32_t Add(void* Item);
    void Insert(int32_t Index, void* Item);
    void Delete(int32_t Index);
    // Removes the first entry equal to Item; its former index, or -1.
    int32_t Remove(void* Item);
    int32_t IndexOf(const void* Item) const;
    void Move(int32_t CurIndex, int32_t NewIndex);
    void Clear();
    // The entries, for range loops: for (void* P : L) ...
    void* const* begin() const { return FList.get(); }
    void* const* end() const { return FList.get() + FCount; }

private:
    void CheckIndex(int32_t Index) const;
    void Grow();

    std::unique_ptr<void*[]> FList;
    int32_t FCount = 0;
    int32_t FCapacity = 0;
};

} // namespace Vcl
