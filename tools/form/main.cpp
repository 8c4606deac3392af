// flipbook-form: checks, converts and shows form files (.dfm) of either format, without needing
// any of the classes they name.
//
//     flipbook-form check FILE...                  parses each file; one line per failing file,
//                                                  "FILE:LINE: message"; exit status 1 if any
//                                                  failed
//     flipbook-form convert IN OUT --to text|binary   writes the form in the other format; the
//                                                  tree stays as it is, every character kept
//     flipbook-form dump FILE                      prints the tree: each object, property and
//                                                  value with its kind
//
// A file is written to a temporary file beside it and renamed over it only once every byte is
// written and the file closed; a failed write leaves the old file as it was. Errors print the
// system's message and exit with 1; a wrong command line exits with 2.
#include "../common/Tool.h"
#include "FormDump.h"

#include <flipbook/platform/host/SafeFile.h>

#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>

#include <cstdio>
#include <stdexcept>
#include <vector>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadWholeFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw Vcl::EStreamError("Cannot open file \"" + FileName + "\"");
    std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad()) throw Vcl::EReadError("Cannot read file \"" + FileName + "\"");
    return Bytes;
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

int Check(int Count, char** Files) {
    int Failed = 0;
    for (int I = 0; I < Count; ++I) {
        try {
            Vcl::ParseForm(ReadWholeFile(Files[I]));
        } catch (const Vcl::Exception& E) {
            std::printf("%s\n", Located(Files[I], E.Message()).c_str());
            ++Failed;
        }
    }
    return Failed > 0 ? 1 : 0;
}

int Convert(const std::string& InName, const std::string& OutName, const std::string& Format) {
    Vcl::FormTree::TFormObject Tree = Vcl::ParseForm(ReadWholeFile(InName));
    std::string Bytes;
    if (Format == "text")
        Bytes = Vcl::FormText::Print(Tree);
    else
        Bytes = Vcl::FormBinary::PrintResource(Tree);
    std::string Error;
    if (!Host::SaveFileSafely(OutName, Bytes.data(), Bytes.size(), &Error))
        throw std::runtime_error(Error);
    return 0;
}

int Dump(const std::string& FileName) {
    Tool::WriteStandardOutput(FormTool::DumpTree(Vcl::ParseForm(ReadWholeFile(FileName))));
    return 0;
}

constexpr Tool::TTool FormToolInfo{"flipbook-form",
                                   "usage: flipbook-form check FILE...\n"
                                   "       flipbook-form convert IN OUT --to text|binary\n"
                                   "       flipbook-form dump FILE\n"};

int Run(const Tool::TArguments& Arguments) {
    const std::string_view Command = Arguments.empty() ? "" : Arguments[0];
    const auto Argument = [&](size_t I) { return std::string(Arguments[I]); };
    try {
        if (Command == "check" && Arguments.size() >= 2) {
            std::vector<char*> Files;
            std::vector<std::string> Names(Arguments.begin() + 1, Arguments.end());
            for (std::string& Name : Names)
                Files.push_back(Name.data());
            return Check(int(Files.size()), Files.data());
        }
        if (Command == "convert" && Arguments.size() == 5 && Arguments[3] == "--to" &&
            (Arguments[4] == "text" || Arguments[4] == "binary"))
            return Convert(Argument(1), Argument(2), Argument(4));
        if (Command == "dump" && Arguments.size() == 2) return Dump(Argument(1));
    } catch (const Vcl::Exception& E) {
        throw std::runtime_error(E.Message());
    }
    throw Tool::EUsage(Command.empty() ? "no command" : "bad command line");
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(FormToolInfo, argc, argv, Run);
}
