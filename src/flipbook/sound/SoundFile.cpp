/*
 * Opens a sound through libsndfile, either from bytes in memory or from a file on disk, and reads
 * it as interleaved float frames. Both constructors end in Check, which refuses headers whose
 * channel count, rate or length is out of range before a caller sizes buffers by them. Errors
 * leave as ESoundError with the sound's name in front.
 */
#include <flipbook/sound/SoundFile.h>

#include <flipbook/sound/SoundDecoder.h>
#include <flipbook/sound/SoundError.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace Sound {

// libsndfile's reads and seeks over bytes in memory.
namespace {

using TMemoryView = TSoundBytes;

sf_count_t ViewLength(void* User) {
    return static_cast<TMemoryView*>(User)->Size;
}

sf_count_t ViewSeek(sf_count_t Offset, int Whence, void* User) {
    auto* View = static_cast<TMemoryView*>(User);
    sf_count_t Base = Whence == SEEK_SET ? 0 : Whence == SEEK_CUR ? View->Position : View->Size;
    sf_count_t Target = Base + Offset;
    // Size itself is a valid target, being the end of the data. In a view of 100 bytes, -44 from
    // the end gives 56, while 101 is refused and leaves Position unchanged.
    if (Target < 0 || Target > View->Size) return -1;
    View->Position = Target;
    return Target;
}

sf_count_t ViewRead(void* Out, sf_count_t Count, void* User) {
    auto* View = static_cast<TMemoryView*>(User);
    // Position stays within 0 to Size, so the upper bound cannot be negative. At 90 of 100 bytes,
    // a request for 32 yields 10.
    const sf_count_t N = std::clamp<sf_count_t>(Count, 0, View->Size - View->Position);
    if (N > 0) std::memcpy(Out, View->Data + View->Position, static_cast<size_t>(N));
    View->Position += N;
    return N;
}

sf_count_t ViewWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t ViewTell(void* User) {
    return static_cast<TMemoryView*>(User)->Position;
}

} // namespace

TSoundFile::TSoundFile(const uint8_t* Data, size_t Size, const std::string& Name) : FName(Name) {
    // The bytes are not copied and libsndfile keeps the address of FMemory, so the data must
    // outlive this object and the object must stay where it is.
    FMemory = TSoundBytes{Data, static_cast<sf_count_t>(Size), 0};
    SF_VIRTUAL_IO Io{&ViewLength, &ViewSeek, &ViewRead, &ViewWrite, &ViewTell};
    FFile = sf_open_virtual(&Io, SFM_READ, &FInfo, &FMemory);
    if (FFile == nullptr) Fail(sf_strerror(nullptr));
    Check(Size);
}

TSoundFile::TSoundFile(const std::string& FileName) : FName(FileName) {
    struct stat Status {};
    if (stat(FileName.c_str(), &Status) != 0 || !S_ISREG(Status.st_mode))
        Fail("cannot open the file");
    FFile = sf_open(FileName.c_str(), SFM_READ, &FInfo);
    if (FFile == nullptr) Fail(sf_strerror(nullptr));
    Check(static_cast<uint64_t>(Status.st_size));
}

TSoundFile::~TSoundFile() {
    if (FFile != nullptr) sf_close(FFile);
}

void TSoundFile::Fail(const std::string& What) const {
    throw ESoundError(FName + ": " + What);
}

void TSoundFile::Check(uint64_t Size) {
    try {
        if (FInfo.channels < 1 || FInfo.channels > MaxChannels)
            Fail("unsupported channel count " + std::to_string(FInfo.channels));
        if (FInfo.samplerate < 1000 || FInfo.samplerate > 384000)
            Fail("unsupported sample rate " + std::to_string(FInfo.samplerate));
        // Dividing the limit avoids overflow in frames times channels. A 16-bit stereo file of
        // 4000 bytes can hold 2000 samples, hence at most 1000 frames.
        if (FInfo.frames < 0 ||
            static_cast<uint64_t>(FInfo.frames) >
                MaxSamplesFor(FInfo.format, Size) / static_cast<uint64_t>(FInfo.channels))
            Fail("the header's length does not fit the file's size (damaged file)");
    } catch (...) {
        // Check runs inside the constructors, and a constructor that throws gets no destructor
        // call, so the handle is closed here.
        sf_close(FFile);
        FFile = nullptr;
        throw;
    }
}

size_t TSoundFile::Read(float* Out, size_t Frames) {
    const sf_count_t Got = sf_readf_float(FFile, Out, static_cast<sf_count_t>(Frames));
    if (sf_error(FFile) != SF_ERR_NO_ERROR)
        Fail(std::string("damaged data: ") + sf_strerror(FFile));
    return Got < 0 ? 0 : static_cast<size_t>(Got);
}

bool TSoundFile::Seek(uint64_t Frame) {
    return sf_seek(FFile, static_cast<sf_count_t>(Frame), SEEK_SET) >= 0;
}

} // namespace Sound
