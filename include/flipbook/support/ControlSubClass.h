// Seeing every message of a control before the control does, without deriving from its class.
//
// Usage:
//     auto Hook = std::make_unique<DXClass::TControlSubClass>(Form,
//         DXClass::TControlSubClassProc(this, &TMine::FormHook));
//     void TMine::FormHook(Vcl::TMessage& Message, const Vcl::TWndMethod& DefWindowProc) {
//         DefWindowProc(Message);         // the form's own handling (or leave it out to swallow)
//         if (Message.Msg == Win::WM_DESTROY) ...;
//     }
//
// Several can be stacked on one control; they must be destroyed newest first, since each one
// puts back the procedure it found.
#pragma once

#include <flipbook/platform/vcl/Controls.h>

namespace DXClass {

// Message, and the procedure that was installed before the subclass.
using TControlSubClassProc = Vcl::TEvent<Vcl::TMessage&, const Vcl::TWndMethod&>;

class TControlSubClass : public Vcl::TObject {
public:
    // Control must outlive this object.
    TControlSubClass(Vcl::TControl* Control, TControlSubClassProc HookProc);
    ~TControlSubClass() override;
    const char* ClassName() const override { return "TControlSubClass"; }

private:
    void WndProc(Vcl::TMessage& Message);

    Vcl::TControl* FControl;
    Vcl::TWndMethod FOldWindowProc;
    TControlSubClassProc FHookProc;
};

} // namespace DXClass
