/*
 * Reads the text notation of a form into a tree of objects, properties and values, and writes such
 * a tree back as text. Reading is recursive descent over a lexer with one token of lookahead: a
 * parse method is entered with its first token current and leaves the token after its construct
 * current. Binary data is the exception, read straight from the characters. Printing walks the
 * same tree and checks names by the reader's rule. Any error is thrown, as EFormReadError with a
 * line when reading or EWriteError when printing, so no partial result is returned.
 */
#include <flipbook/platform/vcl/FormText.h>

#include <flipbook/platform/vcl/FloatText.h>
#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <charconv>
#include <cmath>

namespace Vcl::FormText {

using namespace FormTree;

namespace {

enum class TTokenKind : uint8_t { End, Ident, Integer, Float, String, Symbol };

// The current token. Kind says which of the other fields count; Advance resets them all first, so
// a field the token does not use holds its default, such as Int 0 for a float that is no currency.
struct TToken {
    TTokenKind Kind = TTokenKind::End;
    TFloatType FloatType = TFloatType::Extended;
    int32_t Line = 0;
    std::string Text;     // Ident
    std::u16string Chars; // String
    int64_t Int = 0;      // Integer; Currency times 10000
    double Float = 0;
    char Symbol = 0;
};

// Compares ASCII ranges itself, so the result depends on no locale and bytes above 127 are never
// part of an identifier.
bool IsIdentStart(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsIdentChar(char C) {
    return IsIdentStart(C) || IsDigit(C);
}
// The -1 for anything but a hexadecimal digit also covers the '\0' that At gives past the end, so
// loops that test this value stop there by themselves.
int HexValue(char C) {
    if (IsDigit(C)) return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

// The float type a suffix letter names, or false when C is none.
bool FloatSuffix(char C, TFloatType& Type) {
    // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form, so 'S' and 's'
    // take the same case. Type is left alone when no case matches, which keeps the caller's
    // Extended default.
    switch (C | 0x20) {
    case 's':
        Type = TFloatType::Single;
        return true;
    case 'c':
        Type = TFloatType::Currency;
        return true;
    case 'd':
        Type = TFloatType::Date;
        return true;
    case 'f':
        Type = TFloatType::Double;
        return true;
    default:
        return false;
    }
}

// Lexer and parser in one, good for one text. FPos is already past the current token, so the lexer
// methods work on what follows it while the grammar methods look at FToken.
class TParser {
public:
    explicit TParser(std::string_view Text) : FText(Text) {
        // A leading UTF-8 byte order mark is skipped and decides how quoted strings are decoded;
        // without it they are taken as ANSI. It must be dealt with before the first Advance, which
        // would reject its bytes as invalid characters.
        if (FText.substr(0, 3) == "\xEF\xBB\xBF") {
            FPos = 3;
            FUtf8 = true;
        }
        Advance();
    }

    TFormObject ParseForm() {
        if (!IsObjectKeyword()) Expected("'object', 'inherited' or 'inline'");
        TFormObject Root = ParseObject(1);
        // The root's closing "end" must be the last token. A second object after it is an error
        // and is not silently dropped.
        if (FToken.Kind != TTokenKind::End) Error("Text after the end of the form");
        return Root;
    }

private:
    [[noreturn]] void Error(const std::string& Message) const { ErrorAt(FLine, Message); }
    [[noreturn]] static void ErrorAt(int32_t Line, const std::string& Message) {
        throw EFormReadError(Line, Message);
    }

    static std::string Describe(const TToken& T) {
        switch (T.Kind) {
        case TTokenKind::End:
            return "end of text";
        case TTokenKind::Ident:
            return "'" + T.Text + "'";
        case TTokenKind::Integer:
        case TTokenKind::Float:
            return "a number";
        case TTokenKind::String:
            return "a string";
        case TTokenKind::Symbol:
            return std::string("'") + T.Symbol + "'";
        }
        // Reached only for a Kind outside the enumeration, since each enumerator returns above.
        return "?";
    }
    [[noreturn]] void Expected(const std::string& What) const {
        // Reports the line of the offending token, whereas Error uses the line the lexer has
        // reached.
        ErrorAt(FToken.Line, Format("Expected %s but found %s", {What, Describe(FToken)}));
    }

    // The lexer reserves no words: a keyword is an ordinary Ident token, compared without regard
    // to case at the places where the grammar asks for it.
    bool IsKeyword(const char* Word) const {
        return FToken.Kind == TTokenKind::Ident && AnsiSameText(FToken.Text, Word);
    }
    bool IsObjectKeyword() const {
        return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
    }
    bool IsSymbol(char C) const { return FToken.Kind == TTokenKind::Symbol && FToken.Symbol == C; }
    void ExpectSymbol(char C, const char* What) {
        if (!IsSymbol(C)) Expected(What);
        Advance();
    }
    std::string ExpectIdent(const char* What) {
        if (FToken.Kind != TTokenKind::Ident) Expected(What);
        // The text has to be taken out before Advance, which replaces the whole token.
        std::string Text = std::move(FToken.Text);
        Advance();
        return Text;
    }
    // A dotted identifier that is a name by the rule of IsName (Kind: "property name" and the
    // like).
    std::string ExpectName(const char* What, const char* Kind) {
        // Saved first because ExpectIdent moves on to the next token, which may stand on a later
        // line than the bad name.
        const int32_t Line = FToken.Line;
        std::string Text = ExpectIdent(What);
        if (!IsName(Text, true)) ErrorAt(Line, InvalidName(Kind, Text));
        return Text;
    }

    // --- lexer ---

    char At(size_t Pos) const { return Pos < FText.size() ? FText[Pos] : '\0'; }

    // The one place that counts lines, so whatever moves over a line break must come through here.
    // Only '\n' counts and '\r' is a mere blank, which makes "\r\n" a single line.
    void SkipBlanks() {
        while (FPos < FText.size()) {
            char C = FText[FPos];
            if (C == '\n')
                ++FLine;
            else if (C != ' ' && C != '\t' && C != '\r')
                return;
            ++FPos;
        }
    }

    // A sign or dot starts a number only when a digit (or '$' after a sign) follows, as in "-5",
    // "+$1F" or "-.5". A '+' before a blank or a quote is thus left to be the symbol that joins
    // strings.
    bool StartsNumber() const {
        char C = At(FPos);
        if (IsDigit(C) || C == '$') return true;
        if (C == '.') return IsDigit(At(FPos + 1));
        if (C != '-' && C != '+') return false;
        char Next = At(FPos + 1);
        return IsDigit(Next) || Next == '$' || (Next == '.' && IsDigit(At(FPos + 2)));
    }

    void Advance() {
        SkipBlanks();
        FToken = TToken{};
        FToken.Line = FLine;
        // At the end of the text the fresh token already has Kind End, and calling Advance again
        // just yields End once more.
        if (FPos >= FText.size()) return;
        char C = FText[FPos];
        if (IsIdentStart(C)) {
            ReadIdent();
        } else if (StartsNumber()) {
            ReadNumber();
        } else if (C == '\'' || C == '#') {
            ReadString();
        } else if (std::string_view("=:[],<>{}+()").find(C) != std::string_view::npos) {
            FToken.Kind = TTokenKind::Symbol;
            FToken.Symbol = C;
            ++FPos;
        } else {
            // The cast shows a byte above 127 as its positive value, where a signed char would
            // print a negative number.
            Error(Format("Invalid character #%d", {static_cast<uint8_t>(C)}));
        }
    }

    // Identifiers may be dotted: Font.Name, Items.ColorTable, Form2.Button1.
    void ReadIdent() {
        size_t Start = FPos;
        while (true) {
            while (FPos < FText.size() && IsIdentChar(FText[FPos]))
                ++FPos;
            // The dot belongs to the name only if another part follows. In "Font.Name" it does; in
            // "Font." it stays behind and the next Advance rejects it.
            if (At(FPos) == '.' && IsIdentStart(At(FPos + 1)))
                ++FPos;
            else
                break;
        }
        FToken.Kind = TTokenKind::Ident;
        FToken.Text = std::string(FText.substr(Start, FPos - Start));
    }

    void ReadHex(bool Negative) {
        // Steps over the '$' and remembers the first digit, so both the digit count and the empty
        // case can be told from FPos.
        size_t Digits = ++FPos;
        uint64_t Value = 0;
        while (HexValue(At(FPos)) >= 0) {
            // Sixteen digits fill 64 bits and a seventeenth would push the top ones out. Leading
            // zeros count towards the limit too.
            if (FPos - Digits >= 16) Error("Number is too large");
            Value = Value * 16 + static_cast<uint64_t>(HexValue(FText[FPos++]));
        }
        if (FPos == Digits) Error("Expected hexadecimal digits after '$'");
        if (IsIdentChar(At(FPos))) Error("Invalid number");
        FToken.Kind = TTokenKind::Integer;
        // 16 digits give the 64-bit pattern, so $FFFFFFFFFFFFFFFF is -1.
        FToken.Int = static_cast<int64_t>(Negative ? 0 - Value : Value);
    }

    // The value of a currency number exactly, in units of 1/10000.
    void CurrencyValue(std::string_view Number) {
        // Works on the digits of the text because a double cannot hold every amount exactly.
        // "1.25" gives Whole 1, and the four decimal steps then make 12, 125, 1250 and 12500.
        bool Negative = !Number.empty() && Number[0] == '-';
        if (!Number.empty() && (Number[0] == '-' || Number[0] == '+')) Number.remove_prefix(1);
        // A number with an exponent is scaled from its double instead, so ReadNumber must have set
        // FToken.Float before calling this.
        if (Number.find_first_of("eE") != std::string_view::npos) {
            FToken.Int = static_cast<int64_t>(std::llround(FToken.Float * 10000));
            return;
        }
        size_t Dot = Number.find('.');
        std::string_view Whole = Number.substr(0, Dot);
        std::string_view Fraction = Dot == std::string_view::npos ? "" : Number.substr(Dot + 1);
        if (Fraction.size() > 4) Error("A currency has at most 4 decimals");
        uint64_t Value = 0;
        for (char C : Whole) {
            // Keeps Value * 10 + 9 within 64 bits, so the next step cannot wrap round whatever its
            // digit is.
            if (Value > (UINT64_MAX - 9) / 10) Error("Number is too large");
            Value = Value * 10 + static_cast<uint64_t>(C - '0');
        }
        // Always four steps, with zeros for missing decimals, so that the result is in units of
        // 1/10000: "5" ends as 50000.
        for (size_t I = 0; I < 4; ++I) {
            if (Value > (UINT64_MAX - 9) / 10) Error("Number is too large");
            Value = Value * 10 + static_cast<uint64_t>(I < Fraction.size() ? Fraction[I] - '0' : 0);
        }
        // The negative range reaches one unit further: -922337203685477.5808 is accepted while the
        // same amount without the sign is too large.
        if (Value > static_cast<uint64_t>(INT64_MAX) + (Negative ? 1 : 0))
            Error("Number is too large");
        FToken.Int = static_cast<int64_t>(Negative ? 0 - Value : Value);
    }

    void ReadNumber() {
        size_t Start = FPos;
        bool Negative = FText[FPos] == '-';
        if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
        // Hexadecimal goes its own way before any suffix or exponent is looked for, so the D in
        // $1D and the E in $1E5 are digits.
        if (FText[FPos] == '$') return ReadHex(Negative);
        while (IsDigit(At(FPos)))
            ++FPos;
        bool IsFloat = false;
        // "1." and ".5" are floats as well as "1.5"; "1.x" is not a number.
        if (At(FPos) == '.' && !IsIdentStart(At(FPos + 1))) {
            IsFloat = true;
            for (++FPos; IsDigit(At(FPos));)
                ++FPos;
        }
        // An exponent alone makes a float, so "1e5" needs no dot. At least one digit must follow
        // the optional sign, otherwise "1e" and "1e+" are errors.
        if (At(FPos) == 'e' || At(FPos) == 'E') {
            size_t Exp = FPos + 1;
            if (At(Exp) == '+' || At(Exp) == '-') ++Exp;
            if (!IsDigit(At(Exp))) Error("Invalid number");
            IsFloat = true;
            for (FPos = Exp; IsDigit(At(FPos));)
                ++FPos;
        }
        // Marks the end of the digits before a suffix is stepped over, because the conversion
        // below must not see the suffix letter.
        size_t End = FPos;
        TFloatType Type = TFloatType::Extended;
        // The letter is a suffix only when it ends the word. "1S" is a Single although it has no
        // fraction, but in "1Sx" the S is not taken and the check below rejects the number.
        if (FloatSuffix(At(FPos), Type) && !IsIdentChar(At(FPos + 1))) {
            IsFloat = true;
            ++FPos;
        }
        if (IsIdentChar(At(FPos))) Error("Invalid number");
        // The reading takes neither a '+' nor a lone '.' before the digits.
        std::string Number(FText.substr(Start, End - Start));
        if (Number[0] == '+') Number.erase(0, 1);
        size_t Digits = Number[0] == '-' ? 1 : 0;
        // Turns ".5" into "0.5" and "-.5" into "-0.5".
        if (Number[Digits] == '.') Number.insert(Digits, "0");
        // Taken only now, since the edits above may move the string's buffer.
        const char* First = Number.data();
        const char* Last = First + Number.size();
        if (IsFloat) {
            FToken.Kind = TTokenKind::Float;
            FToken.FloatType = Type;
            if (FloatText::Parse(First, Last, FToken.Float) != std::errc() ||
                !std::isfinite(FToken.Float))
                Error("Number is out of range");
            if (Type == TFloatType::Currency) CurrencyValue(Number);
        } else {
            FToken.Kind = TTokenKind::Integer;
            // The text is an optional '-' and digits, at least one, so the range is all that can
            // fail: 9223372036854775807 fits, one more does not.
            auto Result = std::from_chars(First, Last, FToken.Int);
            if (Result.ec != std::errc()) Error("Number is too large");
        }
    }

    // A character code: #65 or #$41, a UTF-16 code unit.
    char16_t ReadCharCode() {
        ++FPos;
        bool Hex = At(FPos) == '$';
        if (Hex) ++FPos;
        size_t Digits = FPos;
        uint32_t Code = 0;
        // HexValue serves both bases, as the loop condition admits only decimal digits unless '$'
        // was seen.
        while (Hex ? HexValue(At(FPos)) >= 0 : IsDigit(At(FPos))) {
            Code = Code * (Hex ? 16 : 10) + static_cast<uint32_t>(HexValue(FText[FPos++]));
            // Tested after each digit, so Code stays small and a long run of digits cannot
            // overflow it. A character beyond U+FFFF is written as two codes, one for each
            // surrogate.
            if (Code > 0xFFFF) Error("Character code is out of range");
        }
        if (FPos == Digits) Error("Expected a character code after '#'");
        return static_cast<char16_t>(Code);
    }

    // One quoted piece, its quotes doubled; the bytes are of the text's encoding.
    void ReadQuoted() {
        ++FPos;
        // The bytes of the piece are gathered and converted together, because one character may
        // take several bytes and could not be decoded byte by byte.
        std::string Piece;
        while (true) {
            // A string may not run over a line break; a longer one is joined from pieces with '+'.
            // This also keeps FLine right, as no line break is passed here.
            if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                Error("Unterminated string");
            char C = FText[FPos++];
            if (C == '\'') {
                // A quote followed by another is one quote in the text, so both are stepped over
                // and one is added: 'It''s' gives It's.
                if (At(FPos) != '\'') break;
                ++FPos;
            }
            Piece += C;
        }
        if (FUtf8)
            FToken.Chars += WideFromUtf8(Piece);
        else
            FToken.Chars += WideFromAnsi(Piece);
    }

    // Quoted pieces and character codes, side by side: 'It''s'#13#10'done'.
    void ReadString() {
        FToken.Kind = TTokenKind::String;
        while (At(FPos) == '\'' || At(FPos) == '#') {
            if (FText[FPos] == '\'')
                ReadQuoted();
            else
                FToken.Chars += ReadCharCode();
        }
    }

    // Hexadecimal digits up to '}', in pairs; blanks and line breaks between them are ignored.
    std::vector<uint8_t> ReadBinary() {
        std::vector<uint8_t> Bytes;
        size_t Close = FText.find('}', FPos);
        // An upper estimate to save regrowth, since blanks and line breaks are counted as if they
        // were digits. A missing '}' is reported by the loop.
        if (Close != std::string_view::npos) Bytes.reserve((Close - FPos) / 2);
        // The first digit of a pair that is split by blanks, or -1 when none is waiting. For "4 1"
        // the 4 is kept here, the blank is skipped and the 1 completes the byte 0x41.
        int High = -1;
        while (true) {
            SkipBlanks();
            // Whole pairs of digits in one go: the lines of a picture are long.
            size_t Start = FPos;
            while (High < 0 && FPos + 1 < FText.size()) {
                int First = HexValue(FText[FPos]), Second = HexValue(FText[FPos + 1]);
                if (First < 0 || Second < 0) break;
                Bytes.push_back(static_cast<uint8_t>(First * 16 + Second));
                FPos += 2;
            }
            // Whole pairs were read, so go round again to skip blanks. The slow path below runs
            // only when no pair could be taken, which is at '}', a split pair or a wrong
            // character.
            if (FPos != Start) continue;
            if (FPos >= FText.size()) Error("Unterminated binary data (missing '}')");
            char C = FText[FPos++];
            if (C == '}') break;
            int Digit = HexValue(C);
            if (Digit < 0) Error("Invalid character in binary data");
            if (High < 0) {
                High = Digit;
            } else {
                Bytes.push_back(static_cast<uint8_t>(High * 16 + Digit));
                High = -1;
            }
        }
        if (High >= 0) Error("Binary data has an odd number of hexadecimal digits");
        // The '}' was consumed as a character, so this fetches the token after it and puts the
        // parser back in its usual state.
        Advance();
        return Bytes;
    }

    // --- grammar ---

    void CheckDepth(int32_t Depth) const {
        // Bounds the recursion, and with it the stack that a deeply nested text can use. Objects,
        // collections and lists share the one count, starting at 1 for the root.
        if (Depth > MaxDepth) Error("Objects and collections are nested too deeply");
    }

    // "[n]": an integer in brackets, for a creation index or an item's order.
    int64_t ParseIndex(int64_t Max) {
        // Entered with '[' as the current token, which this steps over.
        Advance();
        if (FToken.Kind != TTokenKind::Integer) Expected("an index");
        int64_t Index = FToken.Int;
        if (Index < 0 || Index > Max) Error("Index is out of range");
        Advance();
        ExpectSymbol(']', "']'");
        return Index;
    }

    TFormObject ParseObject(int32_t Depth) {
        CheckDepth(Depth);
        TFormObject Object;
        Object.Line = FToken.Line;
        Object.Kind = IsKeyword("object")      ? TObjectKind::Object
                      : IsKeyword("inherited") ? TObjectKind::Inherited
                                               : TObjectKind::Inline;
        Advance();
        std::string First = ExpectIdent("an object name or class");
        // Only the colon tells the two forms apart: in "object Button1: TButton" the first
        // identifier is the name, in "object TButton" it is the class and the name stays empty.
        if (IsSymbol(':')) {
            Advance();
            Object.Name = std::move(First);
            Object.ClassName = ExpectIdent("a class name");
        } else {
            Object.ClassName = std::move(First);
        }
        if (!Object.Name.empty() && !IsName(Object.Name, false))
            ErrorAt(Object.Line, InvalidName("object name", Object.Name));
        if (!IsName(Object.ClassName, false))
            ErrorAt(Object.Line, InvalidName("class name", Object.ClassName));
        if (IsSymbol('[')) Object.Index = static_cast<int32_t>(ParseIndex(INT32_MAX));
        // Properties and children may be mixed in the text but go into separate lists. Each list
        // keeps its order, and printing puts all properties first.
        while (!IsKeyword("end")) {
            if (FToken.Kind == TTokenKind::End)
                ErrorAt(FToken.Line, Format("Object %s (line %d) has no 'end'",
                                            {Object.Name.empty() ? Object.ClassName : Object.Name,
                                             Object.Line}));
            if (IsObjectKeyword())
                Object.Children.push_back(ParseObject(Depth + 1));
            else
                Object.Properties.push_back(ParseProperty(Depth));
        }
        Advance();
        // The tree is held while its components are made: without the slack of its growth.
        Object.Children.shrink_to_fit();
        return Object;
    }

    TProperty ParseProperty(int32_t Depth) {
        TProperty Property;
        Property.Line = FToken.Line;
        Property.Name = ExpectName("a property name", "property name");
        ExpectSymbol('=', "'='");
        // A value left out before the next line's "end" or object is the property's fault.
        if (FToken.Kind == TTokenKind::End || IsKeyword("end") || IsObjectKeyword())
            ErrorAt(Property.Line, Format("Expected a value for %s but found %s",
                                          {Property.Name, Describe(FToken)}));
        Property.Value = ParseValue(Depth);
        return Property;
    }

    TValue ParseValue(int32_t Depth) {
        TValue Value;
        Value.Line = FToken.Line;
        // Each case copies or moves what it needs out of FToken before Advance overwrites it.
        switch (FToken.Kind) {
        case TTokenKind::Integer:
            Value.Kind = TValueKind::Integer;
            Value.Int = FToken.Int;
            Advance();
            return Value;
        case TTokenKind::Float:
            Value.Kind = TValueKind::Float;
            Value.FloatType = FToken.FloatType;
            Value.Float = FToken.Float;
            // Carries the exact amount of a currency, which the printer uses in place of Float.
            Value.Int = FToken.Int;
            Advance();
            return Value;
        case TTokenKind::String:
            Value.Kind = TValueKind::String;
            Value.Chars = std::move(FToken.Chars);
            Advance();
            // Joins the pieces into one value, which undoes the line splitting of QuoteString.
            // Without a '+', a second string after a blank is a token of its own, and so in a list
            // the next element.
            while (IsSymbol('+')) {
                Advance();
                if (FToken.Kind != TTokenKind::String) Expected("a string after '+'");
                Value.Chars += FToken.Chars;
                Advance();
            }
            return Value;
        case TTokenKind::Ident:
            Value.Text = IdentValue(ExpectName("a value", "identifier")).Text;
            Value.Kind = TValueKind::Ident;
            return Value;
        case TTokenKind::Symbol:
            break;
        case TTokenKind::End:
            Expected("a value");
        }
        if (IsSymbol('[')) {
            Value.Kind = TValueKind::Set;
            Advance();
            // "[]" is the empty set. After a comma another member is required, so "[a,]" is an
            // error.
            if (!IsSymbol(']')) {
                Value.Idents.push_back(ExpectName("an identifier in the set", "set member"));
                while (IsSymbol(',')) {
                    Advance();
                    Value.Idents.push_back(ExpectName("an identifier in the set", "set member"));
                }
            }
            ExpectSymbol(']', "',' or ']'");
        } else if (IsSymbol('{')) {
            Value.Kind = TValueKind::Binary;
            // Must be called while '{' is still the current token, with FPos right behind it. An
            // Advance here would read the first hexadecimal digits as a number or an identifier.
            Value.Bytes = ReadBinary();
        } else if (IsSymbol('<')) {
            // The value itself opens a new level, so it is checked even when it turns out to be
            // empty.
            CheckDepth(Depth + 1);
            Value.Kind = TValueKind::Collection;
            Advance();
            while (!IsSymbol('>')) {
                if (!IsKeyword("item")) Expected("'item' or '>'");
                Value.Items.push_back(ParseItem(Depth + 1));
            }
            Advance();
        } else if (IsSymbol('(')) {
            CheckDepth(Depth + 1);
            Value.Kind = TValueKind::List;
            Advance();
            while (!IsSymbol(')')) {
                // "end" would otherwise pass as an identifier element, and a forgotten ')' would
                // swallow the rest of the form before being noticed.
                if (FToken.Kind == TTokenKind::End || IsKeyword("end"))
                    ErrorAt(FToken.Line, Format("List (line %d) has no ')'", {Value.Line}));
                Value.Elements.push_back(ParseValue(Depth + 1));
            }
            Advance();
        } else {
            Expected("a value");
        }
        return Value;
    }

    TItem ParseItem(int32_t Depth) {
        TItem Item;
        Item.Line = FToken.Line;
        Advance();
        if (IsSymbol('[')) {
            // Kept apart from the number, so that "item [0]" differs from an item without an
            // index.
            Item.HasIndex = true;
            Item.Index = ParseIndex(INT32_MAX);
        }
        while (!IsKeyword("end")) {
            if (FToken.Kind == TTokenKind::End)
                ErrorAt(FToken.Line, Format("Collection item (line %d) has no 'end'", {Item.Line}));
            Item.Properties.push_back(ParseProperty(Depth));
        }
        Advance();
        return Item;
    }

    // Only a view, so the caller's text must stay alive as long as the parser is used.
    std::string_view FText;
    size_t FPos = 0;
    int32_t FLine = 1;
    bool FUtf8 = false;
    TToken FToken;
};

// --- printer ---

constexpr size_t BinaryBytesPerLine = 32;

// Builds the text in FText by appending. Each value is written without a line break after it; the
// caller adds what follows.
class TPrinter {
public:
    std::string Print(const TFormObject& Root) {
        PrintObject(Root, 0);
        // Moves the text out to save copying it, which leaves the printer good for a single run.
        return std::move(FText);
    }

private:
    void Indent(int32_t Level) { FText.append(static_cast<size_t>(Level) * 2, ' '); }

    // A name by the rule the reader enforces (IsName), so that the text reads back the same.
    static const std::string& Checked(const std::string& Name, const char* What, bool Dotted) {
        if (!IsName(Name, Dotted)) throw EWriteError(InvalidName(What, Name));
        return Name;
    }

    void PrintObject(const TFormObject& Object, int32_t Level) {
        Indent(Level);
        // Called for the check alone, since ObjectHeader writes names as they are. An empty object
        // name is allowed and leaves just the class in the header.
        if (!Object.Name.empty()) Checked(Object.Name, "object name", false);
        Checked(Object.ClassName, "class name", false);
        FText += ObjectHeader(Object);
        FText += '\n';
        PrintProperties(Object.Properties, Level + 1);
        for (const TFormObject& Child : Object.Children)
            PrintObject(Child, Level + 1);
        Indent(Level);
        FText += "end\n";
    }

    void PrintProperties(const std::vector<TProperty>& Properties, int32_t Level) {
        for (const TProperty& Property : Properties) {
            Indent(Level);
            FText += Checked(Property.Name, "property name", true);
            FText += " = ";
            PrintValue(Property.Value, Level);
            FText += '\n';
        }
    }

    void PrintValue(const TValue& Value, int32_t Level) {
        switch (Value.Kind) {
        case TValueKind::Integer:
            FText += Format("%d", {Value.Int});
            return;
        case TValueKind::Float:
            FText += FloatText(Value);
            return;
        case TValueKind::String: {
            // A string too long for one line starts on the next, one piece a line.
            std::string Indent(static_cast<size_t>(Level) * 2 + 2, ' ');
            std::string Quoted = QuoteString(Value.Chars, Indent);
            if (Quoted.find('\n') != std::string::npos) FText += "\n" + Indent;
            FText += Quoted;
            return;
        }
        case TValueKind::Ident:
            FText += Checked(Value.Text, "identifier", true);
            return;
        case TValueKind::Set:
            FText += '[';
            for (size_t I = 0; I < Value.Idents.size(); ++I) {
                if (I > 0) FText += ", ";
                FText += Checked(Value.Idents[I], "set member", true);
            }
            FText += ']';
            return;
        case TValueKind::Binary:
            PrintBinary(Value.Bytes, Level);
            return;
        case TValueKind::Collection:
            // The closing '>' follows the last item's "end" directly, and an empty collection
            // comes out as "<>".
            FText += '<';
            for (const TItem& Item : Value.Items) {
                FText += '\n';
                Indent(Level + 1);
                FText += "item";
                if (Item.HasIndex) FText += Format(" [%d]", {Item.Index});
                FText += '\n';
                PrintProperties(Item.Properties, Level + 2);
                Indent(Level + 1);
                FText += "end";
            }
            FText += '>';
            return;
        case TValueKind::List:
            FText += '(';
            for (const TValue& Element : Value.Elements) {
                FText += '\n';
                Indent(Level + 1);
                // Elements are parted only by line breaks, as the reader expects no comma in a
                // list.
                PrintValue(Element, Level + 1);
            }
            FText += ')';
            return;
        }
    }

    // The suffix letters are those FloatSuffix reads back. Extended has none, which is the type
    // ReadNumber assumes when no suffix follows.
    static std::string FloatText(const TValue& Value) {
        switch (Value.FloatType) {
        case TFloatType::Extended:
            return FormatFloat(Value.Float);
        case TFloatType::Single:
            return FormatFloat(Value.Float) + "S";
        case TFloatType::Double:
            return FormatFloat(Value.Float) + "F";
        case TFloatType::Date:
            return FormatFloat(Value.Float) + "D";
        case TFloatType::Currency:
            break;
        }
        // Currency is exact: the integer part, then up to 4 decimals.
        uint64_t Magnitude =
            Value.Int < 0 ? 0 - static_cast<uint64_t>(Value.Int) : static_cast<uint64_t>(Value.Int);
        // The sign is written apart from the magnitude, or -5 (that is -0.0005) would lose it, its
        // integer part being 0. The magnitude is negated as unsigned because the lowest int64_t
        // has no positive counterpart.
        std::string Text = Value.Int < 0 ? "-" : "";
        Text += std::to_string(Magnitude / 10000);
        if (uint64_t Fraction = Magnitude % 10000) {
            // Adding 10000 and dropping the leading 1 keeps inner zeros: 5 becomes 10005 and then
            // "0005". With Int 12500 the fraction 2500 gives "2500", trimmed to "25", and the
            // result is "1.25C".
            std::string Digits = std::to_string(Fraction + 10000).substr(1);
            Digits.erase(Digits.find_last_not_of('0') + 1);
            Text += "." + Digits;
        }
        return Text + "C";
    }

    void PrintBinary(const std::vector<uint8_t>& Bytes, int32_t Level) {
        static const char Digits[] = "0123456789ABCDEF";
        FText += '{';
        // Lines hold 32 bytes, or 64 digits, so 40 bytes make lines of 32 and 8. No byte is split
        // over two lines, which lets ReadBinary take each line in whole pairs.
        for (size_t Offset = 0; Offset < Bytes.size(); Offset += BinaryBytesPerLine) {
            FText += '\n';
            Indent(Level + 1);
            size_t End = std::min(Bytes.size(), Offset + BinaryBytesPerLine);
            for (size_t I = Offset; I < End; ++I) {
                FText += Digits[Bytes[I] >> 4];
                FText += Digits[Bytes[I] & 15];
            }
        }
        FText += '}';
    }

    std::string FText;
};

} // namespace

// The parser looks into Text without copying it, so the text must stay unchanged until this
// returns.
TFormObject Parse(std::string_view Text) {
    return TParser(Text).ParseForm();
}

std::string Print(const TFormObject& Root) {
    return TPrinter().Print(Root);
}

// Pieces of 64 characters each, joined with " +" at the end of a line.
std::string ObjectHeader(const TFormObject& Object) {
    std::string Header = Object.Kind == TObjectKind::Object      ? "object "
                         : Object.Kind == TObjectKind::Inherited ? "inherited "
                                                                 : "inline ";
    if (!Object.Name.empty()) Header += Object.Name + ": ";
    Header += Object.ClassName;
    // A negative Index stands for none and is not written.
    if (Object.Index >= 0) Header += Format(" [%d]", {Object.Index});
    return Header;
}

// Writes printable ASCII in quotes and every other code unit as a decimal code, so the result is
// the same in any encoding: It's with a line break after it becomes 'It''s'#13#10.
// ContinuationIndent is put before each piece but the first, which the caller has to place.
std::string QuoteString(std::u16string_view S, std::string_view ContinuationIndent) {
    constexpr size_t PieceLength = 64;
    if (S.empty()) return "''";
    std::string Out;
    bool Quoted = false;
    for (size_t I = 0; I < S.size(); ++I) {
        // Counts code units of S, not characters written. With 65 letters the break comes before
        // index 64: the quote is closed, " +" ends the line and the last letter opens a new quoted
        // piece.
        if (I > 0 && I % PieceLength == 0) {
            if (Quoted) Out += '\'';
            Quoted = false;
            Out += " +\n";
            Out += ContinuationIndent;
        }
        char16_t C = S[I];
        if (C >= ' ' && C <= '~') {
            if (!Quoted) Out += '\'';
            Quoted = true;
            Out += C == '\'' ? "''" : std::string(1, static_cast<char>(C));
        } else {
            if (Quoted) Out += '\'';
            Quoted = false;
            Out += Format("#%d", {static_cast<int>(C)});
        }
    }
    if (Quoted) Out += '\'';
    return Out;
}

std::string FormatFloat(double Value) {
    // The reader rejects infinite values and has no notation for NaN, so neither may reach the
    // text.
    if (!std::isfinite(Value)) throw EWriteError("Only finite numbers can be stored in a form");
    std::string Text = FloatText::Shortest(Value);
    // Always show a fraction or an exponent, so the value reads back as a number with one.
    if (Text.find_first_of(".en") == std::string::npos) Text += ".0";
    return Text;
}

} // namespace Vcl::FormText
