// TSoundItem: one named sound of a sound player. The form stores the sound file's bytes as the
// binary property Data (any format the decoder reads) together with the item's volume, pan and
// loop setting; the samples are decoded and converted to the output's format once, when the
// bytes arrive.
//
//     auto* Item = static_cast<Sound::TSoundItem*>(Player->Items()->Add());
//     Item->SetName("click");
//     Item->LoadFromFile("click.wav");      // ESoundError naming the file when it is bad
//     Item->SetVolume(0.5);                 // the defaults of every Play of the item
#pragma once

#include <flipbook/platform/host/AudioMixer.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/support/HashCollection.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sound {

class TSoundCollection;

class TSoundItem : public DXClass::THashCollectionItem {
public:
    // The largest sound file an item takes.
    static constexpr int64_t MaxFileBytes = int64_t{256} << 20;

    explicit TSoundItem(Vcl::TCollection* Collection);
    ~TSoundItem() override;
    TSoundItem(const TSoundItem&) = delete;
    TSoundItem& operator=(const TSoundItem&) = delete;

    const char* ClassName() const override { return "TSoundItem"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    // Another item's sound, volume, pan and loop (not its name); others go to the hashed item.
    void Assign(Vcl::TPersistent* Source) override;

    double Volume() const { return FVolume; }
    void SetVolume(double Value);
    double Pan() const { return FPan; }
    void SetPan(double Value);
    bool Loop() const { return FLoop; }
    void SetLoop(bool Value) { FLoop = Value; }

    // The stored file bytes; setting them decodes at once (Name is the file named in errors).
    // On error nothing changes.
    const std::vector<uint8_t>& Data() const { return FData; }
    void SetData(std::vector<uint8_t> Bytes, const std::string& Name);
    void LoadFromFile(const std::string& FileName);
    // The rest of Stream.
    void LoadFromStream(Vcl::TStream* Stream);
    void Clear();

    // The samples in the output's format (nil while the item holds no sound), and their length.
    const Host::TAudioClip* Clip() const { return FClip.get(); }
    double Duration() const;

    TSoundCollection* SoundCollection() const;

protected:
    void DefineProperties(Vcl::TFiler* Filer) override;

private:
    void ReplaceClip(std::unique_ptr<Host::TAudioClip> Clip);
    std::string ErrorName() const;

    double FVolume = 1;
    double FPan = 0;
    bool FLoop = false;
    std::vector<uint8_t> FData;
    std::unique_ptr<Host::TAudioClip> FClip;
};

} // namespace Sound
