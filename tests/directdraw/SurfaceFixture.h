// A device on a screen of a chosen depth, surfaces on it, and whole-surface pixel read-back.
#pragma once

#include <flipbook/directdraw/DXDraws.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace WrapperTests {

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { UseDepth(32); }
    void TearDown() override;

    // A fresh device on a screen of BitCount bits per pixel (surfaces made before are freed).
    void UseDepth(int32_t BitCount);

    // A surface of the device (which owns it), sized; with Pattern it is filled pixel by pixel.
    DXDraws::TDirectDrawSurface*
    MakeSurface(int32_t Width, int32_t Height,
                const std::function<uint32_t(int32_t, int32_t)>& Pattern = nullptr);

    std::unique_ptr<DXDraws::TDirectDraw> DDraw;
};

// Every pixel of a surface, row by row, read through one lock.
std::vector<uint32_t> ReadPixels(DXDraws::TDirectDrawSurface* Surface);

// Expects every pixel of Surface to be Expected(X, Y); reports the first few that are not.
void ExpectPixels(DXDraws::TDirectDrawSurface* Surface,
                  const std::function<uint32_t(int32_t, int32_t)>& Expected);

} // namespace WrapperTests
