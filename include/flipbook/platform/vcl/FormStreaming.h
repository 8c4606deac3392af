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
// Bad input raises EReadError (EClassNotFound for an unknown class) whose message starts with
// the line, "Line 7: ..." ("Offset 40: ..." in a binary form). Nothing is left half-built: the
// components made by a failed read are freed, and a root made by CreateComponentFromText too.
#pragma once

#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/FormTree.h>
#include <flipbook/platform/vcl/Streams.h>

#include <string>
#include <string_view>
#include <vector>

namespace Vcl {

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

} // namespace Vcl
