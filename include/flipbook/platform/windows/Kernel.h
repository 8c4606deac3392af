// Kernel services of the Windows API subset: global memory blocks, the module table behind
// LoadLibraryA / GetProcAddress, the millisecond clock and the pointer check.
#pragma once

#include <flipbook/platform/types/WinTypes.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Win {

using SIZE_T = size_t;
using LPVOID = void*;
using LPCVOID = const void*;
using LPCSTR = const char*;

// ---- Global memory -------------------------------------------------------------------------

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A fixed block's handle is its address; a movable block's handle is not, and GlobalLock gives
// the address. Returns 0 when the flags are unknown or the memory cannot be had.
HGLOBAL GlobalAlloc(UINT Flags, SIZE_T Bytes);
LPVOID GlobalLock(HGLOBAL Mem);    // nullptr for an unknown handle
BOOL GlobalUnlock(HGLOBAL Mem);    // TRUE while a movable block stays locked, FALSE otherwise
SIZE_T GlobalSize(HGLOBAL Mem);    // the size asked for; 0 for an unknown handle
HGLOBAL GlobalHandle(LPCVOID Mem); // the handle of a block's address; 0 if none
HGLOBAL GlobalFree(HGLOBAL Mem);   // 0 on success, the handle itself when it is unknown

// Blocks larger than this are refused (as an exhausted system would); tests can lower it.
constexpr SIZE_T DefaultGlobalAllocLimit = SIZE_T(512) << 20;
void SetGlobalAllocLimit(SIZE_T Bytes);
// Blocks not freed yet (for leak checks in tests).
size_t GlobalBlockCount();

// ---- Modules -------------------------------------------------------------------------------

using FARPROC = void (*)();

struct TModuleExport {
    std::string Name;
    FARPROC Address = nullptr;
};

// Makes a module loadable under FileName ("DDraw.dll"); file names compare without regard to
// case, and a name without an extension means ".dll". Registering a name again replaces the
// module's exports.
void RegisterModule(const std::string& FileName, std::vector<TModuleExport> Exports);
// Removes a module; handles still held for it stop answering.
void UnregisterModule(const std::string& FileName);

// Reference-counted loads: each LoadLibraryA needs a FreeLibrary. 0 for an unknown module.
HMODULE LoadLibraryA(LPCSTR FileName);
// Export names compare exactly; nullptr for an unknown handle or name.
FARPROC GetProcAddress(HMODULE Module, LPCSTR ProcName);
BOOL FreeLibrary(HMODULE Module);

// Converts an export to the function type the caller expects.
template <typename F> F ProcAs(FARPROC Proc) {
    return reinterpret_cast<F>(Proc);
}
template <typename F> FARPROC AsProc(F* Function) {
    return reinterpret_cast<FARPROC>(Function);
}

// ---- Time and pointers ---------------------------------------------------------------------

// Milliseconds of the host clock, wrapping at 2^32.
DWORD timeGetTime();

// 0 when Size bytes can be read at P. This stand-in can only tell a null pointer (non-zero) from
// any other (0).
BOOL IsBadHugeReadPtr(LPCVOID P, uintptr_t Size);

} // namespace Win
