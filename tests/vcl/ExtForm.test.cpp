// A tool window written in the form designer's text style with one of each of the extra
// controls: it reads, writes back as the same text, and shows.
#include "StdControlsFixture.h"

#include <flipbook/platform/vcl/ExtCtrls.h>
#include <flipbook/platform/vcl/FormText.h>

#include <fstream>
#include <sstream>

namespace {

using namespace Vcl;
using StdTest::TStdFixture;

// A form's text is loaded from a fixture file, read into a real form, checked property by
// property, written back and compared, and finally shown and clicked. The steps depend on that
// order, since the clicks change the state that the text describes.
std::string ReadToolbox() {
    // Binary mode keeps the line ends as they are in the file, because the text is compared
    // exactly.
    std::ifstream In(std::string(FLIPBOOK_SOURCE_DIR) + "/tests/fixtures/forms/Toolbox.dfm",
                     std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

template <class T> T* Find(TComponent* Form, const char* Name) {
    // Null for a missing name and for a control of another type alike; the failure then carries
    // the name.
    auto* C = dynamic_cast<T*>(Form->FindComponent(Name));
    EXPECT_NE(C, nullptr) << Name;
    return C;
}

TEST_F(TStdFixture, AToolWindowWithEachExtraControlReadsWritesBackAndShows) {
    const std::string Text = ReadToolbox();
    // A file that could not be opened reads as empty, and the test stops here.
    ASSERT_FALSE(Text.empty());
    auto* Tools = new TForm(Application);
    ReadComponentText(Text, Tools);
    EXPECT_TRUE(Find<TSpeedButton>(Tools, "PenButton")->Down());
    EXPECT_FALSE(Find<TSpeedButton>(Tools, "BrushButton")->Down());
    EXPECT_EQ(Find<TShape>(Tools, "Lamp")->Pen()->Width(), 2);
    EXPECT_EQ(Find<TBevel>(Tools, "Rule")->Shape(), bsTopLine);
    EXPECT_TRUE(Find<TImage>(Tools, "Logo")->Proportional());
    EXPECT_TRUE(Find<TBitBtn>(Tools, "OkButton")->Default());
    EXPECT_EQ(Find<TBitBtn>(Tools, "OkButton")->ModalResult(), mrOk);
    EXPECT_EQ(Find<TBitBtn>(Tools, "CloseButton")->Caption(), "Done");
    auto* Blink = Find<TTimer>(Tools, "Blink");
    EXPECT_EQ(Blink->Interval(), 500u);
    // An interval alone does not start the timer; it needs a handler too.
    EXPECT_FALSE(Blink->Running()) << "no OnTimer";
    // Written before the form is shown, so only reading and writing can cause a difference.
    EXPECT_EQ(WriteComponentText(Tools), Text);

    Tools->Show();
    Run();
    EXPECT_TRUE(Tools->Visible());
    EXPECT_EQ(Pixel(Find<TShape>(Tools, "Lamp"), 12, 12), StdTest::ScreenColor(clLime));
    Click(Find<TSpeedButton>(Tools, "BrushButton"), 5, 5);
    Run();
    // Pressing one button of the pair releases the other.
    EXPECT_FALSE(Find<TSpeedButton>(Tools, "PenButton")->Down());
    Click(Find<TBitBtn>(Tools, "CloseButton"), 5, 5);
    Run();
    EXPECT_FALSE(Tools->Visible());
}

} // namespace
