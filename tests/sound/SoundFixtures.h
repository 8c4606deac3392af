// Sound files made in the test set-up: synthesised by flipbook-sfx, re-encoded and decoded by
// sox, in a folder of their own that goes with the fixture.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace SoundFixtures {

inline std::string BinaryDir() {
    const char* Dir = std::getenv("FLIPBOOK_BINARY_DIR");
    return Dir != nullptr ? Dir : FLIPBOOK_BINARY_DIR;
}

// Runs a shell command; its exit status.
inline int Shell(const std::string& Command) {
    return std::system((Command + " 2>/dev/null").c_str());
}

inline bool HaveSox() {
    return Shell("command -v sox >/dev/null") == 0;
}

inline std::vector<uint8_t> ReadBytes(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& File, const std::vector<uint8_t>& Bytes) {
    std::ofstream Out(File, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Bytes.data()),
              static_cast<std::streamsize>(Bytes.size()));
}

// A fresh folder under the build tree, removed with the object.
class TFolder {
public:
    TFolder() {
        std::string Pattern = BinaryDir() + "/sound-test-XXXXXX";
        if (mkdtemp(Pattern.data()) != nullptr) FPath = Pattern;
    }
    ~TFolder() {
        std::error_code Ignored;
        if (!FPath.empty()) std::filesystem::remove_all(FPath, Ignored);
    }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;
    std::string operator/(const std::string& Name) const { return FPath + "/" + Name; }

private:
    std::string FPath;
};

// flipbook-sfx KIND FILE Options; true when it wrote the file.
inline bool Synthesise(const std::string& Kind, const std::string& File,
                       const std::string& Options = "") {
    return Shell(BinaryDir() + "/flipbook-sfx " + Kind + " '" + File + "' " + Options) == 0;
}

// What sox decodes File to: interleaved floats, with the file's rate and channels.
struct TSoxSound {
    int32_t Rate = 0;
    int32_t Channels = 0;
    std::vector<float> Samples;
};

inline TSoxSound SoxDecode(const std::string& File) {
    TSoxSound Out;
    const std::string Raw = File + ".f32";
    const std::string Type;
    if (Shell("sox " + Type + "'" + File + "' -t f32 '" + Raw + "'") != 0) return Out;
    auto Read = [&](const char* Option) {
        FILE* Pipe = popen(("soxi " + Type + Option + " '" + File + "'").c_str(), "r");
        int Value = 0;
        if (Pipe != nullptr) {
            if (std::fscanf(Pipe, "%d", &Value) != 1) Value = 0;
            pclose(Pipe);
        }
        return Value;
    };
    Out.Rate = Read("-r");
    Out.Channels = Read("-c");
    const std::vector<uint8_t> Bytes = ReadBytes(Raw);
    Out.Samples.resize(Bytes.size() / sizeof(float));
    std::copy(Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(Out.Samples.size() * 4),
              reinterpret_cast<uint8_t*>(Out.Samples.data()));
    return Out;
}

} // namespace SoundFixtures
