// flipbook-form embed: a user's picture and sound files go into a form's image list and sound
// player, and a program reading the form gets them; a file the program could not use, or a
// component that holds no files, is refused and the form stays as it was.
#include "tests/tools/RunTool.h"

#include <flipbook/bitmaps/DIB.h>
#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/host/Wav.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/sound/SoundPlayer.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ToolTest::ReadFile;
using ToolTest::RunTool;
using ToolTest::TRun;
using ToolTest::WriteFile;

// The field names must match the object names in Form, because the tests reach the loaded
// components through these two pointers and dereference them without a null check. Form also has a
// Timer, for which this class has no field.
class TEmbedForm : public Vcl::TForm {
public:
    FLIPBOOK_PUBLISHED(TEmbedForm, Vcl::TForm, Images, Sounds)
    using Vcl::TForm::TForm;
    DXDraws::TDXImageList* Images = nullptr;
    Sound::TSoundPlayer* Sounds = nullptr;
};

// The ball item starts with a PatternWidth but no picture, so a test can tell an item that was
// filled in from one that was rebuilt. Sounds starts empty, and Timer is there to be refused as a
// component that takes no files.
const char* const Form = "object EmbedForm: TEmbedForm\n"
                         "  object Images: TDXImageList\n"
                         "    Items = <\n"
                         "      item\n"
                         "        Name = 'ball'\n"
                         "        PatternWidth = 3\n"
                         "      end>\n"
                         "  end\n"
                         "  object Sounds: TSoundPlayer\n"
                         "  end\n"
                         "  object Timer: TDXTimer\n"
                         "  end\n"
                         "end\n";

// Writes a picture of one even grey. The ASSERT inside leaves only this helper: after a failed
// write the calling test is marked as failed but runs on.
void WritePng(const std::string& Path, int Width, int Height) {
    png_image Image;
    // libpng's simplified interface expects a zeroed png_image with its version set before the
    // first call.
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = png_uint_32(Width);
    Image.height = png_uint_32(Height);
    Image.format = PNG_FORMAT_RGB;
    // Three bytes a pixel with no padding between rows, so 12 x 4 takes 144 bytes. The row stride
    // of 0 in the write call makes libpng work out the same tight layout.
    std::vector<uint8_t> Pixels(size_t(Width) * size_t(Height) * 3, 0x80);
    ASSERT_TRUE(png_image_write_to_file(&Image, Path.c_str(), 0, Pixels.data(), 0, nullptr));
}

class FormEmbed : public ToolTest::TScratch {
protected:
    // Changes game.dfm in place, the same file that Read loads. The shell splits the command line:
    // the paths are quoted, but Component and Item are not, so they must hold no spaces or shell
    // characters.
    TRun Embed(const std::string& Component, const std::string& Item, const std::string& File) {
        return RunTool("flipbook-form embed '" + At("game.dfm") + "' " + Component + " " + Item +
                       " '" + File + "'");
    }
    // The form as a program reads it.
    std::unique_ptr<TEmbedForm> Read() {
        // Each call fills a new form, so nothing from an earlier read can hide a value missing
        // from the file. The binary form goes through this same call.
        auto Read = std::make_unique<TEmbedForm>(nullptr);
        Vcl::ReadComponentText(ReadFile(At("game.dfm")), Read.get());
        return Read;
    }
};

} // namespace

TEST_F(FormEmbed, PicturesAndSoundsReachTheProgram) {
    WriteFile(At("game.dfm"), Form);
    WritePng(At("ball.png"), 12, 4);
    DIB::TDIB Bitmap;
    // A size unlike the ball's 12 x 4, so pictures stored under the wrong item would show.
    Bitmap.SetSize(5, 7, 24);
    Bitmap.SaveToFile(At("wall.bmp"));
    const std::vector<float> Samples(480, 0.25f);
    const std::vector<uint8_t> Wav = Host::EncodeWav(Samples.data(), Samples.size(), 1, 48000);
    WriteFile(At("hit.wav"), std::string(Wav.begin(), Wav.end()));

    // The three runs work on one file in turn, so each must also keep what the runs before it
    // stored. Only ball exists beforehand; wall and hit have to be created.
    for (const auto& [Component, Item, File] :
         {std::tuple{"Images", "ball", "ball.png"}, std::tuple{"Images", "wall", "wall.bmp"},
          std::tuple{"Sounds", "hit", "hit.wav"}}) {
        TRun Run = Embed(Component, Item, At(File));
        EXPECT_EQ(Run.ExitCode, 0) << File << ": " << Run.Errors;
    }
    std::unique_ptr<TEmbedForm> Game = Read();
    // The item that was there keeps its other properties; the others are added.
    DXDraws::TPictureCollectionItem* Ball = Game->Images->Items()->Find("ball");
    ASSERT_NE(Ball, nullptr);
    EXPECT_EQ(Ball->Picture()->Width(), 12);
    EXPECT_EQ(Ball->Picture()->Height(), 4);
    EXPECT_EQ(Ball->PatternWidth(), 3);
    DXDraws::TPictureCollectionItem* Wall = Game->Images->Items()->Find("wall");
    ASSERT_NE(Wall, nullptr);
    EXPECT_EQ(Wall->Picture()->Width(), 5);
    EXPECT_EQ(Wall->Picture()->Height(), 7);
    EXPECT_EQ(Game->Images->Items()->Count(), 2);
    Sound::TSoundItem* Hit = Game->Sounds->Items()->Find("hit");
    ASSERT_NE(Hit, nullptr);
    // The sound is held as the whole WAV file, header included, not just its samples.
    EXPECT_EQ(Hit->Data(), Wav);

    // A second file for the same item replaces the first.
    WritePng(At("ball.png"), 6, 6);
    // Both names are given in another case than the form's. If case mattered, the command would
    // fail or add a third item, and the count below would not stay 2.
    EXPECT_EQ(Embed("images", "BALL", At("ball.png")).ExitCode, 0);
    // This destroys the first form, so Ball, Wall and Hit must not be used from here on; the item
    // is looked up again.
    Game = Read();
    EXPECT_EQ(Game->Images->Items()->Count(), 2);
    EXPECT_EQ(Game->Images->Items()->Find("ball")->Picture()->Width(), 6);
}

TEST_F(FormEmbed, ABinaryFormStaysBinary) {
    WriteFile(At("text.dfm"), Form);
    ASSERT_EQ(RunTool("flipbook-form convert '" + At("text.dfm") + "' '" + At("game.dfm") +
                      "' --to binary")
                  .ExitCode,
              0);
    WritePng(At("ball.png"), 2, 2);
    EXPECT_EQ(Embed("Images", "ball", At("ball.png")).ExitCode, 0);
    // A text form would begin with the 'o' of "object". The cast is needed because a signed char
    // holding this byte would compare as -1, not 255.
    EXPECT_EQ(static_cast<uint8_t>(ReadFile(At("game.dfm"))[0]), 0xFF);
    EXPECT_EQ(Read()->Images->Items()->Find("ball")->Picture()->Width(), 2);
}

TEST_F(FormEmbed, RefusesWhatTheProgramCouldNotUse) {
    WriteFile(At("game.dfm"), Form);
    WriteFile(At("fake.png"), "not a picture");
    WriteFile(At("fake.wav"), "not a sound");
    WritePng(At("ball.png"), 2, 2);
    // Taken once all input files are written, so the comparison at the end covers the form, the
    // inputs and any stray file a run leaves behind.
    const auto Before = Snapshot();
    // An empty Message means that the exact wording is not checked, only that the error names the
    // file.
    const struct {
        const char* Component;
        const char* File;
        std::string Message;
    } Cases[] = {
        {"Timer", "ball.png",
         At("game.dfm") + ": Timer is a TDXTimer, which holds no files: name a TDXImageList or a "
                          "TSoundPlayer"},
        {"Screen", "ball.png", At("game.dfm") + ": The form has no component named Screen"},
        {"EmbedForm", "ball.png", At("game.dfm") + ": The form has no component named EmbedForm"},
        {"Images", "none.png", ""},
        {"Images", "fake.png", ""},
        {"Sounds", "fake.wav", ""},
    };
    for (const auto& Case : Cases) {
        // No item is called x, so a file accepted by mistake would have to change the form to
        // store it.
        TRun Run = Embed(Case.Component, "x", At(Case.File));
        EXPECT_EQ(Run.ExitCode, 1) << Case.File;
        if (!Case.Message.empty())
            EXPECT_EQ(Run.Errors, "flipbook-form: " + Case.Message + "\n");
        else // the picture's and the sound's own reasons, naming the file
            EXPECT_NE(Run.Errors.find(At(Case.File)), std::string::npos) << Run.Errors;
    }
    EXPECT_EQ(Snapshot(), Before);
}
