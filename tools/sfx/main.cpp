// flipbook-sfx: synthesises sound effects and music as sound files, so that programs and tests
// need no downloaded audio.
//
//   flipbook-sfx KIND FILE [--format wav|ogg|flac|opus] [--encoding pcm16|pcm8|pcm24|pcm32|float|
//                ima|ms] [--rate HZ] [--channels 1|2] [--seconds S] [--hz F] [--volume V]
//                [--seed N]
//
// KIND is tone (a sine at --hz), noise (white noise, --seed), click (a short blip), collision (a
// decaying noise burst) or music (a looping four-note tune). The format follows FILE's extension
// unless --format says otherwise; --encoding picks the WAV sample encoding (pcm16 by default).
// The file is written beside its target first and renamed only when complete.
#include "../common/Synth.h"
#include "../common/Tool.h"

#include <flipbook/platform/host/SafeFile.h>

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The initial values are the defaults for options the command line leaves out. Format starts
// empty, which ParseOptions takes as a request to derive it from the file name.
struct TOptions {
    std::string Kind;
    std::string File;
    std::string Format;
    std::string Encoding = "pcm16";
    // Encoding is never empty by default, so this flag is what tells an explicit "--encoding
    // pcm16" from the default when the format is not WAV.
    bool EncodingGiven = false;
    int Rate = 48000;
    int Channels = 1;
    double Seconds = 1;
    double Hz = 440;
    double Volume = 0.5;
    unsigned Seed = 1;
};

constexpr Tool::TTool SfxTool{"flipbook-sfx",
                              "usage: flipbook-sfx tone|noise|click|collision|music FILE [--format "
                              "wav|ogg|flac|opus] [--encoding E] [--rate HZ] [--channels 1|2] "
                              "[--seconds S] [--hz F] [--volume V] [--seed N]\n"};

// A request the tool cannot take: the reason and the usage, exit status 2.
[[noreturn]] void Refuse(const std::string& Message) {
    throw Tool::EUsage(Message);
}

// A failure to encode or write: the reason alone, exit status 1.
[[noreturn]] void Fail(const std::string& Message) {
    throw std::runtime_error(Message);
}

// The whole text must be consumed, so "10x" gives nullopt just like "x" does. The range tests are
// negated because from_chars accepts "nan", and every comparison with NaN is false; written as
// Value < Min they would let it through.
std::optional<double> ParseNumber(std::string_view Text, double Min, double Max) {
    double Value = 0;
    auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || !(Value >= Min) ||
        !(Value <= Max))
        return std::nullopt;
    return Value;
}

TOptions ParseOptions(const Tool::TArguments& Arguments) {
    TOptions O;
    if (Arguments.size() < 2) Refuse("KIND and FILE are required");
    O.Kind = Arguments[0];
    O.File = Arguments[1];
    if (O.Kind != "tone" && O.Kind != "noise" && O.Kind != "click" && O.Kind != "collision" &&
        O.Kind != "music")
        Refuse("unknown kind " + O.Kind);
    for (size_t I = 2; I < Arguments.size(); I += 2) {
        const std::string_view Name = Arguments[I];
        if (I + 1 >= Arguments.size()) Refuse("missing value after " + std::string(Name));
        const std::string_view Value = Arguments[I + 1];
        std::optional<double> N;
        if (Name == "--format") {
            O.Format = Value;
        } else if (Name == "--encoding") {
            O.Encoding = Value;
            O.EncodingGiven = true;
        } else if (Name == "--rate") {
            if (!(N = ParseNumber(Value, 1000, 384000))) Refuse("bad --rate");
            O.Rate = static_cast<int>(*N);
        } else if (Name == "--channels") {
            if (!(N = ParseNumber(Value, 1, 2))) Refuse("bad --channels");
            O.Channels = static_cast<int>(*N);
        } else if (Name == "--seconds") {
            if (!(N = ParseNumber(Value, 0.001, 3600))) Refuse("bad --seconds");
            O.Seconds = *N;
        } else if (Name == "--hz") {
            if (!(N = ParseNumber(Value, 1, 20000))) Refuse("bad --hz");
            O.Hz = *N;
        } else if (Name == "--volume") {
            if (!(N = ParseNumber(Value, 0, 1))) Refuse("bad --volume");
            O.Volume = *N;
        } else if (Name == "--seed") {
            if (!(N = ParseNumber(Value, 0, 4294967295.0))) Refuse("bad --seed");
            O.Seed = static_cast<unsigned>(*N);
        } else {
            Refuse("unknown option " + std::string(Name));
        }
    }
    if (O.Format.empty()) {
        const size_t Dot = O.File.rfind('.');
        O.Format = Dot == std::string::npos ? "wav" : O.File.substr(Dot + 1);
    }
    if (O.EncodingGiven && O.Format != "wav") Refuse("--encoding applies to WAV files only");
    return O;
}

// libsndfile's format for the options, or 0.
int FileFormat(const TOptions& O) {
    if (O.Format == "ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (O.Format == "opus") return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    if (O.Format == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    if (O.Format != "wav") return 0;
    const std::pair<const char*, int> Encodings[] = {
        {"pcm8", SF_FORMAT_PCM_U8},  {"pcm16", SF_FORMAT_PCM_16}, {"pcm24", SF_FORMAT_PCM_24},
        {"pcm32", SF_FORMAT_PCM_32}, {"float", SF_FORMAT_FLOAT},  {"ima", SF_FORMAT_IMA_ADPCM},
        {"ms", SF_FORMAT_MS_ADPCM}};
    // An encoding missing from the table falls through to 0, which Write turns into the error
    // message.
    for (const auto& [Name, Sub] : Encodings)
        if (O.Encoding == Name) return SF_FORMAT_WAV | Sub;
    return 0;
}

// A file in memory for libsndfile to write into (it seeks back to finish headers).
struct TMemoryFile {
    std::vector<unsigned char> Bytes;
    // Offset of the next read or write. A seek may leave it beyond the end of Bytes; a later write
    // then grows the vector, and the gap is filled with zeros.
    sf_count_t Position = 0;

    static TMemoryFile& Of(void* Data) { return *static_cast<TMemoryFile*>(Data); }
};

// libsndfile's calls on a TMemoryFile (defined once the type is complete: clang needs it so).
SF_VIRTUAL_IO MemoryFileIo = {
    [](void* D) { return static_cast<sf_count_t>(TMemoryFile::Of(D).Bytes.size()); },
    [](sf_count_t Offset, int Whence, void* D) {
        TMemoryFile& F = TMemoryFile::Of(D);
        const sf_count_t Base = Whence == SEEK_CUR   ? F.Position
                                : Whence == SEEK_END ? static_cast<sf_count_t>(F.Bytes.size())
                                                     : 0;
        F.Position = std::max<sf_count_t>(0, Base + Offset);
        return F.Position;
    },
    [](void* Ptr, sf_count_t Count, void* D) {
        TMemoryFile& F = TMemoryFile::Of(D);
        const auto Size = static_cast<sf_count_t>(F.Bytes.size());
        const sf_count_t Got = std::clamp<sf_count_t>(Size - F.Position, 0, Count);
        std::memcpy(Ptr, F.Bytes.data() + F.Position, static_cast<size_t>(Got));
        F.Position += Got;
        return Got;
    },
    [](const void* Ptr, sf_count_t Count, void* D) {
        TMemoryFile& F = TMemoryFile::Of(D);
        const auto End = static_cast<size_t>(F.Position + Count);
        if (F.Bytes.size() < End) F.Bytes.resize(End);
        std::memcpy(F.Bytes.data() + F.Position, Ptr, static_cast<size_t>(Count));
        F.Position += Count;
        return Count;
    },
    [](void* D) { return TMemoryFile::Of(D).Position; },
};

void Write(const TOptions& O, const std::vector<float>& Mono) {
    SF_INFO Info{};
    Info.samplerate = O.Rate;
    Info.channels = O.Channels;
    Info.format = FileFormat(O);
    if (Info.format == 0 || !sf_format_check(&Info))
        Refuse("cannot write format " + O.Format + " with encoding " + O.Encoding);
    std::vector<float> Frames(Mono.size() * static_cast<size_t>(O.Channels));
    for (size_t I = 0; I < Mono.size(); ++I)
        for (int C = 0; C < O.Channels; ++C)
            // The right channel a little softer, so that the two can be told apart.
            Frames[I * static_cast<size_t>(O.Channels) + static_cast<size_t>(C)] =
                Mono[I] * (C == 0 ? 1.0f : 0.8f);

    // Encoded into memory, then written beside the target and renamed over it.
    TMemoryFile Memory;
    SNDFILE* File = sf_open_virtual(&MemoryFileIo, SFM_WRITE, &Info, &Memory);
    if (File == nullptr) Fail("cannot encode " + O.File + ": " + sf_strerror(nullptr));
    const auto Count = static_cast<sf_count_t>(Mono.size());
    const bool Written = sf_writef_float(File, Frames.data(), Count) == Count;
    const std::string Reason = sf_strerror(File);
    if (sf_close(File) != 0 || !Written) Fail("cannot encode " + O.File + ": " + Reason);
    std::string Error;
    if (!Host::SaveFileSafely(O.File, Memory.Bytes.data(), Memory.Bytes.size(), &Error))
        Fail(Error);
}

} // namespace

int main(int argc, char** argv) {
    return Tool::Main(SfxTool, argc, argv, [](const Tool::TArguments& Arguments) {
        const TOptions Options = ParseOptions(Arguments);
        Write(Options, Synth::Make({Options.Kind, Options.Seconds, Options.Rate, Options.Hz,
                                    Options.Volume, Options.Seed}));
        return 0;
    });
}
