// Writes components as text forms.
#include <flipbook/platform/vcl/Collections.h>
#include <flipbook/platform/vcl/Filer.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/FormText.h>
#include <flipbook/platform/vcl/TypeInfo.h>

namespace Vcl {

namespace {

constexpr int32_t BinaryBytesPerLine = 32;

// Two digits per byte, high half first, as ReadBinary pairs them: 10 becomes "0A".
std::string Hex(const uint8_t* Bytes, int32_t Count) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string Text;
    Text.reserve(static_cast<size_t>(Count) * 2);
    for (int32_t I = 0; I < Count; ++I) {
        Text += Digits[Bytes[I] >> 4];
        Text += Digits[Bytes[I] & 15];
    }
    return Text;
}

// The identifiers of a set's members, as "[a, b]".
std::string SetText(const TPropInfo& Prop, int64_t Mask) {
    std::string Text = "[";
    // Bit N of the mask stands for Names[N]: with the names a, b and c, a mask of 5 gives "[a,
    // c]".
    for (size_t Bit = 0; Bit < Prop.Names.size() && Bit < 32; ++Bit)
        if ((Mask >> Bit) & 1) {
            if (Text.size() > 1) Text += ", ";
            Text += Prop.Names[Bit];
        }
    return Text + "]";
}

// How the writer names a referenced component: by its name when the root owns it (or is it),
// qualified by its owner's name otherwise.
std::string ReferenceName(TComponent* Root, TComponent* Component) {
    // A component without an owner must be caught here, since the line below goes through the
    // owner.
    if (Component == Root || Component->Owner() == Root || Component->Owner() == nullptr)
        return Component->Name();
    return Component->Owner()->Name() + "." + Component->Name();
}

} // namespace

void TWriter::Indent() {
    FText.append(static_cast<size_t>(FIndent), ' ');
}

// Leaves the line open: a value has to follow, and it ends the line. With the prefix "Font." and
// the name Size this writes "Font.Size = ".
void TWriter::WritePropName(const std::string& Name) {
    Indent();
    FText += FPrefix;
    FText += Name;
    FText += " = ";
}

void TWriter::WriteValue(const std::string& Text) {
    FText += Text;
    FText += '\n';
}

void TWriter::WriteInteger(int64_t Value) {
    WriteValue(Format("%d", {Value}));
}
void TWriter::WriteBoolean(bool Value) {
    WriteValue(Value ? "True" : "False");
}
void TWriter::WriteFloat(double Value) {
    WriteValue(FormText::FormatFloat(Value));
}
void TWriter::WriteIdent(const std::string& Value) {
    WriteValue(Value);
}
void TWriter::WriteString(const std::string& Value) {
    // Continuation lines of a long string are indented two further than the property itself.
    WriteValue(FormText::QuoteString(Value, std::string(static_cast<size_t>(FIndent) + 2, ' ')));
}

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData) {
    // The reading callback is of no use to a writer, so its parameter has no name.
    if (!HasData || !WriteData) return;
    WritePropName(Name);
    size_t Before = FText.size();
    WriteData(this);
    // The name is already in the text, so without a value the next line would be read as the value
    // of this property.
    if (FText.size() == Before) throw EWriteError(Format("Property %s wrote no value", {Name}));
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    // The callback fills a memory stream first, because WriteBinary needs the size and the bytes
    // together to split them into lines.
    TMemoryStream Data;
    WriteData(&Data);
    WriteBinary(Name, Data);
}

void TWriter::WriteBinary(const std::string& Name, TMemoryStream& Data) {
    WritePropName(Name);
    FText += '{';
    auto* Bytes = static_cast<const uint8_t*>(Data.Memory());
    // Each line of digits starts with its own line break, so empty data gives "{}" and the brace
    // closes right after the last digit.
    for (int32_t Offset = 0; Offset < Data.Size(); Offset += BinaryBytesPerLine) {
        FText += '\n';
        FIndent += 2;
        Indent();
        FIndent -= 2;
        FText += Hex(Bytes + Offset, std::min(BinaryBytesPerLine, Data.Size() - Offset));
    }
    FText += "}\n";
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo& Prop) {
    switch (Prop.Kind) {
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enum:
    case TPropKind::Set: {
        int64_t Value = Prop.GetOrd(Instance);
        // A value equal to the declared default is not stored, so the reader never sets it. The
        // declared default therefore has to match what a newly made object holds, or the value
        // changes on reading. A property without a default is always stored.
        if (Prop.OrdDefault && *Prop.OrdDefault == Value) return;
        WritePropName(Prop.Name);
        if (Prop.Kind == TPropKind::Boolean) return WriteBoolean(Value != 0);
        if (Prop.Kind == TPropKind::Set) return WriteValue(SetText(Prop, Value));
        // An enum value outside the names is still written, by its entry in Idents or else as a
        // number: with two names, the value 2 comes out as "2".
        if (Prop.Kind == TPropKind::Enum && Value >= 0 &&
            Value < static_cast<int64_t>(Prop.Names.size()))
            return WriteIdent(Prop.Names[static_cast<size_t>(Value)]);
        if (Prop.Idents != nullptr)
            for (const TIdentMapEntry& Entry : *Prop.Idents)
                if (Entry.Value == Value) return WriteIdent(Entry.Name);
        return WriteInteger(Value);
    }
    case TPropKind::Double: {
        double Value = Prop.GetFloat(Instance);
        if (Prop.FloatDefault && *Prop.FloatDefault == Value) return;
        WritePropName(Prop.Name);
        return WriteFloat(Value);
    }
    case TPropKind::String: {
        std::string Value = Prop.GetString(Instance);
        if (Prop.StringDefault && *Prop.StringDefault == Value) return;
        WritePropName(Prop.Name);
        return WriteString(Value);
    }
    case TPropKind::Component:
        if (TComponent* Component = Prop.GetComponent(Instance)) {
            WritePropName(Prop.Name);
            WriteIdent(ReferenceName(Root(), Component));
        }
        return;
    case TPropKind::Event: {
        // Events are stored by method name; one without a name is left out like an unset one.
        std::string Method = Prop.GetMethodName(Instance);
        if (Method.empty()) return;
        WritePropName(Prop.Name);
        return WriteIdent(Method);
    }
    case TPropKind::Object: {
        TPersistent* Object = Prop.GetObject(Instance);
        if (Object == nullptr) return;
        std::string Saved = FPrefix;
        // The prefix grows with each nested object, giving paths such as "Font.Size", and nothing
        // is written for the object itself.
        FPrefix += Prop.Name + ".";
        WriteProperties(Object);
        // Restored before the collection is written, because its items go under the property's own
        // name. A collection's own published properties thus come first, as dotted names.
        FPrefix = Saved;
        if (auto* Collection = dynamic_cast<TCollection*>(Object))
            WriteCollection(Prop.Name, Collection);
        return;
    }
    }
}

void TWriter::WriteCollection(const std::string& Name, TCollection* Collection) {
    WritePropName(Name);
    FText += '<';
    std::string Saved = FPrefix;
    // Names inside an item are relative to the item, so the outer path must not appear there; it
    // comes back after the last item.
    FPrefix.clear();
    for (int32_t I = 0; I < Collection->Count(); ++I) {
        FText += '\n';
        // The item line is indented by two and its properties by four. The '>' follows the last
        // "end" directly, so an empty collection is "<>".
        FIndent += 2;
        Indent();
        FText += "item\n";
        FIndent += 2;
        WriteProperties(Collection->Items(I));
        FIndent -= 2;
        Indent();
        FText += "end";
        FIndent -= 2;
    }
    FPrefix = Saved;
    FText += ">\n";
}

void TWriter::WriteProperties(TPersistent* Instance) {
    // Published properties come first, then what the instance defines itself by calling back into
    // this writer.
    Instance->ClassType().ForEachProperty(
        [&](const TPropInfo& Prop) { WriteProperty(Instance, Prop); });
    DefinePropertiesOf(Instance, this);
}

// The objects of a component: the root's own components whose parent it is or that have none,
// any other component's own children among the root's components; in creation order.
void TWriter::WriteComponent(TComponent* Component) {
    Indent();
    FText += "object ";
    if (!Component->Name().empty()) FText += Component->Name() + ": ";
    FText += Component->ClassName();
    FText += '\n';
    FIndent += 2;
    // The writing state covers only the component's own properties; each child sets its own when
    // its turn comes.
    Component->SetWriting(true);
    WriteProperties(Component);
    Component->SetWriting(false);
    TComponent* Top = Root();
    // Every level goes through all the root's components and picks out its own children, so a
    // control owned by the form but placed on a panel is written inside the panel. Components that
    // the root does not own are never reached.
    for (int32_t I = 0; I < Top->ComponentCount(); ++I) {
        TComponent* Child = Top->Components(I);
        TComponent* Parent = Child->GetParentComponent();
        // The first test keeps a component that reports itself as its parent from recursing
        // without end.
        if (Child != Component && (Parent == Component || (Component == Top && Parent == nullptr)))
            WriteComponent(Child);
    }
    FIndent -= 2;
    Indent();
    FText += "end\n";
}

std::string TWriter::WriteRoot() {
    // Starts from a clean state, since the text is moved out at the end.
    FText.clear();
    FPrefix.clear();
    FIndent = 0;
    WriteComponent(Root());
    return std::move(FText);
}

std::string WriteComponentText(TComponent* Root) {
    if (Root == nullptr) throw EWriteError("No component to write");
    return TWriter(Root).WriteRoot();
}

void WriteComponentStream(TStream* Stream, TComponent* Root) {
    // The text is complete before the first byte goes out, so an error while composing it leaves
    // the stream untouched.
    std::string Text = WriteComponentText(Root);
    Stream->WriteBuffer(Text.data(), static_cast<int32_t>(Text.size()));
}

} // namespace Vcl
