// Warnings for mistakes a program makes that do not stop it: one line on standard error, the
// first time a subject comes up in a run, so that a frame loop repeating the mistake prints it
// once.
//
// Usage:
//     Host::WarnOnce("Flip/canvas", "Flip: the back surface's canvas is still held; ...");
#pragma once

#include <string>
#include <string_view>

namespace Host {

// Prints Message and a line end on standard error unless Subject was warned about before in
// this run; true when it printed.
bool WarnOnce(std::string_view Subject, std::string_view Message);
// Forgets every subject warned about, so that a test sees each warning afresh.
void ForgetWarnings();

} // namespace Host
