// Holds back what is written on standard error while it lives, in an anonymous temporary file
// that the system removes by itself: the audio libraries print a dozen lines of their own when
// there is no sound card, which mean nothing to the person running a silent program. Release
// passes the text on after all, for when it does matter; otherwise it is dropped. In a web page
// it holds nothing back.
#pragma once

#include <cstdio>

namespace Host {

class TStderrCapture {
public:
    TStderrCapture();
    ~TStderrCapture();
    TStderrCapture(const TStderrCapture&) = delete;
    TStderrCapture& operator=(const TStderrCapture&) = delete;

    // Puts standard error back and writes what was held back onto it.
    void Release();

private:
    void Restore();

    int FSaved = -1;
    std::FILE* FHeld = nullptr;
};

} // namespace Host
