// TSoundCollection: the named sounds of a sound player, found by name (ignoring case) or index.
#pragma once

#include <flipbook/sound/SoundItem.h>
#include <flipbook/support/HashCollection.h>

#include <cstdint>
#include <string>

namespace Sound {

class TCustomSoundPlayer;

class TSoundCollection : public DXClass::THashCollection {
public:
    explicit TSoundCollection(TCustomSoundPlayer* AOwner);
    const char* ClassName() const override { return "TSoundCollection"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    TSoundItem* Items(int32_t Index) const;
    // The item named Name; ESoundError "Sound '%s' not found".
    TSoundItem* Find(const std::string& Name) const;
    TCustomSoundPlayer* Player() const { return FOwner; }
    Vcl::TPersistent* GetOwner() override;

private:
    TCustomSoundPlayer* FOwner;
};

} // namespace Sound
