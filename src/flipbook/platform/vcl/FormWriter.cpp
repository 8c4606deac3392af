// Writes components into a form tree, and a descendant form as its difference from the
// ancestor's form.
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/FormBinary.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/TypeInfo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace Vcl {

using namespace FormTree;

namespace {

// The identifiers of a set's members.
TValue SetValue(const TPropInfo& Prop, int64_t Mask) {
    TValue Value;
    Value.Kind = TValueKind::Set;
    for (size_t Bit = 0; Bit < Prop.Names.size() && Bit < 32; ++Bit)
        if ((Mask >> Bit) & 1) Value.Idents.emplace_back(Prop.Names[Bit]);
    return Value;
}

TValue OrdinalValue(const TPropInfo& Prop, int64_t Value) {
    if (Prop.Kind == TPropKind::Boolean) return IdentValue(Value != 0 ? "True" : "False");
    if (Prop.Kind == TPropKind::Set) return SetValue(Prop, Value);
    if (Prop.Kind == TPropKind::Enum && Value >= 0 &&
        Value < static_cast<int64_t>(Prop.Names.size()))
        return IdentValue(Prop.Names[static_cast<size_t>(Value)]);
    if (Prop.Idents != nullptr)
        for (const TIdentMapEntry& Entry : *Prop.Idents)
            if (Entry.Value == Value) return IdentValue(Entry.Name);
    return IntegerValue(Value);
}

TValue FloatValue(double Value) {
    if (!std::isfinite(Value)) throw EWriteError("Only finite numbers can be stored in a form");
    TValue V;
    V.Kind = TValueKind::Float;
    V.Float = Value;
    return V;
}

// How the writer names a referenced component: by its name when the root owns it (or is it),
// qualified by its owner's name otherwise.
std::string ReferenceName(TComponent* Root, TComponent* Component) {
    if (Component == Root || Component->Owner() == Root || Component->Owner() == nullptr)
        return Component->Name();
    return Component->Owner()->Name() + "." + Component->Name();
}

// The order in which the reader makes a component's children: first the ancestor's, in the
// ancestor's order, then the others as read. Place takes the children as written, one after
// the other, and says which of them must be given their place with [n]: the reader puts each
// where it is (the ancestor's children not written yet stay after it). Names are compared
// ignoring case; "" is no name (the reader finds no component by it), so an unnamed child is
// never one of the ancestor's.
class TReadOrder {
public:
    explicit TReadOrder(const std::vector<TComponent*>& AncestorChildren) {
        for (TComponent* Child : AncestorChildren) {
            if (!Child->Name().empty())
                FFirstByName.emplace(AnsiLowerCase(Child->Name()), FUsed.size());
            FUsed.push_back(false);
        }
    }

    bool NeedsIndex(const std::string& Name) {
        if (Name.empty()) return FNext < FUsed.size();
        std::string Key = AnsiLowerCase(Name);
        // A second child of one name is found where the first one was put.
        if (!FPlaced.insert(Key).second) return true;
        auto It = FFirstByName.find(Key);
        if (It == FFirstByName.end()) return FNext < FUsed.size();
        bool Moved = It->second != FNext;
        FUsed[It->second] = true;
        while (FNext < FUsed.size() && FUsed[FNext])
            ++FNext;
        return Moved;
    }

private:
    std::unordered_map<std::string, size_t> FFirstByName; // of the ancestor's children
    std::vector<bool> FUsed;                              // ancestor's children written
    size_t FNext = 0;                                     // the first one not written
    std::unordered_set<std::string> FPlaced;              // names written
};

} // namespace

struct TWriter::TScope {
    TScope(TComponent* AOwner, TComponent* AAncestorOwner)
        : Owner(AOwner), AncestorOwner(AAncestorOwner), Children(FormChildrenByParent(AOwner)) {
        if (AAncestorOwner != nullptr) AncestorChildren = FormChildrenByParent(AAncestorOwner);
    }
    TComponent* Owner;         // the root or the inline frame whose components are written
    TComponent* AncestorOwner; // its ancestor instance, or nullptr
    // FormChildren of the owner's and the ancestor's components.
    std::unordered_map<const TComponent*, std::vector<TComponent*>> Children, AncestorChildren;

    static const std::vector<TComponent*>&
    Of(const std::unordered_map<const TComponent*, std::vector<TComponent*>>& Map,
       const TComponent* Parent) {
        static const std::vector<TComponent*> None;
        auto It = Map.find(Parent);
        return It != Map.end() ? It->second : None;
    }
};

TProperty& TWriter::AddProperty(const std::string& Name) {
    TProperty& Property = FProperties->emplace_back();
    Property.Name = FPrefix + Name;
    return Property;
}

void TWriter::Put(TValue Value) {
    if (!FLists.empty()) {
        FLists.back()->Elements.push_back(std::move(Value));
        return;
    }
    if (FValue == nullptr) throw EWriteError("No property value is being written");
    if (FValueName == nullptr)
        throw EWriteError(Format("Property %s wrote more than one value", {FPrefix}));
    *FValue = std::move(Value);
    FValueName = nullptr;
}

void TWriter::WriteInteger(int64_t Value) {
    Put(IntegerValue(Value));
}
void TWriter::WriteBoolean(bool Value) {
    Put(IdentValue(Value ? "True" : "False"));
}
void TWriter::WriteFloat(double Value) {
    Put(FloatValue(Value));
}
void TWriter::WriteIdent(const std::string& Value) {
    Put(IdentValue(Value));
}
void TWriter::WriteString(const std::string& Value) {
    Put(StringValue(WideFromAnsi(Value)));
}

void TWriter::WriteListBegin() {
    TValue List;
    List.Kind = TValueKind::List;
    Put(std::move(List));
    if (!FLists.empty())
        FLists.push_back(&FLists.back()->Elements.back());
    else
        FLists.push_back(FValue);
}

void TWriter::WriteListEnd() {
    if (FLists.empty()) throw EWriteError("No list is being written");
    FLists.pop_back();
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    TValue Value;
    FValue = &Value;
    FValueName = &Name;
    FLists.clear();
    struct TReset {
        TWriter* W;
        ~TReset() {
            W->FValue = nullptr;
            W->FValueName = nullptr;
            W->FLists.clear();
        }
    } Reset{this};
    WriteData(this);
    if (FValueName != nullptr) throw EWriteError(Format("Property %s wrote no value", {Name}));
    if (!FLists.empty()) throw EWriteError(Format("Property %s left a list open", {Name}));
    AddProperty(Name).Value = std::move(Value);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    TMemoryStream Data;
    WriteData(&Data);
    TValue& Value = AddProperty(Name).Value;
    Value.Kind = TValueKind::Binary;
    auto* Bytes = static_cast<const uint8_t*>(Data.Memory());
    Value.Bytes.assign(Bytes, Bytes + Data.Size());
}

TValue TWriter::CollectionValue(TCollection* Collection) {
    TValue Value;
    Value.Kind = TValueKind::Collection;
    std::vector<TProperty>* Saved = FProperties;
    std::string SavedPrefix = std::move(FPrefix);
    FPrefix.clear();
    for (int32_t I = 0; I < Collection->Count(); ++I) {
        TItem& Item = Value.Items.emplace_back();
        FProperties = &Item.Properties;
        WriteProperties(Collection->Items(I), nullptr);
    }
    FProperties = Saved;
    FPrefix = std::move(SavedPrefix);
    return Value;
}

// A property is written when it differs from the ancestor's, or without an ancestor from its
// default (always when it has none); never while its stored predicate says no.
void TWriter::WriteProperty(TPersistent* Instance, TPersistent* Ancestor, const TPropInfo& Prop) {
    if (Prop.Stored && !Prop.Stored(Instance)) return;
    switch (Prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enum:
    case TPropKind::Set: {
        int64_t Value = Prop.GetOrd(Instance);
        if (Ancestor != nullptr ? Prop.GetOrd(Ancestor) == Value
                                : Prop.OrdDefault && *Prop.OrdDefault == Value)
            return;
        AddProperty(Prop.Name).Value = OrdinalValue(Prop, Value);
        return;
    }
    case TPropKind::Double: {
        double Value = Prop.GetFloat(Instance);
        if (Ancestor != nullptr ? Prop.GetFloat(Ancestor) == Value
                                : Prop.FloatDefault && *Prop.FloatDefault == Value)
            return;
        AddProperty(Prop.Name).Value = FloatValue(Value);
        return;
    }
    case TPropKind::String: {
        std::string Value = Prop.GetString(Instance);
        if (Ancestor != nullptr ? Prop.GetString(Ancestor) == Value
                                : Prop.StringDefault && *Prop.StringDefault == Value)
            return;
        AddProperty(Prop.Name).Value = StringValue(WideFromAnsi(Value));
        return;
    }
    case TPropKind::Component: {
        TComponent* Component = Prop.GetComponent(Instance);
        std::string Name = Component != nullptr ? ReferenceName(Root(), Component) : "";
        TComponent* Old = Ancestor != nullptr ? Prop.GetComponent(Ancestor) : nullptr;
        std::string OldName = Old != nullptr ? ReferenceName(FAncestorRoot, Old) : "";
        if (Ancestor != nullptr ? Name == OldName : Name.empty()) return;
        AddProperty(Prop.Name).Value = IdentValue(Name.empty() ? "nil" : Name);
        return;
    }
    case TPropKind::Event: {
        std::string Method = Prop.GetMethodName(Instance);
        std::string OldMethod = Ancestor != nullptr ? Prop.GetMethodName(Ancestor) : "";
        if (Method == OldMethod) return;
        AddProperty(Prop.Name).Value = IdentValue(Method.empty() ? "nil" : Method);
        return;
    }
    case TPropKind::Object: {
        TPersistent* Object = Prop.GetObject(Instance);
        if (Object == nullptr) return;
        TPersistent* OldObject = Ancestor != nullptr ? Prop.GetObject(Ancestor) : nullptr;
        std::string Saved = FPrefix;
        FPrefix += Prop.Name + ".";
        WriteProperties(Object, OldObject);
        FPrefix = Saved;
        if (auto* Collection = dynamic_cast<TCollection*>(Object)) {
            TValue Value = CollectionValue(Collection);
            auto* OldCollection = dynamic_cast<TCollection*>(OldObject);
            if (OldCollection != nullptr && CollectionValue(OldCollection) == Value) return;
            AddProperty(Prop.Name).Value = std::move(Value);
        }
        return;
    }
    }
}

// A defined property equal to the ancestor's is left out.
void TWriter::WriteDefinedProperties(TPersistent* Instance, TPersistent* Ancestor) {
    TPersistent* SavedAncestor = FAncestor;
    FAncestor = Ancestor;
    size_t First = FProperties->size();
    DefinePropertiesOf(Instance, this);
    if (Ancestor != nullptr) {
        std::vector<TProperty> Own(FProperties->begin() + static_cast<std::ptrdiff_t>(First),
                                   FProperties->end());
        FProperties->resize(First);
        DefinePropertiesOf(Ancestor, this);
        std::vector<TProperty> Old(FProperties->begin() + static_cast<std::ptrdiff_t>(First),
                                   FProperties->end());
        FProperties->resize(First);
        for (TProperty& Property : Own)
            if (std::find(Old.begin(), Old.end(), Property) == Old.end())
                FProperties->push_back(std::move(Property));
    }
    FAncestor = SavedAncestor;
}

void TWriter::WriteProperties(TPersistent* Instance, TPersistent* Ancestor) {
    Instance->ClassType().ForEachProperty(
        [&](const TPropInfo& Prop) { WriteProperty(Instance, Ancestor, Prop); });
    WriteDefinedProperties(Instance, Ancestor);
}

namespace {

// A fresh instance of Class read from its form (and its ancestors' forms); nullptr when the class
// cannot be made or has no form.
std::unique_ptr<TComponent> MakeAncestor(const TClassInfo* Class) {
    if (Class == nullptr || Class->ComponentFactory() == nullptr) return nullptr;
    std::unique_ptr<TComponent> Instance(Class->ComponentFactory()(nullptr));
    if (&Instance->ClassType() != Class) return nullptr;
    try {
        ReadAncestorRes(Instance.get());
    } catch (const EResNotFound&) {
        return nullptr;
    }
    return Instance;
}

// The nearest class above Class that has a form of its own.
const TClassInfo* FormAncestorOf(const TClassInfo* Class) {
    for (const TClassInfo* C = Class->Parent(); C != nullptr; C = C->Parent())
        if (FindFormResource(C->Name()) != nullptr) return C;
    return nullptr;
}

bool IsFrame(TComponent* Component) {
    return Component->ComponentCount() > 0 &&
           FindFormResource(Component->ClassType().Name()) != nullptr;
}

} // namespace

void TWriter::WriteChildren(TFormObject& Object, TComponent* Component, TComponent* Ancestor,
                            const TScope& Scope) {
    // A child read in another place than the one it gets by reading is given its place
    // with [n].
    TReadOrder Order(Ancestor != nullptr && Scope.AncestorOwner != nullptr
                         ? TScope::Of(Scope.AncestorChildren, Ancestor)
                         : std::vector<TComponent*>{});
    const std::vector<TComponent*>& Children = TScope::Of(Scope.Children, Component);
    for (size_t I = 0; I < Children.size(); ++I) {
        TComponent* Child = Children[I];
        TComponent* ChildAncestor = Scope.AncestorOwner != nullptr
                                        ? Scope.AncestorOwner->FindComponent(Child->Name())
                                        : nullptr;
        TFormObject Written = WriteComponent(Child, ChildAncestor, Scope);
        if (Order.NeedsIndex(Child->Name())) Written.Index = static_cast<int32_t>(I);
        Object.Children.push_back(std::move(Written));
    }
}

TFormObject TWriter::WriteComponent(TComponent* Component, TComponent* Ancestor,
                                    const TScope& Scope) {
    TFormObject Object;
    Object.Kind = Ancestor != nullptr ? TObjectKind::Inherited : TObjectKind::Object;
    Object.Name = Component->Name();
    Object.ClassName = Component->ClassName();
    // An inline frame writes its components as the difference from a fresh frame of its class.
    std::unique_ptr<TComponent> Fresh;
    std::optional<TScope> Frame;
    if (Component != Scope.Owner && IsFrame(Component)) {
        if (Ancestor == nullptr) {
            Fresh = MakeAncestor(&Component->ClassType());
            Ancestor = Fresh.get();
            Object.Kind = TObjectKind::Inline;
        }
        Frame.emplace(Component, Ancestor);
    }
    std::vector<TProperty>* Saved = FProperties;
    FProperties = &Object.Properties;
    Component->SetWriting(true);
    try {
        WriteProperties(Component, Ancestor);
    } catch (...) {
        Component->SetWriting(false);
        FProperties = Saved;
        throw;
    }
    Component->SetWriting(false);
    FProperties = Saved;
    WriteChildren(Object, Component, Ancestor, Frame ? *Frame : Scope);
    return Object;
}

TFormObject TWriter::WriteRoot() {
    FPrefix.clear();
    std::unique_ptr<TComponent> Ancestor = MakeAncestor(FormAncestorOf(&Root()->ClassType()));
    FAncestorRoot = Ancestor.get();
    TFormObject Object = WriteComponent(Root(), Ancestor.get(), TScope{Root(), Ancestor.get()});
    return Object;
}

FormTree::TFormObject WriteComponentTree(TComponent* Root) {
    if (Root == nullptr) throw EWriteError("No component to write");
    return TWriter(Root).WriteRoot();
}

std::string WriteComponentText(TComponent* Root) {
    return FormText::Print(WriteComponentTree(Root));
}

std::string WriteComponentBinary(TComponent* Root) {
    return FormBinary::Print(WriteComponentTree(Root));
}

void WriteComponentStream(TStream* Stream, TComponent* Root, TFormFormat Format) {
    std::string Bytes =
        Format == TFormFormat::Binary ? WriteComponentBinary(Root) : WriteComponentText(Root);
    if (Bytes.size() > INT32_MAX) throw EWriteError("The form is too large for a stream");
    Stream->WriteBuffer(Bytes.data(), static_cast<int32_t>(Bytes.size()));
}

} // namespace Vcl
