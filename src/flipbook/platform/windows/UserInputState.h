// The input records of the window manager, shared by its input source files only: the two
// key-state tables, the cursor's position and the search for the window that mouse input goes to.
#pragma once

#include <flipbook/platform/windows/UserInput.h>
#include <flipbook/platform/windows/UserState.h>

#include <array>

namespace Win::UserInput {

// Bit 7 of a key's byte: down; bit 0: toggled by every press. The generic VK_SHIFT, VK_CONTROL and
// VK_MENU are kept as the union of their two sides; setting one of them sets its left side.
class TKeyTable {
public:
    bool IsDown(int VirtualKey) const {
        return InRange(VirtualKey) && (FKeys[static_cast<size_t>(VirtualKey)] & 0x80) != 0;
    }
    BYTE State(int VirtualKey) const {
        return InRange(VirtualKey) ? FKeys[static_cast<size_t>(VirtualKey)] : 0;
    }
    const std::array<BYTE, 256>& Bytes() const { return FKeys; }
    void Set(int VirtualKey, bool Down);
    // Every key and button goes up; toggles stay.
    void ReleaseAll();

private:
    static bool InRange(int VirtualKey) { return VirtualKey >= 0 && VirtualKey <= 255; }
    void SetOne(int VirtualKey, bool Down);
    std::array<BYTE, 256> FKeys{};
};

// As the backend last reported (GetAsyncKeyState).
TKeyTable& AsyncKeys();
// As of the last input message that left the queue (GetKeyState).
TKeyTable& MessageKeys();

// The left or right key of a generic modifier (VK_LSHIFT for VK_SHIFT ...); other keys as they are.
int SpecificKey(int VirtualKey);
// The generic modifier of a left or right one (VK_SHIFT for VK_RSHIFT ...); other keys as they are.
int GenericKey(int VirtualKey);

POINT& CursorPosition();

// The window that mouse input at a screen point goes to (see WindowFromPoint), searching only
// Within's top-level window, or all of them when Within is 0.
HWND MouseWindowAt(HWND Within, POINT Screen);
// Whether the window and all its parents are enabled.
bool IsEnabledInTree(const UserState::TWindow& Window);

} // namespace Win::UserInput
