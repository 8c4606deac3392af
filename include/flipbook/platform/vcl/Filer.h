// TFiler, TReader and TWriter: what a class sees of the form reader and writer when it stores
// data of its own beyond its published properties.
//
// Usage (in a class's DefineProperties):
//     void TPicture::DefineProperties(Vcl::TFiler* Filer) {
//         TPersistent::DefineProperties(Filer);
//         Filer->DefineBinaryProperty("Data",
//             [this](Vcl::TStream* S) { ReadData(S); },    // S holds exactly the stored bytes
//             [this](Vcl::TStream* S) { WriteData(S); },   // what is written to S is stored
//             FGraphic != nullptr);                        // written only when true
//     }
//     Filer->DefineProperty("Left",
//         [this](Vcl::TReader* R) { SetLeft(R->ReadInteger()); },
//         [this](Vcl::TWriter* W) { W->WriteInteger(Left()); }, Left() != 0);
//     Filer->DefineProperty("Strings",                     // a list: "Strings = ( 'a' 'b' )"
//         [this](Vcl::TReader* R) {
//             R->ReadListBegin();
//             while (!R->EndOfList()) Add(R->ReadString());
//             R->ReadListEnd();
//         },
//         [this](Vcl::TWriter* W) {
//             W->WriteListBegin();
//             for (const std::string& S : Lines) W->WriteString(S);
//             W->WriteListEnd();
//         }, !Lines.empty());
//
// The reader calls the ReadData of the one property it is reading; the writer calls WriteData of
// each property whose HasData is true, in the order they are defined, after the published
// properties. A TReader's values raise EReadError when the stored value is of another kind.
// Writing a form class derived from another form class (or a frame), the writer compares with an
// ancestor instance read from the ancestor's form: Ancestor() is the object of the ancestor that
// corresponds to the one being written (nullptr otherwise), and a defined property whose value
// equals the ancestor's is left out.
#pragma once

#include <flipbook/platform/vcl/FormTree.h>
#include <flipbook/platform/vcl/Persistent.h>
#include <flipbook/platform/vcl/Streams.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vcl {

class TCollection;
class TComponent;
struct TPropInfo;

class TFiler : public TObject {
public:
    using TReaderProc = std::function<void(TReader*)>;
    using TWriterProc = std::function<void(TWriter*)>;
    using TStreamProc = std::function<void(TStream*)>;

    const char* ClassName() const override { return "TFiler"; }
    virtual void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                                const TWriterProc& WriteData, bool HasData) = 0;
    virtual void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                      const TStreamProc& WriteData, bool HasData) = 0;
    // The component at the top of the form being read or written.
    TComponent* Root() const { return FRoot; }
    // Writing a descendant: the ancestor's counterpart of the object being written.
    TPersistent* Ancestor() const { return FAncestor; }

protected:
    explicit TFiler(TComponent* Root) : FRoot(Root) {}
    // Lets the filers reach the protected DefineProperties of any persistent object.
    static void DefinePropertiesOf(TPersistent* Instance, TFiler* Filer) {
        Instance->DefineProperties(Filer);
    }

    TComponent* FRoot;
    TPersistent* FAncestor = nullptr;
};

class TReader : public TFiler {
public:
    explicit TReader(TComponent* Root) : TFiler(Root) {}
    const char* ClassName() const override { return "TReader"; }

    // The value of the defined property being read, or the next one of the list being read.
    int32_t ReadInteger();
    int64_t ReadInt64();
    bool ReadBoolean();
    double ReadFloat();
    std::string ReadString();
    std::string ReadIdent();
    // A list: ReadListBegin, values while !EndOfList(), ReadListEnd.
    void ReadListBegin();
    bool EndOfList() const;
    void ReadListEnd();

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    // Offers the defined properties of Instance the stored value of the property Name; false
    // when Instance defines no property of that name.
    bool ReadDefinedProperty(TPersistent* Instance, const std::string& Name,
                             const FormTree::TValue& Value);
    // Reading for another root (an inline frame's components belong to the frame).
    void SetRoot(TComponent* Value) { FRoot = Value; }

private:
    struct TOpenList {
        const FormTree::TValue* List;
        size_t Next;
    };
    const FormTree::TValue& NextValue();

    const std::string* FSoughtName = nullptr;
    const FormTree::TValue* FValue = nullptr;
    std::vector<TOpenList> FLists;
    bool FFound = false;
};

class TWriter : public TFiler {
public:
    explicit TWriter(TComponent* Root) : TFiler(Root) {}
    const char* ClassName() const override { return "TWriter"; }

    // The value of the defined property being written, or the next one of an open list.
    void WriteInteger(int64_t Value);
    void WriteBoolean(bool Value);
    void WriteFloat(double Value);
    void WriteString(const std::string& Value);
    void WriteIdent(const std::string& Value);
    void WriteListBegin();
    void WriteListEnd();

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    // The tree of Root and every component it holds; for a form class derived from another
    // form class, the difference from the ancestor's form.
    FormTree::TFormObject WriteRoot();

private:
    struct TScope; // whose components are written as children, and their ancestors
    FormTree::TFormObject WriteComponent(TComponent* Component, TComponent* Ancestor,
                                         const TScope& Scope);
    void WriteChildren(FormTree::TFormObject& Object, TComponent* Component, TComponent* Ancestor,
                       const TScope& Scope);
    void WriteProperties(TPersistent* Instance, TPersistent* Ancestor);
    void WriteDefinedProperties(TPersistent* Instance, TPersistent* Ancestor);
    void WriteProperty(TPersistent* Instance, TPersistent* Ancestor, const TPropInfo& Prop);
    FormTree::TValue CollectionValue(TCollection* Collection);
    FormTree::TProperty& AddProperty(const std::string& Name);
    void Put(FormTree::TValue Value);

    std::vector<FormTree::TProperty>* FProperties = nullptr; // where properties go
    std::string FPrefix;                   // dotted path of the nested object being written
    FormTree::TValue* FValue = nullptr;    // the defined property being written
    std::vector<FormTree::TValue*> FLists; // its open lists
    const std::string* FValueName = nullptr;
    TComponent* FAncestorRoot = nullptr;
};

} // namespace Vcl
