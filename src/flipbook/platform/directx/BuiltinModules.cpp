/*
 * Fills the window system's module table with DLL names and their exported functions, so that a
 * lookup by module and procedure name reaches the DirectX functions built into this program.
 */
#include <flipbook/platform/directx/BuiltinModules.h>

#include <flipbook/platform/directx/D3DRM.h>
#include <flipbook/platform/directx/DDraw.h>
#include <flipbook/platform/windows/Kernel.h>

namespace Win {

void RegisterBuiltinModules() {
    RegisterModule("DDraw.dll", {{"DirectDrawCreate", AsProc(&DirectX::DirectDrawCreate)},
                                 {"DirectDrawCreateEx", AsProc(&DirectX::DirectDrawCreateEx)},
                                 {"DirectDrawEnumerateA", AsProc(&DirectX::DirectDrawEnumerateA)}});
    RegisterModule("D3DRM.dll", {{"Direct3DRMCreate", AsProc(&DirectX::Direct3DRMCreate)}});
    // Loaded at start-up by the DirectX interface units; nothing calls into them.
    RegisterModule("DSound.dll", {});
    // An empty export list enters just the module name, with no procedures under it.
    RegisterModule("DInput.dll", {});
    RegisterModule("D3DXOF.DLL", {});
}

} // namespace Win
