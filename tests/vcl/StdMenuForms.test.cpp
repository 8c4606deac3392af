// Forms written in the form designer's text style with the standard controls and a main menu (a
// title screen, a level editor's window, a settings dialog): they read, write back as the same
// text, show the same pixels frame after frame, and their menus answer.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/Menus.h>

namespace {

using namespace Vcl;

// A form class whose handlers log their sender's name.
class TLoggingForm : public TForm {
public:
    explicit TLoggingForm(TComponent* AOwner) : TForm(AOwner) {}
    // Names are kept in the order the events fired. The tests compare the whole list at once, so
    // an extra, missing or swapped call fails as surely as a wrong one.
    std::vector<std::string> Calls;
    // The component's name is logged, not the handler's: a click on StartButton adds
    // "StartButton". The cast's result is used unchecked, so the sender must be a TComponent.
    void Handler(TObject* Sender) { Calls.push_back(dynamic_cast<TComponent*>(Sender)->Name()); }
};

// Each use makes a form class with its own ClassName and ClassInfo, and publishes the methods
// given after the class name. TLoggingForm declares no class info of its own, so the parent named
// here is TForm's. The definition of ClassInfo ends the macro with its own semicolon, so a use
// needs none.
#define LOGGING_FORM(Class, ...)                                                                   \
    class Class : public TLoggingForm {                                                            \
    public:                                                                                        \
        using TLoggingForm::TLoggingForm;                                                          \
        const char* ClassName() const override { return #Class; }                                  \
        static const TClassInfo ClassInfo;                                                         \
        const TClassInfo& ClassType() const override { return ClassInfo; }                         \
    };                                                                                             \
    const TClassInfo Class::ClassInfo = Publish<Class>(#Class, &TForm::ClassInfo, {__VA_ARGS__});

// Every published name is bound to the same member function. Only the sender tells the calls
// apart, so a test cannot see from the log which published name was used.
#define HANDLER(Name) Method(Name, &TLoggingForm::Handler)

// NewGameItem turns up in the log although no handler is named after it: components may share a
// published method, and the log still separates them.
LOGGING_FORM(TTitleForm, HANDLER("StartClick"), HANDLER("OptionsClick"), HANDLER("QuitClick"),
             HANDLER("AboutClick"))
LOGGING_FORM(TLevelForm, HANDLER("NewClick"), HANDLER("OpenClick"), HANDLER("SaveClick"),
             HANDLER("SaveAsClick"), HANDLER("ExitClick"), HANDLER("UndoClick"),
             HANDLER("GridClick"), HANDLER("SnapClick"), HANDLER("ToolClick"),
             HANDLER("TileListClick"))
LOGGING_FORM(TSettingsForm, HANDLER("VolumeTrackChange"))

class StdMenuForms : public StdTest::TStdFixture {
protected:
    // Besides returning the form, this leaves the file's text in Text, so that a test can compare
    // it with what the form writes back.
    template <class T> T* Open(const std::string& File) {
        return StdTest::OpenFormFixture<T>(File, Text);
    }

    // The form's window, bar included, as screen pixels.
    static std::vector<uint32_t> WindowPixels(TForm* Shown) {
        std::vector<uint32_t> Pixels;
        // Client coordinates start below the menu bar, so the window's top is at minus ClientTop.
        // With a bar 20 pixels high that would be y -20; without a menu ClientTop is 0 and this is
        // the client area's own corner.
        const Win::TPoint Origin = Shown->ClientToScreen(Win::Point(0, -Shown->ClientTop()));
        const Host::TPixelBuffer& B = Host::Screen().Buffer();
        for (int32_t Y = 0; Y < Shown->Height(); ++Y) {
            // Rows are read straight from the screen's buffer with no clipping, so the whole
            // window has to lie on the screen.
            const auto* Row = reinterpret_cast<const uint32_t*>(B.Row(Origin.Y + Y));
            // The top byte of each pixel is masked off, which leaves the 24 colour bits to be
            // compared.
            for (int32_t X = 0; X < Shown->Width(); ++X)
                Pixels.push_back(Row[Origin.X + X] & 0xFFFFFF);
        }
        return Pixels;
    }

    // Shown, then repainted whole: the same pixels both times.
    void ShowsStablePixels(TForm* Shown) {
        Shown->Show();
        // The messages have to be handled before the pixels are read, or the first picture could
        // be of a form not yet painted.
        Run();
        const std::vector<uint32_t> First = WindowPixels(Shown);
        // The null rectangle stands for the whole client area, and TRUE has the background erased
        // first. The second painting therefore starts afresh, and drawing that depends on what was
        // on the screen before shows up as a difference.
        Win::InvalidateRect(Shown->Handle(), nullptr, Win::TRUE);
        Run();
        EXPECT_EQ(WindowPixels(Shown), First);
    }

    // A missing component is recorded as a failure and null is returned, because a fatal assertion
    // cannot be used in a function that returns a value. A dynamic_cast of that null gives null
    // again, so callers that must not go on assert the pointer themselves.
    static TComponent* Find(TForm* Owner, const char* Name) {
        TComponent* C = Owner->FindComponent(Name);
        EXPECT_NE(C, nullptr) << Name;
        return C;
    }

    std::string Text;
};

TEST_F(StdMenuForms, ATitleScreenReadsWritesBackShowsAndAnswersItsMenu) {
    auto* Title = Open<TTitleForm>("TitleScreen.dfm");
    // The form is written before it is shown or receives a key, so the text can only reflect what
    // was read.
    EXPECT_EQ(WriteComponentText(Title), Text);
    auto* Menu = dynamic_cast<TMainMenu*>(Find(Title, "TitleMenu"));
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Title->Menu(), Menu);
    EXPECT_EQ(Menu->Items()->Count(), 2);
    EXPECT_EQ(ShortCutToText(dynamic_cast<TMenuItem*>(Find(Title, "ExitItem"))->ShortCut()),
              "Alt+X");
    EXPECT_FALSE(dynamic_cast<TMenuItem*>(Find(Title, "ContinueItem"))->Enabled());
    ShowsStablePixels(Title);
    // The form is 240 pixels high in all, and the menu bar takes its share from the client area.
    EXPECT_EQ(Title->ClientHeight(), 240 - Title->ClientTop());
    EXPECT_GT(Title->ClientTop(), 0);
    auto* Panel = dynamic_cast<TPanel*>(Find(Title, "TitlePanel"));
    auto* Bar = dynamic_cast<TProgressBar*>(Find(Title, "LoadBar"));
    EXPECT_EQ(Panel->BoundsRect(), Win::Rect(0, 0, 320, 81)) << "alTop, under the menu bar";
    EXPECT_EQ(Bar->Top(), Title->ClientHeight() - 16) << "alBottom, at the window's bottom";
    using StdTest::ScreenColor;
    // A negative y reaches above the client area into the menu bar, and x 319 is the last column
    // of a window 320 wide.
    EXPECT_EQ(Pixel(Title, 319, -1), ScreenColor(clMenu)) << "the bar's last row";
    EXPECT_EQ(Pixel(Panel, 1, 1), ScreenColor(clNavy));

    Press(Win::VK_F1 + 8); // F9
    Press('N', {Win::VK_CONTROL});
    // This press must leave no entry, which the complete list at the end checks.
    Press('C', {Win::VK_CONTROL}); // Continue is disabled
    // Alt pressed by itself puts the keyboard on the bar's first item. Right moves to the second
    // of the two, Down goes into its menu, and Return picks AboutItem.
    Press(Win::VK_MENU);
    Press(Win::VK_RIGHT);
    Press(Win::VK_DOWN);
    Press(Win::VK_RETURN);
    // The menu has closed by now, so this second Return reaches the form and clicks StartButton.
    Press(Win::VK_RETURN); // the default button
    EXPECT_EQ(Title->Calls,
              (std::vector<std::string>{"OptionsItem", "NewGameItem", "AboutItem", "StartButton"}));
}

TEST_F(StdMenuForms, ALevelEditorsWindowReadsWritesBackShowsAndAnswersItsMenu) {
    auto* Level = Open<TLevelForm>("LevelTools.dfm");
    EXPECT_EQ(WriteComponentText(Level), Text);
    auto* Snap8 = dynamic_cast<TMenuItem*>(Find(Level, "Snap8Item"));
    auto* Snap16 = dynamic_cast<TMenuItem*>(Find(Level, "Snap16Item"));
    auto* Fill = dynamic_cast<TMenuItem*>(Find(Level, "FillItem"));
    auto* Brush = dynamic_cast<TMenuItem*>(Find(Level, "BrushItem"));
    auto* Grid = dynamic_cast<TMenuItem*>(Find(Level, "GridItem"));
    // One check covers both a component that was not found and one of another type, since either
    // leaves a null pointer. The lines below use all five without asking again.
    ASSERT_TRUE(Snap8 && Snap16 && Fill && Brush && Grid);
    EXPECT_TRUE(Snap8->Checked() && Snap8->RadioItem());
    EXPECT_EQ(Fill->Hint(), "Fills the area under the mouse");
    EXPECT_EQ(ShortCutToText(dynamic_cast<TMenuItem*>(Find(Level, "SaveAsItem"))->ShortCut()),
              "Shift+Ctrl+S");
    ShowsStablePixels(Level);
    auto* Status = dynamic_cast<TPanel*>(Find(Level, "StatusPanel"));
    EXPECT_EQ(Status->Top() + Status->Height(), Level->ClientHeight());
    // The null check comes first, so a missing panel makes the comparison false instead of being
    // dereferenced.
    EXPECT_EQ(Find(Level, "ToolPanel") != nullptr &&
                  dynamic_cast<TPanel*>(Find(Level, "ToolPanel"))->Height() ==
                      Level->ClientHeight() - 20,
              true);

    Press(Win::VK_F1 + 2); // F3: Fill, a radio item that checks itself
    // Checking Fill has to clear Brush as well, since the two belong to one radio group.
    EXPECT_TRUE(Fill->Checked());
    EXPECT_FALSE(Brush->Checked());
    Press('G', {Win::VK_CONTROL});
    EXPECT_FALSE(Grid->Checked()) << "AutoCheck";
    // Alt+E, S opens the Snap sub-menu, its second item is 8 pixels, the third 16.
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    // The letter is typed between Alt's press and its release, so it arrives as Alt+E and opens
    // the menu from the bar.
    Type("e");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    // The menu has to be open before S is pressed, or the letter would not be taken as a choice in
    // it.
    Run();
    Press('S');
    // The sub-menu opens on its first item, and Up wraps from there to the last, the one for 16
    // pixels.
    Press(Win::VK_UP);
    Press(Win::VK_RETURN);
    EXPECT_TRUE(Snap16->Checked());
    EXPECT_FALSE(Snap8->Checked());
    // Two shortcuts share the letter S. With Shift held only SaveAsItem may fire, and with Ctrl
    // alone only SaveItem, so the log must gain one entry for each press.
    Press('S', {Win::VK_SHIFT, Win::VK_CONTROL});
    Press('S', {Win::VK_CONTROL});
    EXPECT_EQ(Level->Calls, (std::vector<std::string>{"FillItem", "GridItem", "Snap16Item",
                                                      "SaveAsItem", "SaveItem"}));
}

TEST_F(StdMenuForms, ASettingsDialogReadsWritesBackAndShows) {
    auto* Settings = Open<TSettingsForm>("GameSettings.dfm");
    EXPECT_EQ(WriteComponentText(Settings), Text);
    // Without a menu there is no bar, so the client area starts at the window's top.
    EXPECT_EQ(Settings->Menu(), nullptr);
    EXPECT_EQ(Settings->ClientTop(), 0);
    ShowsStablePixels(Settings);
    auto* Volume = dynamic_cast<TTrackBar*>(Find(Settings, "VolumeTrack"));
    EXPECT_EQ(Volume->Position(), 7);
    Win::Input::Key(Win::VK_MENU, 0, true, false, false);
    Type("v");
    Win::Input::Key(Win::VK_MENU, 0, false, false, false);
    Run();
    EXPECT_TRUE(Volume->Focused()) << "Alt+V, the label's accelerator";
    // One step takes the position from 7 to 8. The log then holds a single entry, so neither
    // reading the position from the form's text nor moving the focus was logged.
    Press(Win::VK_RIGHT);
    EXPECT_EQ(Volume->Position(), 8);
    EXPECT_EQ(Settings->Calls, (std::vector<std::string>{"VolumeTrack"}));
    // The track bar still has the focus, yet Return sets the form's result. The form was opened
    // with Show, so the result can be read here without a modal loop.
    Press(Win::VK_RETURN);
    EXPECT_EQ(Settings->ModalResult(), mrOk);
}

} // namespace
