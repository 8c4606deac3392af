// TPersistent: the base of every object that can be assigned from another and stored in a form.
//
// Usage:
//     class TMyThing : public Vcl::TPersistent {
//     public:
//         void Assign(Vcl::TPersistent* Source) override {
//             if (auto* S = dynamic_cast<TMyThing*>(Source)) { FValue = S->FValue; return; }
//             TPersistent::Assign(Source);          // EConvertError "Cannot assign a X to a Y"
//         }
//     protected:
//         void AssignTo(Vcl::TPersistent* Dest) override;      // when Dest does not know us
//         void DefineProperties(Vcl::TFiler* Filer) override;  // extra stored data
//     };
//
// Dest->Assign(Source) first lets Dest copy from a source it knows; otherwise it asks
// Source->AssignTo(Dest); when neither knows the other the copy fails with EConvertError.
#pragma once

#include <flipbook/platform/vcl/SysUtils.h>

#include <string>

namespace Vcl {

class TClassInfo;
class TFiler;
class TReader;
class TWriter;

class TPersistent : public TObject {
public:
    const char* ClassName() const override { return "TPersistent"; }
    // What the class publishes for form streaming (platform/vcl/TypeInfo.h).
    static const TClassInfo ClassInfo;
    virtual const TClassInfo& ClassType() const { return ClassInfo; }

    virtual void Assign(TPersistent* Source);
    // The object this one is stored inside (a collection for its items, the owner of a nested
    // object); nullptr at the top.
    virtual TPersistent* GetOwner() { return nullptr; }

protected:
    virtual void AssignTo(TPersistent* Dest);
    // Declares data stored in a form beyond the published properties
    // (TFiler::DefineProperty / DefineBinaryProperty).
    virtual void DefineProperties(TFiler* Filer);
    [[noreturn]] void AssignError(TPersistent* Source);

    friend class TFiler;
    friend class TReader;
    friend class TWriter;
};

} // namespace Vcl
