// ShortCut values and their texts.
#include <flipbook/platform/vcl/Menus.h>

#include <flipbook/platform/windows/Windows.h>

#include <cctype>

namespace Vcl {

namespace {

// One table serves both directions: KeyName reads it to make a text, and TextToShortCut finds a
// key by asking KeyName for each code.
struct TKeyName {
    uint16_t Key;
    const char* Name;
};

constexpr TKeyName KeyNames[] = {
    {Win::VK_BACK, "BkSp"},  {Win::VK_TAB, "Tab"},     {Win::VK_RETURN, "Enter"},
    {Win::VK_ESCAPE, "Esc"}, {Win::VK_SPACE, "Space"}, {Win::VK_PRIOR, "PgUp"},
    {Win::VK_NEXT, "PgDn"},  {Win::VK_END, "End"},     {Win::VK_HOME, "Home"},
    {Win::VK_LEFT, "Left"},  {Win::VK_UP, "Up"},       {Win::VK_RIGHT, "Right"},
    {Win::VK_DOWN, "Down"},  {Win::VK_INSERT, "Ins"},  {Win::VK_DELETE, "Del"},
};

constexpr struct {
    TShortCut Flag;
    const char* Name;
} Modifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

// Letters and digits have virtual key codes equal to their ASCII characters, so the code is its
// own name. F1 to F24 are counted from VK_F1. The result is empty for a key without a name, which
// callers take as not usable in a shortcut text.
std::string KeyName(uint16_t Key) {
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
        return std::string(1, static_cast<char>(Key));
    if (Key >= Win::VK_F1 && Key < Win::VK_F1 + 24)
        return "F" + std::to_string(Key - Win::VK_F1 + 1);
    for (const TKeyName& Name : KeyNames)
        if (Name.Key == Key) return Name.Name;
    return {};
}

// Compares B with A from From on, ignoring case. A key name must reach the end of A, while a B
// ending in '+' may be followed by more: "Ctrl+" matches the start of "Ctrl+F1", but "F1" does not
// match "F12". B must not be empty, because its last character is looked at.
bool SameText(const std::string& A, size_t From, const char* B) {
    size_t I = 0;
    for (; B[I] != '\0'; ++I)
        if (From + I >= A.size() || std::tolower(static_cast<unsigned char>(A[From + I])) !=
                                        std::tolower(static_cast<unsigned char>(B[I])))
            return false;
    return From + I == A.size() || B[I - 1] == '+';
}

} // namespace

TShortCut ShortCut(uint16_t Key, TShiftState Shift) {
    // The key has to fit the low byte, the only part ShortCutToText reads back as the key.
    if ((Key & 0xFF00) != 0) return 0;
    TShortCut Value = Key;
    if (Shift.Contains(ssShift)) Value |= scShift;
    if (Shift.Contains(ssCtrl)) Value |= scCtrl;
    if (Shift.Contains(ssAlt)) Value |= scAlt;
    return Value;
}

std::string ShortCutToText(TShortCut Value) {
    const std::string Name = KeyName(static_cast<uint16_t>(Value & 0xFF));
    if (Name.empty()) return {};
    std::string Text;
    for (const auto& M : Modifiers)
        if ((Value & M.Flag) != 0) Text += M.Name;
    return Text + Name;
}

// Modifiers may come in any order and each counts once. For "ctrl+shift+f5" the first round takes
// Ctrl and the second Shift, which leaves "f5" for the key search. Text that names no known key
// gives 0.
TShortCut TextToShortCut(const std::string& Text) {
    TShortCut Flags = 0;
    size_t At = 0;
    for (bool Found = true; Found;) {
        Found = false;
        for (const auto& M : Modifiers)
            if ((Flags & M.Flag) == 0 && SameText(Text, At, M.Name)) {
                Flags |= M.Flag;
                At += std::char_traits<char>::length(M.Name);
                Found = true;
            }
    }
    const std::string Rest = Text.substr(At);
    if (Rest.empty()) return 0;
    for (uint16_t Key = 1; Key < 0x100; ++Key) {
        const std::string Name = KeyName(Key);
        // Unnamed codes are passed over before the comparison, as SameText needs a name that is
        // not empty.
        if (!Name.empty() && SameText(Rest, 0, Name.c_str()))
            return static_cast<TShortCut>(Flags | Key);
    }
    return 0;
}

// Drops each '&' that marks a hotkey and keeps the character after it, so "Save && E&xit" becomes
// "Save & Exit". An '&' at the very end has nothing to mark and stays.
std::string StripHotkey(const std::string& Caption) {
    std::string Text;
    for (size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&' && I + 1 < Caption.size()) ++I;
        Text += Caption[I];
    }
    return Text;
}

} // namespace Vcl
