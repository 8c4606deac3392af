#include <flipbook/platform/backends/sdlcommon/StderrCapture.h>

#include <unistd.h>

namespace Host {

TStderrCapture::TStderrCapture() {
#ifndef __EMSCRIPTEN__
    // (A page's standard error is the browser's console, which the file descriptors of its
    // emulated system do not give back once moved; no audio library of a page prints there.)
    std::fflush(stderr);
    FHeld = std::tmpfile();
    if (FHeld == nullptr) return;
    FSaved = dup(STDERR_FILENO);
    if (FSaved < 0 || dup2(fileno(FHeld), STDERR_FILENO) < 0) {
        // Nothing is held back: standard error stays as it was.
        if (FSaved >= 0) close(FSaved);
        FSaved = -1;
        std::fclose(FHeld);
        FHeld = nullptr;
    }
#endif
}

TStderrCapture::~TStderrCapture() {
    Restore();
    if (FHeld != nullptr) std::fclose(FHeld);
}

void TStderrCapture::Restore() {
    if (FSaved < 0) return;
    std::fflush(stderr);
    dup2(FSaved, STDERR_FILENO);
    close(FSaved);
    FSaved = -1;
}

void TStderrCapture::Release() {
    Restore();
    if (FHeld == nullptr) return;
    std::rewind(FHeld);
    char Buffer[4096];
    size_t Count;
    while ((Count = std::fread(Buffer, 1, sizeof Buffer, FHeld)) > 0)
        std::fwrite(Buffer, 1, Count, stderr);
    std::fflush(stderr);
    std::fclose(FHeld);
    FHeld = nullptr;
}

} // namespace Host
