#include <flipbook/platform/windows/Kernel.h>

#include <flipbook/platform/host/Clock.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace Win {

// ---- Global memory -------------------------------------------------------------------------

namespace {

struct TGlobalBlock {
    void* Memory = nullptr;
    SIZE_T Size = 0;
    bool Movable = false;
    int32_t LockCount = 0;
};

// A movable block's handle is the address of its record, a fixed block's its memory, so neither
// can be confused with the other.
struct TGlobalTable {
    std::unordered_map<HGLOBAL, std::unique_ptr<TGlobalBlock>> ByHandle;
    std::unordered_map<const void*, HGLOBAL> ByAddress;
    SIZE_T Limit = DefaultGlobalAllocLimit;

    ~TGlobalTable() {
        for (auto& Entry : ByHandle)
            std::free(Entry.second->Memory);
    }
    TGlobalBlock* Find(HGLOBAL Mem) {
        auto It = ByHandle.find(Mem);
        return It == ByHandle.end() ? nullptr : It->second.get();
    }
};

TGlobalTable& Globals() {
    static TGlobalTable Table;
    return Table;
}

} // namespace

HGLOBAL GlobalAlloc(UINT Flags, SIZE_T Bytes) {
    if (Flags & ~(GMEM_MOVEABLE | GMEM_ZEROINIT)) return nullptr;
    TGlobalTable& Table = Globals();
    if (Bytes > Table.Limit) return nullptr;
    // A zero-byte request still gets a distinct address.
    void* Memory = (Flags & GMEM_ZEROINIT) ? std::calloc(std::max<SIZE_T>(Bytes, 1), 1)
                                           : std::malloc(std::max<SIZE_T>(Bytes, 1));
    if (!Memory) return nullptr;
    auto Block = std::make_unique<TGlobalBlock>();
    Block->Memory = Memory;
    Block->Size = Bytes;
    Block->Movable = (Flags & GMEM_MOVEABLE) != 0;
    HGLOBAL Handle =
        Block->Movable ? reinterpret_cast<HGLOBAL>(Block.get()) : static_cast<HGLOBAL>(Memory);
    Table.ByAddress[Memory] = Handle;
    Table.ByHandle[Handle] = std::move(Block);
    return Handle;
}

LPVOID GlobalLock(HGLOBAL Mem) {
    TGlobalBlock* Block = Globals().Find(Mem);
    if (!Block) return nullptr;
    if (Block->Movable) ++Block->LockCount;
    return Block->Memory;
}

BOOL GlobalUnlock(HGLOBAL Mem) {
    TGlobalBlock* Block = Globals().Find(Mem);
    if (!Block || !Block->Movable || Block->LockCount == 0) return FALSE;
    return --Block->LockCount > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL Mem) {
    TGlobalBlock* Block = Globals().Find(Mem);
    return Block ? Block->Size : 0;
}

HGLOBAL GlobalHandle(LPCVOID Mem) {
    auto& ByAddress = Globals().ByAddress;
    auto It = ByAddress.find(Mem);
    return It == ByAddress.end() ? nullptr : It->second;
}

HGLOBAL GlobalFree(HGLOBAL Mem) {
    TGlobalTable& Table = Globals();
    auto It = Table.ByHandle.find(Mem);
    if (It == Table.ByHandle.end()) return Mem;
    Table.ByAddress.erase(It->second->Memory);
    std::free(It->second->Memory);
    Table.ByHandle.erase(It);
    return nullptr;
}

void SetGlobalAllocLimit(SIZE_T Bytes) {
    Globals().Limit = Bytes;
}

size_t GlobalBlockCount() {
    return Globals().ByHandle.size();
}

// ---- Modules -------------------------------------------------------------------------------

// The stand-in modules of this system (DDraw.dll and the rest), registered once by the module
// table before its first lookup. They come from the DirectX stand-ins, a library above the window
// system: referred to weakly, so that the window system links without it.
void RegisterBuiltinModules() __attribute__((weak));

namespace {

struct TModule {
    std::string Key; // normalised file name
    std::vector<TModuleExport> Exports;
    int32_t LoadCount = 0;
};

// Handles are never reused, so a handle kept after its module went away finds nothing.
struct TModuleTable {
    std::unordered_map<std::string, HMODULE> ByName;
    std::unordered_map<HMODULE, std::unique_ptr<TModule>> ByHandle;
    uintptr_t NextHandle = 0x10000;
    bool BuiltinsRegistered = false;

    TModule* Find(HMODULE Module) {
        auto It = ByHandle.find(Module);
        return It == ByHandle.end() ? nullptr : It->second.get();
    }
};

// The built-in modules are registered before the first use of the table.
TModuleTable& LookupTable() {
    static TModuleTable Table;
    if (!Table.BuiltinsRegistered) {
        Table.BuiltinsRegistered = true;
        if (RegisterBuiltinModules != nullptr) RegisterBuiltinModules();
    }
    return Table;
}

// Lower case (ASCII letters; the rest of the code page has no letters in module names here),
// the folder dropped, ".dll" added when there is no extension.
std::string ModuleKey(const std::string& FileName) {
    std::string Key = FileName.substr(FileName.find_last_of("\\/") + 1);
    for (char& C : Key)
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    if (Key.find('.') == std::string::npos) Key += ".dll";
    return Key;
}

} // namespace

// Registration goes through LookupTable too, so that a test's own module registered first is
// not replaced by a built-in one of the same name later.
void RegisterModule(const std::string& FileName, std::vector<TModuleExport> Exports) {
    TModuleTable& Table = LookupTable();
    const std::string Key = ModuleKey(FileName);
    auto Found = Table.ByName.find(Key);
    if (Found != Table.ByName.end()) {
        Table.ByHandle[Found->second]->Exports = std::move(Exports);
        return;
    }
    auto Module = std::make_unique<TModule>();
    Module->Key = Key;
    Module->Exports = std::move(Exports);
    HMODULE Handle = reinterpret_cast<HMODULE>(Table.NextHandle);
    Table.NextHandle += 0x10000;
    Table.ByName[Key] = Handle;
    Table.ByHandle[Handle] = std::move(Module);
}

void UnregisterModule(const std::string& FileName) {
    TModuleTable& Table = LookupTable();
    auto Found = Table.ByName.find(ModuleKey(FileName));
    if (Found == Table.ByName.end()) return;
    Table.ByHandle.erase(Found->second);
    Table.ByName.erase(Found);
}

HMODULE LoadLibraryA(LPCSTR FileName) {
    if (!FileName || !*FileName) return nullptr;
    TModuleTable& Table = LookupTable();
    auto Found = Table.ByName.find(ModuleKey(FileName));
    if (Found == Table.ByName.end()) return nullptr;
    ++Table.ByHandle[Found->second]->LoadCount;
    return Found->second;
}

FARPROC GetProcAddress(HMODULE Module, LPCSTR ProcName) {
    if (!ProcName) return nullptr;
    TModule* Found = LookupTable().Find(Module);
    if (!Found || Found->LoadCount == 0) return nullptr;
    for (const TModuleExport& Export : Found->Exports)
        if (Export.Name == ProcName) return Export.Address;
    return nullptr;
}

BOOL FreeLibrary(HMODULE Module) {
    TModule* Found = LookupTable().Find(Module);
    if (!Found || Found->LoadCount == 0) return FALSE;
    --Found->LoadCount;
    return TRUE;
}

// ---- Time and pointers ---------------------------------------------------------------------

DWORD timeGetTime() {
    return Host::Milliseconds();
}

// The first 64 KiB of the address space are never mapped: small integers passed where a pointer
// may stand (special handle or driver values) are not readable. Nothing else is checked.
BOOL IsBadHugeReadPtr(LPCVOID P, uintptr_t Size) {
    constexpr uintptr_t FirstMappedAddress = 0x10000;
    return (Size > 0 && reinterpret_cast<uintptr_t>(P) < FirstMappedAddress) ? TRUE : FALSE;
}

} // namespace Win
