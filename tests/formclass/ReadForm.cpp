// Reads the form of a class that flipbook-form class wrote, as a program does, and lists what
// it made: the form and each component with its class ("(no field)" when the class publishes
// none for it) and every event bound, with its method.
//
//     formclass_Unit1 TForm1
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/Forms.h>

#include <cstdio>
#include <memory>

namespace {

void PrintEvents(Vcl::TComponent* Component) {
    Component->ClassType().ForEachProperty([&](const Vcl::TPropInfo& Prop) {
        if (Prop.Kind != Vcl::TPropKind::Event) return;
        const std::string Method = Prop.GetMethodName(Component);
        if (!Method.empty()) std::printf("  %s = %s\n", Prop.Name.c_str(), Method.c_str());
    });
}

} // namespace

int main(int argc, char** argv) {
    const Vcl::TClassInfo* Class = argc == 2 ? Vcl::FindClass(argv[1]) : nullptr;
    if (Class == nullptr || Class->ComponentFactory() == nullptr) {
        std::fprintf(stderr, "usage: %s CLASS (a form class of this program)\n", argv[0]);
        return 2;
    }
    try {
        std::unique_ptr<Vcl::TComponent> Form(Class->ComponentFactory()(nullptr));
        Vcl::ReadComponentRes(Form.get());
        std::printf("%s: %s\n", Form->Name().c_str(), Form->ClassName());
        PrintEvents(Form.get());
        for (int32_t I = 0; I < Form->ComponentCount(); ++I) {
            Vcl::TComponent* Component = Form->Components(I);
            std::printf("%s: %s%s\n", Component->Name().c_str(), Component->ClassName(),
                        Class->FindField(Component->Name()) ? "" : " (no field)");
            PrintEvents(Component);
        }
    } catch (const Vcl::Exception& E) {
        std::fprintf(stderr, "%s\n", E.Message().c_str());
        return 1;
    }
    return 0;
}
