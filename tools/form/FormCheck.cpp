#include "FormCheck.h"

#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <memory>
#include <string>

namespace FormTool {

namespace {

// A form of a class the tool does not have: a form whose class takes the form's name.
class TStandInForm : public Vcl::TForm {
public:
    explicit TStandInForm(std::string Name) : Vcl::TForm(nullptr), FName(std::move(Name)) {}
    const char* ClassName() const override { return FName.c_str(); }

private:
    std::string FName;
};

} // namespace

void CheckForm(std::string_view Form) {
    const Vcl::FormTree::TFormObject Tree = Vcl::ParseForm(Form);
    const Vcl::TClassInfo* Registered = Vcl::FindClass(Tree.ClassName);
    std::unique_ptr<Vcl::TComponent> Root;
    if (Registered != nullptr && Registered->ComponentFactory() != nullptr)
        Root.reset(Registered->ComponentFactory()(nullptr));
    else
        Root = std::make_unique<TStandInForm>(Tree.ClassName);
    Vcl::ReadComponentText(Form, Root.get(), Vcl::TMissingMethod::Ignore);
}

} // namespace FormTool
