#include <flipbook/platform/host/Warnings.h>

#include <cstdio>
#include <mutex>
#include <set>

namespace Host {

namespace {

// Warnings come from the main thread and from the audio device's start; the set grows with the
// number of different subjects (classes, kinds of mistake), not with how often they occur.
std::mutex WarnedLock;

std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> Subjects;
    return Subjects;
}

} // namespace

bool WarnOnce(std::string_view Subject, std::string_view Message) {
    {
        std::lock_guard<std::mutex> Hold(WarnedLock);
        if (!Warned().emplace(Subject).second) return false;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(Message.size()), Message.data());
    return true;
}

void ForgetWarnings() {
    std::lock_guard<std::mutex> Hold(WarnedLock);
    Warned().clear();
}

} // namespace Host
