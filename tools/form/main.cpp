// flipbook-form: checks, converts and shows form files (.dfm) of either format, writes the C++
// form class of a form, and puts pictures and sounds into forms.
//
//     flipbook-form check [--syntax] [--quiet] FILE...
//         reads each file against the framework's classes: class, property, event and value
//         names; "FILE:LINE: message" for a failing file, "FILE: ok" for a good one (not with
//         --quiet); --syntax only parses, for forms of other class libraries; exit status 1 if
//         any failed
//     flipbook-form convert IN OUT --to text|binary   writes the form in the other format; the
//                                                  tree stays as it is, every character kept
//     flipbook-form dump FILE                      prints the tree: each object, property and
//                                                  value with its kind
//     flipbook-form class FILE [--out OUT.cpp] [--no-main]
//         writes a C++ program for the checked form (to standard output without --out): its
//         form class with a field for every component and an empty handler for every method
//         the events name, the form embedded and registered, and a main that shows it
//     flipbook-form embed FORM COMPONENT ITEM FILE
//         puts a picture (.png, .bmp, .dib) into the item named ITEM of an image list, or a
//         sound file into that of a sound player (adding the item when there is none); the form
//         keeps its format
//
// A file is written to a temporary file beside it and renamed over it only once every byte is
// written and the file closed; a failed write leaves the old file as it was. Errors print the
// system's message with the file's name and exit with 1; a wrong command line exits with 2.
#include "../common/Tool.h"
#include "../dib/FileReadStream.h"
#include "FormCheck.h"
#include "FormClass.h"
#include "FormDump.h"
#include "FormEmbed.h"

#include <flipbook/platform/host/SafeFile.h>

#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string ReadWholeFile(const std::string& FileName) {
    try {
        TFileReadStream In(FileName);
        std::string Bytes(static_cast<size_t>(In.Size()), '\0');
        In.ReadBuffer(Bytes.data(), In.Size());
        return Bytes;
    } catch (const Vcl::EStreamError& E) {
        throw Vcl::EStreamError("Cannot open file \"" + FileName + "\": " + E.Message());
    }
}

void WriteFile(const std::string& FileName, const std::string& Bytes) {
    std::string Error;
    if (!Host::SaveFileSafely(FileName, Bytes.data(), Bytes.size(), &Error))
        throw std::runtime_error(Error);
}

bool IsBinaryForm(const std::string& Bytes) {
    return Bytes.starts_with("\xFF") || Bytes.starts_with("TPF0");
}

// "Line 7: message" becomes "FILE:7: message"; a message without a line stays whole.
std::string Located(const std::string& FileName, const std::string& Message) {
    if (Message.rfind("Line ", 0) == 0) {
        size_t Colon = Message.find(": ");
        if (Colon != std::string::npos)
            return FileName + ":" + Message.substr(5, Colon - 5) + ": " + Message.substr(Colon + 2);
    }
    return FileName + ": " + Message;
}

struct TCheckOptions {
    bool SyntaxOnly = false;
    bool Quiet = false;
    std::vector<std::string> Files;
};

int Check(const TCheckOptions& Options) {
    int Failed = 0;
    for (const std::string& File : Options.Files) {
        std::string Report;
        try {
            const std::string Bytes = ReadWholeFile(File);
            if (Options.SyntaxOnly)
                Vcl::ParseForm(Bytes);
            else
                FormTool::CheckForm(Bytes);
            if (!Options.Quiet) Report = File + ": ok";
        } catch (const Vcl::Exception& E) {
            Report = Located(File, E.Message());
            ++Failed;
        }
        if (!Report.empty()) Tool::WriteStandardOutput(Report + "\n");
    }
    return Failed > 0 ? 1 : 0;
}

int Convert(const std::string& InName, const std::string& OutName, const std::string& Format) {
    Vcl::FormTree::TFormObject Tree = Vcl::ParseForm(ReadWholeFile(InName));
    WriteFile(OutName,
              Format == "text" ? Vcl::FormText::Print(Tree) : Vcl::FormBinary::PrintResource(Tree));
    return 0;
}

int Dump(const std::string& FileName) {
    Tool::WriteStandardOutput(FormTool::DumpTree(Vcl::ParseForm(ReadWholeFile(FileName))));
    return 0;
}

// Errors name the form's file and, where there is one, the line.
template <class F> auto AboutFile(const std::string& FileName, F&& Step) {
    try {
        return Step();
    } catch (const Vcl::Exception& E) {
        throw std::runtime_error(Located(FileName, E.Message()));
    }
}

int Class(const std::string& FileName, const std::string& OutName, bool Main) {
    const std::string Bytes = ReadWholeFile(FileName);
    const std::string Source = AboutFile(FileName, [&] {
        FormTool::CheckForm(Bytes);
        const Vcl::FormTree::TFormObject Tree = Vcl::ParseForm(Bytes);
        const std::string Text = IsBinaryForm(Bytes) ? Vcl::FormText::Print(Tree) : Bytes;
        const std::string Name = FileName.substr(FileName.find_last_of('/') + 1);
        return FormTool::FormClassSource(Tree, Text, {Name, Main});
    });
    if (OutName.empty())
        Tool::WriteStandardOutput(Source);
    else
        WriteFile(OutName, Source);
    return 0;
}

int Embed(const std::string& FormName, const std::string& Component, const std::string& Item,
          const std::string& FileName) {
    const std::string Bytes = ReadWholeFile(FormName);
    const std::string Form = AboutFile(FormName, [&] {
        Vcl::FormTree::TFormObject Tree = Vcl::ParseForm(Bytes);
        FormTool::EmbedFile(Tree, Component, Item, FileName);
        return IsBinaryForm(Bytes) ? Vcl::FormBinary::PrintResource(Tree)
                                   : Vcl::FormText::Print(Tree);
    });
    WriteFile(FormName, Form);
    return 0;
}

constexpr Tool::TTool FormToolInfo{"flipbook-form",
                                   "usage: flipbook-form check [--syntax] [--quiet] FILE...\n"
                                   "       flipbook-form convert IN OUT --to text|binary\n"
                                   "       flipbook-form dump FILE\n"
                                   "       flipbook-form class FILE [--out OUT.cpp] [--no-main]\n"
                                   "       flipbook-form embed FORM COMPONENT ITEM FILE\n"};

TCheckOptions CheckOptions(const Tool::TArguments& Arguments) {
    TCheckOptions Options;
    for (size_t I = 1; I < Arguments.size(); ++I) {
        if (Arguments[I] == "--syntax")
            Options.SyntaxOnly = true;
        else if (Arguments[I] == "--quiet" || Arguments[I] == "-q")
            Options.Quiet = true;
        else if (Arguments[I].starts_with("-"))
            throw Tool::EUsage("unknown option " + std::string(Arguments[I]));
        else
            Options.Files.emplace_back(Arguments[I]);
    }
    if (Options.Files.empty()) throw Tool::EUsage("check needs a file");
    return Options;
}

int ClassCommand(const Tool::TArguments& Arguments) {
    std::string File, Out;
    bool Main = true;
    for (size_t I = 1; I < Arguments.size(); ++I) {
        if (Arguments[I] == "--no-main")
            Main = false;
        else if (Arguments[I] == "--out" && I + 1 < Arguments.size())
            Out = Arguments[++I];
        else if (Arguments[I].starts_with("-") || !File.empty())
            throw Tool::EUsage("unexpected argument \"" + std::string(Arguments[I]) + "\"");
        else
            File = Arguments[I];
    }
    if (File.empty()) throw Tool::EUsage("class needs a form file");
    return Class(File, Out, Main);
}

int Run(const Tool::TArguments& Arguments) {
    const std::string_view Command = Arguments.empty() ? "" : Arguments[0];
    const auto Argument = [&](size_t I) { return std::string(Arguments[I]); };
    try {
        if (Command == "check") return Check(CheckOptions(Arguments));
        if (Command == "class") return ClassCommand(Arguments);
        if (Command == "convert" && Arguments.size() == 5 && Arguments[3] == "--to" &&
            (Arguments[4] == "text" || Arguments[4] == "binary"))
            return Convert(Argument(1), Argument(2), Argument(4));
        if (Command == "dump" && Arguments.size() == 2) return Dump(Argument(1));
        if (Command == "embed" && Arguments.size() == 5)
            return Embed(Argument(1), Argument(2), Argument(3), Argument(4));
    } catch (const Vcl::Exception& E) {
        throw std::runtime_error(E.Message());
    }
    throw Tool::EUsage(Command.empty() ? "no command" : "bad command line");
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(FormToolInfo, argc, argv, Run);
}
