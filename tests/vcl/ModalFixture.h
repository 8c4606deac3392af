// Drives modal forms: while ShowModal's loop waits, the steps given run one at a time (each
// types keys, clicks or closes), and once they are used up nothing more comes (the application
// ends). The form that is modal now is found among the application's forms.
//
//     ModalTest::TModalFixture F;
//     F.Steps = {[&] { F.Press(Win::VK_RETURN); }};
//     Vcl::MessageDlg("Sure?", Vcl::mtConfirmation, Vcl::mbYesNo, 0) == Vcl::mrYes
#pragma once

#include "StdControlsFixture.h"

#include <flipbook/platform/backends/headless/HeadlessBackend.h>

#include <deque>
#include <functional>

namespace ModalTest {

class TModalFixture : public StdTest::TStdFixture {
protected:
    TModalFixture() {
        Host::Headless().OnWait = [this] {
            if (Steps.empty()) return false;
            const std::function<void()> Step = Steps.front();
            Steps.pop_front();
            Step();
            return true;
        };
    }
    ~TModalFixture() override { Host::Headless().OnWait = nullptr; }

    // The form in its modal run, or nullptr.
    static Vcl::TCustomForm* ModalForm() {
        for (int32_t I = 0; I < Vcl::Application->ComponentCount(); ++I)
            if (auto* F = dynamic_cast<Vcl::TCustomForm*>(Vcl::Application->Components(I)))
                if (F->Modal()) return F;
        return nullptr;
    }

    template <class T> static T* ModalControl(const char* Name) {
        Vcl::TCustomForm* F = ModalForm();
        return F != nullptr ? dynamic_cast<T*>(F->FindComponent(Name)) : nullptr;
    }

    // A key pressed and released, routed to the focus (no loop run: the modal loop runs it).
    static void Tap(int Key) {
        Win::Input::Key(Key, 0, true, false, false);
        Win::Input::Key(Key, 0, false, false, false);
    }

    std::deque<std::function<void()>> Steps;
};

} // namespace ModalTest
