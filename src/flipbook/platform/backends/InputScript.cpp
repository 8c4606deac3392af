/*
 * Reads a text script of input events, one to a line, and plays it back by tick. Parse and Load
 * run each line through TParser, which turns it into an event or stops with an error naming the
 * line; the list is replaced only when the whole text is good. DeliverDue then walks that list
 * with FNext, sending key, text and mouse events to the scripted input and pad events straight to
 * the joystick state. It depends on the events being in tick order, which the parser enforces.
 */
#include <flipbook/platform/backends/InputScript.h>

#include <flipbook/platform/windows/Joystick.h>
#include <flipbook/platform/windows/Utf8.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <strings.h>

namespace Host {

namespace {

using TKind = TInputEvent::TKind;

constexpr int64_t MaxTick = 100000000;
// Holds in both directions. With the Windows wheel unit of 120 a notch, 100 notches make 12000,
// which still fits the signed 16 bits of a wheel message.
constexpr int32_t MaxNotches = 100;

struct TKeyName {
    const char* Name;
    int Key;
};

// Compared without regard to case. Function keys and the keypad digits are left out because
// KeyFromName works them out from their numbers.
constexpr TKeyName KeyNames[] = {
    {"VK_BACK", Win::VK_BACK},
    {"VK_TAB", Win::VK_TAB},
    {"VK_CLEAR", Win::VK_CLEAR},
    {"VK_RETURN", Win::VK_RETURN},
    {"VK_SHIFT", Win::VK_SHIFT},
    {"VK_CONTROL", Win::VK_CONTROL},
    {"VK_MENU", Win::VK_MENU},
    {"VK_PAUSE", Win::VK_PAUSE},
    {"VK_CAPITAL", Win::VK_CAPITAL},
    {"VK_ESCAPE", Win::VK_ESCAPE},
    {"VK_SPACE", Win::VK_SPACE},
    {"VK_PRIOR", Win::VK_PRIOR},
    {"VK_NEXT", Win::VK_NEXT},
    {"VK_END", Win::VK_END},
    {"VK_HOME", Win::VK_HOME},
    {"VK_LEFT", Win::VK_LEFT},
    {"VK_UP", Win::VK_UP},
    {"VK_RIGHT", Win::VK_RIGHT},
    {"VK_DOWN", Win::VK_DOWN},
    {"VK_SNAPSHOT", Win::VK_SNAPSHOT},
    {"VK_INSERT", Win::VK_INSERT},
    {"VK_DELETE", Win::VK_DELETE},
    {"VK_LWIN", Win::VK_LWIN},
    {"VK_RWIN", Win::VK_RWIN},
    {"VK_APPS", Win::VK_APPS},
    {"VK_MULTIPLY", Win::VK_MULTIPLY},
    {"VK_ADD", Win::VK_ADD},
    {"VK_SEPARATOR", Win::VK_SEPARATOR},
    {"VK_SUBTRACT", Win::VK_SUBTRACT},
    {"VK_DECIMAL", Win::VK_DECIMAL},
    {"VK_DIVIDE", Win::VK_DIVIDE},
    {"VK_NUMLOCK", Win::VK_NUMLOCK},
    {"VK_SCROLL", Win::VK_SCROLL},
    {"VK_LSHIFT", Win::VK_LSHIFT},
    {"VK_RSHIFT", Win::VK_RSHIFT},
    {"VK_LCONTROL", Win::VK_LCONTROL},
    {"VK_RCONTROL", Win::VK_RCONTROL},
    {"VK_LMENU", Win::VK_LMENU},
    {"VK_RMENU", Win::VK_RMENU},
    {"VK_OEM_1", Win::VK_OEM_1},
    {"VK_OEM_PLUS", Win::VK_OEM_PLUS},
    {"VK_OEM_COMMA", Win::VK_OEM_COMMA},
    {"VK_OEM_MINUS", Win::VK_OEM_MINUS},
    {"VK_OEM_PERIOD", Win::VK_OEM_PERIOD},
    {"VK_OEM_2", Win::VK_OEM_2},
    {"VK_OEM_3", Win::VK_OEM_3},
    {"VK_OEM_4", Win::VK_OEM_4},
    {"VK_OEM_5", Win::VK_OEM_5},
    {"VK_OEM_6", Win::VK_OEM_6},
    {"VK_OEM_7", Win::VK_OEM_7},
    {"VK_OEM_102", Win::VK_OEM_102},
};

// The number must fill the whole of Text: an empty text, "12x", a leading blank or plus sign, and
// a value too large for 64 bits all give nullopt, as does one outside Min to Max.
std::optional<int64_t> WholeNumber(std::string_view Text, int64_t Min, int64_t Max) {
    int64_t Value = 0;
    auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Error != std::errc() || End != Text.data() + Text.size() || Value < Min || Value > Max)
        return std::nullopt;
    return Value;
}

// The sizes are compared first because a string_view need not end in a null byte, so strncasecmp
// must be told where to stop.
bool EqualsIgnoringCase(std::string_view A, std::string_view B) {
    return A.size() == B.size() && strncasecmp(A.data(), B.data(), A.size()) == 0;
}

// Numbered names: a prefix and a number from First to Last, standing for Base + (n - First).
std::optional<int> NumberedKey(std::string_view Name, std::string_view Prefix, int First, int Last,
                               int Base) {
    if (Name.size() <= Prefix.size() || !EqualsIgnoringCase(Name.substr(0, Prefix.size()), Prefix))
        return std::nullopt;
    const std::string_view Digits = Name.substr(Prefix.size());
    // A leading zero is refused so that each key has one spelling: VK_F1 but not VK_F01. A lone 0
    // passes, for VK_NUMPAD0.
    if (Digits.size() > 1 && Digits[0] == '0') return std::nullopt;
    std::optional<int64_t> N = WholeNumber(Digits, First, Last);
    if (!N) return std::nullopt;
    // VK_F12 gives Base + (12 - 1), eleven places after VK_F1.
    return Base + static_cast<int>(*N - First);
}

std::optional<int> KeyFromName(std::string_view Name) {
    // Windows uses the ASCII codes of 0 to 9 and of the capitals as key codes, so "a" and "A" both
    // give 0x41. The cast matters because isalnum is undefined for negative values.
    if (Name.size() == 1 && std::isalnum(static_cast<unsigned char>(Name[0])) != 0)
        return std::toupper(static_cast<unsigned char>(Name[0]));
    // Hexadecimal covers keys without a name here: 0x41 is the A key. A bad number ends the search
    // at once, as no name begins with 0x.
    if (Name.size() > 2 && Name[0] == '0' && (Name[1] == 'x' || Name[1] == 'X')) {
        int Value = 0;
        auto [End, Error] = std::from_chars(Name.data() + 2, Name.data() + Name.size(), Value, 16);
        if (Error == std::errc() && End == Name.data() + Name.size() && Value >= 1 && Value <= 254)
            return Value;
        return std::nullopt;
    }
    for (const TKeyName& K : KeyNames)
        if (EqualsIgnoringCase(Name, K.Name)) return K.Key;
    if (auto F = NumberedKey(Name, "VK_F", 1, 24, Win::VK_F1)) return F;
    return NumberedKey(Name, "VK_NUMPAD", 0, 9, Win::VK_NUMPAD0);
}

// Unlike key names, button names must be in lower case.
std::optional<Win::Input::TButton> ButtonFromName(std::string_view Name) {
    if (Name == "left") return Win::Input::TButton::Left;
    if (Name == "right") return Win::Input::TButton::Right;
    if (Name == "middle") return Win::Input::TButton::Middle;
    return std::nullopt;
}

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

// NextUtf8CodePoint moves Pos forward itself, which is why the loop has no step of its own.
bool IsUtf8(std::string_view Text) {
    uint32_t CodePoint = 0;
    for (size_t Pos = 0; Pos < Text.size();)
        if (!Win::NextUtf8CodePoint(Text, Pos, CodePoint)) return false;
    return true;
}

// Reads the lines one by one; each error names its line.
class TParser {
public:
    explicit TParser(std::vector<TInputEvent>& Events) : FEvents(Events) {}

    bool Line(std::string_view Text, int64_t Number) {
        FNumber = Number;
        // Parse splits at line feeds only, so a line from a file with Windows line ends still
        // carries its carriage return.
        if (!Text.empty() && Text.back() == '\r') Text.remove_suffix(1);
        FRest = Text;
        std::string_view Word = NextWord();
        // Only a # at the start of the first word makes a comment; later in a line it is part of
        // the event's values.
        if (Word.empty() || Word[0] == '#') return true;
        // The tick is optional, and an event without one takes the tick of the event before it, or
        // 0 at the start. After "tick=30 key-down A", a plain "key-up A" also falls on tick 30.
        if (Word.substr(0, 5) == "tick=") {
            std::optional<int64_t> Tick = WholeNumber(Word.substr(5), 0, MaxTick);
            if (!Tick)
                return Fail("'" + std::string(Word) + "' needs a whole number from 0 to " +
                            std::to_string(MaxTick));
            // Ticks may repeat but not go back, because DeliverDue stops at the first event that
            // is not yet due and would hold up an earlier one behind it.
            if (*Tick < FTick)
                return Fail("tick " + std::to_string(*Tick) + " comes after tick " +
                            std::to_string(FTick));
            FTick = *Tick;
            Word = NextWord();
            if (Word.empty()) return Fail("an event must follow the tick");
        }
        TInputEvent Event;
        Event.Tick = FTick;
        Event.Line = Number;
        if (!Read(Word, Event)) return false;
        // Text and PadAttach take the rest of the line as it stands without moving FRest, so words
        // left over are no mistake there.
        if (Event.Kind != TKind::Text && Event.Kind != TKind::PadAttach && !NextWord().empty())
            return Fail("too many values after " + std::string(Word));
        FEvents.push_back(std::move(Event));
        return true;
    }

    const std::string& Error() const { return FError; }

private:
    // Returns an empty word at the end of the line. FRest is left at the blank that ended the
    // word, and ReadText and pad-attach count on this when they drop one character.
    std::string_view NextWord() {
        size_t Start = 0;
        while (Start < FRest.size() && IsBlank(FRest[Start]))
            ++Start;
        size_t End = Start;
        while (End < FRest.size() && !IsBlank(FRest[End]))
            ++End;
        std::string_view Word = FRest.substr(Start, End - Start);
        FRest.remove_prefix(End);
        return Word;
    }

    // Returns false in every case, so a reader can record the message and give up in one
    // statement.
    bool Fail(const std::string& Message) {
        FError = "line " + std::to_string(FNumber) + ": " + Message;
        return false;
    }

    bool Read(std::string_view Word, TInputEvent& Event) {
        if (Word == "key-down") return ReadKey(Word, TKind::KeyDown, Event);
        if (Word == "key-up") return ReadKey(Word, TKind::KeyUp, Event);
        if (Word == "key") return ReadKey(Word, TKind::Key, Event);
        if (Word == "text") return ReadText(Event);
        if (Word == "mouse-move") {
            Event.Kind = TKind::MouseMove;
            return ReadPoint(Word, Event);
        }
        if (Word == "mouse-down" || Word == "mouse-up") {
            Event.Kind = Word == "mouse-down" ? TKind::MouseDown : TKind::MouseUp;
            return ReadButton(NextWord(), Event) && ReadPoint(Word, Event);
        }
        if (Word == "click") {
            Event.Kind = TKind::Click;
            // The button is optional, so the first word is only tried: "click right 10 20" names
            // one, while in "click 10 20" the word starts with no letter and FRest is put back for
            // ReadPoint.
            const std::string_view Rest = FRest;
            const std::string_view First = NextWord();
            if (First.empty() || std::isalpha(static_cast<unsigned char>(First[0])) == 0)
                FRest = Rest; // no button: the left one
            else if (!ReadButton(First, Event))
                return false;
            return ReadPoint(Word, Event);
        }
        if (Word == "wheel") return ReadWheel(Event);
        if (Word.substr(0, 4) == "pad-") return ReadPad(Word, Event);
        return Fail("unknown event '" + std::string(Word) + "'");
    }

    bool ReadPad(std::string_view Word, TInputEvent& Event) {
        if (Word == "pad-attach") {
            Event.Kind = TKind::PadAttach;
            // The rest of the line after one blank is the pad's name, inner blanks included. No
            // pad number is read for this event.
            const std::string_view Name = FRest.empty() ? FRest : FRest.substr(1);
            Event.Text = Name.empty() ? "Scripted gamepad" : std::string(Name);
            return true;
        }
        const std::string_view Number = NextWord();
        std::optional<int64_t> Pad = WholeNumber(Number, 0, 15);
        if (!Pad) return Fail(std::string(Word) + " needs a pad number from 0 to 15");
        Event.Pad = static_cast<int32_t>(*Pad);
        if (Word == "pad-detach") {
            Event.Kind = TKind::PadDetach;
            return true;
        }
        if (Word == "pad-axis") {
            Event.Kind = TKind::PadAxis;
            static constexpr std::string_view Axes = "xyzruv";
            const std::string_view Axis = NextWord();
            // The letter's place in Axes becomes Control, which DeliverDue casts to TAxis, so the
            // two orders must agree: r is 3. The size check keeps out an empty word and longer
            // ones such as "xy".
            const size_t Index = Axis.size() == 1 ? Axes.find(Axis[0]) : std::string_view::npos;
            if (Index == std::string_view::npos)
                return Fail("unknown axis '" + std::string(Axis) + "' (x, y, z, r, u or v)");
            std::optional<int64_t> Value = WholeNumber(NextWord(), 0, 65535);
            if (!Value) return Fail("pad-axis needs a value from 0 to 65535");
            Event.Control = static_cast<int32_t>(Index);
            Event.Value = static_cast<uint32_t>(*Value);
            return true;
        }
        if (Word == "pad-button") {
            Event.Kind = TKind::PadButton;
            // Control keeps the button's number counted from 1.
            std::optional<int64_t> Button = WholeNumber(NextWord(), 1, 32);
            if (!Button) return Fail("pad-button needs a button from 1 to 32");
            const std::string_view State = NextWord();
            if (State != "down" && State != "up") return Fail("pad-button needs down or up");
            Event.Control = static_cast<int32_t>(*Button);
            Event.Value = State == "down" ? 1 : 0;
            return true;
        }
        if (Word == "pad-hat") {
            Event.Kind = TKind::PadHat;
            const std::string_view Angle = NextWord();
            if (Angle == "centered") {
                Event.Value = Win::JOY_POVCENTERED;
                return true;
            }
            std::optional<int64_t> Degrees = WholeNumber(Angle, 0, 359);
            if (!Degrees) return Fail("pad-hat needs degrees from 0 to 359, or centered");
            // Windows gives the hat's angle in hundredths of a degree, so 90 becomes 9000. The
            // largest, 35900, stays clear of JOY_POVCENTERED.
            Event.Value = static_cast<uint32_t>(*Degrees * 100);
            return true;
        }
        return Fail("unknown event '" + std::string(Word) + "'");
    }

    bool ReadKey(std::string_view Word, TKind Kind, TInputEvent& Event) {
        Event.Kind = Kind;
        const std::string_view Name = NextWord();
        if (Name.empty()) return Fail(std::string(Word) + " needs a key");
        std::optional<int> Key = KeyFromName(Name);
        if (!Key) return Fail("unknown key '" + std::string(Name) + "'");
        Event.VirtualKey = *Key;
        return true;
    }

    bool ReadText(TInputEvent& Event) {
        Event.Kind = TKind::Text;
        // One blank separates the event from its text; the rest is the text as it stands.
        std::string_view Text = FRest.empty() ? FRest : FRest.substr(1);
        // A line "text " with a single blank after the word fails here, while one with two blanks
        // types one blank.
        if (Text.empty()) return Fail("text needs characters");
        if (!IsUtf8(Text)) return Fail("text is not UTF-8");
        Event.Text = Text;
        return true;
    }

    bool ReadButton(std::string_view Name, TInputEvent& Event) {
        std::optional<Win::Input::TButton> Button = ButtonFromName(Name);
        if (!Button)
            return Fail("unknown button '" + std::string(Name) + "' (left, right or middle)");
        Event.Button = *Button;
        return true;
    }

    bool ReadCoordinate(std::string_view Text, int32_t& Value) {
        // The range is that of a signed 16-bit number, the size in which Windows mouse messages
        // carry each coordinate. Negative positions are therefore allowed.
        std::optional<int64_t> N = WholeNumber(Text, -32768, 32767);
        if (!N)
            return Fail("bad coordinate '" + std::string(Text) +
                        "' (a whole number from -32768 to 32767)");
        Value = static_cast<int32_t>(*N);
        return true;
    }

    bool ReadPoint(std::string_view Word, TInputEvent& Event) {
        const std::string_view X = NextWord();
        const std::string_view Y = NextWord();
        // Words are read in order, so an empty Y covers a missing X as well.
        if (Y.empty()) return Fail(std::string(Word) + " needs X and Y");
        if (!ReadCoordinate(X, Event.X) || !ReadCoordinate(Y, Event.Y)) return false;
        // Remembered for a later wheel event that names no point, and only once both coordinates
        // are good.
        FLastX = Event.X;
        FLastY = Event.Y;
        return true;
    }

    bool ReadWheel(TInputEvent& Event) {
        Event.Kind = TKind::Wheel;
        const std::string_view Notches = NextWord();
        std::optional<int64_t> N = WholeNumber(Notches, -MaxNotches, MaxNotches);
        if (!N)
            return Fail("wheel needs a number of notches from " + std::to_string(-MaxNotches) +
                        " to " + std::to_string(MaxNotches));
        Event.Notches = static_cast<int32_t>(*N);
        // The point is optional. Without one the wheel turns at the last point the script gave, so
        // "click 40 50" and then "wheel -1" scrolls at 40, 50; before any point that is 0, 0. With
        // one, FRest is put back so that ReadPoint sees X again.
        const std::string_view Rest = FRest;
        if (NextWord().empty()) {
            Event.X = FLastX;
            Event.Y = FLastY;
            return true;
        }
        FRest = Rest;
        return ReadPoint("wheel", Event);
    }

    std::vector<TInputEvent>& FEvents;
    // What is left of the current line, as a view into the caller's text. It is valid only while
    // Line runs.
    std::string_view FRest;
    std::string FError;
    int64_t FNumber = 0;
    int64_t FTick = 0;
    int32_t FLastX = 0;
    int32_t FLastY = 0;
};

} // namespace

bool TInputScript::Parse(std::string_view Text, std::string* Error) {
    // Events are gathered apart from FEvents, so a script that fails leaves the earlier one and
    // its position as they were.
    std::vector<TInputEvent> Events;
    TParser Parser(Events);
    int64_t Number = 0;
    // Start may equal the size, which gives a last empty line after a final line feed, and Line
    // skips it. For "a\nb" Start goes 0, 2, 4, and 4 is past the size of 3, so the loop ends.
    for (size_t Start = 0; Start <= Text.size();) {
        size_t End = Text.find('\n', Start);
        if (End == std::string_view::npos) End = Text.size();
        if (!Parser.Line(Text.substr(Start, End - Start), ++Number)) {
            if (Error != nullptr) *Error = Parser.Error();
            return false;
        }
        Start = End + 1;
    }
    FEvents = std::move(Events);
    FNext = 0;
    return true;
}

bool TInputScript::Load(const std::string& FileName, std::string* Error) {
    std::string Text;
    std::FILE* File = std::fopen(FileName.c_str(), "rb");
    bool Read = File != nullptr;
    if (Read) {
        char Buffer[4096];
        size_t Got = 0;
        while ((Got = std::fread(Buffer, 1, sizeof Buffer, File)) > 0)
            Text.append(Buffer, Got);
        // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
        Read = std::ferror(File) == 0;
        std::fclose(File);
    }
    if (!Read) {
        if (Error != nullptr) *Error = "cannot read " + FileName + ": " + std::strerror(errno);
        return false;
    }
    if (Parse(Text, Error)) return true;
    if (Error != nullptr) *Error = FileName + ": " + *Error;
    return false;
}

// Delivers, in script order, the events up to and including Tick that have not been delivered yet,
// and returns how many. If calls skip some ticks, the events in between are caught up in one go.
// FNext only moves forward here; a successful Parse sets it back to 0.
size_t TInputScript::DeliverDue(int64_t Tick, TScriptedInput& Input, Win::HWND Window) {
    size_t Count = 0;
    for (; FNext < FEvents.size() && FEvents[FNext].Tick <= Tick; ++FNext, ++Count) {
        const TInputEvent& E = FEvents[FNext];
        switch (E.Kind) {
        case TKind::KeyDown:
            Input.KeyDown(E.VirtualKey);
            break;
        case TKind::KeyUp:
            Input.KeyUp(E.VirtualKey);
            break;
        case TKind::Key:
            // Press and release follow each other within one call, so no tick passes between them.
            Input.KeyDown(E.VirtualKey);
            Input.KeyUp(E.VirtualKey);
            break;
        case TKind::Text:
            Input.Text(E.Text);
            break;
        case TKind::MouseMove:
            Input.MouseMove(Window, E.X, E.Y);
            break;
        case TKind::MouseDown:
        case TKind::MouseUp:
            Input.MouseButton(Window, E.X, E.Y, E.Button, E.Kind == TKind::MouseDown);
            break;
        case TKind::Click:
            Input.Click(Window, E.X, E.Y, E.Button);
            break;
        case TKind::Wheel:
            // The script counts whole notches, while the input expects Windows wheel units, so 2
            // notches become 240.
            Input.MouseWheel(Window, E.X, E.Y, E.Notches * Win::WHEEL_DELTA);
            break;
        // Pads are state, not messages: they change as the script comes to them.
        case TKind::PadAttach:
            Win::JoystickInput::Attach(E.Text, Win::JoystickInput::AxisCount, 10, true);
            break;
        case TKind::PadAxis:
            Win::JoystickInput::SetAxis(E.Pad, Win::JoystickInput::TAxis(E.Control), E.Value);
            break;
        case TKind::PadButton:
            Win::JoystickInput::SetButton(E.Pad, E.Control, E.Value != 0);
            break;
        case TKind::PadHat:
            Win::JoystickInput::SetPov(E.Pad, E.Value);
            break;
        case TKind::PadDetach:
            Win::JoystickInput::Detach(E.Pad);
            break;
        }
    }
    return Count;
}

} // namespace Host
