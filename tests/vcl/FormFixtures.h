// Classes that publish one property of every kind, for the form reader and writer tests.
#pragma once

#include <flipbook/platform/vcl/Classes.h>

#include <string>
#include <vector>

namespace FormTest {

// What the test classes saw, in order: "Loaded Part1", "Buddy Part1 state=L" ...
extern std::vector<std::string> Log;

// The enumerators count up from 0, and alNone is what FAlign starts with, so the writer leaves the
// Align line out for a part nobody touched.
enum TAlign : uint8_t { alNone, alTop, alClient };
enum TOption : uint8_t { opA, opB, opC };
using TOptions = Vcl::TSet<TOption>;

// The literal 0x8000000F is too large for int32_t, so the cast wraps it to -2147483633. Fonts and
// parts both start with this colour, and the expected texts have no Color line while it stands.
constexpr int32_t clBtnFace = static_cast<int32_t>(0x8000000F);
constexpr int32_t clRed = 0x0000FF;
constexpr uint8_t DEFAULT_CHARSET = 1;

// Lives by value inside TTestPart and shows in a form as "Font." lines. Height, Name and Style are
// written even when untouched, while Color and Charset are left out at their starting values, so
// changing an initial value below changes the expected texts of several tests.
class TTestFont : public Vcl::TPersistent {
public:
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTestFont"; }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t Value) { FHeight = Value; }
    int32_t Color() const { return FColor; }
    void SetColor(int32_t Value) { FColor = Value; }
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t Value) { FCharset = Value; }
    TOptions Style() const { return FStyle; }
    void SetStyle(TOptions Value) { FStyle = Value; }

private:
    std::string FName = "MS Sans Serif";
    int32_t FHeight = -11;
    int32_t FColor = clBtnFace;
    uint8_t FCharset = DEFAULT_CHARSET;
    // Starts empty and is still written, as "Font.Style = []".
    TOptions FStyle;
};

// Stores its bytes through a binary defined property; a first byte of 0xEE is refused as a
// broken picture.
class TTestPicture : public Vcl::TPersistent {
public:
    // No class table is declared here, so the bytes reach a form through DefineProperties, as the
    // Picture.Data lines of an item.
    const char* ClassName() const override { return "TTestPicture"; }
    // An empty vector produces no Picture.Data line: the 'ball' item of the streaming sample is
    // written back without one.
    std::vector<uint8_t> Data;

protected:
    void DefineProperties(Vcl::TFiler* Filer) override;
};

// An item always shows its Name and Width, even a Width of 0, but Transparent appears just when it
// is False. The round trip of the streaming sample depends on this.
class TTestItem : public Vcl::TCollectionItem {
public:
    explicit TTestItem(Vcl::TCollection* Collection) : TCollectionItem(Collection) {}
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTestItem"; }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t Value) { FWidth = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }
    // Points into the item itself, so the pointer is good only while the item lives and must not
    // be deleted.
    TTestPicture* Picture() { return &FPicture; }

private:
    std::string FName;
    int32_t FWidth = 0;
    bool FTransparent = true;
    TTestPicture FPicture;
};

// A collection with a 16-byte table of its own, always stored.
class TTestItems : public Vcl::TOwnedCollection {
public:
    explicit TTestItems(Vcl::TPersistent* Owner)
        : TOwnedCollection(Owner, Vcl::CollectionItemClass<TTestItem>) {}
    const char* ClassName() const override { return "TTestItems"; }
    // The cast is unchecked. It holds because the constructor hands the collection TTestItem as
    // its item class.
    TTestItem* Item(int32_t Index) const { return static_cast<TTestItem*>(Items(Index)); }
    // Sixteen zero bytes print as one line of 32 zeros, which the expected texts contain for every
    // untouched part.
    std::vector<uint8_t> Table = std::vector<uint8_t>(16, 0);

protected:
    void DefineProperties(Vcl::TFiler* Filer) override;
};

using TTickEvent = Vcl::TEvent<Vcl::TObject*, int32_t>;

// The part covers the property kinds: numbers, text, enum, set, component reference, events and
// nested objects. SetCount, SetBuddy and Loaded also leave lines in Log, by which the tests check
// when the reader calls them.
class TTestPart : public Vcl::TComponent {
public:
    // The part passes itself to FItems as owner while it is still being built; its TComponent base
    // is complete by then, the members after FItems are not.
    explicit TTestPart(Vcl::TComponent* AOwner) : TComponent(AOwner), FItems(this) {}
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTestPart"; }

    int32_t Count() const { return FCount; }
    // Logs the name and StateText, such as "Count Part1 LR", which proves that the value arrived
    // while the form was still being read.
    void SetCount(int32_t Value);
    // Unsigned so that a test can store 4294967295, which a signed 32-bit property could not hold.
    uint32_t Size() const { return FSize; }
    void SetSize(uint32_t Value) { FSize = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double Value) { FRatio = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value) { FAlign = Value; }
    TOptions Options() const { return FOptions; }
    void SetOptions(TOptions Value) { FOptions = Value; }
    int32_t Color() const { return FColor; }
    void SetColor(int32_t Value) { FColor = Value; }
    TTestPart* Buddy() const { return FBuddy; }
    // Accepts null to drop the reference. While a form loads, the call comes after reading has
    // ended, since the buddy may stand later in the text; the log then says "Buddy Part1 L".
    void SetBuddy(TTestPart* Value);
    const Vcl::TNotifyEvent& OnFire() const { return FOnFire; }
    void SetOnFire(const Vcl::TNotifyEvent& Value) { FOnFire = Value; }
    const TTickEvent& OnTick() const { return FOnTick; }
    void SetOnTick(const TTickEvent& Value) { FOnTick = Value; }
    // Hands out the part's own object and has no setter beside it, so callers change the font in
    // place. Items and Lines work the same way.
    TTestFont* Font() { return &FFont; }
    TTestItems* Items() { return &FItems; }
    Vcl::TStrings* Lines() { return &FLines; }

    void Loaded() override;
    // "LR" for csLoading and csReading, as the state stands now.
    std::string StateText() const;

protected:
    void Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) override;

private:
    int32_t FCount = 0;
    // Zero like FCount, yet "Size = 0" is written and "Count = 0" is not.
    uint32_t FSize = 0;
    bool FEnabled = true;
    double FRatio = 1.0;
    std::string FCaption;
    TAlign FAlign = alNone;
    // Starts as [opA], not as the empty set, and a part that keeps [opA] has no Options line.
    TOptions FOptions{opA};
    int32_t FColor = clBtnFace;
    // The part does not own its buddy, which may even belong to another form.
    TTestPart* FBuddy = nullptr;
    Vcl::TNotifyEvent FOnFire;
    TTickEvent FOnTick;
    TTestFont FFont;
    TTestItems FItems;
    Vcl::TStringList FLines;
};

// A part that sits inside another one, as a control sits in its parent.
class TTestControl : public TTestPart {
public:
    using TTestPart::TTestPart;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTestControl"; }
    Vcl::TComponent* GetParentComponent() const override { return FParent; }
    // Stores the pointer and leaves the owner alone. Inner, nested in Panel1, therefore has Panel1
    // as parent but the form as owner.
    void SetParentComponent(Vcl::TComponent* Value) override { FParent = Value; }

private:
    Vcl::TComponent* FParent = nullptr;
};

// Acts as the root in most tests. Events in the text name its methods, and components called Part1
// or Panel1 land in the fields of the same name.
class TTestForm : public Vcl::TComponent {
public:
    using TComponent::TComponent;
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }
    const char* ClassName() const override { return "TTestForm"; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    const Vcl::TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const Vcl::TNotifyEvent& Value) { FOnCreate = Value; }

    void Fire(Vcl::TObject* Sender);
    void Tick(Vcl::TObject* Sender, int32_t LagCount);
    void Loaded() override;

    // Filled by name during reading or by SetName, and set back to null when the component is
    // renamed or freed. The form owns the component as its owner, not through this field.
    TTestPart* Part1 = nullptr;
    TTestControl* Panel1 = nullptr;
    int32_t Fired = 0;
    int32_t LastLag = 0;

private:
    // Written even when empty, as "Caption = ''", unlike the Caption of a part.
    std::string FCaption;
    Vcl::TNotifyEvent FOnCreate;
};

// A form class with nothing published and no resource.
class TBareForm : public Vcl::TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TBareForm"; }
};

} // namespace FormTest
