/*
 * Puts the contents of a picture or sound file into a form tree held in memory. The component's
 * class picks the loader, the loader turns the file into stored bytes, and those bytes become a
 * binary property of one collection item. Every refusal comes before the tree is altered, so a
 * caller that catches the exception still holds the form as it was.
 */
#include "FormEmbed.h"

#include <flipbook/directdraw/DXDraws.h>
#include <flipbook/platform/vcl/Classes.h>
#include <flipbook/platform/vcl/Picture.h>
#include <flipbook/platform/vcl/Streams.h>
#include <flipbook/platform/vcl/SysUtils.h>
#include <flipbook/sound/SoundPlayer.h>

#include <memory>

namespace FormTool {

using namespace Vcl::FormTree;

namespace {

// Searches depth first, parent before children, and returns the first match. The root itself can
// match, which EmbedFile has to rule out.
TFormObject* FindObject(TFormObject& Object, const std::string& Name) {
    if (Vcl::AnsiSameText(Object.Name, Name)) return &Object;
    for (TFormObject& Child : Object.Children)
        if (TFormObject* Found = FindObject(Child, Name)) return Found;
    return nullptr;
}

// The result points into the vector, so adding a property to that vector can leave it dangling.
TProperty* FindProperty(std::vector<TProperty>& Properties, const std::string& Name) {
    for (TProperty& Property : Properties)
        if (Vcl::AnsiSameText(Property.Name, Name)) return &Property;
    return nullptr;
}

// The stored picture: its class name with a length byte, then the graphic's own data.
std::vector<uint8_t> PictureData(const std::string& FileName) {
    std::unique_ptr<Vcl::TGraphic> Graphic(Vcl::TPicture::LoadGraphicFile(FileName));
    Vcl::TMemoryStream Stream;
    const std::string Name = Graphic->GraphicClassType()->Name;
    // One byte holds the length, so the name may have at most 255 characters; a four-letter name
    // puts five bytes ahead of the graphic's data.
    const auto Length = static_cast<uint8_t>(Name.size());
    Stream.WriteBuffer(&Length, 1);
    Stream.WriteBuffer(Name.data(), Length);
    Graphic->WriteData(&Stream);
    const auto* Bytes = static_cast<const uint8_t*>(Stream.Memory());
    // Copied out because the stream's memory goes when the stream does.
    return std::vector<uint8_t>(Bytes, Bytes + Stream.Size());
}

// The stored sound: the file's bytes, once the player has decoded them.
std::vector<uint8_t> SoundData(const std::string& FileName) {
    Sound::TSoundPlayer Player(nullptr);
    Sound::TSoundItem* Item = static_cast<Sound::TSoundItem*>(Player.Items()->Add());
    Item->LoadFromFile(FileName);
    return Item->Data();
}

TValue Binary(std::vector<uint8_t> Bytes) {
    TValue Value;
    Value.Kind = TValueKind::Binary;
    Value.Bytes = std::move(Bytes);
    return Value;
}

} // namespace

void EmbedFile(TFormObject& Root, const std::string& ComponentName, const std::string& ItemName,
               const std::string& FileName) {
    TFormObject* Object = FindObject(Root, ComponentName);
    if (Object == nullptr || Object == &Root)
        throw Vcl::EReadError("The form has no component named " + ComponentName);
    // A class name that is not registered gives null, and both flags then stay false; descendants
    // of the two classes are accepted too.
    const Vcl::TClassInfo* Class = Vcl::FindClass(Object->ClassName);
    const bool Pictures =
        Class != nullptr && Class->InheritsFrom(&DXDraws::TDXImageList::ClassInfo);
    const bool Sounds = Class != nullptr && Class->InheritsFrom(&Sound::TSoundPlayer::ClassInfo);
    if (!Pictures && !Sounds)
        throw Vcl::EReadError(ComponentName + " is a " + Object->ClassName +
                              ", which holds no files: name a TDXImageList or a TSoundPlayer");
    TProperty Data{Pictures ? "Picture.Data" : "Data", 0,
                   Binary(Pictures ? PictureData(FileName) : SoundData(FileName))};

    TProperty* Items = FindProperty(Object->Properties, "Items");
    if (Items == nullptr) {
        Object->Properties.push_back({"Items", 0, TValue{}});
        // Taken after the push_back, which may move the properties.
        Items = &Object->Properties.back();
        Items->Value.Kind = TValueKind::Collection;
    }
    if (Items->Value.Kind != TValueKind::Collection)
        throw Vcl::EReadError(Vcl::Format("Line %d: Items of %s is not a list of items",
                                          {Items->Line, ComponentName}));
    for (TItem& Item : Items->Value.Items) {
        const TProperty* Name = FindProperty(Item.Properties, "Name");
        // Items without a string Name are passed over, and the first match ends the search, so
        // later duplicates keep their data.
        if (Name == nullptr || Name->Value.Kind != TValueKind::String ||
            !Vcl::AnsiSameText(Vcl::FormTree::AnsiFromWide(Name->Value.Chars), ItemName))
            continue;
        if (TProperty* Old = FindProperty(Item.Properties, Data.Name))
            Old->Value = std::move(Data.Value);
        else
            Item.Properties.push_back(std::move(Data));
        return;
    }
    // Name goes in first, so a later call with the same item name finds this item and replaces its
    // data.
    TItem Item;
    TValue Name;
    Name.Kind = TValueKind::String;
    Name.Chars = Vcl::FormTree::WideFromAnsi(ItemName);
    Item.Properties.push_back({"Name", 0, std::move(Name)});
    Item.Properties.push_back(std::move(Data));
    Items->Value.Items.push_back(std::move(Item));
}

} // namespace FormTool
