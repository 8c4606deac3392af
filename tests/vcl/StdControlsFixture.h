// A shown form for the standard controls' tests: controls of any class whose events are logged,
// keys and text through the input layer (so that Shift and Ctrl are really held and characters
// come from TranslateMessage), and the screen's pixels in a control's client coordinates.
//
//     StdTest::TStdFixture F;
//     auto* B = F.Add<Vcl::TButton>("B", 10, 10, 75, 25);
//     F.Show();  F.Press(Win::VK_RETURN);  F.Log == {"B click"}
#pragma once

#include "InputFixture.h"
#include "common/SourceFile.h"

#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/StdCtrls.h>

#include <string>
#include <vector>

namespace StdTest {

// The bytes of tests/fixtures/forms/Name.
inline std::string ReadFormFixture(const std::string& Name) {
    return SourceFile::Read("tests/fixtures/forms/" + Name);
}

// A form of class T, owned by the application, read from tests/fixtures/forms/Name, whose bytes
// are left in Text.
template <class T> T* OpenFormFixture(const std::string& Name, std::string& Text) {
    Text = ReadFormFixture(Name);
    auto* Form = new T(Vcl::Application);
    Vcl::ReadComponentText(Text, Form);
    return Form;
}

// The screen holds XRGB; a COLORREF is 00BBGGRR.
inline uint32_t ScreenColor(Vcl::TColor Color) {
    const Win::COLORREF C = Vcl::ColorToRGB(Color);
    return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

class TStdFixture : public InputTest::TInputFixture {
protected:
    template <class T>
    T* Add(const std::string& Name, int32_t X, int32_t Y, int32_t W, int32_t H,
           Vcl::TWinControl* Parent = nullptr) {
        auto* C = new T(Form);
        C->SetName(Name);
        C->SetParent(Parent != nullptr ? Parent : Form);
        C->SetBounds(X, Y, W, H);
        Record(C);
        return C;
    }

    // A key pressed and released with the modifiers held (VK_SHIFT, VK_CONTROL, VK_MENU).
    void Press(int VirtualKey, const std::vector<int>& Held = {}) {
        for (int M : Held)
            Win::Input::Key(M, 0, true, false, false);
        Win::Input::Key(VirtualKey, 0, true, false, false);
        Run(); // the release goes to where the focus is then
        Win::Input::Key(VirtualKey, 0, false, false, false);
        for (int M : Held)
            Win::Input::Key(M, 0, false, false, false);
        Run();
    }

    void Type(std::string_view Text) {
        Win::Input::Text(Text);
        Run();
    }

    // The pixel at X, Y of Control's client area, as a screen colour (see ScreenColor).
    static uint32_t Pixel(Vcl::TControl* Control, int32_t X, int32_t Y) {
        const Win::TPoint At = Control->ClientToScreen(Win::Point(X, Y));
        const Host::TPixelBuffer& B = Host::Screen().Buffer();
        return reinterpret_cast<const uint32_t*>(B.Row(At.Y))[At.X] & 0xFFFFFF;
    }
};

// The classic frame model: the colours of Rings rings from the outside in, each given as (top
// and left, bottom and right); the top-right and bottom-left corner pixels of a ring are its
// bottom-right colour. Answers the colour the model gives pixel X, Y of a W x H area, or
// Inside for the pixels within the rings.
struct TRing {
    Vcl::TColor TopLeft;
    Vcl::TColor BottomRight;
};

inline Vcl::TColor RingModel(const std::vector<TRing>& Rings, int32_t W, int32_t H, int32_t X,
                             int32_t Y, Vcl::TColor Inside) {
    const int32_t Depth = std::min(std::min(X, Y), std::min(W - 1 - X, H - 1 - Y));
    if (Depth >= static_cast<int32_t>(Rings.size())) return Inside;
    const TRing& Ring = Rings[static_cast<size_t>(Depth)];
    const bool OnTopOrLeft = (Y == Depth || X == Depth) && X != W - 1 - Depth && Y != H - 1 - Depth;
    return OnTopOrLeft ? Ring.TopLeft : Ring.BottomRight;
}

} // namespace StdTest
