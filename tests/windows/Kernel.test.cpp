/*
 * Checks the Windows-style kernel services: global memory blocks, a table of modules with named
 * exports, the millisecond clock and the pointer check. The memory tests follow a handle from
 * allocation through lock and unlock to its release, then show that a dead handle is refused. The
 * module tests share a fixture that registers one module before each test and removes it
 * afterwards; loads are counted on its handle, and removing the module ends that handle. The block
 * count, the allocation limit and the module table outlast a single call, so tests compare with a
 * starting value or put back what they changed.
 */
#include <flipbook/platform/windows/Kernel.h>

#include <flipbook/platform/host/Clock.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace Win;

namespace {

// ---- Global memory -------------------------------------------------------------------------

TEST(GlobalMemory, FixedBlocksAreTheirOwnAddress) {
    // The count covers blocks from elsewhere too, so the test compares with this starting value
    // and not with zero.
    const size_t Before = GlobalBlockCount();
    HGLOBAL Block = GlobalAlloc(GMEM_FIXED, 100);
    ASSERT_NE(Block, nullptr);
    void* Memory = GlobalLock(Block);
    EXPECT_EQ(Memory, static_cast<void*>(Block));
    EXPECT_EQ(GlobalHandle(Memory), Block);
    EXPECT_EQ(GlobalSize(Block), 100u);
    std::memset(Memory, 0xAB, 100);    // the whole block is writable
    EXPECT_FALSE(GlobalUnlock(Block)); // fixed blocks are never locked
    EXPECT_EQ(GlobalBlockCount(), Before + 1);
    EXPECT_EQ(GlobalFree(Block), nullptr);
    EXPECT_EQ(GlobalBlockCount(), Before);
}

TEST(GlobalMemory, MovableBlocksCountTheirLocks) {
    HGLOBAL Block = GlobalAlloc(GHND, 64);
    ASSERT_NE(Block, nullptr);
    auto* Memory = static_cast<uint8_t*>(GlobalLock(Block));
    ASSERT_NE(Memory, nullptr);
    // A movable block's handle is not its address, so a caller has to lock it to reach the memory.
    EXPECT_NE(static_cast<void*>(Memory), static_cast<void*>(Block));
    for (int I = 0; I < 64; ++I)
        EXPECT_EQ(Memory[I], 0) << I;     // GHND zero-fills
    // This is the second lock, so two unlocks are needed below: the first returns TRUE because one
    // lock remains, the second FALSE because none does.
    EXPECT_EQ(GlobalLock(Block), Memory); // the address stays
    EXPECT_EQ(GlobalHandle(Memory), Block);
    EXPECT_EQ(GlobalSize(Block), 64u);
    EXPECT_TRUE(GlobalUnlock(Block));  // still locked once
    EXPECT_FALSE(GlobalUnlock(Block)); // now unlocked
    EXPECT_FALSE(GlobalUnlock(Block)); // not locked at all
    EXPECT_EQ(GlobalFree(Block), nullptr);
}

TEST(GlobalMemory, ZeroInitFillsFixedBlocksToo) {
    HGLOBAL Block = GlobalAlloc(GPTR, 33);
    ASSERT_NE(Block, nullptr);
    const auto* Memory = static_cast<const uint8_t*>(GlobalLock(Block));
    for (int I = 0; I < 33; ++I)
        EXPECT_EQ(Memory[I], 0) << I;
    GlobalFree(Block);
}

TEST(GlobalMemory, UnknownAndStaleHandlesFail) {
    HGLOBAL Block = GlobalAlloc(GHND, 8);
    // The address is kept only as a value to look up later; it is not read after the block is
    // freed.
    void* Memory = GlobalLock(Block);
    GlobalUnlock(Block);
    ASSERT_EQ(GlobalFree(Block), nullptr);
    // Three kinds of wrong handle: one already freed, a null one, and the address of a movable
    // block, which never was its handle.
    for (HGLOBAL Bad : {Block, static_cast<HGLOBAL>(nullptr), static_cast<HGLOBAL>(Memory)}) {
        EXPECT_EQ(GlobalLock(Bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(Bad));
        EXPECT_EQ(GlobalSize(Bad), 0u);
        EXPECT_EQ(GlobalFree(Bad), Bad); // failure gives the handle back
    }
    EXPECT_EQ(GlobalHandle(Memory), nullptr);
    // A stack address never came from GlobalAlloc, so it has no handle.
    int Local = 0;
    EXPECT_EQ(GlobalHandle(&Local), nullptr);
}

TEST(GlobalMemory, RefusesUnknownFlagsAndBlocksOverTheLimit) {
    EXPECT_EQ(GlobalAlloc(0x8000, 16), nullptr);
    // The limit is inclusive: 1001 bytes are refused and 1000 are granted.
    SetGlobalAllocLimit(1000);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 1001), nullptr);
    HGLOBAL Fits = GlobalAlloc(GMEM_FIXED, 1000);
    EXPECT_NE(Fits, nullptr);
    GlobalFree(Fits);
    // Later allocations depend on the limit, so it is put back. Only EXPECT checks stand before
    // this line, so a failed one cannot skip it.
    SetGlobalAllocLimit(DefaultGlobalAllocLimit);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_MAX), nullptr);
}

TEST(GlobalMemory, ZeroByteBlocksAreDistinct) {
    // Both blocks are alive at once. A fixed block's handle is its address, so even empty blocks
    // need an address of their own.
    HGLOBAL A = GlobalAlloc(GMEM_FIXED, 0), B = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    EXPECT_NE(A, B);
    EXPECT_EQ(GlobalSize(A), 0u);
    GlobalFree(A);
    GlobalFree(B);
}

// ---- Modules -------------------------------------------------------------------------------

int Answer() {
    // The two exports return different numbers, so a call shows which of them was found.
    return 42;
}
int Other() {
    return 7;
}

// Registers the module in one spelling and removes it in another, so the fixture itself relies on
// names matching whatever their case.
class ModuleTable : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterModule("Test.dll", {{"Answer", AsProc(&Answer)}, {"Other", AsProc(&Other)}});
    }
    void TearDown() override { UnregisterModule("test.dll"); }
};

TEST_F(ModuleTable, FindsModulesWhateverTheCaseOfTheirName) {
    // Besides case, the extension may be missing and a folder may come first, with either kind of
    // slash.
    for (const char* Name :
         {"Test.dll", "TEST.DLL", "test.dll", "tEsT", "C:\\Windows\\test.DLL", "dir/Test.dll"}) {
        HMODULE Module = LoadLibraryA(Name);
        ASSERT_NE(Module, nullptr) << Name;
        FARPROC Proc = GetProcAddress(Module, "Answer");
        ASSERT_NE(Proc, nullptr) << Name;
        // ProcAs must name the same function type that AsProc was given; calling through another
        // type is undefined behaviour.
        EXPECT_EQ(ProcAs<int (*)()>(Proc)(), 42);
        EXPECT_TRUE(FreeLibrary(Module));
    }
    // Near misses: a cut extension, a longer stem, an empty name and a doubled extension, which
    // shows that no more than one .dll is forgiven.
    for (const char* Name : {"Test.dl", "Tests.dll", "", "Test.dll.dll"})
        EXPECT_EQ(LoadLibraryA(Name), nullptr) << Name;
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST_F(ModuleTable, ExportNamesMatchExactly) {
    HMODULE Module = LoadLibraryA("test.dll");
    EXPECT_EQ(ProcAs<int (*)()>(GetProcAddress(Module, "Other"))(), 7);
    // Unlike module names, export names are case-sensitive.
    EXPECT_EQ(GetProcAddress(Module, "answer"), nullptr);
    EXPECT_EQ(GetProcAddress(Module, "Missing"), nullptr);
    EXPECT_EQ(GetProcAddress(Module, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "Answer"), nullptr);
    FreeLibrary(Module);
}

TEST_F(ModuleTable, LoadsAreCounted) {
    HMODULE First = LoadLibraryA("Test.dll");
    HMODULE Second = LoadLibraryA("test.dll");
    // A second load returns the same handle and raises its count to two, so it takes two frees to
    // unload the module.
    EXPECT_EQ(First, Second);
    EXPECT_TRUE(FreeLibrary(First));
    EXPECT_NE(GetProcAddress(First, "Answer"), nullptr); // one load left
    EXPECT_TRUE(FreeLibrary(First));
    EXPECT_EQ(GetProcAddress(First, "Answer"), nullptr); // unloaded
    // A free too many fails and leaves nothing to undo.
    EXPECT_FALSE(FreeLibrary(First));
}

TEST_F(ModuleTable, ModulesCanLackExportsAndGoAway) {
    RegisterModule("test.dll", {{"Other", AsProc(&Other)}}); // replaces the exports
    HMODULE Module = LoadLibraryA("Test.dll");
    EXPECT_EQ(GetProcAddress(Module, "Answer"), nullptr);
    EXPECT_NE(GetProcAddress(Module, "Other"), nullptr);
    // One load is still outstanding, but removing the module ends its handle regardless of the
    // count.
    UnregisterModule("TEST.DLL");
    EXPECT_EQ(GetProcAddress(Module, "Other"), nullptr); // the handle went stale
    EXPECT_FALSE(FreeLibrary(Module));
    EXPECT_EQ(LoadLibraryA("Test.dll"), nullptr);
    // Registered again, it has a new handle: the old one stays stale.
    RegisterModule("Test.dll", {{"Answer", AsProc(&Answer)}});
    HMODULE Again = LoadLibraryA("Test.dll");
    // If the handle were reused, a caller still holding the old one would silently reach the new
    // exports.
    EXPECT_NE(Again, Module);
    EXPECT_EQ(GetProcAddress(Module, "Answer"), nullptr);
    FreeLibrary(Again);
}

// ---- Time and pointers ---------------------------------------------------------------------

TEST(TimeGetTime, ReadsTheInstalledClockAndWraps) {
    Host::TManualClockScope Scope(0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
    Scope.Clock().Advance(0x20);
    EXPECT_EQ(timeGetTime(), 0x10u);
    EXPECT_EQ(timeGetTime() - 0xFFFFFFF0u, 0x20u); // unsigned differences survive the wrap
}

TEST(IsBadHugeReadPtr, TheFirst64KiBAreNeverReadable) {
    const char Bytes[16] = {};
    EXPECT_EQ(IsBadHugeReadPtr(Bytes, 16), 0);
    // Windows passes integer resource IDs as pointers below 0x10000, so such values must be
    // reported as bad without being read.
    for (uintptr_t Address : {uintptr_t{0}, uintptr_t{1}, uintptr_t{2}, uintptr_t{0xFFFF}})
        EXPECT_NE(IsBadHugeReadPtr(reinterpret_cast<const void*>(Address), 16), 0) << Address;
    EXPECT_EQ(IsBadHugeReadPtr(reinterpret_cast<const void*>(uintptr_t{1}), 0), 0)
        << "nothing to read";
}

} // namespace
