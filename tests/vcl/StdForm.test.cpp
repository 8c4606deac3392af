// A dialog written in the form designer's text style with the standard controls: it reads,
// writes back as the same text, shows, and answers its keys.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>

namespace {

using namespace Vcl;

// The component pointers are null until the form's text is read; the reader fills them through the
// names published in ClassInfo.
class TOptionsForm : public TForm {
public:
    explicit TOptionsForm(TComponent* AOwner) : TForm(AOwner) {}
    const char* ClassName() const override { return "TOptionsForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TLabel* NameLabel = nullptr;
    TEdit* NameEdit = nullptr;
    TCheckBox* FullScreenCheck = nullptr;
    TPanel* LevelPanel = nullptr;
    TRadioButton* EasyRadio = nullptr;
    TRadioButton* HardRadio = nullptr;
    TLabel* HintLabel = nullptr;
    TButton* OkButton = nullptr;
    TButton* CancelButton = nullptr;
    int Changes = 0;
    // No code here assigns this handler. The form's text connects it by its published name, and
    // Changes then counts the events.
    void NameEditChange(TObject*) { ++Changes; }
};

// The strings are what the form's text refers to, so they must match the names used there. A
// member that is missing here stays null or cannot be connected as an event.
const TClassInfo TOptionsForm::ClassInfo =
    Publish<TOptionsForm>("TOptionsForm", &TForm::ClassInfo,
                          {
                              Field("NameLabel", &TOptionsForm::NameLabel),
                              Field("NameEdit", &TOptionsForm::NameEdit),
                              Field("FullScreenCheck", &TOptionsForm::FullScreenCheck),
                              Field("LevelPanel", &TOptionsForm::LevelPanel),
                              Field("EasyRadio", &TOptionsForm::EasyRadio),
                              Field("HardRadio", &TOptionsForm::HardRadio),
                              Field("HintLabel", &TOptionsForm::HintLabel),
                              Field("OkButton", &TOptionsForm::OkButton),
                              Field("CancelButton", &TOptionsForm::CancelButton),
                              Method("NameEditChange", &TOptionsForm::NameEditChange),
                          });

// A level editor's window: a panel of tools on the left and a progress bar at the bottom. Its
// aligned controls fill the form's 400 x 300, as a form's window here is its client area.
class TEditorForm : public TForm {
public:
    explicit TEditorForm(TComponent* AOwner) : TForm(AOwner) {}
    const char* ClassName() const override { return "TEditorForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    // The one control with a field of its own; the test looks up the others by name with
    // FindComponent.
    TListBox* LevelList = nullptr;
    std::vector<std::string> Chosen;
    // Keeps the item's text and not its index, so that the test can see the sorted order. It reads
    // Strings at ItemIndex, and so counts on an item being selected by the time the event comes.
    void LevelListClick(TObject*) {
        Chosen.push_back(LevelList->Items()->Strings(LevelList->ItemIndex()));
    }
};

const TClassInfo TEditorForm::ClassInfo =
    Publish<TEditorForm>("TEditorForm", &TForm::ClassInfo,
                         {Field("LevelList", &TEditorForm::LevelList),
                          Method("LevelListClick", &TEditorForm::LevelListClick)});

// Opens a fresh options form for each test, the editor's test included.
class StdForm : public StdTest::TStdFixture {
protected:
    // Done in the constructor's body, after the members' initialisers have run; otherwise the
    // nullptr below would overwrite the form. Text receives the source text that the form was read
    // from, for comparing with what is written back.
    StdForm() { Options = StdTest::OpenFormFixture<TOptionsForm>("Options.dfm", Text); }
    std::string Text;
    TOptionsForm* Options = nullptr;
};

TEST_F(StdForm, ReadsAndWritesBackTheSameText) {
    ASSERT_FALSE(Text.empty());
    // Fatal on purpose, as the checks below go through the published pointers.
    ASSERT_NE(Options->HardRadio, nullptr);
    EXPECT_EQ(Options->NameLabel->FocusControl(), Options->NameEdit);
    EXPECT_EQ(Options->NameEdit->Text(), "Player");
    EXPECT_EQ(Options->NameEdit->MaxLength(), 16);
    EXPECT_EQ(Options->FullScreenCheck->State(), cbChecked);
    EXPECT_EQ(Options->LevelPanel->BevelOuter(), bvLowered);
    EXPECT_EQ(Options->HardRadio->Parent(), Options->LevelPanel);
    EXPECT_TRUE(Options->HardRadio->Checked());
    EXPECT_FALSE(Options->EasyRadio->Checked());
    EXPECT_EQ(Options->HintLabel->Layout(), tlCenter);
    EXPECT_TRUE(Options->OkButton->Default());
    EXPECT_EQ(Options->CancelButton->ModalResult(), mrCancel);
    EXPECT_EQ(Options->Changes, 0) << "reading fires no OnChange";
    // Comparing the whole text also catches what the single checks above cannot: a property that
    // got lost, a default that got written, or a changed order.
    EXPECT_EQ(WriteComponentText(Options), Text);
}

TEST_F(StdForm, AnEditorsToolPanelReadsWritesBackAndShows) {
    std::string EditorText;
    auto* Editor = StdTest::OpenFormFixture<TEditorForm>("Editor.dfm", EditorText);
    // Compared before the form is shown and used, because the keys below change properties such as
    // the track's Position.
    EXPECT_EQ(WriteComponentText(Editor), EditorText);
    // These components have no published field, so they are found by name. The cast gives null for
    // a missing component as well as for one of another class, and the ASSERT stops the test
    // before a null is used.
    auto* Track = dynamic_cast<TTrackBar*>(Editor->FindComponent("SpeedTrack"));
    auto* Grid = dynamic_cast<TCheckBox*>(Editor->FindComponent("GridCheck"));
    auto* Bar = dynamic_cast<TProgressBar*>(Editor->FindComponent("LoadBar"));
    auto* Brick = dynamic_cast<TRadioButton*>(Editor->FindComponent("BrickRadio"));
    ASSERT_TRUE(Track && Grid && Bar && Brick);
    EXPECT_EQ(Track->Position(), 5);
    EXPECT_EQ(Grid->State(), cbGrayed);
    EXPECT_EQ(dynamic_cast<TEdit*>(Editor->FindComponent("KeyEdit"))->PasswordChar(), '*');
    Editor->Show();
    Run();
    EXPECT_TRUE(Brick->Focused()) << "the checked radio button of the first group";
    // 40% of 398 is 159.2, cut to 159. The bar's edge takes one pixel, so the filled columns are 1
    // to 159: the next check reads the last filled column, the one after it the first empty
    // column.
    EXPECT_EQ(Bar->FilledLength(), 159) << "40% of the 398 pixels inside";
    EXPECT_EQ(Pixel(Bar, 1 + 158, 8), StdTest::ScreenColor(clHighlight));
    EXPECT_EQ(Pixel(Bar, 1 + 159, 8), StdTest::ScreenColor(clBtnFace));
    // Type takes just the text, with no list of held keys, so Alt is pressed before it and
    // released after it by hand.
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("s");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_TRUE(Track->Focused()) << "Alt+S, the label's accelerator";
    Press(Win::VK_END);
    EXPECT_EQ(Track->Position(), 20);
    // Nothing is selected yet, so the first Down picks item 0 and the second item 1. Each fires
    // the click handler, and Chosen ends up with the first two names in sorted order.
    Editor->LevelList->SetFocus();
    Run();
    Press(Win::VK_DOWN);
    Press(Win::VK_DOWN);
    EXPECT_EQ(Editor->Chosen, (std::vector<std::string>{"Castle", "Cave"})) << "sorted";
}

TEST_F(StdForm, ShowsAndAnswersItsKeys) {
    Options->Show();
    Run();
    EXPECT_TRUE(Options->NameEdit->Focused()) << "the first in tab order";
    using StdTest::ScreenColor;
    // The light falls from the top left: a lowered panel has its shadow at the top left and its
    // highlight at the bottom right, and a raised one has them the other way round.
    EXPECT_EQ(Pixel(Options->LevelPanel, 0, 0), ScreenColor(clBtnShadow)) << "lowered";
    EXPECT_EQ(Pixel(Options->LevelPanel, 280, 80), ScreenColor(clBtnHighlight));
    // The default button has a frame drawn around its raised edge, so its corner pixel is the
    // frame's, while Cancel starts directly with the highlight.
    EXPECT_EQ(Pixel(Options->OkButton, 0, 0), ScreenColor(clWindowFrame)) << "the default";
    EXPECT_EQ(Pixel(Options->CancelButton, 0, 0), ScreenColor(clBtnHighlight));
    EXPECT_EQ(Pixel(Options->FullScreenCheck, 9, 5), ScreenColor(clWindowText)) << "checked";
    EXPECT_EQ(Pixel(Options->NameEdit, 0, 0), ScreenColor(clBtnShadow)) << "sunken";

    Type("X");
    EXPECT_EQ(Options->NameEdit->Text(), "X") << "all selected on entry, then replaced";
    // Replacing the selected "Player" with one letter counts as a single change, not as a deletion
    // and an insertion.
    EXPECT_EQ(Options->Changes, 1);
    Press(Win::VK_TAB);
    EXPECT_TRUE(Options->FullScreenCheck->Focused());
    // The check box was read as checked, so one Space clears it.
    Press(Win::VK_SPACE);
    EXPECT_FALSE(Options->FullScreenCheck->Checked());
    Press(Win::VK_TAB);
    EXPECT_TRUE(Options->HardRadio->Focused()) << "the group's checked radio button";
    // An arrow key moves inside the group and checks the button it reaches, with no Space needed.
    Press(Win::VK_UP);
    EXPECT_TRUE(Options->EasyRadio->Checked());
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("n");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_TRUE(Options->NameEdit->Focused()) << "Alt+N, the label's accelerator";
    // Escape reaches the Cancel button and Enter the default button although the focus is in the
    // edit. The form was opened with Show, so a ModalResult does not end it, and the second key
    // can be tried on the same form.
    Press(Win::VK_ESCAPE);
    EXPECT_EQ(Options->ModalResult(), mrCancel);
    Press(Win::VK_RETURN);
    EXPECT_EQ(Options->ModalResult(), mrOk);
}

} // namespace

namespace {

// The edit has no owner and no form: the reader fills a component that stands alone.
TEST(StdFormErrors, APasswordCharOfMoreThanOneCharacterIsRefusedWithItsLine) {
    TEdit Edit(nullptr);
    try {
        ReadComponentText("object Edit1: TEdit\n  PasswordChar = '**'\nend\n", &Edit);
        FAIL() << "read";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(),
                  "Line 2: Error reading Edit1.PasswordChar: '**' is not one character");
    }
}

} // namespace
