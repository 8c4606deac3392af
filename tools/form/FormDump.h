// The tree of a form as text that shows every kind: one line an object, a property or a value.
//
//     object Form1: TForm1
//       Caption = string 'Main'
//       Lines.Strings = list of 2
//         string 'a'
//         string 'b'
//       Items = collection of 1
//         item [0]
//           Name = ident Ball
//         end
//       inherited Button1: TButton [2]
//       end
//     end
#pragma once

#include <flipbook/platform/vcl/FormTree.h>

#include <string>

namespace FormTool {

std::string DumpTree(const Vcl::FormTree::TFormObject& Root);

} // namespace FormTool
