/*
 * Publishes a small family of classes for the form tests to read and write: a form, a part, a
 * control, and the font, picture and collection objects nested in a part. Each ClassInfo ties
 * property names to getters and setters, through which the streaming code works, while the picture
 * and the collection add raw binary data through DefineProperties. Some setters and the Loaded
 * methods append to a shared log, so a test can check the order of calls.
 */
#include "FormFixtures.h"

namespace FormTest {

// One log for all objects. Nothing in this file empties it, so a test that compares it must start
// from a cleared log.
std::vector<std::string> Log;

namespace P = Vcl::Prop;

// The names that Color accepts in form text. A name left out, such as clBlue, is rejected as not
// valid for the property.
static const Vcl::TIdentMap ColorIdents = {{clBtnFace, "clBtnFace"}, {clRed, "clRed"}};
static const Vcl::TIdentMap CharsetIdents = {{DEFAULT_CHARSET, "DEFAULT_CHARSET"}};

const Vcl::TClassInfo TTestFont::ClassInfo = Vcl::Publish<TTestFont>(
    "TTestFont", &Vcl::TPersistent::ClassInfo,
    {
        P::Integer("Charset", &TTestFont::Charset, &TTestFont::SetCharset, DEFAULT_CHARSET,
                   &CharsetIdents),
        P::Integer("Color", &TTestFont::Color, &TTestFont::SetColor, clBtnFace, &ColorIdents),
        P::Integer("Height", &TTestFont::Height, &TTestFont::SetHeight),
        P::String("Name", &TTestFont::Name, &TTestFont::SetName),
        P::Set("Style", {"opA", "opB", "opC"}, &TTestFont::Style, &TTestFont::SetStyle),
    });

void TTestPicture::DefineProperties(Vcl::TFiler* Filer) {
    // The last argument decides whether the block is written, so an empty picture leaves no Data
    // in the form.
    Filer->DefineBinaryProperty(
        "Data",
        [this](Vcl::TStream* S) {
            Data.assign(static_cast<size_t>(S->Size()), 0);
            S->ReadBuffer(Data.data(), S->Size());
            // A first byte of EE makes the read fail on purpose, so tests can raise an error deep
            // inside an item: "{ EE }" gives "Error reading P.Items[0].Picture.Data: Broken
            // picture".
            if (!Data.empty() && Data[0] == 0xEE) throw Vcl::EInvalidGraphic("Broken picture");
        },
        [this](Vcl::TStream* S) { S->WriteBuffer(Data.data(), static_cast<int32_t>(Data.size())); },
        !Data.empty());
}

const Vcl::TClassInfo TTestItem::ClassInfo = Vcl::Publish<TTestItem>(
    "TTestItem", &Vcl::TCollectionItem::ClassInfo,
    {
        P::String("Name", &TTestItem::Name, &TTestItem::SetName),
        P::Integer("Width", &TTestItem::Width, &TTestItem::SetWidth),
        P::Boolean("Transparent", &TTestItem::Transparent, &TTestItem::SetTransparent, true),
        P::Object("Picture", &TTestItem::Picture),
    });

void TTestItems::DefineProperties(Vcl::TFiler* Filer) {
    Filer->DefineBinaryProperty(
        "Table",
        [this](Vcl::TStream* S) {
            // The table has a fixed size of 16 bytes and ReadBuffer raises if it gets fewer, so "{
            // 0001 }", which is two bytes, ends in "Stream read error".
            Table.assign(16, 0);
            S->ReadBuffer(Table.data(), 16);
        },
        [this](Vcl::TStream* S) { S->WriteBuffer(Table.data(), 16); }, true);
}

const Vcl::TClassInfo TTestPart::ClassInfo = Vcl::Publish<TTestPart>(
    "TTestPart", &Vcl::TComponent::ClassInfo,
    {
        P::Integer("Count", &TTestPart::Count, &TTestPart::SetCount, 0),
        P::Integer("Size", &TTestPart::Size, &TTestPart::SetSize),
        P::Boolean("Enabled", &TTestPart::Enabled, &TTestPart::SetEnabled, true),
        P::Double("Ratio", &TTestPart::Ratio, &TTestPart::SetRatio, 1.0),
        P::String("Caption", &TTestPart::Caption, &TTestPart::SetCaption, ""),
        P::Enum("Align", {"alNone", "alTop", "alClient"}, &TTestPart::Align, &TTestPart::SetAlign,
                alNone),
        P::Set("Options", {"opA", "opB", "opC"}, &TTestPart::Options, &TTestPart::SetOptions,
               TOptions{opA}),
        P::Integer("Color", &TTestPart::Color, &TTestPart::SetColor, clBtnFace, &ColorIdents),
        P::Component("Buddy", &TTestPart::Buddy, &TTestPart::SetBuddy),
        P::Event("OnFire", &TTestPart::OnFire, &TTestPart::SetOnFire),
        P::Event("OnTick", &TTestPart::OnTick, &TTestPart::SetOnTick),
        P::Object("Font", &TTestPart::Font),
        P::Object("Items", &TTestPart::Items),
        P::Object("Lines", &TTestPart::Lines),
    });

// Gives "LR" when the component is both loading and reading, one letter when one flag is set, and
// nothing otherwise.
std::string TTestPart::StateText() const {
    std::string Text;
    if (ComponentState().Contains(Vcl::csLoading)) Text += 'L';
    if (ComponentState().Contains(Vcl::csReading)) Text += 'R';
    return Text;
}

void TTestPart::SetCount(int32_t Value) {
    FCount = Value;
    Log.push_back("Count " + Name() + " " + StateText());
}

// Asks the new buddy to report its own destruction, so that Notification can clear the pointer. An
// earlier buddy may still report later, but it no longer equals FBuddy and is ignored.
void TTestPart::SetBuddy(TTestPart* Value) {
    FBuddy = Value;
    if (Value != nullptr) Value->FreeNotification(this);
    Log.push_back("Buddy " + Name() + " " + StateText());
}

void TTestPart::Notification(Vcl::TComponent* AComponent, Vcl::TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == Vcl::opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

void TTestPart::Loaded() {
    TComponent::Loaded();
    Log.push_back("Loaded " + Name());
}

// Adds no properties of its own; the published ones come from TTestPart through the parent class
// info.
const Vcl::TClassInfo TTestControl::ClassInfo =
    Vcl::Publish<TTestControl>("TTestControl", &TTestPart::ClassInfo, {});

const Vcl::TClassInfo TTestForm::ClassInfo =
    Vcl::Publish<TTestForm>("TTestForm", &Vcl::TComponent::ClassInfo,
                            {
                                P::String("Caption", &TTestForm::Caption, &TTestForm::SetCaption),
                                P::Event("OnCreate", &TTestForm::OnCreate, &TTestForm::SetOnCreate),
                                Vcl::Field("Part1", &TTestForm::Part1),
                                Vcl::Field("Panel1", &TTestForm::Panel1),
                                Vcl::Method("Fire", &TTestForm::Fire),
                                Vcl::Method("Tick", &TTestForm::Tick),
                            });

void TTestForm::Fire(Vcl::TObject*) {
    ++Fired;
}

// The extra parameter is what makes Tick unfit for OnFire, which the error tests rely on.
void TTestForm::Tick(Vcl::TObject*, int32_t LagCount) {
    LastLag = LagCount;
}

void TTestForm::Loaded() {
    TComponent::Loaded();
    Log.push_back("Loaded " + Name());
}

} // namespace FormTest
