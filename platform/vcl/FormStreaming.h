// Reading and writing components as text forms, and the form resources compiled into the
// program.
//
// Usage:
//     // In the .cpp of a form class, with the text embedded in the program:
//     static const bool Registered = Vcl::RegisterFormResource("TForm1", Unit1Text);
//     Vcl::ReadComponentRes(Form);                 // reads the resource of Form's class into it
//     Vcl::ReadComponentText(Text, Form);          // the same, from any text
//     Vcl::TComponent* C = Vcl::CreateComponentFromText(Text, Owner);  // makes the root by class
//     std::string Text = Vcl::WriteComponentText(Form);
//
// Reading: the root gets the stored name and properties, then each object of the text is made
// in stream order with the root as its owner (the root's published field of the same name is set
// to it), its enclosing object as its parent component, and its properties, all while
// csLoading and csReading are in its ComponentState. Once the whole text is read, component
// references and events (by published method name of the root) are resolved; then Loaded is
// called on the root and every component read, in stream order.
// Bad input raises EReadError (EClassNotFound for an unknown class) whose message starts with
// the line, "Line 7: ...". Nothing is left half-built: the components made by a failed read are
// freed, and a root made by CreateComponentFromText too.
#pragma once

#include <flipbook/platform/vcl/Components.h>
#include <flipbook/platform/vcl/Streams.h>

#include <string>
#include <string_view>

namespace Vcl {

// Registers the text form of a form class; false when the class already has one (which stays).
bool RegisterFormResource(std::string_view ClassName, std::string_view Text);
// The text registered for ClassName (ignoring case); nullptr when there is none.
const std::string* FindFormResource(std::string_view ClassName);

// Reads the resource of Root's class (or of its nearest ancestor that has one) into Root;
// EResNotFound "Resource %s not found" when there is none.
void ReadComponentRes(TComponent* Root);
void ReadComponentText(std::string_view Text, TComponent* Root);
// Reads from the stream's position to its end.
void ReadComponentStream(TStream* Stream, TComponent* Root);
// Makes the root, of the registered class the text names, owned by Owner, and reads it.
TComponent* CreateComponentFromText(std::string_view Text, TComponent* Owner);

std::string WriteComponentText(TComponent* Root);
void WriteComponentStream(TStream* Stream, TComponent* Root);

} // namespace Vcl
