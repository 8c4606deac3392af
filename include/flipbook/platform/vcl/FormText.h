// The textual form format, read into a form tree and printed from one:
//
//     object Form1: TForm1             an object: name (optional) and class; "inherited" and
//                                      "inline" objects too, and a creation index: "TButton [2]"
//       Caption = 'It''s'#13'x'#$41    strings: quoted pieces ('' for a quote), #nnn and #$hh
//         + ' more'                    codes (UTF-16 units, up to #65535), joined with +
//       Left = -12                     integers, decimal or $hex (up to 64 bits)
//       Ratio = .5                     floats: 1., .5, 1.5E+10, -0.25; 1.5S single, 2C currency,
//                                      3D date, 4F double
//       Options = [doCenter, doFlip]   a set of identifiers
//       Owner = Other.Button1          identifiers, dotted ones too (True, False, nil, Null)
//       Data = { 0A0B }                binary data in hexadecimal, over any number of lines
//       Items = < item [0] ... end >   a collection of items, with optional order indexes
//       Lines.Strings = ( 'a' 'b' )    a list of values
//       object Button1: TButton ... end   owned objects, after the properties
//     end
//
// A UTF-8 byte-order mark makes the bytes inside quotes UTF-8; without one they are Windows-1252.
// Line ends are CRLF or LF; tabs count as blanks. Names follow FormTree::IsName, in reading and
// in writing. A syntax error raises EFormReadError (an EReadError, FormStreaming.h) with the line:
// "Line 3: ...".
#pragma once

#include <flipbook/platform/vcl/FormTree.h>

#include <string>
#include <string_view>

namespace Vcl::FormText {

FormTree::TFormObject Parse(std::string_view Text);
// The text of a tree, as the IDE lays it out: two blanks of indent per level, long strings and
// binary data split over lines.
std::string Print(const FormTree::TFormObject& Root);

// The first line of an object: "inherited Button1: TButton [2]".
std::string ObjectHeader(const FormTree::TFormObject& Object);

// Text forms of values, as the printer puts them.
std::string QuoteString(std::u16string_view S, std::string_view ContinuationIndent);
std::string FormatFloat(double Value);

} // namespace Vcl::FormText
