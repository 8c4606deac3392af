// Music read from its file a piece at a time (never loaded whole), converted to the output's
// format, with loop points. A loop of up to 2048 frames is read once and repeated from memory.
//
//     Sound::TMusicStream Music("theme.ogg", {.Loop = true, .LoopStart = 2.5});
//     Music.Fill(Stream);     // the feeder: tops the stream's ring up from the file
#pragma once

#include <flipbook/platform/host/AudioMixer.h>
#include <flipbook/sound/SoundConverter.h>
#include <flipbook/sound/SoundFile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Sound {

struct TMusicOptions {
    bool Loop = true;
    double LoopStart = 0; // seconds into the file where each repeat starts
    double LoopEnd = 0;   // seconds into the file where a repeat ends; 0 is the file's end
    uint32_t FadeInMs = 0;
};

class TMusicStream {
public:
    // Opens FileName; ESoundError naming it when it is not a sound file or the loop points lie
    // outside it.
    TMusicStream(const std::string& FileName, const TMusicOptions& Options);

    // Decodes until Stream's ring is full or the music ends (Stream.Finished is set then). Never
    // raises: damaged data ends the music, with the reason in Error.
    void Fill(Host::TAudioStream& Stream);
    const std::string& Error() const { return FError; }

private:
    void DecodeMore();
    void KeepShortLoop(size_t Got);
    void RepeatShortLoop();

    TSoundFile FFile;
    TSoundConverter FConverter;
    bool FLoop;
    uint64_t FLoopStart;
    uint64_t FLoopEnd;
    uint64_t FPosition = 0;
    bool FEnded = false;
    std::string FError;
    std::vector<float> FDecoded;
    std::vector<float> FOut;
    // The loop's first frames, up to a chunk of them: a loop that short is repeated from here.
    std::vector<float> FShortLoop;
    size_t FShortLoopFrames = 0;
    bool FRepeating = false;
    size_t FRepeatAt = 0; // the loop frame the next repeat starts with
};

} // namespace Sound
