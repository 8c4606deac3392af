// Builds components from the parsed text of a form.
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Vcl {

using FormText::TValue;
using FormText::TValueKind;

namespace {

// Raised by the reader with the line already in the message; anything else raised while a
// property is set is wrapped into one of these.
class EFormReadError : public EReadError {
public:
    EFormReadError(int32_t Line, const std::string& Message)
        : EReadError(Format("Line %d: %s", {Line, Message})) {}
};

// Words for the "not %s" half of WrongKind's message. A kind without a case of its own falls out
// of the switch and becomes "a value".
const char* KindName(TValueKind Kind) {
    switch (Kind) {
    case TValueKind::Integer:
        return "an integer";
    case TValueKind::Float:
        return "a number";
    case TValueKind::String:
        return "a string";
    case TValueKind::Ident:
        return "an identifier";
    case TValueKind::Set:
        return "a set";
    case TValueKind::Binary:
        return "binary data";
    case TValueKind::Collection:
        return "a collection";
    }
    return "a value";
}

// Being [[noreturn]], it lets callers such as ReadBoolean and ReadFloat end on this call without a
// return statement.
[[noreturn]] void WrongKind(const TValue& Value, const std::string& Prop, const char* Expected) {
    throw EFormReadError(
        Value.Line, Format("Property %s needs %s, not %s", {Prop, Expected, KindName(Value.Kind)}));
}

// Gives the position of Name in Names, ignoring case, or -1. SetValue uses the position as the
// enum ordinal or the set's bit number, so the order of a property's Names decides the stored
// value.
int32_t IndexOfName(const std::vector<const char*>& Names, std::string_view Name) {
    for (size_t I = 0; I < Names.size(); ++I)
        if (AnsiSameText(Names[I], Name)) return static_cast<int32_t>(I);
    return -1;
}

// A reference or an event, set once every component of the form exists.
struct TFixup {
    // Holds the property, which may sit on a nested object or a collection item rather than on a
    // component. It must stay alive until Load resolves the fixups.
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Name;
    // Kept because resolving happens after the whole tree has been walked, when the parsed value
    // is no longer at hand for an error message.
    int32_t Line;
};

// Works in two passes: the first walks the parsed tree, creating components and setting plain
// values, and the second resolves the collected fixups. The lists it fills are not cleared between
// calls, so each loader serves one Load.
class TFormLoader {
public:
    explicit TFormLoader(TComponent* Root) : FRoot(Root), FReader(Root) {}

    void Load(FormText::TFormObject& Form) {
        // Stands before the try block, so a form of the wrong class is refused before the root has
        // been changed at all.
        CheckRootClass(Form);
        try {
            FRoot->SetLoading(true);
            FRoot->SetReading(true);
            // FLoaded takes the root first and then each component ahead of its own children; the
            // loop at the end calls Loaded in that same order.
            FLoaded.push_back(FRoot);
            if (!Form.Name.empty()) Guard(Form.Line, Form.Name, [&] { FRoot->SetName(Form.Name); });
            ReadProperties(FRoot, Form.Name, Form.Properties);
            for (FormText::TFormObject& Child : Form.Children)
                ReadChild(Child, FRoot);
            // Reading ends before the references are resolved, but loading does not, so the
            // setters called by Resolve still run with the loading state on.
            FRoot->SetReading(false);
            for (const TFixup& Fixup : FFixups)
                Resolve(Fixup);
            for (TComponent* Component : FLoaded) {
                // Loaded runs before this component's loading state is cleared, and after every
                // fixup of the form is resolved, so it can rely on its references and events being
                // set.
                Component->Loaded();
                Component->SetLoading(false);
            }
        } catch (...) {
            // The root belongs to the caller and survives a failed load, so its states are
            // switched off again. Properties already set on it keep their new values.
            FRoot->SetReading(false);
            FRoot->SetLoading(false);
            // Newest first, so a nested component is deleted before the one it was placed in.
            for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It)
                delete *It;
            throw;
        }
    }

private:
    // Accepts a form whose class is the root's own or one of its ancestors, so a derived class can
    // load the form of its base class.
    void CheckRootClass(const FormText::TFormObject& Form) const {
        for (const TClassInfo* C = &FRoot->ClassType(); C != nullptr; C = C->Parent())
            if (AnsiSameText(C->Name(), Form.ClassName)) return;
        // ClassName and ClassType are separate virtuals: a class may override the first without
        // having a TClassInfo of its own, and is then matched by name here.
        if (AnsiSameText(FRoot->ClassName(), Form.ClassName)) return;
        throw EFormReadError(Form.Line, Format("The form holds a %s, which is not a %s",
                                               {Form.ClassName, FRoot->ClassName()}));
    }

    // Runs Step; an error that is not the reader's own gets the line and what was being read.
    template <class F> void Guard(int32_t Line, const std::string& What, F&& Step) {
        try {
            // Guards nest, for example a collection's property around a property of one of its
            // items. The innermost one adds the line and path, and the outer ones let that error
            // pass unchanged, so the message carries a single "Line" prefix with the most exact
            // place.
            Step();
        } catch (const EFormReadError&) {
            throw;
        } catch (const Exception& E) {
            throw EFormReadError(Line, Format("Error reading %s: %s", {What, E.Message()}));
        }
    }

    // Creates one component and then, recursively, those inside it. The steps run in a fixed
    // order: create, name, bind to the root's field, attach to the parent, read properties, read
    // children. Properties are therefore set on a component that already has its name and parent.
    void ReadChild(FormText::TFormObject& Node, TComponent* Parent) {
        const TClassInfo* Info = FindClass(Node.ClassName);
        // A class that is registered but has no component factory is treated like an unknown one.
        // The error is thrown outside Guard, so it reaches the caller as EClassNotFound and has to
        // put the line in itself.
        if (Info == nullptr || Info->ComponentFactory() == nullptr)
            throw EClassNotFound(
                Format("Line %d: Class %s not found", {Node.Line, Node.ClassName}));
        TComponent* Component = nullptr;
        // The factory is given the root as owner at every depth of nesting; the enclosing
        // component is passed separately, through SetParentComponent.
        Guard(Node.Line, Node.ClassName, [&] { Component = Info->ComponentFactory()(FRoot); });
        // Recorded before any further step can throw, so that Load's cleanup finds it.
        FCreated.push_back(Component);
        Component->SetLoading(true);
        Component->SetReading(true);
        FLoaded.push_back(Component);
        Guard(Node.Line, Node.Name, [&] { Component->SetName(Node.Name); });
        // A component without a field of its name in the root's class is fine and is just not
        // bound. A field that exists but refuses the component ends the load.
        if (const TFieldInfo* Field = FRoot->ClassType().FindField(Node.Name))
            if (!Field->Set(FRoot, Component))
                throw EFormReadError(Node.Line, Format("%s is a %s, which field %s.%s cannot hold",
                                                       {Node.Name, Node.ClassName,
                                                        FRoot->ClassName(), Field->Name}));
        Guard(Node.Line, Node.Name, [&] { Component->SetParentComponent(Parent); });
        ReadProperties(Component, Node.Name, Node.Properties);
        for (FormText::TFormObject& Child : Node.Children)
            ReadChild(Child, Component);
        // Only the reading state ends here. The loading state stays on until Load has resolved the
        // references of the whole form.
        Component->SetReading(false);
    }

    void ReadProperties(TPersistent* Instance, const std::string& Path,
                        std::vector<FormText::TProperty>& Properties) {
        for (FormText::TProperty& Property : Properties) {
            // The path is used in error messages only: "Button1" and "Caption" give
            // "Button1.Caption", while a form without a name gives just "Caption".
            std::string What = Path.empty() ? Property.Name : Path + "." + Property.Name;
            Guard(Property.Line, What, [&] { ReadProperty(Instance, What, Property); });
        }
    }

    // Follows a dotted name through nested objects to the property it names.
    // What is the full path of the property, for messages.
    void ReadProperty(TPersistent* Instance, const std::string& What,
                      FormText::TProperty& Property) {
        std::string_view Path = Property.Name;
        TPersistent* Target = Instance;
        size_t Dot;
        // Each turn takes one segment off the front. For "Font.Name" the dot is at 4, the segment
        // is "Font", Target becomes the font object, and removing 5 characters leaves "Name" as
        // the property to set there.
        while ((Dot = Path.find('.')) != std::string_view::npos) {
            std::string_view Segment = Path.substr(0, Dot);
            const TPropInfo* Nested = Target->ClassType().FindProperty(Segment);
            if (Nested == nullptr || Nested->Kind != TPropKind::Object)
                throw EFormReadError(Property.Line,
                                     Format("%s has no nested object %s",
                                            {Target->ClassName(), std::string(Segment)}));
            Target = Nested->GetObject(Target);
            if (Target == nullptr)
                throw EFormReadError(Property.Line,
                                     Format("Object %s is not there", {std::string(Segment)}));
            Path.remove_prefix(Dot + 1);
        }
        // A string of its own, because the reader keeps a pointer to the name for as long as
        // ReadDefinedProperty runs.
        std::string Name(Path);
        // Published properties come first; a name is offered to the object's DefineProperties only
        // when no published property has it.
        if (const TPropInfo* Prop = Target->ClassType().FindProperty(Name)) {
            SetValue(Target, *Prop, What, Property.Value);
            return;
        }
        if (!FReader.ReadDefinedProperty(Target, Name, Property.Value))
            throw EFormReadError(Property.Line, Format("Property %s does not exist in %s",
                                                       {Name, Target->ClassName()}));
    }

    // Turns a named constant into its number through the property's own table, ignoring case. A
    // property without a table accepts no identifiers.
    int64_t OrdinalIdent(const TPropInfo& Prop, const TValue& Value) {
        if (Prop.Idents != nullptr)
            for (const TIdentMapEntry& Entry : *Prop.Idents)
                if (AnsiSameText(Entry.Name, Value.Text)) return Entry.Value;
        throw EFormReadError(Value.Line, Format("'%s' is not a valid value for property %s",
                                                {Value.Text, Prop.Name}));
    }

    void SetOrdinal(TPersistent* Target, const TPropInfo& Prop, const TValue& Value, int64_t V) {
        // Both limits are themselves allowed. Named constants pass through this check as well as
        // plain numbers.
        if (V < Prop.MinValue || V > Prop.MaxValue)
            throw EFormReadError(
                Value.Line, Format("Value %d is out of range for property %s", {V, Prop.Name}));
        Prop.SetOrd(Target, V);
    }

    // Checks that the stored kind suits the property before calling its setter. Component and
    // event properties are only queued here, and collections are handed on to ReadCollection.
    void SetValue(TPersistent* Target, const TPropInfo& Prop, const std::string& What,
                  TValue& Value) {
        switch (Prop.Kind) {
        case TPropKind::Integer:
            if (Value.Kind == TValueKind::Integer)
                SetOrdinal(Target, Prop, Value, Value.Int);
            else if (Value.Kind == TValueKind::Ident)
                SetOrdinal(Target, Prop, Value, OrdinalIdent(Prop, Value));
            else
                WrongKind(Value, Prop.Name, "an integer");
            return;
        case TPropKind::Boolean:
            if (Value.Kind != TValueKind::Ident) WrongKind(Value, Prop.Name, "True or False");
            if (AnsiSameText(Value.Text, "True"))
                Prop.SetOrd(Target, 1);
            else if (AnsiSameText(Value.Text, "False"))
                Prop.SetOrd(Target, 0);
            else
                throw EFormReadError(Value.Line, Format("'%s' is not a valid value for property %s",
                                                        {Value.Text, Prop.Name}));
            return;
        case TPropKind::Double:
            if (Value.Kind == TValueKind::Float)
                Prop.SetFloat(Target, Value.Float);
            else if (Value.Kind == TValueKind::Integer)
                Prop.SetFloat(Target, static_cast<double>(Value.Int));
            else
                WrongKind(Value, Prop.Name, "a number");
            return;
        case TPropKind::String:
            if (Value.Kind != TValueKind::String) WrongKind(Value, Prop.Name, "a string");
            Prop.SetString(Target, Value.Text);
            return;
        case TPropKind::Enum: {
            if (Value.Kind != TValueKind::Ident) WrongKind(Value, Prop.Name, "an identifier");
            // The ordinal is the position in Names: with the names A, B, C the text "b" gives 1.
            int32_t Ordinal = IndexOfName(Prop.Names, Value.Text);
            if (Ordinal < 0)
                throw EFormReadError(Value.Line, Format("'%s' is not a valid value for property %s",
                                                        {Value.Text, Prop.Name}));
            Prop.SetOrd(Target, Ordinal);
            return;
        }
        case TPropKind::Set: {
            if (Value.Kind != TValueKind::Set) WrongKind(Value, Prop.Name, "a set");
            int64_t Mask = 0;
            for (const std::string& Ident : Value.Idents) {
                int32_t Bit = IndexOfName(Prop.Names, Ident);
                // The mask holds 32 members at most, so a known name at position 32 or beyond is
                // refused like an unknown one.
                if (Bit < 0 || Bit >= 32)
                    throw EFormReadError(
                        Value.Line, Format("'%s' is not a member of set %s", {Ident, Prop.Name}));
                // Members at positions 0 and 2 give 1 | 4 = 5. An empty set gives 0, and naming a
                // member twice changes nothing. The 64-bit one keeps position 31 a positive value.
                Mask |= int64_t(1) << Bit;
            }
            Prop.SetOrd(Target, Mask);
            return;
        }
        case TPropKind::Component:
        case TPropKind::Event:
            if (Value.Kind != TValueKind::Ident)
                WrongKind(Value, Prop.Name,
                          Prop.Kind == TPropKind::Event ? "a method name" : "a component name");
            // The name may belong to a component further down the form, so it is looked up later.
            // The kind is checked now; whether the name exists and fits is checked in Resolve.
            FFixups.push_back({Target, &Prop, Value.Text, Value.Line});
            return;
        case TPropKind::Object: {
            TPersistent* Object = Prop.GetObject(Target);
            auto* Collection = dynamic_cast<TCollection*>(Object);
            // Only a collection can be given as a value. Any other nested object is filled through
            // dotted names such as "Font.Name", which ReadProperty follows.
            if (Collection == nullptr || Value.Kind != TValueKind::Collection)
                WrongKind(Value, Prop.Name, Collection ? "a collection" : "nested properties");
            ReadCollection(Collection, What, Value);
            return;
        }
        }
    }

    // Each collection is read once: reading it again would free items that pending references
    // still point at.
    void ReadCollection(TCollection* Collection, const std::string& What, TValue& Value) {
        if (!FReadCollections.insert(Collection).second)
            throw EFormReadError(Value.Line, Format("Collection %s is given twice", {What}));
        Collection->BeginUpdate();
        try {
            // The stored items replace whatever the collection held before, including items its
            // owner put there by default.
            Collection->Clear();
            for (FormText::TItem& Item : Value.Items) {
                TCollectionItem* NewItem = Collection->Add();
                // Makes paths such as "List1.Columns[1].Width" for an error in the second item.
                ReadProperties(NewItem, Format("%s[%d]", {What, NewItem->Index()}),
                               Item.Properties);
            }
        } catch (...) {
            // Balances BeginUpdate when an item fails, so the collection is not left in its
            // updating state as the error travels on.
            Collection->EndUpdate();
            throw;
        }
        Collection->EndUpdate();
    }

    TComponent* FindComponentNamed(const std::string& Name) const {
        // The root is compared first, so that a property inside the form can refer to the form
        // itself by name.
        if (AnsiSameText(Name, FRoot->Name())) return FRoot;
        return FRoot->FindComponent(Name);
    }

    // Sets one queued property. A component reference is looked up by name among the root and its
    // components; an event is looked up among the methods of the root's class.
    void Resolve(const TFixup& Fixup) {
        const TPropInfo& Prop = *Fixup.Prop;
        Guard(Fixup.Line, Prop.Name, [&] {
            if (Prop.Kind == TPropKind::Component) {
                TComponent* Component = FindComponentNamed(Fixup.Name);
                if (Component == nullptr)
                    throw EFormReadError(Fixup.Line, Format("Component %s not found for %s",
                                                            {Fixup.Name, Prop.Name}));
                if (!Prop.SetComponent(Fixup.Instance, Component))
                    throw EFormReadError(Fixup.Line,
                                         Format("%s is a %s, which %s cannot refer to",
                                                {Fixup.Name, Component->ClassName(), Prop.Name}));
                return;
            }
            // The method is sought in the root's class, whichever object has the event, and the
            // root is passed to SetMethod as the object to call it on.
            const TMethodInfo* Method = FRoot->ClassType().FindMethod(Fixup.Name);
            if (Method == nullptr)
                throw EFormReadError(Fixup.Line, Format("Method %s not found in %s",
                                                        {Fixup.Name, FRoot->ClassName()}));
            // Compares the types themselves, not the pointers to them. A method with another
            // signature must be refused here, before it is bound to the event.
            if (*Method->EventType != *Prop.EventType)
                throw EFormReadError(
                    Fixup.Line, Format("Method %s does not fit event %s", {Fixup.Name, Prop.Name}));
            Prop.SetMethod(Fixup.Instance, FRoot, *Method);
        });
    }

    TComponent* FRoot;
    TReader FReader;
    // What to delete when loading fails. The root is left out because the caller owns it.
    std::vector<TComponent*> FCreated;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
    // Holds the address of each collection read so far, so two different paths to the same
    // collection are noticed too.
    std::set<TCollection*> FReadCollections;
};

// Orders resource names without regard to case, so "TForm1" and "TFORM1" are one key.
struct TCaseBlindLess {
    bool operator()(const std::string& A, const std::string& B) const {
        return AnsiCompareText(A, B) < 0;
    }
};

// The map is made on the first call, so forms can be registered from static initialisers in other
// source files, whatever order those run in.
std::map<std::string, std::string, TCaseBlindLess>& Resources() {
    static std::map<std::string, std::string, TCaseBlindLess> Texts;
    return Texts;
}

} // namespace

// --- TReader: the values of defined properties ---

const TValue& TReader::Current() const {
    // The value is set only while ReadDefinedProperty runs; the Read methods raise at any other
    // time.
    if (FValue == nullptr) throw EReadError("No property value is being read");
    return *FValue;
}

int32_t TReader::ReadInteger() {
    const TValue& V = Current();
    if (V.Kind != TValueKind::Integer) WrongKind(V, *FSoughtName, "an integer");
    // The parsed number is wider than the result: 3000000000 is refused here, where the cast below
    // would otherwise change its value.
    if (V.Int < INT32_MIN || V.Int > INT32_MAX)
        throw EFormReadError(
            V.Line, Format("Value %d is out of range for property %s", {V.Int, *FSoughtName}));
    return static_cast<int32_t>(V.Int);
}

bool TReader::ReadBoolean() {
    const TValue& V = Current();
    if (V.Kind == TValueKind::Ident && AnsiSameText(V.Text, "True")) return true;
    if (V.Kind == TValueKind::Ident && AnsiSameText(V.Text, "False")) return false;
    WrongKind(V, *FSoughtName, "True or False");
}

double TReader::ReadFloat() {
    const TValue& V = Current();
    if (V.Kind == TValueKind::Float) return V.Float;
    // Whole numbers are accepted, as they are for published floating-point properties.
    if (V.Kind == TValueKind::Integer) return static_cast<double>(V.Int);
    WrongKind(V, *FSoughtName, "a number");
}

std::string TReader::ReadString() {
    const TValue& V = Current();
    if (V.Kind != TValueKind::String) WrongKind(V, *FSoughtName, "a string");
    return V.Text;
}

std::string TReader::ReadIdent() {
    const TValue& V = Current();
    if (V.Kind != TValueKind::Ident) WrongKind(V, *FSoughtName, "an identifier");
    return V.Text;
}

// Called by the object's DefineProperties for each property it defines. All but the one being
// sought return at once, and the first match wins if a name is defined twice. The write callback
// and HasData play no part in reading.
void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
    if (FFound || FSoughtName == nullptr || !AnsiSameText(Name, *FSoughtName)) return;
    // Set before the value is read, since it records that the property exists; a bad value is
    // reported by an exception instead.
    FFound = true;
    if (!ReadData) throw EFormReadError(FValue->Line, Format("Property %s cannot be read", {Name}));
    ReadData(this);
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
    if (FFound || FSoughtName == nullptr || !AnsiSameText(Name, *FSoughtName)) return;
    FFound = true;
    if (FValue->Kind != TValueKind::Binary) WrongKind(*FValue, Name, "binary data { ... }");
    if (!ReadData) throw EFormReadError(FValue->Line, Format("Property %s cannot be read", {Name}));
    // Checked before the cast below, which would give a wrong length for larger data.
    if (FValue->Bytes.size() > INT32_MAX)
        throw EFormReadError(FValue->Line, Format("Binary data of %s is too large", {Name}));
    // The stream lives only for this call, so ReadData must take what it needs before returning
    // and must not keep the pointer.
    TPointerStream Stream(FValue->Bytes.data(), static_cast<int32_t>(FValue->Bytes.size()));
    ReadData(&Stream);
}

// Runs the object's DefineProperties with itself as the filer, which leads back into
// DefineProperty or DefineBinaryProperty. Name and Value are held by pointer and must outlive the
// call.
bool TReader::ReadDefinedProperty(TPersistent* Instance, const std::string& Name, TValue& Value) {
    FSoughtName = &Name;
    FValue = &Value;
    FFound = false;
    // Clears the pointers on every way out, exceptions included, so a later Read call raises an
    // error rather than using a value that is gone. FFound is kept for the return value.
    struct TReset {
        TReader* R;
        ~TReset() {
            R->FSoughtName = nullptr;
            R->FValue = nullptr;
        }
    } Reset{this};
    DefinePropertiesOf(Instance, this);
    return FFound;
}

// --- entry points ---

bool RegisterFormResource(std::string_view ClassName, std::string_view Text) {
    // The first text registered for a class stays; a second one is ignored and the result is
    // false.
    return Resources().emplace(std::string(ClassName), std::string(Text)).second;
}

const std::string* FindFormResource(std::string_view ClassName) {
    auto& Texts = Resources();
    auto It = Texts.find(std::string(ClassName));
    // The pointer refers to the text inside the map, and registering more forms does not move it.
    return It != Texts.end() ? &It->second : nullptr;
}

void ReadComponentRes(TComponent* Root) {
    // Starts at the root's own class and goes up to its ancestors. Only the nearest form found is
    // read; those of classes further up are not merged in.
    for (const TClassInfo* C = &Root->ClassType(); C != nullptr; C = C->Parent())
        if (const std::string* Text = FindFormResource(C->Name())) {
            ReadComponentText(*Text, Root);
            return;
        }
    throw EResNotFound(Format("Resource %s not found", {Root->ClassName()}));
}

void ReadComponentText(std::string_view Text, TComponent* Root) {
    if (Root == nullptr) throw EReadError("No component to read the form into");
    // The whole text is parsed before loading starts, so a syntax error leaves Root untouched.
    FormText::TFormObject Form = FormText::Parse(Text);
    TFormLoader(Root).Load(Form);
}

void ReadComponentStream(TStream* Stream, TComponent* Root) {
    // Takes everything from the current position to the end: size 100 at position 20 gives 80
    // bytes. A position past the end counts as no text rather than a negative length.
    int32_t Count = std::max(Stream->Size() - Stream->Position(), 0);
    std::string Text(static_cast<size_t>(Count), '\0');
    Stream->ReadBuffer(Text.data(), Count);
    ReadComponentText(Text, Root);
}

TComponent* CreateComponentFromText(std::string_view Text, TComponent* Owner) {
    FormText::TFormObject Form = FormText::Parse(Text);
    const TClassInfo* Info = FindClass(Form.ClassName);
    if (Info == nullptr || Info->ComponentFactory() == nullptr)
        throw EClassNotFound(Format("Line %d: Class %s not found", {Form.Line, Form.ClassName}));
    // Held here while loading, so on an error Load first deletes the components it created and
    // then the root is destroyed as well. On success release hands it to the caller.
    std::unique_ptr<TComponent> Root(Info->ComponentFactory()(Owner));
    TFormLoader(Root.get()).Load(Form);
    return Root.release();
}

} // namespace Vcl
