// flipbook-form class: the programs it wrote for the forms (built by tests/formclass) read
// their forms, with a field for every component and every event bound to its handler; the
// form with every component and event covers the framework's classes; and forms that C++
// cannot take get a message with the line.
#include "tests/tools/RunTool.h"

#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/ComCtrls.h>
#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/vcl/StdCtrls.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using ToolTest::ReadFile;
using ToolTest::RunTool;
using ToolTest::TRun;

// Used in two ways: the last test parses this form directly, and the Everything entry below runs
// the program written for it. A component or event added to the form therefore changes that
// entry's expected output as well.
const fs::path Everything = fs::path(FLIPBOOK_SOURCE_DIR) / "tests/formclass/Everything.dfm";

// What each reader prints: the form, each component made and every event bound.
const struct {
    const char* Program; // tests/formclass/formclass_<Program>
    // Passed to the program as its argument. It does not identify an entry on its own: TTitleForm
    // belongs to both GemsTitle and TitleScreen, which are different forms.
    const char* Class;
    // The whole of standard output, compared exactly, so the order counts too. A component gives a
    // line "Name: Class" at the left edge, however deeply it is nested in the form, and its bound
    // events follow, indented by two spaces. DXTimer1 of Unit1, for example, gives "DXTimer1:
    // TDXTimer" and then "  OnTimer = DXTimer1Timer". A handler may appear under several
    // components, as Item1Click does under Item1, File1 and Save1.
    const char* Output;
} WrittenClasses[] = {
    {"Unit1", "TForm1",
     "Form1: TForm1\n"
     "  OnCreate = FormCreate\n"
     "DXDraw1: TDXDraw\n"
     "DXTimer1: TDXTimer\n"
     "  OnTimer = DXTimer1Timer\n"
     "DXImageList1: TDXImageList\n"
     "DXSpriteEngine1: TDXSpriteEngine\n"},
    {"GemsForm", "TGameForm",
     "GameForm: TGameForm\n"
     "  OnCreate = FormCreate\n"
     "  OnKeyDown = FormKeyDown\n"
     "Screen: TDXDraw\n"
     "  OnMouseDown = ScreenMouseDown\n"
     "Timer: TDXTimer\n"
     "  OnTimer = TimerTimer\n"
     "Images: TDXImageList\n"
     "Sprites: TDXSpriteEngine\n"
     "Sounds: TSoundPlayer\n"},
    {"GemsTitle", "TTitleForm",
     "TitleForm: TTitleForm\n"
     "TitlePanel: TPanel\n"
     "HelpLabel: TLabel\n"
     "PlayButton: TButton\n"
     "  OnClick = PlayClick\n"
     "OptionsButton: TButton\n"
     "  OnClick = OptionsClick\n"
     "QuitButton: TButton\n"
     "  OnClick = QuitClick\n"},
    {"GemsOptions", "TOptionsForm",
     "OptionsForm: TOptionsForm\n"
     "VolumeLabel: TLabel\n"
     "VolumeBar: TTrackBar\n"
     "FullScreenBox: TCheckBox\n"
     "OkButton: TButton\n"
     "CancelButton: TButton\n"},
    {"Everything", "TEverythingForm",
     "EverythingForm: TEverythingForm\n"
     "  OnActivate = FormActivate\n"
     "  OnClick = FormClick\n"
     "  OnClose = FormClose\n"
     "  OnCloseQuery = FormCloseQuery\n"
     "  OnCreate = FormCreate\n"
     "  OnDblClick = FormDblClick\n"
     "  OnDeactivate = FormDeactivate\n"
     "  OnDragDrop = FormDragDrop\n"
     "  OnDragOver = FormDragOver\n"
     "  OnKeyDown = FormKeyDown\n"
     "  OnKeyPress = FormKeyPress\n"
     "  OnKeyUp = FormKeyUp\n"
     "  OnMouseDown = FormMouseDown\n"
     "  OnMouseMove = FormMouseMove\n"
     "  OnMouseUp = FormMouseUp\n"
     "  OnResize = FormResize\n"
     "Plain: TComponent\n"
     "Control: TControl\n"
     "WinControl: TWinControl\n"
     "CustomControl: TCustomControl\n"
     "Menu: TMenu\n"
     "Popup: TPopupMenu\n"
     "  OnPopup = PopupPopup\n"
     "Item1: TMenuItem\n"
     "  OnClick = Item1Click\n"
     "MainMenu: TMainMenu\n"
     "File1: TMenuItem\n"
     "  OnClick = Item1Click\n"
     "Save1: TMenuItem\n"
     "  OnClick = Item1Click\n"
     "CustomScreen: TCustomDXDraw\n"
     "Screen: TDXDraw\n"
     "  OnFinalize = ScreenFinalize\n"
     "  OnFinalizeSurface = ScreenFinalizeSurface\n"
     "  OnInitialize = ScreenInitialize\n"
     "  OnInitializeSurface = ScreenInitializeSurface\n"
     "  OnInitializing = ScreenInitializing\n"
     "  OnRestoreSurface = ScreenRestoreSurface\n"
     "  OnEndDrag = ScreenEndDrag\n"
     "  OnEnter = ScreenEnter\n"
     "  OnExit = ScreenExit\n"
     "  OnMouseMove = FormMouseMove\n"
     "  OnStartDrag = ScreenStartDrag\n"
     "Images: TDXImageList\n"
     "Sprites: TDXSpriteEngine\n"
     "Timer: TDXTimer\n"
     "  OnActivate = TimerActivate\n"
     "  OnDeactivate = TimerDeactivate\n"
     "  OnTimer = TimerTimer\n"
     "Sounds: TSoundPlayer\n"
     "  OnFinalize = SoundsFinalize\n"
     "  OnInitialize = SoundsInitialize\n"
     "  OnMusicEnd = SoundsMusicEnd\n"
     "  OnSoundEnd = SoundsSoundEnd\n"
     "Notes: TMemo\n"
     "  OnChange = FormClick\n"
     "Choice: TComboBox\n"
     "  OnChange = FormClick\n"
     "  OnCloseUp = FormClick\n"
     "  OnDropDown = FormClick\n"
     "  OnSelect = FormClick\n"
     "Scroller: TScrollBar\n"
     "  OnChange = FormClick\n"
     "  OnScroll = ScrollerScroll\n"
     "Choices: TRadioGroup\n"
     "  OnClick = FormClick\n"
     "Caption1: TLabel\n"
     "  OnClick = FormClick\n"
     "  OnDblClick = FormDblClick\n"
     "Go: TButton\n"
     "  OnClick = FormClick\n"
     "  OnEnter = ScreenEnter\n"
     "  OnKeyDown = FormKeyDown\n"
     "Name1: TEdit\n"
     "  OnChange = FormClick\n"
     "  OnKeyPress = FormKeyPress\n"
     "CustomEdit: TCustomEdit\n"
     "Sound: TCheckBox\n"
     "  OnClick = FormClick\n"
     "Easy: TRadioButton\n"
     "  OnClick = FormClick\n"
     "  OnDblClick = FormDblClick\n"
     "Levels: TListBox\n"
     "  OnClick = FormClick\n"
     "  OnDblClick = FormDblClick\n"
     "Group: TGroupBox\n"
     "  OnClick = FormClick\n"
     "Tools: TPanel\n"
     "  OnClick = FormClick\n"
     "  OnExit = ScreenExit\n"
     "Loading: TProgressBar\n"
     "  OnMouseDown = FormMouseDown\n"
     "Volume: TTrackBar\n"
     "  OnChange = FormClick\n"
     "  OnKeyUp = FormKeyUp\n"
     "Status: TStatusBar\n"
     "  OnClick = FormClick\n"
     "  OnDblClick = FormDblClick\n"
     "Spin: TUpDown\n"
     "  OnChanging = SpinChanging\n"
     "  OnClick = SpinClick\n"
     "Picture: TImage\n"
     "  OnClick = FormClick\n"
     "  OnDblClick = FormDblClick\n"
     "Shape1: TShape\n"
     "  OnMouseDown = FormMouseDown\n"
     "Bevel1: TBevel\n"
     "Board: TPaintBox\n"
     "  OnClick = FormClick\n"
     "  OnPaint = BoardPaint\n"
     "WindowTimer: TTimer\n"
     "  OnTimer = WindowTimerTimer\n"
     "Ok: TBitBtn\n"
     "  OnClick = FormClick\n"
     "Tool: TSpeedButton\n"
     "  OnClick = FormClick\n"
     "  OnDblClick = FormDblClick\n"
     "Note: TStaticText\n"
     "  OnClick = FormClick\n"
     "Pages: TPageControl\n"
     "  OnChange = FormClick\n"
     "  OnChanging = PagesChanging\n"
     "Page1: TTabSheet\n"},
    {"TitleScreen", "TTitleForm",
     "TitleForm: TTitleForm\n"
     "TitleMenu: TMainMenu\n"
     "GameItem: TMenuItem\n"
     "NewGameItem: TMenuItem\n"
     "  OnClick = StartClick\n"
     "ContinueItem: TMenuItem\n"
     "Line1: TMenuItem\n"
     "OptionsItem: TMenuItem\n"
     "  OnClick = OptionsClick\n"
     "Line2: TMenuItem\n"
     "ExitItem: TMenuItem\n"
     "  OnClick = QuitClick\n"
     "HelpItem: TMenuItem\n"
     "AboutItem: TMenuItem\n"
     "  OnClick = AboutClick\n"
     "TitlePanel: TPanel\n"
     "StartButton: TButton\n"
     "  OnClick = StartClick\n"
     "OptionsButton: TButton\n"
     "  OnClick = OptionsClick\n"
     "QuitButton: TButton\n"
     "  OnClick = QuitClick\n"
     "LoadBar: TProgressBar\n"},
    {"LevelTools", "TLevelForm",
     "LevelForm: TLevelForm\n"
     "EditorMenu: TMainMenu\n"
     "FileItem: TMenuItem\n"
     "NewItem: TMenuItem\n"
     "  OnClick = NewClick\n"
     "OpenItem: TMenuItem\n"
     "  OnClick = OpenClick\n"
     "SaveItem: TMenuItem\n"
     "  OnClick = SaveClick\n"
     "SaveAsItem: TMenuItem\n"
     "  OnClick = SaveAsClick\n"
     "N1: TMenuItem\n"
     "ExitItem: TMenuItem\n"
     "  OnClick = ExitClick\n"
     "EditItem: TMenuItem\n"
     "UndoItem: TMenuItem\n"
     "  OnClick = UndoClick\n"
     "RedoItem: TMenuItem\n"
     "N2: TMenuItem\n"
     "GridItem: TMenuItem\n"
     "  OnClick = GridClick\n"
     "SnapItem: TMenuItem\n"
     "Snap1Item: TMenuItem\n"
     "  OnClick = SnapClick\n"
     "Snap8Item: TMenuItem\n"
     "  OnClick = SnapClick\n"
     "Snap16Item: TMenuItem\n"
     "  OnClick = SnapClick\n"
     "ToolsItem: TMenuItem\n"
     "BrushItem: TMenuItem\n"
     "  OnClick = ToolClick\n"
     "FillItem: TMenuItem\n"
     "  OnClick = ToolClick\n"
     "EraserItem: TMenuItem\n"
     "  OnClick = ToolClick\n"
     "ToolPanel: TPanel\n"
     "ZoomLabel: TLabel\n"
     "LayerGroup: TGroupBox\n"
     "BackgroundCheck: TCheckBox\n"
     "SpritesCheck: TCheckBox\n"
     "CollisionCheck: TCheckBox\n"
     "ZoomTrack: TTrackBar\n"
     "TileList: TListBox\n"
     "  OnClick = TileListClick\n"
     "StatusPanel: TPanel\n"},
    {"GameSettings", "TSettingsForm",
     "SettingsForm: TSettingsForm\n"
     "PlayerLabel: TLabel\n"
     "PlayerEdit: TEdit\n"
     "SoundGroup: TGroupBox\n"
     "VolumeLabel: TLabel\n"
     "VolumeTrack: TTrackBar\n"
     "  OnChange = VolumeTrackChange\n"
     "MusicCheck: TCheckBox\n"
     "DisplayGroup: TGroupBox\n"
     "WindowRadio: TRadioButton\n"
     "FullScreenRadio: TRadioButton\n"
     "OkButton: TButton\n"
     "CancelButton: TButton\n"},
};

} // namespace

// Every component gets its field and every handler the signature of its event: the reader binds
// an event only to a method of the event's own type.
TEST(FormClass, EachFormReadsIntoItsWrittenClass) {
    // Each form is read in a process of its own, so two forms whose classes share a name cannot
    // get in each other's way.
    for (const auto& Written : WrittenClasses) {
        // For the first entry this makes "tests/formclass/formclass_Unit1 TForm1", a path below
        // the tool folder like the other commands given to RunTool.
        TRun Run = RunTool(std::string("tests/formclass/formclass_") + Written.Program + " " +
                           Written.Class);
        // An EXPECT, so that one program that fails does not hide the results of those after it;
        // its standard error is added to the message.
        EXPECT_EQ(Run.ExitCode, 0) << Written.Program << ": " << Run.Errors;
        // A component or event that is not read, or is bound to another handler, shows up as a
        // line that is gone or different.
        EXPECT_EQ(Run.Output, Written.Output) << Written.Program;
    }
}

// A component class or an event added to the framework must be added to the form too (and, if
// flipbook-form class does not know it, to the tool's table). The controls' headers above keep
// every control class in this program, as they keep them in a user's.
TEST(FormClass, TheFormWithEverythingNamesEveryClassAndEvent) {
    // Parsing gives only a tree of names and values. No component is made and no handler is
    // needed, so this process can look at the form without having its class.
    const Vcl::FormTree::TFormObject Form = Vcl::ParseForm(ToolTest::ReadFile(Everything));
    // Bound holds bare event names, without the class they were bound on. An OnClick bound on the
    // form thus also covers the OnClick of TButton, and only an event whose name is bound nowhere
    // in the form is reported.
    std::set<std::string> Classes, Bound;
    // A lambda cannot name itself, so it is handed itself as Self in order to recurse. The return
    // type has to be written out, because it could not be deduced while the body is already
    // calling itself.
    const auto Collect = [&](const auto& Self, const Vcl::FormTree::TFormObject& Object) -> void {
        // The form's own class, TEverythingForm, gets in as well. That does no harm, since the set
        // is only asked about classes that ForEachClass brings up.
        Classes.insert(Object.ClassName);
        // Both conditions are needed. A handler is written as a bare identifier, as in OnClick =
        // FormClick, but so is an enumeration value such as alClient, and the "On" in front of the
        // name tells them apart. The prefix is matched with its case, so an event spelled onClick
        // would not count as bound.
        for (const Vcl::FormTree::TProperty& Property : Object.Properties)
            if (Property.Value.Kind == Vcl::FormTree::TValueKind::Ident &&
                Property.Name.starts_with("On"))
                Bound.insert(Property.Name);
        // Goes down into nested objects, so that menu items inside menus and controls inside
        // panels or tab sheets are counted too.
        for (const Vcl::FormTree::TFormObject& Child : Object.Children)
            Self(Self, Child);
    };
    Collect(Collect, Form);
    // Holds two sorts of entry: a class name alone for a class the form does not use, and
    // "Class.Event" for an event it does not bind. An event bound nowhere is listed once for each
    // class that reports it.
    std::set<std::string> Missing;
    // Looks from the other side: it starts from the classes known in this program and asks whether
    // the form has them, so a new class is noticed without a list to maintain here.
    Vcl::ForEachClass([&](const Vcl::TClassInfo& Class) {
        // A class without a component factory is passed over together with its events, since a
        // form could not have such a component made.
        if (Class.ComponentFactory() == nullptr) return;
        // A form class is not expected as a component inside the form, so its name is not asked
        // for. Its events are still examined below, because the form binds those on itself.
        const bool IsForm = Class.InheritsFrom(&Vcl::TCustomForm::ClassInfo);
        if (!IsForm && Classes.count(Class.Name()) == 0) Missing.insert(Class.Name());
        Class.ForEachProperty([&](const Vcl::TPropInfo& Prop) {
            // Other kinds of property are not this test's concern. The name is looked up without
            // its class, but reported with it, to show where the event was found.
            if (Prop.Kind == Vcl::TPropKind::Event && Bound.count(Prop.Name) == 0)
                Missing.insert(std::string(Class.Name()) + "." + Prop.Name);
        });
    });
    // Comparing with an empty set, rather than asking whether Missing is empty, makes a failure
    // print the names themselves, and all of them in one run.
    EXPECT_EQ(Missing, std::set<std::string>{});
}
