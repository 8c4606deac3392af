// The modules that the software DirectX stand-ins export through the window system's module
// table (Win::LoadLibraryA, Win::GetProcAddress).
#pragma once

namespace Win {

// Registers DDraw.dll, D3DRM.dll and the DLLs that only need to load; the module table calls it
// once, before its first lookup.
void RegisterBuiltinModules();

} // namespace Win
