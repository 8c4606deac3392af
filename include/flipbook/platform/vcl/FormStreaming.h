// Reading and writing components as forms, in the textual or the binary form format, and the
// form resources compiled into the program.
//
// Usage:
//     // In the .cpp of a form class, with the form (text or binary) embedded in the program:
//     static const bool Registered = Vcl::RegisterFormResource("TForm1", Unit1Form);
//     Vcl::ReadComponentRes(Form);                 // reads the forms of Form's class into it
//     Vcl::ReadComponentText(Bytes, Form);         // the same, from any form (either format)
//     Vcl::TComponent* C = Vcl::CreateComponentFromText(Bytes, Owner);  // makes the root by class
//     std::string Text = Vcl::WriteComponentText(Form);
//     std::string Binary = Vcl::WriteComponentBinary(Form);              // "TPF0..."
//
// Reading: the root gets the stored name and properties, then each object of the form is made
// in stream order with the root as its owner (the root's published field of the same name is set
// to it), its enclosing object as its parent component, and its properties, all while
// csLoading and csReading are in its ComponentState. An "inherited" object changes the root's
// component of that name; an "inline" object makes a frame, reads the frame class's own form into
// it and then changes the frame's components; "[n]" puts the component at position n among the
// children of its parent. Once the whole form is read, component references ("Button1", or
// "Form2.Button1" for a component of another form read before or after) and events (by published
// method name of the root) are resolved; then Loaded is called on the root and every component
// read, in stream order. Strings reach component properties in the ANSI code page by the rule of
// FormTree.h.
// Form inheritance: ReadComponentRes reads the form of each ancestor class that has one, the
// farthest first, then the class's own; Loaded runs once, after the last. The writer writes a
// form class derived from another form class as its difference from a fresh instance of the
// ancestor, as "inherited" objects.
// Bad input raises EFormReadError, an EReadError (EClassNotFound for an unknown class), whose
// message starts with the line in the form, "Line 7: ..." ("Offset 40: ..." in a binary form);
// the line of a form embedded in C++ source counts from the first line of its text. Read from a
// registered resource (ReadComponentRes, Application->CreateForm), the message names the
// resource first: "Form resource TGameForm: Line 7: Class TDXTimerr not found". A program
// catches them in main: catch (const Vcl::EFilerError& E) covers both. Nothing is left
// half-built: the components made by a failed read are freed, and a root made by
// CreateComponentFromText too.
// A component of the form for which the root's class publishes no field is legal (the VCL's
// rule), but when the class publishes fields for some of its form's components and none for
// others, it is probably missing a Vcl::Field entry: the reader says so on standard error, once
// per class, naming the components (SetMissingFieldWarnings(false) turns this off).
#pragma once

#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/FormTree.h>
#include <flipbook/platform/vcl/Streams.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vcl {

// An error in a form's text, bytes or contents, with the line it is on (0 in a binary form,
// whose message gives the offset instead).
class EFormReadError : public EReadError {
public:
    EFormReadError(int32_t Line, const std::string& Message)
        : EReadError(Line > 0 ? Format("Line %d: %s", {Line, Message}) : Message), FLine(Line) {}
    const char* ClassName() const override { return "EFormReadError"; }
    int32_t Line() const { return FLine; }

private:
    int32_t FLine;
};

// Whether the reader warns about components without a field (see above); on by default.
void SetMissingFieldWarnings(bool Enabled);

enum class TFormFormat : uint8_t { Text, Binary };

// Registers the form of a form class, either format; false when the class already has one
// (which stays).
bool RegisterFormResource(std::string_view ClassName, std::string_view Form);
// The form registered for ClassName (ignoring case); nullptr when there is none.
const std::string* FindFormResource(std::string_view ClassName);

// The tree of a form in either format, told apart by its first bytes.
FormTree::TFormObject ParseForm(std::string_view Form);
std::string PrintForm(const FormTree::TFormObject& Root, TFormFormat Format);

// Reads the forms of Root's class and its ancestors into Root; EResNotFound
// "Resource %s not found" when none has one.
void ReadComponentRes(TComponent* Root);
// The same for an ancestor instance that the writer compares with: it stays out of the global
// lookup of dotted references.
void ReadAncestorRes(TComponent* Root);
// What reading does with an event that names a method the root's class does not publish: fail
// (as a program must), or leave the event empty (as a tool that checks a form without its
// class does; every other name is still checked).
enum class TMissingMethod : uint8_t { Fail, Ignore };

// Reads a form of either format.
void ReadComponentText(std::string_view Form, TComponent* Root,
                       TMissingMethod Missing = TMissingMethod::Fail);
// Reads from the stream's position to its end.
void ReadComponentStream(TStream* Stream, TComponent* Root);
// Makes the root, of the registered class the form names, owned by Owner, and reads it.
TComponent* CreateComponentFromText(std::string_view Form, TComponent* Owner);

FormTree::TFormObject WriteComponentTree(TComponent* Root);
std::string WriteComponentText(TComponent* Root);
std::string WriteComponentBinary(TComponent* Root);
void WriteComponentStream(TStream* Stream, TComponent* Root,
                          TFormFormat Format = TFormFormat::Text);

// A root read from a form, by name ignoring case (the global lookup of dotted references);
// nullptr when none is alive.
TComponent* FindGlobalComponent(std::string_view Name);

// The components stored inside Component among Owner's components: those whose parent it is,
// and for the owner itself also those without a parent; in creation order.
std::vector<TComponent*> FormChildren(TComponent* Owner, TComponent* Component);
// FormChildren of every component that has some, in one pass over Owner's components.
std::unordered_map<const TComponent*, std::vector<TComponent*>>
FormChildrenByParent(TComponent* Owner);

} // namespace Vcl
