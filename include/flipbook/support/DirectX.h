// The DirectX loader, the base of every DirectX wrapper object and the errors of the wrapper layer.
//
// Usage:
//     auto Create = Win::ProcAs<DirectX::LPDIRECTDRAWCREATE>(
//         DXClass::LoadDXProc("DDraw.dll", "DirectDrawCreate"));   // raises "%s is not loaded"
//     Obj->SetResultCode(Hr);              // stores Hr; calls CheckResult when Hr is not 0
//     if (Obj->ResultCode() == 0) ...      // operations report success this way
//
// DLLs stay loaded (once each, whatever the letter case of the name) until the unit is finalised
// at program end.
#pragma once

#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/platform/windows/Kernel.h>
#include <flipbook/platform/types/WinTypes.h>

#include <string>

namespace DXClass {

// Common base of the DirectX wrapper errors; never raised itself.
class EDirectXError : public Vcl::Exception {
public:
    using Vcl::Exception::Exception;
    const char* ClassName() const override { return "EDirectXError"; }
};

class EDirectDrawError : public EDirectXError {
public:
    using EDirectXError::EDirectXError;
    const char* ClassName() const override { return "EDirectDrawError"; }
};

class EDirectDrawPaletteError : public EDirectDrawError {
public:
    using EDirectDrawError::EDirectDrawError;
    const char* ClassName() const override { return "EDirectDrawPaletteError"; }
};

class EDirectDrawClipperError : public EDirectDrawError {
public:
    using EDirectDrawError::EDirectDrawError;
    const char* ClassName() const override { return "EDirectDrawClipperError"; }
};

class EDirectDrawSurfaceError : public EDirectDrawError {
public:
    using EDirectDrawError::EDirectDrawError;
    const char* ClassName() const override { return "EDirectDrawSurfaceError"; }
};

// Records the HRESULT of the last DirectX call an object made.
class TDirectX : public Vcl::TPersistent {
public:
    const char* ClassName() const override { return "TDirectX"; }

    Win::HRESULT ResultCode() const { return FResultCode; }
    // Stores Value; a non-zero Value is then handed to CheckResult, also when it is unchanged.
    void SetResultCode(Win::HRESULT Value);

protected:
    // Hook for failed calls; does nothing here.
    virtual void CheckResult() {}
    // Takes over a result recorded elsewhere (on the device) without calling CheckResult.
    void TakeResultCode(Win::HRESULT Value) { FResultCode = Value; }

private:
    Win::HRESULT FResultCode = 0;
};

// The exported procedure ProcName of DLLName. Raises Vcl::Exception "%s is not loaded" with
// DLLName when the DLL cannot be loaded or does not export ProcName.
Win::FARPROC LoadDXProc(const std::string& DLLName, const std::string& ProcName);

// Frees every DLL that LoadDXProc loaded; runs once at program end.
void UnloadDXLibraries();

// Calls DirectDrawEnumerateA of "DDraw.dll" with Callback and Context and returns its result.
Win::HRESULT EnumDirectDrawDrivers(DirectX::LPDDENUMCALLBACKA Callback, void* Context);

} // namespace DXClass
