// Reads arbitrary bytes as a form (text or binary) into a root class that publishes one property
// of every kind. A form that reads must write back as text that reads again into the same text,
// and as binary that reads into the same text.
#include "FormRoundTrip.h"

#include <flipbook/platform/vcl/Classes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace P = Vcl::Prop;

// Kind's P::Enum list in TFuzzPart's table repeats these names in this order, so a new enumerator
// needs its name added there at the same position.
enum TKind : uint8_t { kOne, kTwo, kThree };
// The names are repeated in two P::Set lists, TFuzzFont's Style and TFuzzPart's Flags; keep both
// in this order.
enum TFlag : uint8_t { fA, fB, fC, fD };
using TFlags = Vcl::TSet<TFlag>;
using TTickEvent = Vcl::TEvent<Vcl::TObject*, int32_t>;

// TFuzzFont's table takes the address of this map, so it needs static storage, and it stands above
// that table because objects in one file are initialised in order of definition. -11 is also
// Size's default, which leaves "Large" (-16) as the named value that differs from it.
const Vcl::TIdentMap SizeIdents = {{-11, "Small"}, {-16, "Large"}};

class TFuzzFont : public Vcl::TPersistent {
public:
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int32_t Size() const { return FSize; }
    void SetSize(int32_t Value) { FSize = Value; }
    TFlags Style() const { return FStyle; }
    void SetStyle(TFlags Value) { FStyle = Value; }

private:
    std::string FName;
    // Must equal the default given to P::Integer for Size: a form that omits Size leaves a new
    // font at this value.
    int32_t FSize = -11;
    TFlags FStyle;
};

const Vcl::TClassInfo TFuzzFont::ClassInfo = Vcl::Publish<TFuzzFont>(
    "TFuzzFont", &Vcl::TPersistent::ClassInfo,
    {
        P::String("Name", &TFuzzFont::Name, &TFuzzFont::SetName),
        P::Integer("Size", &TFuzzFont::Size, &TFuzzFont::SetSize, -11, &SizeIdents),
        P::Set("Style", {"fA", "fB", "fC", "fD"}, &TFuzzFont::Style, &TFuzzFont::SetStyle),
    });

// Binary data that a reader of a picture would parse: refuses a first byte of 0xEE.
class TFuzzBlob : public Vcl::TPersistent {
public:
    std::vector<uint8_t> Data;

protected:
    // The block has no length field of its own: the stream's size is the data's size, so three
    // stored bytes come back as a vector of three. The last argument is evaluated when this method
    // runs and reports an empty vector as nothing to store.
    void DefineProperties(Vcl::TFiler* Filer) override {
        Filer->DefineBinaryProperty(
            "Data",
            [this](Vcl::TStream* S) {
                // Sizing first gives ReadBuffer room for the whole stream and drops whatever an
                // earlier read left.
                Data.assign(static_cast<size_t>(S->Size()), 0);
                S->ReadBuffer(Data.data(), S->Size());
                // The empty test must come first, since an empty vector has no Data[0]. The throw
                // comes midway through reading a form and after Data was replaced, so the refused
                // bytes stay in the blob until it is destroyed.
                if (!Data.empty() && Data[0] == 0xEE) throw Vcl::EInvalidGraphic("Bad data");
            },
            [this](Vcl::TStream* S) {
                S->WriteBuffer(Data.data(), static_cast<int32_t>(Data.size()));
            },
            !Data.empty());
    }
};

// Breaks a cycle: an item points to a TFuzzItems, whose constructor in turn names TFuzzItem as its
// item class.
class TFuzzItems;

class TFuzzItem : public Vcl::TCollectionItem {
public:
    // Only declared here, like the destructor, because creating and deleting FChildren need the
    // complete TFuzzItems.
    explicit TFuzzItem(Vcl::TCollection* Collection);
    ~TFuzzItem() override;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool Value) { FFlag = Value; }
    // Hands out the member itself and has no setter, so a reader fills the existing blob in place;
    // Children works the same way.
    TFuzzBlob* Blob() { return &FBlob; }
    TFuzzItems* Children() { return FChildren; }

private:
    std::string FName;
    int32_t FWidth = 0;
    bool FFlag = true;
    TFuzzBlob FBlob;
    TFuzzItems* FChildren; // items nest: a collection inside each item
};

// A collection with a 4-byte table of its own.
class TFuzzItems : public Vcl::TOwnedCollection {
public:
    explicit TFuzzItems(Vcl::TPersistent* Owner)
        : TOwnedCollection(Owner, Vcl::CollectionItemClass<TFuzzItem>) {}
    uint8_t Table[4] = {};

protected:
    // The first byte alone decides whether the table counts as data: 01 00 00 00 does, 00 01 02 03
    // does not. The reader asks for four bytes whatever the stream holds, unlike TFuzzBlob, which
    // goes by the stream's size.
    void DefineProperties(Vcl::TFiler* Filer) override {
        Filer->DefineBinaryProperty(
            "Table", [this](Vcl::TStream* S) { S->ReadBuffer(Table, 4); },
            [this](Vcl::TStream* S) { S->WriteBuffer(Table, 4); }, Table[0] != 0);
    }
};

// Each item gets its own collection at once, but that collection starts without items, so
// construction does not recurse; the form being read sets the depth of nesting.
TFuzzItem::TFuzzItem(Vcl::TCollection* Collection)
    : TCollectionItem(Collection), FChildren(new TFuzzItems(this)) {}
// The item owns FChildren, and deleting it takes the nested items along, level by level.
TFuzzItem::~TFuzzItem() {
    delete FChildren;
}

const Vcl::TClassInfo TFuzzItem::ClassInfo =
    Vcl::Publish<TFuzzItem>("TFuzzItem", &Vcl::TCollectionItem::ClassInfo,
                            {
                                P::String("Name", &TFuzzItem::Name, &TFuzzItem::SetName),
                                P::Integer("Width", &TFuzzItem::Width, &TFuzzItem::SetWidth, 0),
                                P::Boolean("Flag", &TFuzzItem::Flag, &TFuzzItem::SetFlag, true),
                                P::Object("Blob", &TFuzzItem::Blob),
                                P::Object("Children", &TFuzzItem::Children),
                            });

class TFuzzPart : public Vcl::TComponent {
public:
    explicit TFuzzPart(Vcl::TComponent* AOwner) : TComponent(AOwner), FItems(this) {}
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TFuzzPart"; }

    int32_t Count() const { return FCount; }
    void SetCount(int32_t Value) { FCount = Value; }
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value) { FInterval = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    double Speed() const { return FSpeed; }
    void SetSpeed(double Value) { FSpeed = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TKind Kind() const { return FKind; }
    void SetKind(TKind Value) { FKind = Value; }
    TFlags Flags() const { return FFlags; }
    void SetFlags(TFlags Value) { FFlags = Value; }
    TFuzzPart* Link() const { return FLink; }
    // FreeNotification makes the target report its destruction to Notification, which clears
    // FLink. A former target is not unregistered, but that does no harm: after linking A and then
    // B, A's removal does not match FLink and B stays.
    void SetLink(TFuzzPart* Value) {
        FLink = Value;
        if (Value != nullptr) Value->FreeNotification(this);
    }
    const Vcl::TNotifyEvent& OnFire() const { return FOnFire; }
    void SetOnFire(const Vcl::TNotifyEvent& Value) { FOnFire = Value; }
    const TTickEvent& OnTick() const { return FOnTick; }
    void SetOnTick(const TTickEvent& Value) { FOnTick = Value; }
    TFuzzFont* Font() { return &FFont; }
    TFuzzItems* Items() { return &FItems; }
    Vcl::TStrings* Lines() { return &FLines; }
    Vcl::TComponent* GetParentComponent() const override { return FParent; }
    // Parent and owner are separate: the owner arrives through the constructor, while the parent
    // is a plain pointer that this class does not own.
    void SetParentComponent(Vcl::TComponent* Value) override { FParent = Value; }

protected:
    // Two independent tests rather than an else, because one component can be both the link and
    // the parent, and then both pointers must be cleared.
    void Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == Vcl::opRemove && AComponent == FLink) FLink = nullptr;
        if (Operation == Vcl::opRemove && AComponent == FParent) FParent = nullptr;
    }

private:
    int32_t FCount = 0;
    // With a default other than zero, 0 is a value that has to be written: if it were left out,
    // the copy would come back with 1000 and the texts would differ.
    uint32_t FInterval = 1000;
    bool FEnabled = true;
    double FSpeed = 0;
    std::string FCaption;
    TKind FKind = kOne;
    TFlags FFlags;
    TFuzzPart* FLink = nullptr;
    Vcl::TNotifyEvent FOnFire;
    TTickEvent FOnTick;
    TFuzzFont FFont;
    TFuzzItems FItems;
    Vcl::TStringList FLines;
    Vcl::TComponent* FParent = nullptr;
};

// The defaults here must match the member initialisers (Interval 1000, Enabled true, Kind kOne),
// since a property absent from the form keeps its initialiser. Font, Items and Lines have getters
// only and are filled in place.
const Vcl::TClassInfo TFuzzPart::ClassInfo = Vcl::Publish<TFuzzPart>(
    "TFuzzPart", &Vcl::TComponent::ClassInfo,
    {
        P::Integer("Count", &TFuzzPart::Count, &TFuzzPart::SetCount, 0),
        P::Integer("Interval", &TFuzzPart::Interval, &TFuzzPart::SetInterval, 1000),
        P::Boolean("Enabled", &TFuzzPart::Enabled, &TFuzzPart::SetEnabled, true),
        P::Double("Speed", &TFuzzPart::Speed, &TFuzzPart::SetSpeed, 0.0),
        P::String("Caption", &TFuzzPart::Caption, &TFuzzPart::SetCaption, ""),
        P::Enum("Kind", {"kOne", "kTwo", "kThree"}, &TFuzzPart::Kind, &TFuzzPart::SetKind, kOne),
        P::Set("Flags", {"fA", "fB", "fC", "fD"}, &TFuzzPart::Flags, &TFuzzPart::SetFlags),
        P::Component("Link", &TFuzzPart::Link, &TFuzzPart::SetLink),
        P::Event("OnFire", &TFuzzPart::OnFire, &TFuzzPart::SetOnFire),
        P::Event("OnTick", &TFuzzPart::OnTick, &TFuzzPart::SetOnTick),
        P::Object("Font", &TFuzzPart::Font),
        P::Object("Items", &TFuzzPart::Items),
        P::Object("Lines", &TFuzzPart::Lines),
    });

// The inherited constructor is required: CheckFormRoundTrip creates each root with a null owner.
class TFuzzRoot : public Vcl::TComponent {
public:
    using TComponent::TComponent;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TFuzzRoot"; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    // Empty on purpose of use: a form refers to Fire and Tick by name, and their signatures fit
    // TFuzzPart's OnFire and OnTick respectively.
    void Fire(Vcl::TObject*) {}
    void Tick(Vcl::TObject*, int32_t) {}
    // Published through Vcl::Field, so a component named Part1 can be bound to it; the pointer
    // does not own that component.
    TFuzzPart* Part1 = nullptr;

private:
    std::string FCaption;
};

const Vcl::TClassInfo TFuzzRoot::ClassInfo =
    Vcl::Publish<TFuzzRoot>("TFuzzRoot", &Vcl::TComponent::ClassInfo,
                            {
                                P::String("Caption", &TFuzzRoot::Caption, &TFuzzRoot::SetCaption),
                                Vcl::Field("Part1", &TFuzzRoot::Part1),
                                Vcl::Method("Fire", &TFuzzRoot::Fire),
                                Vcl::Method("Tick", &TFuzzRoot::Tick),
                            });

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // Input of any size goes in, even none. A Vcl::Exception from the first read is an ordinary
    // rejection, but one from rereading the written text is not caught and ends the run as a
    // failure.
    CheckFormRoundTrip<TFuzzRoot>(Data, Size);
    return 0;
}
