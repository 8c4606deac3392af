// A settings dialog written in the form designer's text style with memos, scroll bars, combo
// boxes and radio groups: it reads, writes back as the same text, shows, and answers its keys.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/FormStreaming.h>

namespace {

using namespace Vcl;

// Nothing in this class assigns the control pointers. They start null and are filled while the
// form's text is read, through the names published in ClassInfo, so a control missing from that
// text leaves its pointer null.
class TSettingsForm : public TForm {
public:
    explicit TSettingsForm(TComponent* AOwner) : TForm(AOwner) {}
    const char* ClassName() const override { return "TSettingsForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TMemo* NotesMemo = nullptr;
    TScrollBar* VolumeBar = nullptr;
    TComboBox* ModeCombo = nullptr;
    TRadioGroup* SpeedGroup = nullptr;
    TComboBox* NameCombo = nullptr;
    TButton* OkButton = nullptr;
    // The handlers append one entry per event, so comparing the whole vector checks the order and
    // the number of events as well as their values.
    std::vector<std::string> Events;
    void NotesMemoChange(TObject*) { Events.push_back("notes"); }
    void VolumeBarChange(TObject*) {
        Events.push_back("volume " + std::to_string(VolumeBar->Position()));
    }
    void SpeedGroupClick(TObject*) {
        Events.push_back("speed " + std::to_string(SpeedGroup->ItemIndex()));
    }
};

// The strings are what the form's text refers to, for its controls and for its event handlers.
// Renaming a member means changing the string here and the name in Settings.dfm together.
const TClassInfo TSettingsForm::ClassInfo =
    Publish<TSettingsForm>("TSettingsForm", &TForm::ClassInfo,
                           {
                               Field("NotesMemo", &TSettingsForm::NotesMemo),
                               Field("VolumeBar", &TSettingsForm::VolumeBar),
                               Field("ModeCombo", &TSettingsForm::ModeCombo),
                               Field("SpeedGroup", &TSettingsForm::SpeedGroup),
                               Field("NameCombo", &TSettingsForm::NameCombo),
                               Field("OkButton", &TSettingsForm::OkButton),
                               Method("NotesMemoChange", &TSettingsForm::NotesMemoChange),
                               Method("VolumeBarChange", &TSettingsForm::VolumeBarChange),
                               Method("SpeedGroupClick", &TSettingsForm::SpeedGroupClick),
                           });

class StdSettingsForm : public StdTest::TStdFixture {
protected:
    // One helper call yields both the form and the text it was read from, so each test starts with
    // a freshly read form and can compare against the very text that made it.
    StdSettingsForm() {
        Settings = StdTest::OpenFormFixture<TSettingsForm>("Settings.dfm", Text);
        LogKeys = false;
    }
    std::string Text;
    TSettingsForm* Settings = nullptr;
};

TEST_F(StdSettingsForm, ReadsAndWritesBackTheSameText) {
    // An empty text must stop the test here, or the comparison at the end would have nothing real
    // to compare with.
    ASSERT_FALSE(Text.empty());
    ASSERT_NE(Settings->OkButton, nullptr);
    EXPECT_EQ(Settings->NotesMemo->Text(), "Level one: the forest\r\nLevel two: the cave");
    EXPECT_EQ(Settings->NotesMemo->ScrollBars(), ssVertical);
    EXPECT_FALSE(Settings->NotesMemo->WordWrap());
    EXPECT_EQ(Settings->VolumeBar->Max(), 200);
    EXPECT_EQ(Settings->VolumeBar->Position(), 50);
    EXPECT_EQ(Settings->ModeCombo->Style(), csDropDownList);
    // Indices count from 0, so 1 is the second item. The key test starts from this item when it
    // presses Down.
    EXPECT_EQ(Settings->ModeCombo->ItemIndex(), 1);
    EXPECT_EQ(Settings->ModeCombo->Text(), "Full screen");
    EXPECT_EQ(Settings->SpeedGroup->Columns(), 2);
    EXPECT_TRUE(Settings->SpeedGroup->Buttons(0)->Checked());
    EXPECT_TRUE(Settings->NameCombo->Sorted());
    EXPECT_FALSE(Settings->NameCombo->AutoComplete());
    EXPECT_TRUE(Settings->Events.empty()) << "reading fires no events";
    EXPECT_EQ(WriteComponentText(Settings), Text);
}

TEST_F(StdSettingsForm, ShowsAndAnswersItsKeysInTabOrder) {
    Settings->Show();
    Run();
    EXPECT_TRUE(Settings->NotesMemo->Focused());
    Press(Win::VK_END, {Win::VK_CONTROL});
    Type("!");
    EXPECT_EQ(Settings->NotesMemo->Lines()->Strings(1), "Level two: the cave!");
    Press(Win::VK_TAB);
    EXPECT_TRUE(Settings->VolumeBar->Focused()) << "Tab leaves a memo without WantTabs";
    // Page Down moves the bar from 50 to 60, and its handler logs the new position.
    Press(Win::VK_NEXT);
    Press(Win::VK_TAB);
    EXPECT_TRUE(Settings->ModeCombo->Focused());
    // Down selects the item after "Full screen". The class publishes no handler for this combo
    // box, so the change adds nothing to Events.
    Press(Win::VK_DOWN);
    EXPECT_EQ(Settings->ModeCombo->Text(), "Stretched");
    Press(Win::VK_TAB);
    EXPECT_TRUE(Settings->SpeedGroup->Buttons(0)->Focused()) << "the group's checked button";
    // The arrow moves the check from button 0 to button 1, which logs "speed 1" and decides where
    // the accelerator goes below.
    Press(Win::VK_RIGHT);
    Press(Win::VK_TAB);
    EXPECT_TRUE(Settings->NameCombo->Focused());
    Type("Cy");
    EXPECT_EQ(Settings->NameCombo->Text(), "Cy") << "all selected on entry, then replaced";
    EXPECT_EQ(Settings->Events, (std::vector<std::string>{"notes", "volume 60", "speed 1"}));
    // Alt is held by hand around the typed letter, and released before Run, so that the letter
    // counts as an accelerator and not as text for the combo box.
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("s");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_TRUE(Settings->SpeedGroup->Buttons(1)->Focused()) << "Alt+S, the group's accelerator";
    // Return is pressed while a radio button has the focus, and the form still gets the result
    // mrOk.
    Press(Win::VK_RETURN);
    EXPECT_EQ(Settings->ModalResult(), mrOk);
}

} // namespace
