/*
 * Checks the rules that turn requested display options into the ones in force, comparing the
 * results as bit masks. A table drives the rules that hold before initialising, where a request
 * can be dropped because another option is missing or rules it out. Separate tests pass a current
 * and a newly asked set for the rules that hold while the display is initialised.
 */
#include "common/CaseName.h"

#include <flipbook/directdraw/DXDrawOptions.h>

#include <gtest/gtest.h>
#include <ostream>

using namespace DXDraws;

namespace {

using CaseName::PrintTo;

struct TEffectiveCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Name;
    TDXDrawOptions Options;
    TDXDrawOptions Expected;
};

const TEffectiveCase EffectiveCases[] = {
    {"Demonstration",
     {doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver},
     {doWaitVBlank, doCenter}},
    {"FlipWithoutFullScreen", {doFlip}, {}},
    {"FullScreenFlip", {doFullScreen, doFlip}, {doFullScreen, doFlip}},
    {"SystemMemoryRulesOutFlip",
     {doFullScreen, doFlip, doSystemMemory},
     {doFullScreen, doSystemMemory}},
    {"DirectX7RulesOutRetained",
     {do3D, doDirectX7Mode, doRetainedMode, doZBuffer},
     {do3D, doDirectX7Mode, doZBuffer}},
    {"HardwareIsAlwaysARequestOnly", {do3D, doHardware, doSelectDriver}, {do3D, doSelectDriver}},
    {"FullScreenKeepsItsOptions",
     {doFullScreen, doNoWindowChange, doAllowReboot, doAllowPalette256},
     {doFullScreen, doNoWindowChange, doAllowReboot, doAllowPalette256}},
};

} // namespace

class EffectiveOptions : public ::testing::TestWithParam<TEffectiveCase> {};

TEST_P(EffectiveOptions, BeforeInitialize) {
    EXPECT_EQ(EffectiveOptionsBeforeInitialize(GetParam().Options).Mask(),
              GetParam().Expected.Mask());
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectiveOptions, ::testing::ValuesIn(EffectiveCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(EffectiveOptionsWhileInitialized, OnlyRuntimeOptionsFollowTheNewValue) {
    TDXDrawOptions Current{doFullScreen, doFlip, doWaitVBlank};
    TDXDrawOptions Asked{doStretch, doCenter, doSystemMemory, do3D};
    // Bits outside RuntimeOptions come from Current and bits inside it from Asked: doWaitVBlank
    // goes, doSystemMemory and do3D are not taken up.
    EXPECT_EQ(EffectiveOptionsWhileInitialized(Current, Asked).Mask(),
              (TDXDrawOptions{doFullScreen, doFlip, doStretch, doCenter}).Mask());
}

TEST(EffectiveOptionsWhileInitialized, ThreeDRequestsGoWithoutDo3D) {
    TDXDrawOptions Current{doZBuffer, doHardware, doSystemMemory};
    EXPECT_EQ(EffectiveOptionsWhileInitialized(Current, {}).Mask(),
              (TDXDrawOptions{doSystemMemory}).Mask());
    TDXDrawOptions With3D{do3D, doZBuffer, doHardware};
    // Unlike before initialising, doHardware stays here as long as do3D does.
    EXPECT_EQ(EffectiveOptionsWhileInitialized(With3D, {}).Mask(), With3D.Mask());
}

TEST(DXDrawOptionsSet, RuntimeMaskMatchesTheBitNumbers) {
    // Bits 3, 6 and 7: 8 + 64 + 128 = 200.
    EXPECT_EQ(RuntimeOptions.Mask(), 0x00C8u);
}
