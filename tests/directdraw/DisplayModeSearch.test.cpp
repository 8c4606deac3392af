/*
 * Feeds BestDisplayMode a table of mode lists, requests and rules and compares its answer with the
 * expected mode, or with no mode at all. No control or device takes part, so the choice of a
 * substitute is tested apart from the switching. Each row is a test of its own and shares no state
 * with the others.
 */
#include <flipbook/directdraw/DXDrawModeSearch.h>
#include "tests/directdraw/DisplayModePrint.h"
#include "common/CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace DXDraws;

namespace {

using CaseName::PrintTo;

const std::vector<TDisplayModeSize> FourModes = {
    {640, 480, 8}, {640, 480, 16}, {800, 600, 16}, {800, 600, 32}};

// Expected is empty when no mode may stand in for the request.
struct TSearchCase {
    const char* Name;
    std::vector<TDisplayModeSize> Modes;
    TDisplayModeSize Request;
    // In order: keep the ratio of the request, demand its exact size, demand its exact depth.
    TDisplayModeRules Rules;
    std::optional<TDisplayModeSize> Expected;
};

// Sizes are compared before depths, and a mode smaller than the request never fits. In
// RatioSearchKeepsTheRatio 400x300 is 4:3, so 640x400 is passed over although it is large enough
// and smaller than 640x480.
const TSearchCase SearchCases[] = {
    // 7:5 is no mode's ratio.
    {"RatioSearchFindsNothing", FourModes, {700, 500, 16}, {true, false, true}, std::nullopt},
    {"UnrestrictedPicksSmallestFittingSize",
     FourModes,
     {700, 500, 16},
     {false, false, true},
     TDisplayModeSize{800, 600, 16}},
    // 800x600x24 does not exist: the deepest acceptable depth of that size.
    {"DeepestAcceptableDepth",
     FourModes,
     {700, 500, 24},
     {false, false, false},
     TDisplayModeSize{800, 600, 32}},
    {"RequestedDepthPreferredWhenTheSizeOffersIt",
     FourModes,
     {640, 480, 8},
     {false, false, false},
     TDisplayModeSize{640, 480, 8}},
    {"FixedSizeWithoutSuchModeFindsNothing",
     FourModes,
     {700, 500, 16},
     {false, true, false},
     std::nullopt},
    {"FixedSizeTakesTheExactSize",
     FourModes,
     {800, 600, 16},
     {false, true, true},
     TDisplayModeSize{800, 600, 16}},
    {"RatioSearchKeepsTheRatio",
     {{640, 400, 16}, {640, 480, 16}, {800, 600, 16}},
     {400, 300, 16},
     {true, false, true},
     TDisplayModeSize{640, 480, 16}},
    // A palettised request takes any depth of at least 8; a deep one never falls to 8.
    {"PalettisedRequestAcceptsDeeperModes",
     {{800, 600, 16}},
     {640, 480, 8},
     {false, false, false},
     TDisplayModeSize{800, 600, 16}},
    {"DeepRequestRejectsPalettisedModes",
     {{640, 480, 8}},
     {640, 480, 16},
     {false, false, false},
     std::nullopt},
    {"FixedBitCountRejectsOtherDepths",
     {{640, 480, 32}},
     {640, 480, 16},
     {false, false, true},
     std::nullopt},
    {"NoModes", {}, {640, 480, 8}, {false, false, false}, std::nullopt},
};

} // namespace

class DisplayModeSearch : public ::testing::TestWithParam<TSearchCase> {};

TEST_P(DisplayModeSearch, FindsTheBestSubstitute) {
    const TSearchCase& Case = GetParam();
    // Both sides are optionals, so an empty answer equals only an empty expectation.
    EXPECT_EQ(BestDisplayMode(Case.Modes, Case.Request, Case.Rules), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayModeSearch, ::testing::ValuesIn(SearchCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
