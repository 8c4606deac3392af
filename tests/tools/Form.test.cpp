// flipbook-form as a user runs it: checking form files, converting them between the formats and
// dumping their trees, on forms written the way the IDE writes them.
#include "tests/tools/RunTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using ToolTest::ReadFile;
using ToolTest::RunTool;
using ToolTest::TRun;

// Every entry of this folder becomes an input of AllForms, so a file put here must parse and
// survive the round trip. It need not pass a check without --syntax; that is asked only of the
// forms a test names.
const fs::path Fixtures = fs::path(FLIPBOOK_SOURCE_DIR) / "tests/fixtures/forms";
// The demo form lies outside the fixtures, so AllForms adds it by hand. Its text must match the
// printer's layout byte for byte, as the Canonical forms do.
const fs::path DemoForm = fs::path(FLIPBOOK_SOURCE_DIR) / "app/Unit1.dfm";

// Forms laid out exactly as the printer lays them out.
const char* const Canonical[] = {"Main.dfm", "Frame.dfm", "TitleScreen.dfm", "LevelTools.dfm",
                                 "GameSettings.dfm"};

// Gives each test a folder of its own to write in. The name carries the process id, so process
// 4242 works in flipbook-form-test-4242 and test processes running side by side do not meet. Tests
// within one process use the same path in turn, which works because TearDown removes it after
// each.
class FormTool : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("flipbook-form-test-" + std::to_string(getpid()));
        fs::create_directories(Dir);
    }
    // Runs after a failed ASSERT too, so the next test in this process starts with an empty
    // folder.
    void TearDown() override { fs::remove_all(Dir); }

    // Binary mode and the explicit size keep the bytes as given, zero bytes and line ends
    // included; the binary forms and the byte-for-byte comparisons depend on it.
    static void Write(const fs::path& Path, const std::string& Bytes) {
        std::ofstream(Path, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
    }
    // The single quotes keep a path with spaces in one piece for the shell; To goes in bare, so it
    // must be a single plain word. The exit code is left to the caller, since some tests expect
    // the conversion to fail.
    static TRun Convert(const fs::path& In, const fs::path& Out, const char* To) {
        return RunTool("flipbook-form convert '" + In.string() + "' '" + Out.string() + "' --to " +
                       To);
    }

    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    // After a failed run the caller still gets whatever was printed.
    static std::string Dump(const fs::path& Form) {
        TRun Run = RunTool("flipbook-form dump '" + Form.string() + "'");
        EXPECT_EQ(Run.ExitCode, 0) << Run.Errors;
        return Run.Output;
    }

    // The order of a directory_iterator is unspecified, so callers may not rely on where a form
    // stands in the list. Only the top level of the folder is read.
    std::vector<fs::path> AllForms() const {
        std::vector<fs::path> Forms{DemoForm};
        for (const auto& Entry : fs::directory_iterator(Fixtures))
            Forms.push_back(Entry.path());
        return Forms;
    }

    fs::path Dir;
};

} // namespace

TEST_F(FormTool, EveryFixtureChecksAndSurvivesTheRoundTrip) {
    // Each path brings its own leading space and quotes, so the list can follow the options
    // directly. All forms go through a single run, and with --quiet the good ones print nothing:
    // any output at all is a failure.
    std::string Files;
    for (const fs::path& Form : AllForms())
        Files += " '" + Form.string() + "'";
    TRun Check = RunTool("flipbook-form check --syntax --quiet" + Files);
    EXPECT_EQ(Check.ExitCode, 0) << Check.Output;
    EXPECT_EQ(Check.Output, "");
    for (const fs::path& Form : AllForms()) {
        SCOPED_TRACE(Form.string());
        // Text to binary to text gives what text to text gives.
        ASSERT_EQ(Convert(Form, Dir / "a.txt", "text").ExitCode, 0);
        // The conversions are ASSERTs because each later step reads the file an earlier one wrote.
        // The same four names are overwritten for each form.
        ASSERT_EQ(Convert(Form, Dir / "b.dfm", "binary").ExitCode, 0);
        // The cast matters where char is signed: there the byte 0xFF reads as -1, which never
        // equals 255.
        EXPECT_EQ(static_cast<uint8_t>(ReadFile(Dir / "b.dfm")[0]), 0xFF); // a resource header
        ASSERT_EQ(Convert(Dir / "b.dfm", Dir / "c.txt", "text").ExitCode, 0);
        EXPECT_EQ(ReadFile(Dir / "c.txt"), ReadFile(Dir / "a.txt"));
        // Closes the circle from the other side: if the text had dropped something the binary form
        // holds, the second binary file would differ from the first.
        ASSERT_EQ(Convert(Dir / "c.txt", Dir / "d.dfm", "binary").ExitCode, 0);
        EXPECT_EQ(ReadFile(Dir / "d.dfm"), ReadFile(Dir / "b.dfm"));
        // check has to take the binary format as well as the text one, and -q is the short form of
        // --quiet.
        TRun Again = RunTool("flipbook-form check --syntax -q '" + (Dir / "b.dfm").string() + "'");
        EXPECT_EQ(Again.ExitCode, 0) << Again.Output;
    }
    // Only these are compared with their own source. The other fixtures may be laid out
    // differently from the printer's output, so above they are compared only with their first
    // printing.
    for (const char* Name : Canonical) {
        ASSERT_EQ(Convert(Fixtures / Name, Dir / "same.txt", "text").ExitCode, 0);
        EXPECT_EQ(ReadFile(Dir / "same.txt"), ReadFile(Fixtures / Name)) << Name;
    }
    ASSERT_EQ(Convert(DemoForm, Dir / "same.txt", "text").ExitCode, 0);
    EXPECT_EQ(ReadFile(Dir / "same.txt"), ReadFile(DemoForm));
}

// Whatever check --syntax passes (convert needs no classes), convert writes in either format, and
// check passes what it wrote; whatever it refuses, convert refuses too. Over the fixtures and the
// fuzz targets' forms (among them one whose class name holds bytes no name can hold).
TEST_F(FormTool, ConvertWritesOnlyWhatCheckReads) {
    std::vector<fs::path> Inputs = AllForms();
    for (const char* Corpus : {"BinaryForm", "FormReader", "FrameworkForm"})
        for (const auto& Entry :
             fs::directory_iterator(fs::path(FLIPBOOK_SOURCE_DIR) / "fuzz/corpus" / Corpus))
            Inputs.push_back(Entry.path());
    size_t Refused = 0;
    // The index makes each output name unique: input 7 gives 7.text and 7.binary. Since nothing is
    // written twice, a file found after a refusal can only come from that very run.
    for (size_t I = 0; I < Inputs.size(); ++I) {
        SCOPED_TRACE(Inputs[I].string());
        // The exit code of check decides what is expected of convert, so no list of good and bad
        // inputs has to be kept as the corpus grows.
        const bool Reads =
            RunTool("flipbook-form check --syntax -q '" + Inputs[I].string() + "'").ExitCode == 0;
        Refused += Reads ? 0 : 1;
        for (const char* To : {"text", "binary"}) {
            const fs::path Out = Dir / (std::to_string(I) + "." + To);
            TRun Run = Convert(Inputs[I], Out, To);
            if (!Reads) {
                // Exit status 1 means the form was refused; a wrong command line would give 2.
                EXPECT_EQ(Run.ExitCode, 1) << To;
                EXPECT_FALSE(fs::exists(Out)) << To;
                continue;
            }
            // An ASSERT, since there would be no output to dump after a failure. Dumping Out also
            // proves that the tool can read back what it wrote, in both formats.
            ASSERT_EQ(Run.ExitCode, 0) << To << ": " << Run.Errors;
            // The same tree: the dumps show every object, property and value with its kind.
            EXPECT_EQ(Dump(Out), Dump(Inputs[I])) << To;
        }
    }
    EXPECT_GT(Refused, 0u); // the refusals are tried too
}

// All four files go into one run: check must carry on after a failure, print a line for each file
// in the order given, and exit with 1 if one of them failed.
TEST_F(FormTool, CheckSaysFileAndLineOfEachFailure) {
    Write(Dir / "good.dfm", "object A: TA\nend\n");
    Write(Dir / "missing_value.dfm", "object A: TA\n  Caption =\nend\n");
    // The length 7 cuts off the last byte of the literal: four bytes of signature, the length byte
    // 2 and "TA" remain. The data thus ends right after the class name, which is why the message
    // says offset 7. A binary form has no lines to name.
    Write(Dir / "broken.dfm", std::string("TPF0\x02TA\x01", 7));
    TRun Run = RunTool("flipbook-form check '" + (Dir / "good.dfm").string() + "' '" +
                       (Dir / "missing_value.dfm").string() + "' '" +
                       (Dir / "broken.dfm").string() + "' '" + (Dir / "none.dfm").string() + "'");
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Output,
              (Dir / "good.dfm").string() + ": ok\n" + (Dir / "missing_value.dfm").string() +
                  ":2: Expected a value for Caption but found 'end'\n" +
                  (Dir / "broken.dfm").string() + ": Offset 7: Unexpected end of the form\n" +
                  (Dir / "none.dfm").string() + ": Cannot open file \"" +
                  (Dir / "none.dfm").string() + "\": No such file or directory\n");
}

// Every name a form holds is checked against the framework's classes, as a program reading the
// form would check it; the methods its events name are the form class's, which is not at hand.
TEST_F(FormTool, CheckKnowsTheFrameworksNames) {
    const struct {
        const char* Body;
        const char* Message; // "" for a good form
    } Cases[] = {
        {"  OnCreate = FormCreate\n  object Timer: TDXTimer\n    Interval = 16\n"
         "    OnTimer = TimerTimer\n  end\n",
         ""},
        {"  object Timer: TDXTimerr\n  end\n", ":2: Class TDXTimerr not found"},
        {"  object Timer: TDXTimer\n    Intervall = 16\n  end\n",
         ":3: Property Intervall does not exist in TDXTimer"},
        {"  object Timer: TDXTimer\n    OnTimerr = TimerTimer\n  end\n",
         ":3: Property OnTimerr does not exist in TDXTimer"},
        {"  OnCreat = FormCreate\n", ":2: Property OnCreat does not exist in TGame"},
        {"  object Screen: TDXDraw\n    Align = alClientt\n  end\n",
         ":3: 'alClientt' is not a valid value for property Align"},
        {"  object Screen: TDXDraw\n    Options = [doStretch, doStrech]\n  end\n",
         ":3: 'doStrech' is not a member of set Options"},
        {"  Color = clBtnFacee\n", ":2: 'clBtnFacee' is not a valid value for property Color"},
        {"  object Images: TDXImageList\n    DXDraw = Screen\n  end\n",
         ":3: Component Screen not found for DXDraw"},
        {"  object Images: TDXImageList\n    Items = <\n      item\n        Nam = 'x'\n"
         "      end>\n  end\n",
         ":5: Property Nam does not exist in TPictureCollectionItem"},
    };
    for (const auto& Case : Cases) {
        const fs::path Form = Dir / "game.dfm";
        Write(Form, std::string("object Game: TGame\n") + Case.Body + "end\n");
        TRun Run = RunTool("flipbook-form check '" + Form.string() + "'");
        const bool Good = *Case.Message == '\0';
        EXPECT_EQ(Run.ExitCode, Good ? 0 : 1) << Case.Body;
        // Messages begin with their own colon, so they follow the path directly; only the good
        // form needs ": ok".
        EXPECT_EQ(Run.Output, Form.string() + (Good ? ": ok" : Case.Message) + "\n") << Case.Body;
        // Only parsed, every such form is good; quiet, a good form says nothing.
        TRun Syntax = RunTool("flipbook-form check --syntax '" + Form.string() + "'");
        EXPECT_EQ(Syntax.Output, Form.string() + ": ok\n") << Case.Body;
        TRun Quiet = RunTool("flipbook-form check --quiet '" + Form.string() + "'");
        // --quiet silences the good forms only; a failure is printed just as without it.
        EXPECT_EQ(Quiet.Output, Good ? "" : Run.Output) << Case.Body;
    }
}

TEST_F(FormTool, AFolderGetsTheSystemsMessage) {
    const std::string Folder = Dir.string();
    // check reports on standard output with the file name in front, since it may have several
    // files to answer for. The other commands, tried below, report on standard error with the
    // tool's name.
    TRun Check = RunTool("flipbook-form check '" + Folder + "'");
    EXPECT_EQ(Check.ExitCode, 1);
    EXPECT_EQ(Check.Output, Folder + ": Cannot open file \"" + Folder + "\": Is a directory\n");
    for (const std::string& Command : {"dump '" + Folder + "'", "class '" + Folder + "'",
                                       "convert '" + Folder + "' '" + Folder + "/x' --to text"}) {
        TRun Run = RunTool("flipbook-form " + Command);
        EXPECT_EQ(Run.ExitCode, 1) << Command;
        EXPECT_EQ(Run.Errors,
                  "flipbook-form: Cannot open file \"" + Folder + "\": Is a directory\n")
            << Command;
    }
}

// What C++ cannot take is refused with the line, and nothing is written.
TEST_F(FormTool, ClassRefusesWhatCppCannotTake) {
    const struct {
        const char* Form;
        const char* Message;
    } Cases[] = {
        {"object Game: TGame\n  object new: TDXTimer\n  end\nend\n",
         ":2: 'new' is a C++ keyword; give it another name"},
        {"object Game: TGame\n  OnCreate = ClassName\nend\n",
         ":2: 'ClassName' is a name the form class declares itself; give it another name"},
        {"object Game: TForm\nend\n",
         ":1: The form's class TForm is the framework's; give the form a class of its own "
         "(object Form1: TForm1)"},
        {"inherited Game: TGame\nend\n",
         ":1: An inherited form needs its ancestor's class; write the ancestor's first and "
         "derive from it by hand"},
        {"object Game: TGame\n  OnCreate = Tick\n  object Timer: TDXTimer\n    OnTimer = Tick\n"
         "  end\nend\n",
         ":4: Method Tick serves OnCreate and OnTimer, whose handlers take different parameters"},
        {"object Game: TGame\n  OnCreate = Timer\n  object Timer: TDXTimer\n  end\nend\n",
         ":1: Timer names both a component and a method"},
        {"object Game: TGame\n  object Source: TDataSource\n  end\nend\n",
         ":2: Class TDataSource not found"},
    };
    for (const auto& Case : Cases) {
        const fs::path Form = Dir / "game.dfm";
        Write(Form, Case.Form);
        TRun Run = RunTool("flipbook-form class '" + Form.string() + "' --out '" +
                           (Dir / "game.cpp").string() + "'");
        EXPECT_EQ(Run.ExitCode, 1) << Case.Form;
        EXPECT_EQ(Run.Errors, "flipbook-form: " + Form.string() + Case.Message + "\n") << Case.Form;
        // No case may create game.cpp, so the check holds for each case without deleting anything
        // between them.
        EXPECT_FALSE(fs::exists(Dir / "game.cpp")) << Case.Form;
    }
}

// Two events of one signature may share a handler; the program is written to --out only.
TEST_F(FormTool, ClassWritesOneHandlerForEventsThatShareIt) {
    Write(Dir / "game.dfm", "object Game: TGame\n  OnCreate = Started\n  OnResize = Started\n"
                            "end\n");
    TRun Run = RunTool("flipbook-form class '" + (Dir / "game.dfm").string() + "' --out '" +
                       (Dir / "game.cpp").string() + "' --no-main");
    EXPECT_EQ(Run.ExitCode, 0) << Run.Errors;
    EXPECT_EQ(Run.Output, "");
    const std::string Source = ReadFile(Dir / "game.cpp");
    // The indentation and the line end are part of the search, so the whole line has to match and
    // not just a piece of a longer one.
    EXPECT_NE(Source.find("    FLIPBOOK_PUBLISHED(TGame, Vcl::TForm, Started)\n"),
              std::string::npos)
        << Source;
    EXPECT_NE(Source.find("    void Started(Vcl::TObject* /*Sender*/) {}\n"), std::string::npos);
    // The second search starts one past the first hit, so it finds only a further handler. Without
    // a first hit, npos + 1 wraps to 0 and this would pass too, which is why the expectation
    // before it is needed.
    EXPECT_EQ(Source.find("void Started", Source.find("void Started") + 1), std::string::npos);
    EXPECT_EQ(Source.find("int main"), std::string::npos);
    EXPECT_NE(Source.find("Vcl::RegisterFormResource(\"TGame\", FormResource)"), std::string::npos);
}

TEST_F(FormTool, AFailedConversionLeavesTheTargetAlone) {
    Write(Dir / "target.txt", "precious");
    Write(Dir / "bad.dfm", "object A: TA\n  X = (\nend\n");
    TRun Bad = Convert(Dir / "bad.dfm", Dir / "target.txt", "binary");
    EXPECT_EQ(Bad.ExitCode, 1);
    EXPECT_EQ(Bad.Errors, "flipbook-form: Line 3: List (line 2) has no ')'\n");
    EXPECT_EQ(ReadFile(Dir / "target.txt"), "precious");
    // The form is a good one here, so the failure can only come from the target's folder.
    TRun NoFolder = Convert(Fixtures / "Frame.dfm", Dir / "no/such/folder.dfm", "binary");
    EXPECT_EQ(NoFolder.ExitCode, 1);
    EXPECT_EQ(NoFolder.Errors, "flipbook-form: cannot write \"" +
                                   (Dir / "no/such/folder.dfm").string() +
                                   "\": No such file or directory\n");
    // Nothing is left behind but the files the test wrote.
    size_t Files = 0;
    for ([[maybe_unused]] const auto& Entry : fs::directory_iterator(Dir))
        ++Files;
    // The two are target.txt and bad.dfm; a temporary file left in the folder would make it three.
    // The count has to come before self.dfm is written.
    EXPECT_EQ(Files, 2u);
    // Converting a file onto itself works: it is read whole before it is replaced.
    Write(Dir / "self.dfm", ReadFile(Fixtures / "Frame.dfm"));
    // Frame.dfm is one of the Canonical forms, so printing it again must give the same bytes; a
    // target emptied before it was read would show up here.
    EXPECT_EQ(Convert(Dir / "self.dfm", Dir / "self.dfm", "text").ExitCode, 0);
    EXPECT_EQ(ReadFile(Dir / "self.dfm"), ReadFile(Fixtures / "Frame.dfm"));
}

TEST_F(FormTool, DumpShowsEveryKind) {
    // One small form holds a list, a collection, a nested object and binary data. The S after 1.5
    // makes it a single, and the numbers in brackets are kept in the dump.
    Write(Dir / "small.dfm", "inherited F: TF\n  A = (1 'x')\n  B = <item [2] C = 1.5S end>\n"
                             "  inherited X: TX [1]\n    D = {0A}\n  end\nend\n");
    TRun Run = RunTool("flipbook-form dump '" + (Dir / "small.dfm").string() + "'");
    EXPECT_EQ(Run.ExitCode, 0);
    EXPECT_EQ(Run.Output, "inherited F: TF\n"
                          "  A = list of 2\n"
                          "    integer 1\n"
                          "    string 'x'\n"
                          "  B = collection of 1\n"
                          "    item [2]\n"
                          "      C = single 1.5\n"
                          "    end\n"
                          "  inherited X: TX [1]\n"
                          "    D = binary of 1 0A\n"
                          "  end\n"
                          "end\n");
}

TEST_F(FormTool, WrongCommandLinesShowTheUsage) {
    // The files named here do not exist, yet the status is 2 and not 1: the command line is judged
    // before a file is opened.
    for (const char* Args :
         {"", "check", "check --quiet", "check --strict a", "convert a b", "convert a b --to xml",
          "dump", "class", "class a b", "class a --out", "embed a b c"}) {
        TRun Run = RunTool(std::string("flipbook-form ") + Args);
        EXPECT_EQ(Run.ExitCode, 2) << Args;
        EXPECT_NE(Run.Errors.find("usage: flipbook-form check [--syntax] [--quiet] FILE..."),
                  std::string::npos)
            << Args;
    }
}

// The standard controls and the main menu are the framework's classes too: the forms made with
// them check with every name and value known.
TEST_F(FormTool, CheckKnowsTheStandardControlsAndTheMainMenu) {
    for (const char* Name :
         {"Options.dfm", "Editor.dfm", "TitleScreen.dfm", "LevelTools.dfm", "GameSettings.dfm"}) {
        // Without --syntax, so classes, properties and values are looked up and not merely parsed.
        TRun Run = RunTool("flipbook-form check '" + (Fixtures / Name).string() + "'");
        EXPECT_EQ(Run.ExitCode, 0) << Name;
        EXPECT_EQ(Run.Output, (Fixtures / Name).string() + ": ok\n");
    }
}
