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
#include "FormDump.h"
#include "SafeWrite.h"

#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>

#include <cstdio>
#include <exception>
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
    FormTool::WriteFileSafely(OutName, Bytes);
    return 0;
}

int Dump(const std::string& FileName) {
    std::string Text = FormTool::DumpTree(Vcl::ParseForm(ReadWholeFile(FileName)));
    if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() || std::fflush(stdout) != 0)
        throw Vcl::EWriteError("Cannot write the standard output");
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: flipbook-form check FILE...\n"
                         "       flipbook-form convert IN OUT --to text|binary\n"
                         "       flipbook-form dump FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string Command = argc > 1 ? argv[1] : "";
    try {
        if (Command == "check" && argc >= 3) return Check(argc - 2, argv + 2);
        if (Command == "convert" && argc == 6 && std::string(argv[4]) == "--to" &&
            (std::string(argv[5]) == "text" || std::string(argv[5]) == "binary"))
            return Convert(argv[2], argv[3], argv[5]);
        if (Command == "dump" && argc == 3) return Dump(argv[2]);
    } catch (const Vcl::Exception& E) {
        std::fprintf(stderr, "flipbook-form: %s\n", E.Message().c_str());
        return 1;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "flipbook-form: %s\n", E.what());
        return 1;
    }
    return Usage();
}
