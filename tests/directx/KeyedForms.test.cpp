// Keyed blits allocate nothing: the runs and the key mask of a keyed source get their room when
// the key is set, so neither the first keyed blit after a change of the pixels nor the one after
// a Restore allocates, at any depth.
#include "DDrawFixture.h"
#include "common/AllocationCounter.h"

#include <flipbook/platform/directx/TestHooks.h>

namespace DDrawTest {
namespace {

constexpr int32_t W = 96, H = 20;

uint32_t SourcePixel(int32_t X, int32_t Y) {
    return (X + Y) % 3 == 0 ? 0u : 0x10u + uint32_t(X * 5 + Y) % 0xE0u;
}

class KeyedFormsTest : public TDDrawTest, public ::testing::WithParamInterface<TFormat> {
protected:
    // Keyed blits of whole rows, of sheet cuts and of narrow cuts, as a frame makes them.
    int AllocationsOfKeyedBlits() {
        const size_t Before = AllocationCounter::Count();
        const Win::TRect Cuts[] = {{0, 0, W, H}, {28, 2, 56, 18}, {3, 0, 7, H}};
        for (int Repeat = 0; Repeat < 3; Repeat++)
            for (const Win::TRect& Cut : Cuts) {
                EXPECT_EQ(Dst->BltFast(4, 3, Src.Get(), &Cut, DDBLTFAST_SRCCOLORKEY), DD_OK);
                const Win::TRect To{10, 1, 10 + Cut.Width(), 1 + Cut.Height()};
                DDBLTFX FX{};
                FX.dwSize = DDBLTFX_SIZE;
                EXPECT_EQ(Dst->Blt(&To, Src.Get(), &Cut, DDBLT_KEYSRC, &FX), DD_OK);
            }
        return int(AllocationCounter::Count() - Before);
    }

    ComPtr<IDirectDrawSurface7> Src;
    ComPtr<IDirectDrawSurface7> Dst;
};

TEST_P(KeyedFormsTest, NoKeyedBlitAllocatesAfterTheKeyIsSet) {
    Src = MakeSurface(W, H, GetParam());
    Dst = MakeSurface(W + 20, H + 6, GetParam());
    Paint(Src.Get(), SourcePixel);
    const DDCOLORKEY Key{0, 0};
    ASSERT_EQ(Src->SetColorKey(DDCKEY_SRCBLT, &Key), DD_OK);
    EXPECT_EQ(AllocationsOfKeyedBlits(), 0) << "after the key was set";

    // New pixels after the key: the first blits go without the forms, later ones remake them.
    Paint(Src.Get(), [](int32_t X, int32_t Y) { return SourcePixel(Y, X); });
    EXPECT_EQ(AllocationsOfKeyedBlits(), 0) << "after new pixels";

    // A lost surface comes back; its program paints it again and sets its key, as picture items
    // do when they restore.
    TestHooks::LoseAllSurfaces();
    ASSERT_EQ(Src->Restore(), DD_OK);
    ASSERT_EQ(Dst->Restore(), DD_OK);
    Paint(Src.Get(), SourcePixel);
    ASSERT_EQ(Src->SetColorKey(DDCKEY_SRCBLT, &Key), DD_OK);
    EXPECT_EQ(AllocationsOfKeyedBlits(), 0) << "after a Restore";
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, KeyedFormsTest, ::testing::ValuesIn(Formats),
                         [](const ::testing::TestParamInfo<TFormat>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace DDrawTest
