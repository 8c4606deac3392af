// The DirectDraw device wrapper: both ways of making it, its errors, its interface accessors and
// the wrappers it owns.
#include <flipbook/directdraw/DXDraws.h>

#include "DDrawExportsSwap.h"
#include <flipbook/platform/directx/TestHooks.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace DXDraws;

// Runs Make and expects it to raise exactly class E with Message.
template <typename E>
void ExpectRaises(const std::function<void()>& Make, const std::string& Message) {
    // A normal return from Make reaches ADD_FAILURE. An exception of an unrelated type is not
    // caught here and leaves the helper, so the test fails through the framework instead.
    try {
        Make();
        ADD_FAILURE() << "no exception, expected " << Message;
    } catch (const E& Error) {
        EXPECT_EQ(Error.Message(), Message);
    }
}

TEST(TDirectDrawTest, CreateMakesTheDeviceInDirectX7Mode) {
    // Leaving out the second argument selects DirectX 7 mode, the same as passing true; the older
    // path needs an explicit false.
    TDirectDraw DDraw(nullptr);
    EXPECT_NE(DDraw.DDInterfaceOrNil(), nullptr);
    EXPECT_NE(DDraw.DD7InterfaceOrNil(), nullptr);
    EXPECT_EQ(DDraw.DD7Interface(), DDraw.DD7InterfaceOrNil());
    EXPECT_EQ(DDraw.ResultCode(), 0);
    // dwSize is the byte size that a DirectDraw structure carries in itself, so it is checked for
    // the driver's and the emulation layer's capabilities alike.
    EXPECT_EQ(DDraw.DriverCaps().dwSize, 380u);
    EXPECT_EQ(DDraw.HELCaps().dwSize, 380u);
}

TEST(TDirectDrawTest, OlderPathHasNoVersion7Interface) {
    // On this path the base interface exists while version 7 does not. The plain accessor then
    // raises, whereas its OrNil counterpart answers null, so callers choose between an error and a
    // test.
    TDirectDraw DDraw(nullptr, false);
    EXPECT_NE(DDraw.DDInterface(), nullptr);
    EXPECT_EQ(DDraw.DD7InterfaceOrNil(), nullptr);
    ExpectRaises<EDirectDrawError>([&] { DDraw.DD7Interface(); }, "IDirectDraw7 not made");
    // Surfaces made on it hold no version-7 interface either.
    auto* Surface = new TDirectDrawSurface(&DDraw);
    // The size is set before the interfaces are read. The surface is not deleted here because the
    // device frees the wrappers still registered with it.
    Surface->SetSize(4, 4);
    EXPECT_NE(Surface->Surface4InterfaceOrNil(), nullptr);
    EXPECT_EQ(Surface->Surface7InterfaceOrNil(), nullptr);
    ExpectRaises<EDirectDrawSurfaceError>([&] { Surface->Surface7Interface(); },
                                          "IDirectDrawSurface7 not made");
}

TEST(TDirectDrawTest, OrNilAccessorsAnswerNilForANilDevice) {
    // These are the static forms that take the object as an argument, so a caller holding a null
    // pointer can ask without testing it first.
    EXPECT_EQ(TDirectDraw::DDInterfaceOrNil(nullptr), nullptr);
    EXPECT_EQ(TDirectDraw::DD7InterfaceOrNil(nullptr), nullptr);
    EXPECT_EQ(TDirectDrawSurface::SurfaceInterfaceOrNil(nullptr), nullptr);
    EXPECT_EQ(TDirectDrawSurface::Surface4InterfaceOrNil(nullptr), nullptr);
    EXPECT_EQ(TDirectDrawSurface::Surface7InterfaceOrNil(nullptr), nullptr);
    EXPECT_EQ(TDirectDrawPalette::PaletteInterfaceOrNil(nullptr), nullptr);
    EXPECT_EQ(TDirectDrawClipper::ClipperInterfaceOrNil(nullptr), nullptr);
}

TEST(TDirectDrawTest, MissingEntryPointsRaiseTheLoaderError) {
    // Each case lists the only entry points that the swapped module offers and the mode in which
    // the device is then made.
    struct Case {
        const char* Name;
        std::vector<Win::TModuleExport> Exports;
        bool DirectX7Mode;
    };
    const Case Cases[] = {
        {"DirectX 7 mode without DirectDrawCreateEx",
         {{"DirectDrawCreate", Win::AsProc(&DirectX::DirectDrawCreate)}},
         true},
        {"older path without DirectDrawCreate", {}, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The swap lives in the loop body, so one case's export table ends before the next case
        // begins.
        WrapperTests::TDDrawExportsSwap Swap(C.Exports);
        try {
            // In the first case DirectDrawCreate is still exported, yet construction must raise:
            // DirectX 7 mode does not fall back to the older entry point.
            TDirectDraw DDraw(nullptr, C.DirectX7Mode);
            ADD_FAILURE() << "no exception";
        } catch (const Vcl::Exception& E) {
            // The handler would also accept classes derived from Vcl::Exception; comparing the
            // class name pins the error to the base class itself.
            EXPECT_STREQ(E.ClassName(), "Exception");
            EXPECT_EQ(E.Message(), "DDraw.dll is not loaded");
        }
    }
}

TEST(TDirectDrawTest, CreationFailuresRaiseEDirectDrawError) {
    using DirectX::TestHooks::HideDeviceInterface;
    // Arrange prepares the failure just before the device is made, so the table itself changes no
    // global state when it is built.
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        bool DirectX7Mode;
        const char* Message;
    };
    const Case Cases[] = {
        {"DirectDrawCreateEx fails",
         [] {
             // The same fail point serves both creation functions; DirectX7Mode decides which one
             // the constructor goes through.
             DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::DirectDrawCreate,
                                            DirectX::DDERR_GENERIC);
         },
         true, "DirectDraw cannot be initialized"},
        {"DirectDrawCreate fails",
         [] {
             DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::DirectDrawCreate,
                                            DirectX::DDERR_GENERIC);
         },
         false, "DirectDraw cannot be initialized"},
        {"DirectX 7 mode without IDirectDraw",
         [] { HideDeviceInterface(DirectX::IID_IDirectDraw, true); }, true,
         "Requires DirectX 7.0 or later"},
        {"DirectX 7 mode without IDirectDraw4",
         [] { HideDeviceInterface(DirectX::IID_IDirectDraw4, true); }, true,
         "Requires DirectX 7.0 or later"},
        {"older path without IDirectDraw4",
         [] { HideDeviceInterface(DirectX::IID_IDirectDraw4, true); }, false,
         "Requires DirectX 6.0 or later"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        C.Arrange();
        // The device is a local of the lambda: if construction unexpectedly succeeds, it is
        // destroyed before the missing exception is reported.
        ExpectRaises<EDirectDrawError>([&] { TDirectDraw DDraw(nullptr, C.DirectX7Mode); },
                                       C.Message);
        // The hooks outlive a single construction, so without this reset a failure or hidden
        // interface could carry over into the next case.
        DirectX::TestHooks::Reset();
    }
}

// Wrappers that write their name into a shared log when they are destroyed.
std::vector<std::string> DestroyLog;

// Derives from whichever wrapper is given, so one template covers surfaces, palettes and clippers,
// as long as the wrapper's constructor takes the device.
template <class TWrapper> class TLogged : public TWrapper {
public:
    TLogged(TDirectDraw* DDraw, std::string Name) : TWrapper(DDraw), FName(std::move(Name)) {}
    // A derived destructor body runs before its base's, so the name is logged before the wrapper's
    // own cleanup. Being virtual, it also runs when the device deletes through a base pointer.
    ~TLogged() override { DestroyLog.push_back(FName); }

private:
    std::string FName;
};

using TLoggedSurface = TLogged<TDirectDrawSurface>;
using TLoggedPalette = TLogged<TDirectDrawPalette>;
using TLoggedClipper = TLogged<TDirectDrawClipper>;

TEST(TDirectDrawTest, DestroyFreesRemainingWrappersLastMadeFirstSurfacesFirst) {
    // The log is shared by the whole program, so entries from an earlier run of this test in the
    // same process must go.
    DestroyLog.clear();
    auto* DDraw = new TDirectDraw(nullptr);
    // No pointer is kept, since construction registers the wrapper with the device. The kinds are
    // made in mixed order so that grouping by kind shows: the clipper comes first here but is
    // freed last.
    new TLoggedClipper(DDraw, "clipper");
    new TLoggedSurface(DDraw, "surface 1");
    new TLoggedPalette(DDraw, "palette");
    auto* FreedEarly = new TLoggedSurface(DDraw, "freed early");
    new TLoggedSurface(DDraw, "surface 2");
    EXPECT_EQ(DDraw->SurfaceCount(), 3);
    EXPECT_EQ(DDraw->PaletteCount(), 1);
    EXPECT_EQ(DDraw->ClipperCount(), 1);

    // Deleting a wrapper by hand takes it off the device's list, so the count drops from 3 to 2
    // and the device does not free it a second time.
    delete FreedEarly;
    EXPECT_EQ(DDraw->SurfaceCount(), 2);
    EXPECT_EQ(DDraw->Surfaces(0)->DDraw(), DDraw);
    delete DDraw;
    // The early deletion is logged first, then surfaces 2 and 1 in reverse order of creation, then
    // the palette and the clipper.
    EXPECT_EQ(DestroyLog, (std::vector<std::string>{"freed early", "surface 2", "surface 1",
                                                    "palette", "clipper"}));
}

TEST(TDirectDrawPaletteTest, EntriesNeedAPaletteFirst) {
    TDirectDraw DDraw(nullptr);
    // The constructor makes only the wrapper; the DirectDraw palette behind it appears with
    // CreatePalette.
    auto* Palette = new TDirectDrawPalette(&DDraw);
    Win::PALETTEENTRY Entries[256] = {};
    EXPECT_FALSE(Palette->SetEntries(0, 256, Entries));
    EXPECT_EQ(Palette->ResultCode(), 0); // no call was made
    ExpectRaises<EDirectDrawPaletteError>([&] { Palette->PaletteInterface(); },
                                          "IDirectDrawPalette not made");

    ASSERT_TRUE(Palette->CreatePalette(DirectX::DDPCAPS_8BIT | DirectX::DDPCAPS_ALLOW256, Entries));
    EXPECT_NE(Palette->PaletteInterface(), nullptr);
    Entries[7] = Win::PALETTEENTRY{1, 2, 3, 0};
    // The pointer names the first entry to write, not the start of the table: index 7, count 1 and
    // &Entries[7] change that single entry.
    EXPECT_TRUE(Palette->SetEntries(7, 1, &Entries[7]));
    Win::PALETTEENTRY Read{};
    Palette->PaletteInterface()->GetEntries(0, 7, 1, &Read);
    EXPECT_EQ(Read, Entries[7]);
}

TEST(TDirectDrawPaletteTest, FailedCreationIsReportedOnPaletteAndDevice) {
    TDirectDraw DDraw(nullptr);
    auto* Palette = new TDirectDrawPalette(&DDraw);
    Win::PALETTEENTRY Entries[256] = {};
    // A palette must exist first, or the null interface checked at the end would not show that the
    // failed call dropped it.
    ASSERT_TRUE(Palette->CreatePalette(DirectX::DDPCAPS_8BIT | DirectX::DDPCAPS_ALLOW256, Entries));
    // No palette size in the caps: DirectDraw refuses, and the old palette is gone.
    EXPECT_FALSE(Palette->CreatePalette(0, Entries));
    EXPECT_NE(Palette->ResultCode(), 0);
    // The wrapper passes its result on to the device, so the error can be read from either one.
    EXPECT_EQ(DDraw.ResultCode(), Palette->ResultCode());
    EXPECT_EQ(Palette->PaletteInterfaceOrNil(), nullptr);
}

TEST(TDirectDrawClipperTest, FailedCreationRaisesAndLeavesTheListAsItWas) {
    TDirectDraw DDraw(nullptr);
    // One clipper is made successfully beforehand, so a count of 1 afterwards shows both that it
    // survived and that the failed one was not left in the list.
    new TDirectDrawClipper(&DDraw);
    DirectX::TestHooks::SetFailure(DirectX::TestHooks::TFailPoint::CreateClipper,
                                   DirectX::DDERR_OUTOFMEMORY);
    ExpectRaises<EDirectDrawClipperError>([&] { new TDirectDrawClipper(&DDraw); },
                                          "Clipper cannot be made");
    DirectX::TestHooks::Reset();
    EXPECT_EQ(DDraw.ClipperCount(), 1);
    // The code is still readable after the hooks were reset because the device stored it when the
    // creation failed.
    EXPECT_EQ(DDraw.ResultCode(), DirectX::DDERR_OUTOFMEMORY);
}

TEST(TDirectDrawClipperTest, MadeInTheConstructor) {
    TDirectDraw DDraw(nullptr);
    auto* Clipper = new TDirectDrawClipper(&DDraw);
    // Unlike a palette, a clipper needs no separate creation call, which is why its failure has to
    // surface as an exception from the constructor.
    EXPECT_NE(Clipper->ClipperInterface(), nullptr);
    EXPECT_EQ(DDraw.ClipperCount(), 1);
    EXPECT_EQ(DDraw.Clippers(0), Clipper);
    delete Clipper;
    EXPECT_EQ(DDraw.ClipperCount(), 0);
}

} // namespace
