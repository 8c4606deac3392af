// The display control read from a form resource: its stored settings, initialisation at the
// first showing, presentation at its place on the screen, finalisation with the form's window.
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/TypeInfo.h>

using namespace DXDraws;

namespace {

// Builds a form from resource text and checks that the control in it behaves as one set up in
// code. The form class publishes a field and a method by name; the reader uses those names to hand
// over the control it makes and to connect its event. The fixture reads the text anew for each
// test, after resetting the screen and DirectDraw, and the tests then compare properties, write
// the form back to text or show it.
class TDXDrawTestForm : public Vcl::TForm {
public:
    explicit TDXDrawTestForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TDXDrawTestForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    void DXDraw1Initialize(Vcl::TObject*) { ++InitializeCount; }

    TDXDraw* DXDraw1 = nullptr;
    int InitializeCount = 0;
};

// The names must match the text below exactly: DXDraw1 receives the control, and OnInitialize
// finds its handler through DXDraw1Initialize.
const Vcl::TClassInfo TDXDrawTestForm::ClassInfo = Vcl::Publish<TDXDrawTestForm>(
    "TDXDrawTestForm", &Vcl::TForm::ClassInfo,
    {Vcl::Field("DXDraw1", &TDXDrawTestForm::DXDraw1),
     Vcl::Method("DXDraw1Initialize", &TDXDrawTestForm::DXDraw1Initialize)});

// A 313 x 265 surface centred in a 100 x 100 control.
const char* const FormText = R"(object DXDrawTestForm: TDXDrawTestForm
  Left = 100
  Top = 50
  Width = 400
  Height = 320
  Color = clBtnFace
  object DXDraw1: TDXDraw
    Left = 8
    Top = 8
    Width = 100
    Height = 100
    AutoInitialize = True
    AutoSize = False
    Color = clBtnFace
    Display.BitCount = 16
    Display.FixedBitCount = False
    Display.FixedRatio = True
    Display.FixedSize = False
    Options = [doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, doSelectDriver]
    SurfaceWidth = 313
    SurfaceHeight = 265
    OnInitialize = DXDraw1Initialize
    TabOrder = 0
  end
end
)";

} // namespace

class DXDrawFormResource : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Screen().Reset();
        DirectX::TestHooks::Reset();
        Form = new TDXDrawTestForm(nullptr);
        // Fills the form that already exists. DXDraw1 is null until this returns, so the shortcut
        // is taken afterwards.
        Vcl::ReadComponentText(FormText, Form);
        DXDraw = Form->DXDraw1;
    }
    void TearDown() override { delete Form; }

    static uint32_t ScreenPixel(int32_t X, int32_t Y) {
        uint32_t Value = 0;
        // Assumes four bytes a pixel, which holds for the screen's default 32-bit mode.
        std::memcpy(&Value, Host::Screen().Buffer().Row(Y) + X * 4, 4);
        return Value;
    }

    TDXDrawTestForm* Form = nullptr;
    TDXDraw* DXDraw = nullptr;
};

TEST_F(DXDrawFormResource, ReadsTheStoredSettings) {
    // Stops here if the published field was not filled, since the checks below go through the
    // pointer.
    ASSERT_NE(DXDraw, nullptr);
    EXPECT_FALSE(DXDraw->AutoSize());
    EXPECT_EQ(DXDraw->SurfaceWidth(), 313);
    EXPECT_EQ(DXDraw->SurfaceHeight(), 265);
    EXPECT_EQ(DXDraw->Display()->BitCount(), 16);
    EXPECT_FALSE(DXDraw->Display()->FixedBitCount());
    EXPECT_EQ(DXDraw->Options(), (TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter,
                                                 doDirectX7Mode, doHardware, doSelectDriver}));
    EXPECT_EQ(DXDraw->Color(), Vcl::clBtnFace);
    EXPECT_FALSE(DXDraw->Initialized());
}

TEST_F(DXDrawFormResource, WritesWhatItRead) {
    // Written from the live properties, so a line is found only if its value survived reading and
    // is stored again.
    std::string Text = Vcl::WriteComponentText(Form);
    for (const char* Line :
         {"Display.BitCount = 16", "Display.FixedBitCount = False", "Display.FixedSize = False",
          "AutoInitialize = True", "SurfaceWidth = 313",
          "Options = [doAllowReboot, doWaitVBlank, doCenter, doDirectX7Mode, doHardware, "
          "doSelectDriver]",
          "OnInitialize = DXDraw1Initialize"})
        EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\n" << Text;
    // Defaults are not written.
    EXPECT_EQ(Text.find("Display.Width"), std::string::npos) << Text;
}

TEST_F(DXDrawFormResource, FirstShowingInitializesAndPresentsCentred) {
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
    EXPECT_EQ(Form->InitializeCount, 1);
    DXDraw->Surface()->Fill(0x00102030);
    // Centring cuts (313 - 100) / 2 = 106 columns and (265 - 100) / 2 = 82 rows, so this pixel
    // lands in the control's top left corner: 100 + 8 = 108 across and 50 + 8 = 58 down.
    DXDraw->Surface()->SetPixels(106, 82, 0x00FF8040);
    DXDraw->Flip();
    EXPECT_EQ(ScreenPixel(108, 58), 0x00FF8040u);
    // The control's last pixel, 108 + 99 by 58 + 99. One column further belongs to the form and
    // must stay untouched, although the surface is wider.
    EXPECT_EQ(ScreenPixel(207, 157), 0x00102030u);
    EXPECT_NE(ScreenPixel(208, 157), 0x00102030u);

    Form->Hide();
    Form->Show();
    // Showing again must not raise the event a second time.
    EXPECT_EQ(Form->InitializeCount, 1);
    Form->DestroyHandle();
    EXPECT_FALSE(DXDraw->Initialized());
}
