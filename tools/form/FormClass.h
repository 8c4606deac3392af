// The C++ source of a program for a form: its form class (a field for every component, an empty
// handler of the right signature for every method the events name, the publish line), the form
// embedded as text and registered for the class, and a main that shows it.
//
//     object Form1: TForm1            class TForm1 : public Vcl::TForm {
//       OnCreate = FormCreate         public:
//       object Timer: TDXTimer            FLIPBOOK_PUBLISHED(TForm1, Vcl::TForm, Timer,
//         OnTimer = TimerTimer                               FormCreate, TimerTimer)
//       end                               using Vcl::TForm::TForm;
//     end                                 DXClass::TDXTimer* Timer = nullptr;
//                                         void FormCreate(Vcl::TObject* /*Sender*/) {}
//                                         void TimerTimer(Vcl::TObject* /*Sender*/,
//                                                         int32_t /*LagCount*/) {}
//                                     };
//
// The form must name only the framework's classes, as a checked form does. Raises
// Vcl::EReadError ("Line 3: ...") for what C++ cannot take: an inherited or inline object, a
// name that is a C++ keyword or given twice, one method for events of different signatures.
#pragma once

#include <flipbook/platform/vcl/FormTree.h>

#include <string>

namespace FormTool {

struct TFormClassOptions {
    std::string SourceName; // the form's file, for the first comment
    bool Main = true;       // false: the class and its registration only
};

// FormText is the form as text, embedded as it is.
std::string FormClassSource(const Vcl::FormTree::TFormObject& Root, const std::string& FormText,
                            const TFormClassOptions& Options);

} // namespace FormTool
