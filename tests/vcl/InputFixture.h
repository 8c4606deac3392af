// Drives controls the way the window system delivers input: mouse messages to the window that
// holds the capture, else to the control's window, in that window's client coordinates, with the
// cursor moved there; keys and text through the window system's input path (as a backend hands
// them over), which routes them to the focus window with their key data. Events are recorded as
// short lines.
//
//     InputTest::TInputFixture F;             // a shown 300 x 200 form at (100, 50)
//     auto* C = F.AddControl("A", 10, 10, 50, 40);
//     F.Mouse(C, Win::WM_LBUTTONDOWN, 5, 6, Win::MK_LBUTTON);  F.Run();
//     F.Log == {"A down L 5,6 [L]"}
#pragma once

#include "common/HeadlessApp.h"

#include <flipbook/platform/vcl/Controls.h>
#include <flipbook/platform/vcl/Forms.h>
#include <flipbook/platform/windows/UserInput.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InputTest {

inline std::string ShiftText(Vcl::TShiftState Shift) {
    std::string Text;
    const char* Letters = "SACLRMD"; // ssShift ... ssDouble
    for (int I = 0; I < 7; ++I)
        if (Shift.Contains(static_cast<Vcl::TShiftStateFlag>(I))) Text += Letters[I];
    return "[" + Text + "]";
}

inline const char* ButtonText(Vcl::TMouseButton Button) {
    return Button == Vcl::mbLeft ? "L" : Button == Vcl::mbRight ? "R" : "M";
}

class TInputFixture : public ::testing::Test {
protected:
    TInputFixture() : App(1000) {
        ForgetInput();
        Form = new Vcl::TForm(Vcl::Application);
        Form->SetName("Form");
        Form->SetBounds(100, 50, 300, 200);
        Record(Form);
    }

    // A windowed control on Parent (the form by default) whose events are logged.
    Vcl::TCustomControl* AddControl(const std::string& Name, int32_t X, int32_t Y, int32_t W,
                                    int32_t H, Vcl::TWinControl* Parent = nullptr) {
        auto* C = new Vcl::TCustomControl(Form);
        C->SetName(Name);
        C->SetParent(Parent != nullptr ? Parent : Form);
        C->SetBounds(X, Y, W, H);
        Record(C);
        return C;
    }

    void Record(Vcl::TWinControl* C) {
        const std::string Name = C->Name();
        C->SetOnMouseDown([this, Name](Vcl::TObject*, Vcl::TMouseButton B, Vcl::TShiftState S,
                                       int32_t X, int32_t Y) {
            Log.push_back(Name + " down " + ButtonText(B) + " " + Point(X, Y) + " " + ShiftText(S));
        });
        C->SetOnMouseUp([this, Name](Vcl::TObject*, Vcl::TMouseButton B, Vcl::TShiftState S,
                                     int32_t X, int32_t Y) {
            Log.push_back(Name + " up " + ButtonText(B) + " " + Point(X, Y) + " " + ShiftText(S));
        });
        C->SetOnMouseMove([this, Name](Vcl::TObject*, Vcl::TShiftState S, int32_t X, int32_t Y) {
            if (LogMoves) Log.push_back(Name + " move " + Point(X, Y) + " " + ShiftText(S));
        });
        C->SetOnClick([this, Name](Vcl::TObject*) { Log.push_back(Name + " click"); });
        C->SetOnDblClick([this, Name](Vcl::TObject*) { Log.push_back(Name + " dblclick"); });
        C->SetOnKeyDown([this, Name](Vcl::TObject*, uint16_t& Key, Vcl::TShiftState S) {
            if (LogKeys)
                Log.push_back(Name + " keydown " + std::to_string(Key) + " " + ShiftText(S));
            if (Name == SwallowIn) Key = 0;
            if (Name == ReplaceIn) Key = Win::VK_SPACE;
        });
        C->SetOnKeyUp([this, Name](Vcl::TObject*, uint16_t& Key, Vcl::TShiftState S) {
            if (LogKeys) Log.push_back(Name + " keyup " + std::to_string(Key) + " " + ShiftText(S));
            if (Name == SwallowIn) Key = 0;
        });
        C->SetOnKeyPress([this, Name](Vcl::TObject*, char& Key) {
            Log.push_back(Name + " press " + std::string(1, Key));
            if (Name == SwallowIn) Key = 0;
        });
        C->SetOnEnter([this, Name](Vcl::TObject*) { Log.push_back(Name + " enter"); });
        C->SetOnExit([this, Name](Vcl::TObject*) { Log.push_back(Name + " exit"); });
    }

    static std::string Point(int32_t X, int32_t Y) {
        return std::to_string(X) + "," + std::to_string(Y);
    }

    void Show() {
        Form->Show();
        Run();
        Log.clear();
    }

    // A mouse message at a point in Control's client area.
    void Mouse(Vcl::TControl* Control, Win::UINT Msg, int32_t X, int32_t Y, Win::WPARAM Keys = 0) {
        const Win::TPoint Screen = Control->ClientToScreen(Win::Point(X, Y));
        Win::SetCursorPos(Screen.X, Screen.Y);
        Win::HWND Target = Win::GetCapture();
        if (Target == nullptr) Target = Win::WindowFromPoint(Screen);
        if (Target == nullptr) return;
        Win::TPoint Client = Screen;
        Win::ScreenToClient(Target, &Client);
        Win::PostMessageA(
            Target, Msg, Keys,
            Win::MAKELPARAM(static_cast<Win::WORD>(Client.X), static_cast<Win::WORD>(Client.Y)));
    }

    void Click(Vcl::TControl* Control, int32_t X, int32_t Y, bool Right = false) {
        Mouse(Control, Right ? Win::WM_RBUTTONDOWN : Win::WM_LBUTTONDOWN, X, Y,
              Right ? Win::MK_RBUTTON : Win::MK_LBUTTON);
        Mouse(Control, Right ? Win::WM_RBUTTONUP : Win::WM_LBUTTONUP, X, Y);
    }

    // A key going down (Repeat: auto-repeated while held) or up, as the keyboard reports it.
    static void KeyDown(int Code, bool Repeat = false) {
        Win::Input::Key(Code, 0, true, Repeat, false);
    }
    static void KeyUp(int Code) { Win::Input::Key(Code, 0, false, false, false); }
    // A key pressed and released.
    static void Press(int Code) {
        KeyDown(Code);
        KeyUp(Code);
    }
    // Text typed (UTF-8).
    static void Type(const char* Utf8) { Win::Input::Text(Utf8); }

    void Run() { App.Run(); }

    std::vector<std::string> Log;
    bool LogMoves = true;
    bool LogKeys = true;   // OnKeyDown and OnKeyUp
    std::string SwallowIn; // the control whose key handlers set the key to 0
    std::string ReplaceIn; // the control whose OnKeyDown turns the key into VK_SPACE
    // Keys still held and the capture go (their messages unheard), so no test sees another's.
    static void ForgetInput() {
        Win::Input::ReleaseAll();
        HeadlessApp::DrainQueue();
    }

    // Last, so that the forms (whose handlers write to Log) go first.
    HeadlessApp::TScope App;
    Vcl::TForm* Form = nullptr;

public:
    ~TInputFixture() override { ForgetInput(); }
};

} // namespace InputTest
