/*
 * Turns form text into a tree of TFormObject values, and formats strings and numbers for the
 * writer. Parse runs a recursive-descent parser over a lexer that keeps one token, FToken, ahead
 * of the grammar: each grammar method starts with FToken on the first token of its construct and
 * leaves it on the first token after it. Lexer and grammar share FPos and FLine, which only move
 * forward. Binary data bypasses the tokens and is read straight from the characters. Any syntax
 * error throws, so a caller gets a whole tree or none.
 */
#include <flipbook/platform/vcl/FormText.h>

#include <flipbook/platform/vcl/SysUtils.h>

#include <charconv>
#include <cmath>

namespace Vcl::FormText {

namespace {

enum class TTokenKind : uint8_t { End, Ident, Integer, Float, String, Symbol };

// One lexical unit. Kind tells which of the value fields counts; the others keep their defaults.
struct TToken {
    TTokenKind Kind = TTokenKind::End;
    int32_t Line = 0;
    std::string Text; // Ident, String
    int64_t Int = 0;
    double Float = 0;
    char Symbol = 0;
};

// Plain ASCII ranges, independent of the locale, so an accented letter outside a string is an
// invalid character.
bool IsIdentStart(char C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}
bool IsIdentChar(char C) {
    return IsIdentStart(C) || IsDigit(C);
}
// The -1 ends the digits of a $ number in ReadNumber, but is an error in ReadBinary.
int HexValue(char C) {
    if (IsDigit(C)) return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

class TParser {
public:
    // Reads the first token at once, so a bad first character already throws here. Text is not
    // copied and has to outlive the parser.
    explicit TParser(std::string_view Text) : FText(Text) { Advance(); }

    TFormObject ParseForm() {
        TFormObject Root = ParseObject(1);
        if (FToken.Kind != TTokenKind::End) Error("Text after the end of the form");
        return Root;
    }

private:
    [[noreturn]] void Error(const std::string& Message) const { ErrorAt(FLine, Message); }
    [[noreturn]] static void ErrorAt(int32_t Line, const std::string& Message) {
        throw EReadError(Format("Line %d: %s", {Line, Message}));
    }

    std::string Describe(const TToken& T) const {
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
        return "?";
    }
    // Reports the line of the token that does not fit and never returns, so callers need no code
    // for the failed case.
    [[noreturn]] void Expected(const char* What) const {
        ErrorAt(FToken.Line, Format("Expected %s but found %s", {What, Describe(FToken)}));
    }

    // Keywords are ordinary identifiers compared without regard to case, so a word is a keyword
    // only where the grammar asks for one. A quoted 'end' never matches, because its Kind is
    // String.
    bool IsKeyword(const char* Word) const {
        return FToken.Kind == TTokenKind::Ident && AnsiSameText(FToken.Text, Word);
    }
    bool IsSymbol(char C) const { return FToken.Kind == TTokenKind::Symbol && FToken.Symbol == C; }
    void ExpectSymbol(char C, const char* What) {
        if (!IsSymbol(C)) Expected(What);
        Advance();
    }
    std::string ExpectIdent(const char* What) {
        if (FToken.Kind != TTokenKind::Ident) Expected(What);
        // The text has to be taken out before Advance, which overwrites the token.
        std::string Text = std::move(FToken.Text);
        Advance();
        return Text;
    }

    // --- lexer ---

    void SkipBlanks() {
        // Lines are counted only here, so no other lexer method may step over a '\n'. A "\r\n"
        // pair counts once.
        while (FPos < FText.size()) {
            char C = FText[FPos];
            if (C == '\n')
                ++FLine;
            else if (C != ' ' && C != '\t' && C != '\r')
                return;
            ++FPos;
        }
    }

    void Advance() {
        SkipBlanks();
        // The reset clears what the previous token left and makes the Kind End, so running out of
        // text yields an End token however often Advance is called.
        FToken = TToken{};
        FToken.Line = FLine;
        if (FPos >= FText.size()) return;
        char C = FText[FPos];
        if (IsIdentStart(C)) {
            // A minus belongs to a number only when a digit or '$' follows; on its own it is an
            // invalid character. A plus is always a symbol, which joins strings, so "+5" is not a
            // number.
            ReadIdent();
        } else if (IsDigit(C) || C == '$' ||
                   (C == '-' && FPos + 1 < FText.size() &&
                    (IsDigit(FText[FPos + 1]) || FText[FPos + 1] == '$'))) {
            ReadNumber();
        } else if (C == '\'' || C == '#') {
            ReadString();
        } else if (std::string_view("=:[],<>{}+()").find(C) != std::string_view::npos) {
            FToken.Kind = TTokenKind::Symbol;
            FToken.Symbol = C;
            ++FPos;
        } else {
            Error(Format("Invalid character #%d", {static_cast<uint8_t>(C)}));
        }
    }

    // Identifiers may be dotted: Font.Name, Items.ColorTable.
    void ReadIdent() {
        size_t Start = FPos;
        while (true) {
            while (FPos < FText.size() && IsIdentChar(FText[FPos]))
                ++FPos;
            // A dot is taken only when another identifier follows. In "Font.1" the token ends at
            // "Font", and the next Advance rejects the dot.
            if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsIdentStart(FText[FPos + 1]))
                ++FPos;
            else
                break;
        }
        FToken.Kind = TTokenKind::Ident;
        FToken.Text = std::string(FText.substr(Start, FPos - Start));
    }

    void ReadNumber() {
        size_t Start = FPos;
        bool Negative = FText[FPos] == '-';
        if (Negative) ++FPos;
        // In range even after a minus, because Advance has checked that a digit or '$' follows it.
        if (FText[FPos] == '$') {
            size_t Digits = ++FPos;
            uint64_t Value = 0;
            while (FPos < FText.size() && HexValue(FText[FPos]) >= 0) {
                // Eight digits, leading zeros included, are the limit, so the value fits 64 bits
                // and can be negated without overflow. "-$10" gives -16, and "$FFFFFFFF" gives
                // 4294967295, not -1.
                if (FPos - Digits >= 8) Error("Number is too large");
                Value = Value * 16 + static_cast<uint64_t>(HexValue(FText[FPos++]));
            }
            if (FPos == Digits) Error("Expected hexadecimal digits after '$'");
            FToken.Kind = TTokenKind::Integer;
            FToken.Int = Negative ? -static_cast<int64_t>(Value) : static_cast<int64_t>(Value);
            return;
        }
        while (FPos < FText.size() && IsDigit(FText[FPos]))
            ++FPos;
        bool IsFloat = false;
        if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsDigit(FText[FPos + 1])) {
            IsFloat = true;
            for (++FPos; FPos < FText.size() && IsDigit(FText[FPos]);)
                ++FPos;
        }
        if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
            // Looks ahead without moving FPos, so an exponent is accepted only with a digit in it.
            // For "2e+" FPos stays on the 'e', and the check after this block raises "Invalid
            // number".
            size_t Exp = FPos + 1;
            if (Exp < FText.size() && (FText[Exp] == '+' || FText[Exp] == '-')) ++Exp;
            if (Exp < FText.size() && IsDigit(FText[Exp])) {
                IsFloat = true;
                for (FPos = Exp; FPos < FText.size() && IsDigit(FText[FPos]);)
                    ++FPos;
            }
        }
        // Without this "12abc" would split into the integer 12 and the identifier abc.
        if (FPos < FText.size() && IsIdentChar(FText[FPos])) Error("Invalid number");
        const char* First = FText.data() + Start;
        const char* Last = FText.data() + FPos;
        if (IsFloat) {
            FToken.Kind = TTokenKind::Float;
            // from_chars ignores the locale and takes the leading minus itself. The scan above has
            // fixed the extent of the number, so only the range can still fail, as with 1e999.
            auto Result = std::from_chars(First, Last, FToken.Float);
            if (Result.ec != std::errc()) Error("Number is out of range");
        } else {
            FToken.Kind = TTokenKind::Integer;
            auto Result = std::from_chars(First, Last, FToken.Int);
            if (Result.ec != std::errc()) Error("Number is too large");
        }
    }

    // Quoted pieces and #nnn character codes, side by side: 'It''s'#13#10'done'.
    void ReadString() {
        FToken.Kind = TTokenKind::String;
        // Pieces that touch form one token: 'a'#13'b' gives three bytes. A blank ends the token,
        // and only a '+' in ParseValue can join what follows.
        while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            if (FText[FPos] == '\'') {
                ++FPos;
                while (true) {
                    if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r')
                        Error("Unterminated string");
                    char C = FText[FPos++];
                    if (C == '\'') {
                        // A quote is the end of the piece unless a second one follows at once;
                        // then the pair stands for one quote and the piece goes on.
                        if (FPos < FText.size() && FText[FPos] == '\'') {
                            FToken.Text += '\'';
                            ++FPos;
                            continue;
                        }
                        break;
                    }
                    FToken.Text += C;
                }
            } else {
                ++FPos;
                size_t Digits = FPos;
                int32_t Code = 0;
                while (FPos < FText.size() && IsDigit(FText[FPos])) {
                    Code = Code * 10 + (FText[FPos++] - '0');
                    // Tested after every digit, so Code never passes 2559 and cannot overflow,
                    // however many digits follow.
                    if (Code > 255) Error("Character code is out of range");
                }
                if (FPos == Digits) Error("Expected a character code after '#'");
                FToken.Text += static_cast<char>(Code);
            }
        }
    }

    // Hexadecimal digits up to '}', in pairs; blanks and line breaks between them are ignored.
    std::vector<uint8_t> ReadBinary() {
        // Called while FToken is still the '{', with FPos just behind it. An Advance at that point
        // would try to read the digits as tokens and fail on data such as 0A0B, which is no valid
        // number.
        std::vector<uint8_t> Bytes;
        // The first digit of a pair while it waits for the second, or -1 between pairs. "0A 1F"
        // gives the bytes 10 and 31.
        int High = -1;
        while (true) {
            SkipBlanks();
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
        // Loads the token after the '}', so that the caller goes on as after any other value.
        Advance();
        return Bytes;
    }

    // --- grammar ---

    void CheckDepth(int32_t Depth) const {
        // Objects and collections share one count, with the root at 1. The limit also bounds the
        // recursion of the parser, and so the stack that a hostile or damaged text could use.
        if (Depth > MaxDepth) Error("Objects and collections are nested too deeply");
    }

    TFormObject ParseObject(int32_t Depth) {
        CheckDepth(Depth);
        if (IsKeyword("inherited") || IsKeyword("inline"))
            ErrorAt(FToken.Line, "'" + FToken.Text + "' objects are not supported");
        if (!IsKeyword("object")) Expected("'object'");
        TFormObject Object;
        Object.Line = FToken.Line;
        Advance();
        // Whether this word is the name or the class is known only from the next token: a colon
        // makes it the name, otherwise it is the class of an unnamed object.
        std::string First = ExpectIdent("an object name or class");
        if (IsSymbol(':')) {
            Advance();
            Object.Name = std::move(First);
            Object.ClassName = ExpectIdent("a class name");
        } else {
            Object.ClassName = std::move(First);
        }
        // The lexer reads dotted words as one identifier, so dots have to be refused here.
        if (Object.Name.find('.') != std::string::npos ||
            Object.ClassName.find('.') != std::string::npos)
            ErrorAt(Object.Line, "Invalid object name or class");
        while (!IsKeyword("end")) {
            // Checked before anything else is parsed, so that the message names the object left
            // open instead of complaining about a missing property name.
            if (FToken.Kind == TTokenKind::End)
                ErrorAt(FToken.Line, Format("Object %s (line %d) has no 'end'",
                                            {Object.Name.empty() ? Object.ClassName : Object.Name,
                                             Object.Line}));
            // The unsupported keywords go to ParseObject too, only to get its specific message.
            // Properties and children land in separate lists, so their order relative to each
            // other in the text is not kept.
            if (IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline"))
                Object.Children.push_back(ParseObject(Depth + 1));
            else
                Object.Properties.push_back(ParseProperty(Depth));
        }
        Advance();
        return Object;
    }

    TProperty ParseProperty(int32_t Depth) {
        TProperty Property;
        Property.Line = FToken.Line;
        Property.Name = ExpectIdent("a property name");
        ExpectSymbol('=', "'='");
        Property.Value = ParseValue(Depth);
        return Property;
    }

    TValue ParseValue(int32_t Depth) {
        TValue Value;
        Value.Line = FToken.Line;
        // Single-token values return from the switch; a symbol leaves it and is sorted out below
        // by its opening bracket.
        switch (FToken.Kind) {
        case TTokenKind::Integer:
            Value.Kind = TValueKind::Integer;
            Value.Int = FToken.Int;
            Advance();
            return Value;
        case TTokenKind::Float:
            Value.Kind = TValueKind::Float;
            Value.Float = FToken.Float;
            Advance();
            return Value;
        case TTokenKind::String:
            Value.Kind = TValueKind::String;
            Value.Text = std::move(FToken.Text);
            Advance();
            // Undoes the line breaks that QuoteString makes: 'ab' + 'cd' becomes abcd. Only
            // strings can be joined.
            while (IsSymbol('+')) {
                Advance();
                if (FToken.Kind != TTokenKind::String) Expected("a string after '+'");
                Value.Text += FToken.Text;
                Advance();
            }
            return Value;
        case TTokenKind::Ident:
            Value.Kind = TValueKind::Ident;
            Value.Text = std::move(FToken.Text);
            Advance();
            return Value;
        case TTokenKind::Symbol:
            break;
        case TTokenKind::End:
            Expected("a value");
        }
        if (IsSymbol('[')) {
            Value.Kind = TValueKind::Set;
            Advance();
            // An empty set is valid, but a comma must be followed by another identifier, so "[a,]"
            // is an error.
            if (!IsSymbol(']')) {
                Value.Idents.push_back(ExpectIdent("an identifier in the set"));
                while (IsSymbol(',')) {
                    Advance();
                    Value.Idents.push_back(ExpectIdent("an identifier in the set"));
                }
            }
            ExpectSymbol(']', "',' or ']'");
        } else if (IsSymbol('{')) {
            Value.Kind = TValueKind::Binary;
            Value.Bytes = ReadBinary();
        } else if (IsSymbol('<')) {
            // A collection is one level deeper than the object holding it, and its items are
            // parsed at that level, so collections within items keep counting up.
            CheckDepth(Depth + 1);
            Value.Kind = TValueKind::Collection;
            Advance();
            while (!IsSymbol('>')) {
                if (!IsKeyword("item")) Expected("'item' or '>'");
                TItem Item;
                Item.Line = FToken.Line;
                Advance();
                while (!IsKeyword("end")) {
                    if (FToken.Kind == TTokenKind::End)
                        ErrorAt(FToken.Line,
                                Format("Collection item (line %d) has no 'end'", {Item.Line}));
                    Item.Properties.push_back(ParseProperty(Depth + 1));
                }
                Advance();
                Value.Items.push_back(std::move(Item));
            }
            Advance();
        } else if (IsSymbol('(')) {
            Error("Lists of values are not supported");
        } else {
            Expected("a value");
        }
        return Value;
    }

    std::string_view FText;
    size_t FPos = 0;
    int32_t FLine = 1;
    TToken FToken;
};

} // namespace

// The tree holds its own copies of all strings, so Text is needed only during the call.
TFormObject Parse(std::string_view Text) {
    return TParser(Text).ParseForm();
}

std::string QuoteString(std::string_view S, std::string_view ContinuationIndent) {
    constexpr size_t LineLength = 64;
    if (S.empty()) return "''";
    std::string Out;
    bool Quoted = false;
    size_t PieceStart = 0;
    for (size_t I = 0; I < S.size(); ++I) {
        // Tested only before a further character, so a break never splits a doubled quote or a #
        // code, and no " +" is left at the end. A piece may run slightly past the limit. For 100
        // letters the first piece is the quote and 63 letters, the second has the other 37.
        if (Out.size() - PieceStart >= LineLength) {
            if (Quoted) Out += '\'';
            Quoted = false;
            Out += " +\n";
            Out += ContinuationIndent;
            PieceStart = Out.size();
        }
        auto C = static_cast<uint8_t>(S[I]);
        // Everything outside printable ASCII is written as byte codes, so a UTF-8 character takes
        // several, and line breaks never appear inside quotes, where ReadString would refuse them.
        if (C >= ' ' && C <= '~') {
            if (!Quoted) Out += '\'';
            Quoted = true;
            Out += C == '\'' ? "''" : std::string(1, static_cast<char>(C));
        } else {
            if (Quoted) Out += '\'';
            Quoted = false;
            Out += Format("#%d", {C});
        }
    }
    if (Quoted) Out += '\'';
    return Out;
}

std::string FormatFloat(double Value) {
    // Infinity and NaN would come out as words, which the parser reads as identifiers.
    if (!std::isfinite(Value)) throw EWriteError("Only finite numbers can be stored in a form");
    char Buffer[32];
    // Without a precision to_chars gives the shortest text that reads back as the same double,
    // which fits easily in the buffer. 2.0 comes out as "2" and gets its ".0" below.
    auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    std::string Text(Buffer, Result.ptr);
    // Always show a fraction or an exponent, so the value reads back as a number with one.
    if (Text.find_first_of(".en") == std::string::npos) Text += ".0";
    return Text;
}

} // namespace Vcl::FormText
