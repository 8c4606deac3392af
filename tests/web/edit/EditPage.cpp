// The page of the browser checks' edit: a form read from its resource with one TEdit, which has
// the focus; each change of its text is printed ("text: ..."), which the page shows on its
// console, so that a check sees what keys typed through the page made of it.
#include <flipbook/platform/host/Display.h>
#include <flipbook/platform/vcl/Edit.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view EditFormText = R"(object EditForm: TEditForm
  Left = 0
  Top = 0
  Caption = 'Edit'
  Width = 240
  Height = 80
  ActiveControl = NameEdit
  object NameEdit: TEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 21
    TabOrder = 0
    OnChange = NameEditChange
  end
end
)";

class TEditForm : public Vcl::TForm {
public:
    explicit TEditForm(Vcl::TComponent* AOwner) : Vcl::TForm(AOwner) {}
    const char* ClassName() const override { return "TEditForm"; }
    static const Vcl::TClassInfo ClassInfo;
    const Vcl::TClassInfo& ClassType() const override { return ClassInfo; }

    Vcl::TEdit* NameEdit = nullptr;
    void NameEditChange(Vcl::TObject*) {
        std::printf("text: %s\n", NameEdit->Text().c_str());
        std::fflush(stdout);
    }
};

const Vcl::TClassInfo TEditForm::ClassInfo =
    Vcl::Publish<TEditForm>("TEditForm", &Vcl::TForm::ClassInfo,
                            {Vcl::Field("NameEdit", &TEditForm::NameEdit),
                             Vcl::Method("NameEditChange", &TEditForm::NameEditChange)});

[[maybe_unused]] const bool ResourceRegistered =
    Vcl::RegisterFormResource("TEditForm", EditFormText);

} // namespace

int main() {
    if (!Host::OpenDisplay("flipbook-web-edit")) return 1;
    TEditForm* Form = nullptr;
    Vcl::Application->Initialize();
    Vcl::Application->CreateForm(Form);
    Vcl::Application->Run();
    delete Vcl::Application;
    return 0;
}
