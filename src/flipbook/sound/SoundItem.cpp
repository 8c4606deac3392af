/*
 * Keeps one sound in two forms: FData has the encoded bytes as loaded, for storing with the form,
 * and FClip has the samples converted for the mixer. Loading from a file or a stream ends in
 * SetData, which decodes and converts first and then replaces both. Each change of clip passes
 * through ReplaceClip, because a voice may still be reading the old one.
 */
#include <flipbook/sound/SoundItem.h>

#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/sound/SoundCollection.h>
#include <flipbook/sound/SoundConverter.h>
#include <flipbook/sound/SoundDecoder.h>
#include <flipbook/sound/SoundError.h>
#include <flipbook/sound/SoundPlayer.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Sound {

const Vcl::TClassInfo TSoundItem::ClassInfo = Vcl::Publish<TSoundItem>(
    "TSoundItem", &DXClass::THashCollectionItem::ClassInfo,
    {
        Vcl::Prop::Boolean("Loop", &TSoundItem::Loop, &TSoundItem::SetLoop, false),
        Vcl::Prop::Double("Pan", &TSoundItem::Pan, &TSoundItem::SetPan, 0.0),
        Vcl::Prop::Double("Volume", &TSoundItem::Volume, &TSoundItem::SetVolume, 1.0),
    });

TSoundItem::TSoundItem(Vcl::TCollection* Collection) : THashCollectionItem(Collection) {}

TSoundItem::~TSoundItem() {
    ReplaceClip(nullptr);
}

void TSoundItem::Assign(Vcl::TPersistent* Source) {
    auto* Item = dynamic_cast<TSoundItem*>(Source);
    if (Item == nullptr) {
        THashCollectionItem::Assign(Source);
        return;
    }
    // The clip is copied in its converted form, so nothing is decoded again, and each item owns
    // its own copy that can be released separately.
    FVolume = Item->FVolume;
    FPan = Item->FPan;
    FLoop = Item->FLoop;
    FData = Item->FData;
    ReplaceClip(Item->FClip ? std::make_unique<Host::TAudioClip>(*Item->FClip) : nullptr);
}

void TSoundItem::SetVolume(double Value) {
    // There is no upper limit, so values above 1 amplify. NaN and infinities give 1, and -0.5
    // gives 0.
    FVolume = std::isfinite(Value) ? std::max(0.0, Value) : 1.0;
}

void TSoundItem::SetPan(double Value) {
    FPan = std::isfinite(Value) ? std::clamp(Value, -1.0, 1.0) : 0.0;
}

std::string TSoundItem::ErrorName() const {
    return Name().empty() ? std::string("sound item") : "sound '" + Name() + "'";
}

void TSoundItem::SetData(std::vector<uint8_t> Bytes, const std::string& Name) {
    // Decoding comes before any member changes: if the data is bad, the exception leaves the item
    // with its former bytes and clip.
    auto Clip = std::make_unique<Host::TAudioClip>(
        ConvertSound(DecodeSound(Bytes.data(), Bytes.size(), Name), Name));
    FData = std::move(Bytes);
    ReplaceClip(std::move(Clip));
}

void TSoundItem::LoadFromFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary | std::ios::ate);
    if (!In) throw ESoundError(FileName + ": cannot open the file");
    // The stream was opened at its end, so this position is the file's size. It is checked before
    // the buffer is allocated.
    const std::streamoff Size = In.tellg();
    if (Size < 0 || Size > MaxFileBytes) throw ESoundError(FileName + ": too large for a sound");
    std::vector<uint8_t> Bytes(static_cast<size_t>(Size));
    In.seekg(0);
    if (!In.read(reinterpret_cast<char*>(Bytes.data()), Size))
        throw ESoundError(FileName + ": cannot read the file");
    SetData(std::move(Bytes), FileName);
}

void TSoundItem::LoadFromStream(Vcl::TStream* Stream) {
    // Takes what remains from the current position on, not the whole stream.
    const int32_t Size = Stream->Size() - Stream->Position();
    std::vector<uint8_t> Bytes(static_cast<size_t>(std::max(0, Size)));
    Stream->ReadBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
    SetData(std::move(Bytes), ErrorName());
}

void TSoundItem::Clear() {
    FData.clear();
    ReplaceClip(nullptr);
}

double TSoundItem::Duration() const {
    // The clip is already at the output rate, so the rate of the source file plays no part here.
    return FClip ? static_cast<double>(FClip->Frames()) / Host::AudioRate : 0.0;
}

TSoundCollection* TSoundItem::SoundCollection() const {
    return dynamic_cast<TSoundCollection*>(Collection());
}

// A clip that may still be playing goes through the player, which frees it once the audio side
// is done with it.
void TSoundItem::ReplaceClip(std::unique_ptr<Host::TAudioClip> Clip) {
    // FClip holds the new clip before the old one is handed over. With no collection or player to
    // take it, Old is freed on return.
    std::unique_ptr<Host::TAudioClip> Old = std::move(FClip);
    FClip = std::move(Clip);
    TSoundCollection* Sounds = SoundCollection();
    if (Old && Sounds != nullptr && Sounds->Player() != nullptr)
        Sounds->Player()->ReleaseClip(std::move(Old));
}

// Stored only when the item holds a sound, so that a form read back carries the same bytes.
void TSoundItem::DefineProperties(Vcl::TFiler* Filer) {
    THashCollectionItem::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Data", [this](Vcl::TStream* Stream) { LoadFromStream(Stream); },
        [this](Vcl::TStream* Stream) {
            Stream->WriteBuffer(FData.data(), static_cast<int32_t>(FData.size()));
        },
        !FData.empty());
}

} // namespace Sound
