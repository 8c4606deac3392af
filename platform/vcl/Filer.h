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
//
// The reader calls the ReadData of the one property it is reading; the writer calls WriteData of
// each property whose HasData is true, in the order they are defined, after the published
// properties. A TReader's values raise EReadError when the stored value is of another kind.
#pragma once

#include <flipbook/platform/vcl/Persistent.h>
#include <flipbook/platform/vcl/Streams.h>

#include <cstdint>
#include <functional>
#include <string>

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

protected:
    explicit TFiler(TComponent* Root) : FRoot(Root) {}
    // Lets the filers reach the protected DefineProperties of any persistent object.
    static void DefinePropertiesOf(TPersistent* Instance, TFiler* Filer) {
        Instance->DefineProperties(Filer);
    }

private:
    TComponent* FRoot;
};

namespace FormText {
struct TValue;
}

class TReader : public TFiler {
public:
    explicit TReader(TComponent* Root) : TFiler(Root) {}
    const char* ClassName() const override { return "TReader"; }

    // The value of the defined property being read.
    int32_t ReadInteger();
    bool ReadBoolean();
    double ReadFloat();
    std::string ReadString();
    std::string ReadIdent();

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    // Offers the defined properties of Instance the stored value of the property Name; false
    // when Instance defines no property of that name.
    bool ReadDefinedProperty(TPersistent* Instance, const std::string& Name,
                             FormText::TValue& Value);

private:
    const FormText::TValue& Current() const;

    const std::string* FSoughtName = nullptr;
    FormText::TValue* FValue = nullptr;
    bool FFound = false;
};

class TWriter : public TFiler {
public:
    explicit TWriter(TComponent* Root) : TFiler(Root) {}
    const char* ClassName() const override { return "TWriter"; }

    // The value of the defined property being written.
    void WriteInteger(int64_t Value);
    void WriteBoolean(bool Value);
    void WriteFloat(double Value);
    void WriteString(const std::string& Value);
    void WriteIdent(const std::string& Value);

    void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                        const TWriterProc& WriteData, bool HasData) override;
    void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                              const TStreamProc& WriteData, bool HasData) override;

    // The text of Root and every component it holds.
    std::string WriteRoot();

private:
    void WriteComponent(TComponent* Component);
    void WriteProperties(TPersistent* Instance);
    void WriteProperty(TPersistent* Instance, const TPropInfo& Prop);
    void WriteCollection(const std::string& Name, TCollection* Collection);
    void WritePropName(const std::string& Name);
    void WriteValue(const std::string& Text);
    void WriteBinary(const std::string& Name, TMemoryStream& Data);
    void Indent();

    std::string FText;
    std::string FPrefix; // dotted path of the nested object being written
    int32_t FIndent = 0;
};

} // namespace Vcl
