#include <flipbook/support/DirectX.h>

#include <flipbook/support/DXConsts.h>
#include <flipbook/platform/windows/Kernel.h>

namespace DXClass {

void TDirectX::SetResultCode(Win::HRESULT Value) {
    FResultCode = Value;
    if (Value != 0) CheckResult();
}

namespace {

// The DLLs loaded so far: lower-cased file name with the module handle as the entry's object.
// Made on the first LoadDXProc, never before.
Vcl::TStringList* LibraryCache = nullptr;

// Frees the cached DLLs when the program ends. It is made right after the first LoadLibraryA, so
// it is destroyed before the module table it hands the handles back to.
struct TDXClassFinalization {
    ~TDXClassFinalization() { UnloadDXLibraries(); }
};

void EnsureFinalization() {
    static TDXClassFinalization Finalization;
}

[[noreturn]] void RaiseNotLoaded(const std::string& DLLName) {
    throw Vcl::Exception(Vcl::Format(DXConsts::LoadStr(DXConsts::SNotLoaded), {DLLName}));
}

} // namespace

Win::FARPROC LoadDXProc(const std::string& DLLName, const std::string& ProcName) {
    if (LibraryCache == nullptr) LibraryCache = new Vcl::TStringList();
    Win::HMODULE Handle = nullptr;
    const int32_t Index = LibraryCache->IndexOf(Vcl::AnsiLowerCase(DLLName));
    if (Index < 0) {
        Handle = Win::LoadLibraryA(DLLName.c_str());
        EnsureFinalization();
        if (Handle == nullptr) RaiseNotLoaded(DLLName);
        // The handle rides as the entry's object; it is never dereferenced.
        LibraryCache->AddObject(Vcl::AnsiLowerCase(DLLName),
                                reinterpret_cast<Vcl::TObject*>(Handle));
    } else {
        Handle = reinterpret_cast<Win::HMODULE>(LibraryCache->Objects(Index));
    }
    Win::FARPROC Proc = Win::GetProcAddress(Handle, ProcName.c_str());
    if (Proc == nullptr) RaiseNotLoaded(DLLName);
    return Proc;
}

void UnloadDXLibraries() {
    if (LibraryCache == nullptr) return;
    for (int32_t I = 0; I < LibraryCache->Count(); I++)
        Win::FreeLibrary(reinterpret_cast<Win::HMODULE>(LibraryCache->Objects(I)));
    delete LibraryCache;
    LibraryCache = nullptr;
}

Win::HRESULT EnumDirectDrawDrivers(DirectX::LPDDENUMCALLBACKA Callback, void* Context) {
    auto Enumerate = Win::ProcAs<DirectX::LPDIRECTDRAWENUMERATEA>(
        LoadDXProc("DDraw.dll", "DirectDrawEnumerateA"));
    return Enumerate(Callback, Context);
}

} // namespace DXClass
