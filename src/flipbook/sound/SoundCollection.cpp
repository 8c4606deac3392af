/*
 * Holds a player's sounds and hands them out by index or by name, already cast to the sound item
 * type. Find goes through Items, so its result has passed the same type check.
 */
#include <flipbook/sound/SoundCollection.h>

#include <flipbook/platform/vcl/TypeInfo.h>
#include <flipbook/sound/SoundError.h>
#include <flipbook/sound/SoundPlayer.h>

namespace Sound {

const Vcl::TClassInfo TSoundCollection::ClassInfo =
    Vcl::Publish<TSoundCollection>("TSoundCollection", &DXClass::THashCollection::ClassInfo, {});

TSoundCollection::TSoundCollection(TCustomSoundPlayer* AOwner)
    : THashCollection(Vcl::CollectionItemClass<TSoundItem>), FOwner(AOwner) {}

TSoundItem* TSoundCollection::Items(int32_t Index) const {
    auto* Item = dynamic_cast<TSoundItem*>(TCollection::Items(Index));
    if (Item == nullptr) throw Vcl::EInvalidCast("Invalid class typecast");
    return Item;
}

TSoundItem* TSoundCollection::Find(const std::string& Name) const {
    // IndexOf gives -1 for an unknown name; throwing here means callers need no null check.
    const int32_t Index = IndexOf(Name);
    if (Index == -1) throw ESoundError("Sound '" + Name + "' not found");
    return Items(Index);
}

Vcl::TPersistent* TSoundCollection::GetOwner() {
    return FOwner;
}

} // namespace Sound
