// The DirectX loader and the result model of the wrapper objects.
#include <flipbook/support/DirectX.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int ProbeProc() {
    return 42;
}

// Registers a module of its own under a name no other test uses, exporting "Probe".
class LoaderTest : public ::testing::Test {
protected:
    void Register(const std::string& Name) {
        Win::RegisterModule(Name, {{"Probe", Win::AsProc(&ProbeProc)}});
    }
    // How many loads of the module are outstanding, leaving the count as it was.
    static int LoadCount(const std::string& Name) {
        // This load adds one to the count, so the loop below frees it along with those held by the
        // loader. With one load held, the count goes to 2, two calls of FreeLibrary succeed and
        // the third fails; one load is put back and 1 is returned. With none held, nothing is put
        // back and the result is 0.
        Win::HMODULE Handle = Win::LoadLibraryA(Name.c_str());
        int Count = 0;
        while (Win::FreeLibrary(Handle))
            Count++;
        for (int I = 1; I < Count; I++)
            Win::LoadLibraryA(Name.c_str());
        return Count - 1;
    }
};

TEST_F(LoaderTest, NamesInOtherLetterCaseLoadTheDllOnce) {
    Register("CaseProbe.dll");
    auto Probe = Win::ProcAs<int (*)()>(DXClass::LoadDXProc("CaseProbe.dll", "Probe"));
    EXPECT_EQ(Probe(), 42);
    // A cache that told letter cases apart would load the module once per spelling, and the count
    // at the end would be 3.
    EXPECT_EQ(DXClass::LoadDXProc("CASEPROBE.DLL", "Probe"), Win::AsProc(&ProbeProc));
    EXPECT_EQ(DXClass::LoadDXProc("caseprobe.dll", "Probe"), Win::AsProc(&ProbeProc));
    EXPECT_EQ(LoadCount("CaseProbe.dll"), 1);
}

TEST_F(LoaderTest, MissingExportNamesTheDllAndKeepsItLoaded) {
    try {
        DXClass::LoadDXProc("DDraw.dll", "NoSuchEntryPoint");
        FAIL() << "no exception";
    } catch (const Vcl::Exception& E) {
        EXPECT_STREQ(E.ClassName(), "Exception");
        // The text is the same as for a DLL that cannot be found, so it does not tell the caller
        // that only the export was missing.
        EXPECT_EQ(E.Message(), "DDraw.dll is not loaded");
    }
    EXPECT_NE(DXClass::LoadDXProc("ddraw.DLL", "DirectDrawCreate"), nullptr);
    EXPECT_EQ(LoadCount("DDraw.dll"), 1);
}

TEST_F(LoaderTest, MissingDllIsNotCachedSoALaterCallTriesAgain) {
    try {
        DXClass::LoadDXProc("LateProbe.dll", "Probe");
        FAIL() << "no exception";
    } catch (const Vcl::Exception& E) {
        EXPECT_STREQ(E.ClassName(), "Exception");
        EXPECT_EQ(E.Message(), "LateProbe.dll is not loaded");
    }
    // Registered only now, after the first lookup has failed: had that failure been remembered,
    // the lookup below would throw again.
    Register("LateProbe.dll");
    EXPECT_EQ(DXClass::LoadDXProc("LateProbe.dll", "Probe"), Win::AsProc(&ProbeProc));
    EXPECT_EQ(LoadCount("LateProbe.dll"), 1);
}

TEST_F(LoaderTest, UnloadFreesEveryCachedDllAndTheCacheStartsAfresh) {
    Register("UnloadProbeA.dll");
    Register("UnloadProbeB.dll");
    DXClass::LoadDXProc("UnloadProbeA.dll", "Probe");
    DXClass::LoadDXProc("UnloadProbeB.dll", "Probe");
    DXClass::UnloadDXLibraries();
    // The modules stay registered, so LoadCount can still load them; 0 means that the loader holds
    // no load of its own.
    EXPECT_EQ(LoadCount("UnloadProbeA.dll"), 0);
    EXPECT_EQ(LoadCount("UnloadProbeB.dll"), 0);
    DXClass::UnloadDXLibraries(); // no cache: nothing to do
    DXClass::LoadDXProc("UnloadProbeA.dll", "Probe");
    EXPECT_EQ(LoadCount("UnloadProbeA.dll"), 1);
}

TEST(EnumDirectDrawDriversTest, ReportsThePrimaryDisplayDriverFirst) {
    struct TDriver {
        bool NilGuid;
        std::string Description;
        std::string Name;
    };
    std::vector<TDriver> Drivers;
    // Having no captures, the lambda converts to a plain function pointer, and the vector reaches
    // it through Context. Returning TRUE asks for the next driver.
    auto Collect = [](DirectX::GUID* Guid, char* Description, char* Name,
                      void* Context) -> Win::BOOL {
        static_cast<std::vector<TDriver>*>(Context)->push_back(
            {Guid == nullptr, Description, Name});
        return Win::TRUE;
    };
    EXPECT_EQ(DXClass::EnumDirectDrawDrivers(Collect, &Drivers), 0);
    ASSERT_FALSE(Drivers.empty());
    // DirectDraw reports the primary display driver with a null GUID.
    EXPECT_TRUE(Drivers[0].NilGuid);
    EXPECT_EQ(Drivers[0].Description, "Primary Display Driver");
    EXPECT_EQ(Drivers[0].Name, "display");
}

// Counts the CheckResult calls that SetResultCode makes.
class TCountingDirectX : public DXClass::TDirectX {
public:
    int Checks = 0;

protected:
    void CheckResult() override { Checks++; }
};

TEST(TDirectXTest, SetResultCodeChecksEveryNonZeroValue) {
    struct Case {
        std::vector<Win::HRESULT> Values;
        int Checks;
    };
    // Only 0 skips the check: 1 is checked although it is not negative, and in {5, 0, 5} both
    // fives count while the 0 between them does not.
    const Case Cases[] = {
        {{0}, 0},       {{1}, 1}, {{static_cast<Win::HRESULT>(0x887601C2)}, 1},
        {{-1, -1}, 2}, // also when the value is unchanged
        {{5, 0, 5}, 2},
    };
    for (const Case& C : Cases) {
        TCountingDirectX Object;
        EXPECT_EQ(Object.ResultCode(), 0);
        for (Win::HRESULT Value : C.Values)
            Object.SetResultCode(Value);
        EXPECT_EQ(Object.Checks, C.Checks);
        EXPECT_EQ(Object.ResultCode(), C.Values.back());
    }
}

} // namespace
