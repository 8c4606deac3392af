// A preferences dialog written in the form designer's text style with a page control of three
// sheets (one tab hidden) and static texts: it reads, writes back as the same text, shows only
// the active sheet, and answers its keys.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/FormStreaming.h>

namespace {

using namespace Vcl;

// Gives the form reader a class to fill: the dialog's text names controls and handlers, and the
// ClassInfo table ties those names to the members here. The pointers are null until the text has
// been read. The two handlers then log sheet names to Events, which the tests compare.
class TPreferencesForm : public TForm {
public:
    explicit TPreferencesForm(TComponent* AOwner) : TForm(AOwner) {}
    const char* ClassName() const override { return "TPreferencesForm"; }
    static const TClassInfo ClassInfo;
    const TClassInfo& ClassType() const override { return ClassInfo; }

    TPageControl* Pages = nullptr;
    TTabSheet* GameSheet = nullptr;
    TTabSheet* SoundSheet = nullptr;
    TTabSheet* KeysSheet = nullptr;
    TButton* OkButton = nullptr;
    TButton* CancelButton = nullptr;
    TEdit* PlayerEdit = nullptr;
    TStaticText* PlayerText = nullptr;
    TStaticText* VolumeText = nullptr;
    TCheckBox* MusicBox = nullptr;
    std::vector<std::string> Events;
    // The name is taken when the event fires, so "changing" carries the sheet being left and
    // "change" the one now active.
    void PagesChange(TObject*) { Events.push_back("change " + Pages->ActivePage()->Name()); }
    void PagesChanging(TObject*, bool& Allow) {
        Events.push_back("changing " + Pages->ActivePage()->Name());
        Allow = true;
    }
};

// Each entry pairs a name used in the form's text with a member. A control or handler added to the
// dialog needs its entry here under the same name.
const TClassInfo TPreferencesForm::ClassInfo =
    Publish<TPreferencesForm>("TPreferencesForm", &TForm::ClassInfo,
                              {
                                  Field("Pages", &TPreferencesForm::Pages),
                                  Field("GameSheet", &TPreferencesForm::GameSheet),
                                  Field("SoundSheet", &TPreferencesForm::SoundSheet),
                                  Field("KeysSheet", &TPreferencesForm::KeysSheet),
                                  Field("OkButton", &TPreferencesForm::OkButton),
                                  Field("CancelButton", &TPreferencesForm::CancelButton),
                                  Field("PlayerEdit", &TPreferencesForm::PlayerEdit),
                                  Field("PlayerText", &TPreferencesForm::PlayerText),
                                  Field("VolumeText", &TPreferencesForm::VolumeText),
                                  Field("MusicBox", &TPreferencesForm::MusicBox),
                                  Method("PagesChange", &TPreferencesForm::PagesChange),
                                  Method("PagesChanging", &TPreferencesForm::PagesChanging),
                              });

class ComPreferencesForm : public StdTest::TStdFixture {
protected:
    ComPreferencesForm() {
        // The call also fills Text with the dialog's source, which the round trip compares
        // against.
        Prefs = StdTest::OpenFormFixture<TPreferencesForm>("Preferences.dfm", Text);
        LogKeys = false;
    }
    std::string Text;
    TPreferencesForm* Prefs = nullptr;
};

TEST_F(ComPreferencesForm, ReadsAndWritesBackTheSameText) {
    // An assertion that ends the test, because the pointer is dereferenced below and would be null
    // if the name had not been matched.
    ASSERT_NE(Prefs->VolumeText, nullptr);
    ASSERT_EQ(Prefs->Pages->PageCount(), 3);
    EXPECT_EQ(Prefs->Pages->ActivePage(), Prefs->SoundSheet);
    EXPECT_EQ(Prefs->Pages->TabIndex(), 1);
    // The hidden third sheet still counts in PageCount; the active sheet has tab index 1 because
    // only GameSheet's tab is before it.
    EXPECT_FALSE(Prefs->Pages->Pages(2)->TabVisible());
    EXPECT_EQ(Prefs->SoundSheet->ImageIndex(), 1);
    EXPECT_EQ(Prefs->PlayerText->FocusControl(), Prefs->PlayerEdit);
    EXPECT_EQ(Prefs->VolumeText->BorderStyle(), sbsSunken);
    EXPECT_EQ(Prefs->VolumeText->Alignment(), taCenter);
    EXPECT_FALSE(Prefs->VolumeText->Transparent());
    EXPECT_EQ(Prefs->GameSheet->BoundsRect(), Prefs->Pages->DisplayRect())
        << "sheets fill the page";
    EXPECT_TRUE(Prefs->Events.empty()) << "reading fires no events";
    // The whole text is compared, so a property that is added, left out or written in another
    // order fails here.
    EXPECT_EQ(WriteComponentText(Prefs), Text);
}

TEST_F(ComPreferencesForm, ShowsTheActiveSheetAndAnswersItsKeys) {
    Prefs->Show();
    Run();
    EXPECT_TRUE(Prefs->Pages->Focused());
    EXPECT_TRUE(Prefs->MusicBox->Showing());
    EXPECT_FALSE(Prefs->PlayerEdit->Showing());
    Press(Win::VK_TAB);
    EXPECT_TRUE(Prefs->MusicBox->Focused()) << "into the active sheet";
    // SoundSheet is at index 1 and the sheet at index 2 has no visible tab, so the step goes round
    // to GameSheet at 0 and its edit takes the focus.
    Press(Win::VK_TAB, {Win::VK_CONTROL});
    EXPECT_EQ(Prefs->Pages->ActivePage(), Prefs->GameSheet) << "around, past the hidden tab";
    EXPECT_TRUE(Prefs->PlayerEdit->Focused());
    EXPECT_EQ(Prefs->Events, (std::vector<std::string>{"changing SoundSheet", "change GameSheet"}));
    // Focusing a control that cannot show is an error that throws, not a call that is quietly
    // ignored.
    EXPECT_THROW(Prefs->MusicBox->SetFocus(), EInvalidOperation) << "a hidden sheet's control";
    // This moves the focus off PlayerEdit, since otherwise the accelerator check below would pass
    // without the accelerator doing anything.
    Press(Win::VK_TAB, {Win::VK_SHIFT});
    EXPECT_TRUE(Prefs->Pages->Focused());
    // Alt goes down and up in separate calls so that it is held while the letter is typed.
    // PlayerText has PlayerEdit as its FocusControl, so its accelerator sends the focus there.
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("p");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_TRUE(Prefs->PlayerEdit->Focused()) << "the static text's accelerator";
}

} // namespace
