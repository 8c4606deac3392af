// The binary form format, read into a form tree and printed from one.
//
// A binary form is the signature "TPF0" and the root object. An object is an optional flags
// byte ($F0 or'ed with 1 inherited, 2 with a creation index, 4 inline; the index follows as an
// integer value), the class name and the object name as short strings (a length byte and the
// characters), its properties (a short-string name and a value each) up to an empty name, then
// its objects up to a zero byte. A value is a tag byte and its data:
//      0 Null         1 List (values up to Null)   2/3/4/19 8/16/32/64-bit integer
//      5 Extended (80-bit)   15 Single   21 Double   16 Currency (64-bit, times 10000)
//     17 Date (Double)        6 String (length byte)   12 long String (32-bit length)
//     18 wide String (32-bit count of UTF-16 units)    20 UTF-8 String (32-bit length)
//      7 Ident   8 False   9 True   13 nil   10 Binary (32-bit length)
//     11 Set (short strings up to an empty one)
//     14 Collection: items up to Null, each an optional order index (an integer value), a List
//        tag and the item's properties up to an empty name
// Integers are little-endian. Form files often hold the form as a resource: the 16-bit resource
// header ($FF, type, name, flags, size) of .dfm files or the entries of a 32-bit .res file
// (which start with a 32-byte empty entry, sometimes followed by the form itself); both are found
// and skipped.
// Names (class, object and property names, identifiers, set members) follow FormTree::IsName, in
// reading and in writing; a class name of 240 characters or more, whose length byte would read
// as a flags byte, is written behind a flags byte of no flags ($F0).
// Broken bytes raise EFormReadError (an EReadError, FormStreaming.h) "Offset N: ...".
#pragma once

#include <flipbook/platform/vcl/FormTree.h>

#include <string>
#include <string_view>

namespace Vcl::FormBinary {

// True when the bytes start as a binary form or as a resource that may hold one.
bool IsBinary(std::string_view Bytes);
FormTree::TFormObject Parse(std::string_view Bytes);
// "TPF0" and the root object.
std::string Print(const FormTree::TFormObject& Root);
// The same behind the 16-bit resource header that .dfm files carry (named after the class).
std::string PrintResource(const FormTree::TFormObject& Root);

} // namespace Vcl::FormBinary
