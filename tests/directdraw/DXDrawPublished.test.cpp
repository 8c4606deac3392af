// The display control's published properties and events in a form resource: every one of them
// read and written back as it was, and the defaults that are left out.
#include "tests/common/HeadlessApp.h"
#include "tests/directdraw/DXDrawFixture.h"

#include <flipbook/platform/vcl/DragDrop.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Menus.h>
#include <flipbook/platform/vcl/TypeInfo.h>

using namespace DXDraws;

namespace {

// A form with a handler of each kind the display control's events take.
class TPublishedForm : public Vcl::TForm {
public:
    explicit TPublishedForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TPublishedForm"; }
    static const Vcl::TClassInfo ClassInfo;
    // Overridden so that code holding only a base-class pointer reaches this class's fields and
    // handlers, not just those of TForm.
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Most handlers are empty because the tests need only their names and signatures to connect
    // events. One method can serve several events of the same signature, as Notify does for
    // OnClick, OnEnter and OnPopup.
    void Notify(Vcl::TObject*) {}
    void Close(Vcl::TObject*, Vcl::TCloseAction&) {}
    void FormCloseQuery(Vcl::TObject*, bool&) {}
    void DXDraw1DragDrop(Vcl::TObject*, Vcl::TObject*, int32_t, int32_t) {}
    void DXDraw1DragOver(Vcl::TObject*, Vcl::TObject*, int32_t, int32_t, Vcl::TDragState, bool&) {}
    void StartDrag(Vcl::TObject*, Vcl::TDragObject*&) {}
    // Keeps the codes in order of arrival, so a test can tell which keys were heard and how many
    // times.
    void Key(Vcl::TObject*, uint16_t& Code, Vcl::TShiftState) { Keys.push_back(Code); }
    void DXDraw1KeyPress(Vcl::TObject*, char&) {}
    void Mouse(Vcl::TObject*, Vcl::TMouseButton, Vcl::TShiftState, int32_t, int32_t) {}
    void DXDraw1MouseMove(Vcl::TObject*, Vcl::TShiftState, int32_t, int32_t) {}

    // The reader fills these three pointers by matching an object's name in the text to the
    // published field of that name. They are null until then and do not own what they point to.
    TDXDraw* DXDraw1 = nullptr;
    Vcl::TPopupMenu* PopupMenu1 = nullptr;
    Vcl::TMenuItem* Item1 = nullptr;
    std::vector<uint16_t> Keys;
};

// Ties the names used in resource text to members. A component or handler that a text refers to
// needs an entry here with the same spelling, so a new handler in EveryName means a new line in
// this table. The second argument links to TForm's table for what is inherited.
const Vcl::TClassInfo TPublishedForm::ClassInfo = Vcl::Publish<TPublishedForm>(
    "TPublishedForm", &Vcl::TForm::ClassInfo,
    {
        Vcl::Field("DXDraw1", &TPublishedForm::DXDraw1),
        Vcl::Field("PopupMenu1", &TPublishedForm::PopupMenu1),
        Vcl::Field("Item1", &TPublishedForm::Item1),
        Vcl::Method("Notify", &TPublishedForm::Notify),
        Vcl::Method("Close", &TPublishedForm::Close),
        Vcl::Method("FormCloseQuery", &TPublishedForm::FormCloseQuery),
        Vcl::Method("DXDraw1DragDrop", &TPublishedForm::DXDraw1DragDrop),
        Vcl::Method("DXDraw1DragOver", &TPublishedForm::DXDraw1DragOver),
        Vcl::Method("StartDrag", &TPublishedForm::StartDrag),
        Vcl::Method("Key", &TPublishedForm::Key),
        Vcl::Method("DXDraw1KeyPress", &TPublishedForm::DXDraw1KeyPress),
        Vcl::Method("Mouse", &TPublishedForm::Mouse),
        Vcl::Method("DXDraw1MouseMove", &TPublishedForm::DXDraw1MouseMove),
    });

// Every name the display control publishes set to something other than its default, on a form
// that sets its own new ones too, in the order the writer writes them.
const char* const EveryName = R"(object PublishedForm: TPublishedForm
  Left = 10
  Top = 20
  Width = 320
  Height = 240
  ActiveControl = DXDraw1
  Caption = 'Every name'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  OldCreateOrder = False
  OnActivate = Notify
  OnClick = Notify
  OnClose = Close
  OnCloseQuery = FormCloseQuery
  OnDeactivate = Notify
  OnKeyDown = Key
  OnMouseDown = Mouse
  OnResize = Notify
  PixelsPerInch = 96
  ShowHint = True
  TextHeight = 13
  object DXDraw1: TDXDraw
    Left = 0
    Top = 0
    Width = 320
    Height = 240
    Cursor = crHandPoint
    Hint = 'Play here'
    AutoInitialize = False
    AutoSize = False
    Color = clBlack
    Display.BitCount = 16
    Display.FixedBitCount = True
    Display.FixedRatio = True
    Display.FixedSize = False
    Options = [doAllowReboot, doWaitVBlank, doCenter]
    SurfaceHeight = 200
    SurfaceWidth = 300
    OnFinalize = Notify
    OnFinalizeSurface = Notify
    OnInitialize = Notify
    OnInitializeSurface = Notify
    OnInitializing = Notify
    OnRestoreSurface = Notify
    Align = alClient
    DragCursor = crMultiDrag
    DragMode = dmAutomatic
    Enabled = False
    ParentShowHint = False
    PopupMenu = PopupMenu1
    ShowHint = True
    TabOrder = 0
    TabStop = True
    Visible = False
    OnClick = Notify
    OnDblClick = Notify
    OnDragDrop = DXDraw1DragDrop
    OnDragOver = DXDraw1DragOver
    OnEndDrag = DXDraw1DragDrop
    OnEnter = Notify
    OnExit = Notify
    OnKeyDown = Key
    OnKeyPress = DXDraw1KeyPress
    OnKeyUp = Key
    OnMouseDown = Mouse
    OnMouseMove = DXDraw1MouseMove
    OnMouseUp = Mouse
    OnStartDrag = StartDrag
  end
  object PopupMenu1: TPopupMenu
    AutoPopup = False
    OnPopup = Notify
    Left = 8
    Top = 8
    object Item1: TMenuItem
      Caption = 'Go'
      Checked = True
      Enabled = False
      OnClick = Notify
    end
  end
end
)";

// Gives each test its own form, with the screen and the DirectX test hooks put back to their
// starting state so that nothing carries over from an earlier test.
class DXDrawPublished : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Screen().Reset();
        DirectX::TestHooks::Reset();
    }
    // The form has no owner, so it is deleted by hand, which also frees the components it owns.
    // That happens before the hooks are reset, while the state the display control was used with
    // is still in place.
    void TearDown() override {
        delete Form;
        DirectX::TestHooks::Reset();
    }
    // Created with the fixture object, so it already exists when SetUp resets the screen.
    TPublishedForm* Form = new TPublishedForm(nullptr);
};

// Goes from text to live objects and back to text. The checks in between show that the values
// reached the control itself, which equal text alone would not prove.
TEST_F(DXDrawPublished, EveryPublishedNameReadsAndWritesBackTheSameText) {
    Vcl::ReadComponentText(EveryName, Form);
    TDXDraw* D = Form->DXDraw1;
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->Align(), Vcl::alClient);
    EXPECT_EQ(D->DragMode(), Vcl::dmAutomatic);
    EXPECT_EQ(D->DragCursor(), Vcl::crMultiDrag);
    EXPECT_FALSE(D->Enabled());
    EXPECT_FALSE(D->Visible());
    EXPECT_TRUE(D->TabStop());
    // A forward reference: the control names PopupMenu1 before the text declares that object, so
    // the link can only be completed after the later object has been created. ActiveControl on the
    // form depends on the same thing.
    EXPECT_EQ(D->PopupMenu(), Form->PopupMenu1);
    EXPECT_TRUE(D->ShowHint());
    // The form sets ShowHint to True as well, so the value alone cannot tell the control's own
    // setting from an inherited one; this flag can.
    EXPECT_FALSE(D->ParentShowHint());
    // Shows only that some handler is attached; the method's name is checked by the text
    // comparison at the end.
    EXPECT_TRUE(static_cast<bool>(D->OnKeyDown()));
    EXPECT_TRUE(static_cast<bool>(D->OnStartDrag()));
    EXPECT_EQ(Form->ActiveControl(), D);
    EXPECT_TRUE(Form->KeyPreview());
    ASSERT_EQ(Form->PopupMenu1->Items()->Count(), 1);
    // The item is nested in the menu, yet it must also be found through the form's published
    // field, and both ways must lead to one object.
    EXPECT_EQ(Form->PopupMenu1->Items()->Items(0), Form->Item1);
    EXPECT_EQ(Form->Item1->Caption(), "Go");
    // An exact comparison, so a different order or indent, a lost value or an extra default line
    // makes it fail.
    EXPECT_EQ(Vcl::WriteComponentText(Form), EveryName);
}

TEST_F(DXDrawPublished, DefaultsAreNotWritten) {
    // The form is the owner, so deleting it in TearDown frees this control too.
    auto* D = new TDXDraw(Form);
    D->SetName("DXDraw1");
    D->SetParent(Form);
    EXPECT_EQ(D->Color(), Vcl::clBtnFace) << "the constructor's colour";
    std::string Text = Vcl::WriteComponentText(Form);
    // The colour set by the constructor is not the default the writer compares with, so even an
    // untouched control gets a Color line.
    EXPECT_NE(Text.find("    Color = clBtnFace\n"), std::string::npos) << Text;
    // The four leading spaces and the trailing one pin a whole name at the control's indent. The
    // search for Hint therefore does not match ShowHint, nor a line of the form itself, which is
    // indented by two.
    for (const char* Left :
         {"Align", "DragCursor", "DragMode", "Enabled", "ParentShowHint", "PopupMenu", "ShowHint",
          "TabStop", "Visible", "OnClick", "Cursor", "Hint", "Caption", "ParentColor", "Font"})
        EXPECT_EQ(Text.find(std::string("    ") + Left + " "), std::string::npos) << Left << Text;
    // Written even at zero, unlike the names above, which are left out at their defaults.
    EXPECT_NE(Text.find("    TabOrder = 0\n"), std::string::npos) << Text;

    D->SetColor(Vcl::clWindow);
    Text = Vcl::WriteComponentText(Form);
    // The form's own Color line has a smaller indent, so only the control's line could match here.
    EXPECT_EQ(Text.find("    Color ="), std::string::npos) << "clWindow is the stored default";
}

TEST_F(DXDrawPublished, PublishesExactlyItsList) {
    std::vector<std::string> Names;
    // The walk includes inherited properties, starting with Tag. The comparison depends on order,
    // so adding, dropping or moving a published property means changing this list too.
    TDXDraw::ClassInfo.ForEachProperty([&](const Vcl::TPropInfo& P) { Names.push_back(P.Name); });
    EXPECT_EQ(Names, (std::vector<std::string>{
                         "Tag",
                         "Left",
                         "Top",
                         "Width",
                         "Height",
                         "Cursor",
                         "Hint",
                         "AutoInitialize",
                         "AutoSize",
                         "Color",
                         "Display",
                         "Options",
                         "SurfaceHeight",
                         "SurfaceWidth",
                         "OnFinalize",
                         "OnFinalizeSurface",
                         "OnInitialize",
                         "OnInitializeSurface",
                         "OnInitializing",
                         "OnRestoreSurface",
                         "Align",
                         "DragCursor",
                         "DragMode",
                         "Enabled",
                         "ParentShowHint",
                         "PopupMenu",
                         "ShowHint",
                         "TabOrder",
                         "TabStop",
                         "Visible",
                         "OnClick",
                         "OnDblClick",
                         "OnDragDrop",
                         "OnDragOver",
                         "OnEndDrag",
                         "OnEnter",
                         "OnExit",
                         "OnKeyDown",
                         "OnKeyPress",
                         "OnKeyUp",
                         "OnMouseDown",
                         "OnMouseMove",
                         "OnMouseUp",
                         "OnStartDrag",
                     }));
}

// What a game form does: the display control fills the form and takes the keys.
TEST(DXDrawInput, AClientAlignedControlFollowsTheFormAndHearsItsKeys) {
    HeadlessApp::TScope App;
    DirectX::TestHooks::Reset();
    // Owned by the application object, so the test does not delete it.
    auto* Form = new TPublishedForm(Vcl::Application);
    Vcl::ReadComponentText(R"(object PublishedForm: TPublishedForm
  Left = 10
  Top = 20
  Width = 320
  Height = 240
  object DXDraw1: TDXDraw
    Left = 0
    Top = 0
    Width = 100
    Height = 100
    AutoInitialize = True
    AutoSize = True
    Align = alClient
    TabStop = True
    OnKeyDown = Key
  end
end
)",
                           Form);
    TDXDraw* D = Form->DXDraw1;
    // The text asks for 100 x 100, but alClient wins and the control takes the form's whole 320 x
    // 240.
    EXPECT_EQ(D->BoundsRect(), Win::Bounds(0, 0, 320, 240)) << "laid out once read";
    Form->Show();
    // Handles what showing the form has queued before the initialised state and the focus are
    // checked. The focus matters below, since the keys are meant to reach this control.
    App.Run();
    ASSERT_TRUE(D->Initialized());
    EXPECT_TRUE(D->Focused());
    Form->SetBounds(10, 20, 400, 300);
    EXPECT_EQ(D->BoundsRect(), Win::Bounds(0, 0, 400, 300));
    EXPECT_EQ(D->SurfaceWidth(), 400) << "the surface follows with AutoSize";
    EXPECT_EQ(D->SurfaceHeight(), 300);
    // A press followed by its release. Only OnKeyDown is connected in this text, so the pair must
    // leave a single code in Keys.
    Win::Input::Key(Win::VK_LEFT, 0, true, false, false); // as the keyboard reports it
    Win::Input::Key(Win::VK_LEFT, 0, false, false, false);
    // The key input is queued, so the handler is checked only after this second run.
    App.Run();
    EXPECT_EQ(Form->Keys, (std::vector<uint16_t>{Win::VK_LEFT}));
    DirectX::TestHooks::Reset();
}

} // namespace
