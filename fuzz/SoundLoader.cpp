// Fuzz target: decoding a sound file of any format and converting it to the output's format.
#include "FuzzTarget.h"

#include <flipbook/sound/SoundConverter.h>
#include <flipbook/sound/SoundDecoder.h>
#include <flipbook/sound/SoundError.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size > (1u << 18)) return 0;
    try {
        Sound::TDecodedSound Decoded = Sound::DecodeSound(Data, Size, "fuzz");
        // Long decodes are legal but slow; the conversion is checked on a bounded piece.
        if (Decoded.Samples.size() > (size_t{1} << 22)) return 0;
        Host::TAudioClip Clip = Sound::ConvertSound(Decoded, "fuzz");
        (void)Clip;
    } catch (const Sound::ESoundError&) {
    }
    return 0;
}
