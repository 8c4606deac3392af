// Running a form's frames without a display, and saving a frame as PNG: the one call behind a
// program's --frames mode, a test's run and a screenshot key.
//
//     TGameForm* Form = nullptr;
//     Vcl::Application->Initialize();
//     Vcl::Application->CreateForm(Form);
//     std::string Error;
//     if (!Host::SaveFramePng(Form, 60, "frame.png", &Error))   // 60 frames, then the picture
//         std::fprintf(stderr, "%s\n", Error.c_str());
//
// Time without a display is the frames' time: the first run installs a manual clock (or takes
// the one a test installed), which stays in use, and every pass of the loop moves it by the
// frame timer's Interval, so each pass is one tick and every run gives the same frames.
#pragma once

#include <flipbook/platform/backends/InputScript.h>
#include <flipbook/platform/vcl/Forms.h>

#include <cstdint>
#include <string>

namespace Host {

struct THeadlessRun {
    int64_t Frames = 0;  // ticks of the frame timer that ran
    bool Closed = false; // the program ended itself (Application->Terminate, the main form closed)
};

// Shows Form when it is hidden, then runs the message loop until Form's frame timer (its first
// TDXTimer) has ticked Frames times or the program ends. Input, when given, hands its events to
// the headless backend before the tick they are due at (the first tick is tick 1). Raises
// Vcl::Exception, naming the form, when it holds no frame timer; stops early when the timer
// stops ticking.
THeadlessRun RunFrames(Vcl::TForm* Form, int64_t Frames, TInputScript* Input = nullptr);

// Form's window as it is on the screen now (its client area, and the menu bar above it when it
// has one), the frame last shown, saved as PNG: without a display as in a real window. False, with
// the reason in Error when given, when it cannot be written; the file is then as it was.
bool SaveFormPng(Vcl::TForm* Form, const std::string& FileName, std::string* Error = nullptr);

// RunFrames, then SaveFormPng; false also when the program ended before the last frame.
bool SaveFramePng(Vcl::TForm* Form, int64_t Frames, const std::string& FileName,
                  std::string* Error = nullptr);

} // namespace Host
