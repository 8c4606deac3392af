// The display settings of the control: validation, the sorted mode list, and mode changes
// through the software DirectDraw's modes.
#include "tests/directdraw/DXDrawFixture.h"
#include "tests/directdraw/DisplayModePrint.h"

#include <ostream>

using namespace DXDraws;
using DirectX::TestHooks::TDisplayModeSpec;

namespace {

// Listed out of order on purpose: the control has to sort them by width, then height, then depth.
const std::vector<TDisplayModeSpec> FourModes = {
    {800, 600, 32}, {640, 480, 16}, {800, 600, 16}, {640, 480, 8}};

} // namespace

// Gives short access to the settings of the fixture's own control, which starts each test without
// a DirectDraw device until Initialize is called.
class DisplayMode : public DXDrawFixture {
protected:
    TDXDrawDisplay* Display() { return DXDraw->Display(); }
};

TEST_F(DisplayMode, SettersValidate) {
    // A negative width is not an error: it is stored as 0.
    Display()->SetWidth(-5);
    EXPECT_EQ(Display()->Width(), 0);
    Display()->SetBitCount(16);
    try {
        // A refused depth must throw before anything is stored, so the 16 set just above is still
        // there afterwards.
        Display()->SetBitCount(15);
        ADD_FAILURE() << "no exception";
    } catch (const EDirectDrawError& E) {
        EXPECT_EQ(E.Message(), "Display requires 8, 16, 24 or 32 bits");
    }
    EXPECT_EQ(Display()->BitCount(), 16);
}

TEST_F(DisplayMode, AssignCopiesTheRequestOnly) {
    TDXDraw Other(nullptr);
    Other.Display()->SetWidth(800);
    Other.Display()->SetHeight(600);
    Other.Display()->SetBitCount(32);
    Other.Display()->SetFixedBitCount(false);
    Other.Display()->SetFixedRatio(false);
    Other.Display()->SetFixedSize(true);
    DXDraw->SetDisplay(Other.Display());
    EXPECT_EQ(Display()->Width(), 800);
    EXPECT_EQ(Display()->Height(), 600);
    EXPECT_EQ(Display()->BitCount(), 32);
    EXPECT_FALSE(Display()->FixedBitCount());
    EXPECT_FALSE(Display()->FixedRatio());
    EXPECT_TRUE(Display()->FixedSize());
    // Assigning the settings to themselves must leave them intact, while a source of a foreign
    // class, such as a font, raises the conversion error.
    Display()->Assign(Display());
    EXPECT_EQ(Display()->Width(), 800);
    EXPECT_THROW(Display()->Assign(DXDraw->Font()), Vcl::EConvertError);
}

TEST_F(DisplayMode, ModesAreSortedAndDuplicatesKept) {
    std::vector<TDisplayModeSpec> Modes = FourModes;
    Modes.push_back({640, 480, 16});
    DirectX::TestHooks::SetDisplayModes(Modes);
    // Enumerated through a device of its own, as the control has none yet.
    ASSERT_EQ(Display()->Count(), 5);
    // Counting the modes must not leave a device behind in the control.
    EXPECT_EQ(DXDraw->DDraw(), nullptr);
    std::vector<TDisplayModeSize> Sorted;
    for (int32_t I = 0; I < Display()->Count(); ++I)
        Sorted.push_back({Display()->Modes(I)->Width(), Display()->Modes(I)->Height(),
                          Display()->Modes(I)->BitCount()});
    EXPECT_EQ(Sorted,
              (std::vector<TDisplayModeSize>{
                  {640, 480, 8}, {640, 480, 16}, {640, 480, 16}, {800, 600, 16}, {800, 600, 32}}));
    EXPECT_EQ(Display()->Modes(0)->SurfaceDesc().dwSize, 108u);
    // With duplicates the first match counts: 640x480x16 stands at 1 and 2, and 1 is returned.
    EXPECT_EQ(Display()->IndexOf(640, 480, 16), 1);
    EXPECT_EQ(Display()->IndexOf(640, 480, 24), -1);
    EXPECT_THROW(Display()->Modes(5), Vcl::EListError);
}

TEST_F(DisplayMode, FinalizeForgetsTheModes) {
    DirectX::TestHooks::SetDisplayModes(FourModes);
    ASSERT_EQ(Display()->Count(), 4);
    DXDraw->Initialize();
    DXDraw->Finalize();
    // The mode list is swapped only after Finalize, so a list still held from the first Count
    // would answer 4 instead of 1.
    DirectX::TestHooks::SetDisplayModes({{1024, 768, 32}});
    EXPECT_EQ(Display()->Count(), 1);
}

TEST_F(DisplayMode, InvalidRequestsMakeNoCall) {
    DXDraw->Initialize();
    // A marker no call is expected to return: if either request reached DirectDraw, its result
    // would replace 12345. The first request has a zero height, the second an unsupported depth.
    DXDraw->DDraw()->SetResultCode(12345);
    EXPECT_FALSE(Display()->ChangeDisplayMode(640, 0, 16));
    EXPECT_FALSE(Display()->ChangeDisplayMode(640, 480, 12));
    EXPECT_EQ(DXDraw->DDraw()->ResultCode(), 12345);
}

// Initialize was not called, so there is no device to switch, and the answer is false rather than
// an exception.
TEST_F(DisplayMode, SetDisplayModeNeedsTheControlsDevice) {
    EXPECT_FALSE(Display()->SetDisplayMode(640, 480, 8));
}

// Full-screen initialisation asks for Display's mode; these show which mode it got.
struct TChangeCase {
    const char* Name;
    TDisplayModeSize Request;
    bool FixedBitCount;
    TDisplayModeSize Expected;
};

// Googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
static void PrintTo(const TChangeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// With the depth fixed, 700x500x16 can only become 800x600x16. With it free, 700x500x24 finds 16
// and 32 bits at 800x600 and takes the deeper one.
const TChangeCase ChangeCases[] = {
    {"ExactMode", {640, 480, 16}, true, {640, 480, 16}},
    {"SmallestFittingSize", {700, 500, 16}, true, {800, 600, 16}},
    {"DeepestAcceptableDepth", {700, 500, 24}, false, {800, 600, 32}},
};

class DisplayModeChange : public DisplayMode, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(DisplayModeChange, FullScreenInitializationSetsTheChosenMode) {
    const TChangeCase& Case = GetParam();
    DirectX::TestHooks::SetDisplayModes(FourModes);
    // The option and the request have to be in place before Initialize, which picks the mode and
    // switches to it.
    DXDraw->SetOptions({doFullScreen});
    Display()->SetWidth(Case.Request.Width);
    Display()->SetHeight(Case.Request.Height);
    Display()->SetBitCount(Case.Request.BitCount);
    Display()->SetFixedBitCount(Case.FixedBitCount);
    DXDraw->Initialize();
    ASSERT_TRUE(DXDraw->Initialized());
    // Display now reports the mode that was set, not the request: 700 x 500 reads back as 800 x
    // 600.
    EXPECT_EQ((TDisplayModeSize{Display()->Width(), Display()->Height(), Display()->BitCount()}),
              Case.Expected);
    // The host's screen is asked as well, as Display alone could report a mode that was never
    // switched to.
    EXPECT_EQ(Host::Screen().Width(), Case.Expected.Width);
    EXPECT_EQ(Host::Screen().BitCount(), Case.Expected.BitCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayModeChange, ::testing::ValuesIn(ChangeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
