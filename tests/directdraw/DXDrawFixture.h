// A form on the headless screen with a display control on it, the software DirectDraw and the
// screen in their default state, for the display control's tests.
#pragma once

#include <flipbook/directdraw/DXDraw.h>
#include <flipbook/directdraw/DirectDraw.h>
#include <flipbook/directdraw/DirectDrawSurface.h>
#include <flipbook/platform/directx/TestHooks.h>
#include <flipbook/platform/host/Screen.h>
#include <flipbook/platform/vcl/Forms.h>
#include "tests/common/DXDrawRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

class DXDrawFixture : public ::testing::Test {
protected:
    // Where the form and the control sit: the control's client origin is (FormLeft + 8,
    // FormTop + 8) on the screen.
    static constexpr int32_t FormLeft = 100;
    static constexpr int32_t FormTop = 50;
    static constexpr int32_t ControlLeft = FormLeft + 8;
    static constexpr int32_t ControlTop = FormTop + 8;

    void SetUp() override {
        Host::Screen().Reset();
        DirectX::TestHooks::Reset();
        Form = new Vcl::TForm(nullptr);
        Form->SetBounds(FormLeft, FormTop, 400, 320);
        DXDraw = new DXDraws::TDXDraw(Form);
        DXDraw->SetParent(Form);
        DXDraw->SetBounds(8, 8, 313, 265);
    }

    void TearDown() override {
        delete Form;
        DirectX::TestHooks::Reset();
        Host::Screen().Reset();
    }

    // A pixel of the screen as its raw value (the screen is 32 bits unless a test changed it).
    static uint32_t ScreenPixel(int32_t X, int32_t Y) {
        const Host::TPixelBuffer& Buffer = Host::Screen().Buffer();
        uint32_t Value = 0;
        const int32_t Bytes = Buffer.BitCount / 8;
        std::memcpy(&Value, Buffer.Row(Y) + X * Bytes, static_cast<size_t>(Bytes));
        return Value;
    }

    Vcl::TForm* Form = nullptr;
    DXDraws::TDXDraw* DXDraw = nullptr;
};
