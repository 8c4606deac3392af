// TCustomForm's modal runs: ShowModal's nested message loop and ShowModalAsync's callback, the
// other forms disabled meanwhile.
#include <flipbook/platform/host/Backend.h>
#include <flipbook/platform/vcl/Forms.h>

#include <flipbook/platform/windows/Windows.h>

#include <string_view>

namespace Vcl {

void TCustomForm::SetModalResult(TModalResult Value) {
    FModalResult = Value;
    // ShowModal's loop looks at the result itself; ShowModalAsync has no loop to look.
    if (FModal && FOnModalResult && Value != mrNone && !FEndingModal && HandleAllocated())
        Win::PostMessageA(Handle(), CM_MODALRESULT, 0, 0);
}

void TCustomForm::CMModalResult() {
    if (FModal && FOnModalResult && FModalResult != mrNone) EndModal(false);
}

void TCustomForm::BeginModal() {
    if (FModal) throw EInvalidOperation("Cannot make a modal form modal again");
    if (Visible()) throw EInvalidOperation("Cannot make a visible window modal");
    FActiveBeforeModal = Win::GetActiveWindow();
    FDisabledByModal.clear();
    // Every window of the program that shows and takes input, whoever owns its form.
    const Win::HWND Own = HandleAllocated() ? Handle() : nullptr;
    for (size_t I = 0; I < Win::TopLevelWindowCount(); ++I) {
        const Win::HWND Other = Win::TopLevelWindow(I);
        if (Other == Own || !Win::IsWindowVisible(Other) || !Win::IsWindowEnabled(Other)) continue;
        FDisabledByModal.push_back(Other);
    }
    for (Win::HWND Other : FDisabledByModal)
        Win::EnableWindow(Other, Win::FALSE);
    FModal = true;
    FModalResult = mrNone;
    Show();
}

bool TCustomForm::EndModal(bool Forced) {
    FEndingModal = true;
    TCloseAction Action = caNone;
    if (CloseQuery()) {
        Action = caHide;
        DoClose(Action);
    }
    FEndingModal = false;
    if (Action == caNone && Forced) Action = caHide;
    if (Action == caNone) {
        FModalResult = mrNone;
        return false;
    }
    // The others come back before this one hides, so that activation can go back to them.
    for (Win::HWND Window : FDisabledByModal)
        if (Win::IsWindow(Window)) Win::EnableWindow(Window, Win::TRUE);
    FDisabledByModal.clear();
    FModal = false;
    if (Action == caFree)
        Release();
    else
        Hide();
    if (FActiveBeforeModal != nullptr && Win::IsWindow(FActiveBeforeModal))
        Win::SetActiveWindow(FActiveBeforeModal);
    FActiveBeforeModal = nullptr;
    if (FOnModalResult) {
        const TModalResultEvent OnResult = FOnModalResult;
        FOnModalResult = nullptr;
        OnResult(this, FModalResult);
    }
    return true;
}

TModalResult TCustomForm::ShowModal() {
    if (std::string_view(Host::Backend().Name()) == "web")
        throw EInvalidOperation("ShowModal cannot wait in a web page, whose loop may pause only at "
                                "its top level: use ShowModalAsync with a handler for the result");
    BeginModal();
    for (;;) {
        try {
            Application->HandleMessage();
        } catch (const std::exception& E) {
            Application->HandleException(E);
        }
        // The application's end ends the run as Close would, even when OnCloseQuery says no.
        const bool Ending = Application->Terminated();
        if (Ending && FModalResult == mrNone) FModalResult = mrCancel;
        if (FModalResult != mrNone && EndModal(Ending)) break;
    }
    return FModalResult;
}

void TCustomForm::ShowModalAsync(const TModalResultEvent& OnResult) {
    BeginModal();
    FOnModalResult = OnResult;
}

} // namespace Vcl
