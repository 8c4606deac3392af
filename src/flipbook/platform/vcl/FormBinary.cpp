/*
 * Converts forms between their binary TPF0 layout and the TFormObject tree. Parse unwraps a 16-bit
 * or 32-bit resource if there is one, then TBinaryReader walks the bytes with a single offset,
 * recursing through objects, properties, values and collection items. Print goes the other way
 * with TBinaryWriter, which appends to one string, and PrintResource puts a 16-bit resource header
 * in front of that. Reader and writer share the value tags, the flag bits and the rule for names,
 * so a change to the layout has to be made in both. Malformed bytes and trees that cannot be
 * stored end in exceptions.
 */
#include <flipbook/platform/vcl/FormBinary.h>

#include <flipbook/platform/vcl/FormStreaming.h>
#include <flipbook/platform/vcl/SysUtils.h>

#include <cmath>
#include <cstring>

namespace Vcl::FormBinary {

using namespace FormTree;

namespace {

// These numbers are the bytes stored in the form, so they must not be renumbered. vaNull, being
// zero, also serves as the end mark of lists and collections.
enum TValueTag : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

// Bits in the low half of an object's optional flags byte, whose high half is $F: $F3 means
// inherited with a creation index.
constexpr uint8_t ffInherited = 1;
constexpr uint8_t ffChildPos = 2;
constexpr uint8_t ffInline = 4;

constexpr std::string_view Signature = "TPF0";

// Reads the low byte first: 20 00 00 00 in hexadecimal gives 32. There is no range check here, so
// the caller must know that four bytes remain at Pos.
uint32_t Read32(std::string_view Bytes, size_t Pos) {
    uint32_t Value = 0;
    for (size_t I = 0; I < 4; ++I)
        Value |= static_cast<uint32_t>(static_cast<uint8_t>(Bytes[Pos + I])) << (8 * I);
    return Value;
}

// The form inside a 16-bit resource entry: $FF and a numeric type, the name ($FF and a number,
// or characters up to a zero), 16-bit flags, a 32-bit size, the data.
std::string_view InResource16(std::string_view Bytes) {
    // Skips the $FF and the two bytes of the type number.
    size_t Pos = 3;
    if (Bytes.size() < Pos) return {};
    if (Bytes.size() > Pos && static_cast<uint8_t>(Bytes[Pos]) == 0xFF) {
        Pos += 3;
    } else {
        // For the name TFORM1 the zero is at 9, so the flags start at 10, the size at 12 and the
        // data at 16.
        size_t Zero = Bytes.find('\0', Pos);
        if (Zero == std::string_view::npos) return {};
        Pos = Zero + 1;
    }
    Pos += 2;
    // This also catches a name or flags cut short, since Pos may already have run past the end.
    if (Bytes.size() < Pos + 4) return {};
    uint32_t Size = Read32(Bytes, Pos);
    Pos += 4;
    // Compared with what is left, because Pos + Size could wrap around where size_t has 32 bits.
    if (Size > Bytes.size() - Pos) return {};
    return Bytes.substr(Pos, Size);
}

// The first form among the entries of a 32-bit resource file: each entry is its data size, its
// header size, the header and the data, padded to 4 bytes.
std::string_view InResource32(std::string_view Bytes) {
    size_t Pos = 0;
    // The size is tested first so that the subtraction cannot wrap. The loop ends because an
    // accepted header moves Pos on by at least 8.
    while (Bytes.size() >= 8 && Pos <= Bytes.size() - 8) {
        // Some files carry the form right after the 32-byte empty entry, with no header of its own.
        if (Bytes.substr(Pos, 4) == Signature) return Bytes.substr(Pos);
        uint32_t DataSize = Read32(Bytes, Pos);
        uint32_t HeaderSize = Read32(Bytes, Pos + 4);
        // The tests depend on their order: once the header is known to fit, the subtraction for
        // the data cannot wrap. One bad entry ends the search with an empty view.
        if (HeaderSize < 8 || HeaderSize > Bytes.size() - Pos ||
            DataSize > Bytes.size() - Pos - HeaderSize)
            return {};
        std::string_view Data = Bytes.substr(Pos + HeaderSize, DataSize);
        if (Data.substr(0, 4) == Signature) return Data;
        // Rounds up to the next multiple of 4: a 32-byte header with 5 bytes of data takes 40
        // bytes.
        Pos += (static_cast<size_t>(HeaderSize) + DataSize + 3) & ~size_t(3);
    }
    return {};
}

// Recognizes the file by its empty first entry, which has a data size of 0 and a header size of
// 32.
bool IsResource32(std::string_view Bytes) {
    return Bytes.size() >= 8 && Read32(Bytes, 0) == 0 && Read32(Bytes, 4) == 32;
}

// Recursive reader over bytes it does not own, so they must outlive it. FPos stays at or below the
// size of FBytes because reads go through Need or PeekByte before it moves; the subtraction in
// Need relies on that.
class TBinaryReader {
public:
    explicit TBinaryReader(std::string_view Bytes) : FBytes(Bytes) {}

    TFormObject ReadForm() {
        if (FBytes.substr(0, 4) != Signature) Error("The form has no TPF0 signature");
        FPos = 4;
        TFormObject Root = ReadObject(1);
        // The root object must use up the form exactly.
        if (FPos != FBytes.size()) Error("Bytes after the end of the form");
        return Root;
    }

private:
    // Reports the current FPos, so callers that have already read the bad item step back to its
    // start first.
    [[noreturn]] void Error(const std::string& Message) const {
        throw EFormReadError(0, Format("Offset %d: %s", {static_cast<int64_t>(FPos), Message}));
    }

    void Need(size_t Count) const {
        if (Count > FBytes.size() - FPos) Error("Unexpected end of the form");
    }
    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(FBytes[FPos++]);
    }
    uint8_t PeekByte() const {
        Need(1);
        return static_cast<uint8_t>(FBytes[FPos]);
    }
    uint64_t Unsigned(size_t Size) {
        Need(Size);
        uint64_t Value = 0;
        for (size_t I = 0; I < Size; ++I)
            Value |= static_cast<uint64_t>(static_cast<uint8_t>(FBytes[FPos + I])) << (8 * I);
        FPos += Size;
        return Value;
    }
    // A 32-bit length, at most what is left of the form.
    size_t Length(size_t UnitSize) {
        // Taken as signed, so FF FF FF FF is -1 and is refused instead of being a huge count.
        auto Count = static_cast<int32_t>(Unsigned(4));
        if (Count < 0) {
            FPos -= 4;
            Error("Negative length");
        }
        // Checked before the caller allocates anything. The largest count times 2, the largest
        // unit in use, still fits 32 bits.
        Need(static_cast<size_t>(Count) * UnitSize);
        return static_cast<size_t>(Count);
    }
    std::string_view Take(size_t Count) {
        Need(Count);
        std::string_view Piece = FBytes.substr(FPos, Count);
        FPos += Count;
        return Piece;
    }
    std::string ShortString() { return std::string(Take(Byte())); }
    // A short string that is empty or a name by the rule of IsName; an error at its offset.
    std::string Name(const char* What, bool Dotted) {
        // Kept so that the error points at the length byte and not behind the name. Empty names
        // pass, since they end property lists and sets; callers that need a name test for it.
        const size_t Start = FPos;
        std::string S = ShortString();
        if (!S.empty() && !IsName(S, Dotted)) {
            FPos = Start;
            Error(InvalidName(What, S));
        }
        return S;
    }

    void CheckDepth(int32_t Depth) const {
        // Reading recurses with the nesting of the data, so this limit keeps a form from
        // exhausting the stack.
        if (Depth > MaxDepth) Error("Objects and collections are nested too deeply");
    }

    TFormObject ReadObject(int32_t Depth) {
        CheckDepth(Depth);
        TFormObject Object;
        // A byte from $F0 up is a flags byte; a lower one is already the length of the class name
        // and is left unread.
        if ((PeekByte() & 0xF0) == 0xF0) {
            uint8_t Flags = Byte() & 0x0F;
            // Inline wins when both bits are set.
            if (Flags & ffInline)
                Object.Kind = TObjectKind::Inline;
            else if (Flags & ffInherited)
                Object.Kind = TObjectKind::Inherited;
            if (Flags & ffChildPos) {
                TValue Index = ReadValue(Depth);
                // The index is stored as an ordinary tagged value, so its kind and range have to
                // be tested before the cast to 32 bits.
                if (Index.Kind != TValueKind::Integer || Index.Int < 0 || Index.Int > INT32_MAX)
                    Error("Invalid creation index");
                Object.Index = static_cast<int32_t>(Index.Int);
            }
        }
        Object.ClassName = Name("class name", false);
        if (Object.ClassName.empty()) Error("An object has no class name");
        Object.Name = Name("object name", false);
        Object.Properties = ReadProperties(Depth);
        // A child starts with a flags byte or the length of a class name that is not empty, so a
        // zero byte can only be the end mark. The increment after the loop steps over it.
        while (PeekByte() != 0)
            Object.Children.push_back(ReadObject(Depth + 1));
        ++FPos;
        // The tree is held while its components are made: without the slack of its growth.
        Object.Children.shrink_to_fit();
        return Object;
    }

    std::vector<TProperty> ReadProperties(int32_t Depth) {
        std::vector<TProperty> Properties;
        while (true) {
            TProperty Property;
            Property.Name = Name("property name", true);
            // An empty name, a single zero byte, ends the list and is consumed here.
            if (Property.Name.empty()) return Properties;
            Property.Value = ReadValue(Depth);
            Properties.push_back(std::move(Property));
        }
    }

    double Finite(double Value) {
        if (!std::isfinite(Value)) Error("Number is out of range");
        return Value;
    }

    // An 80-bit extended: 64-bit mantissa with its integer bit, 15-bit exponent, sign.
    double Extended() {
        uint64_t Mantissa = Unsigned(8);
        auto SignExp = static_cast<uint16_t>(Unsigned(2));
        int Exponent = SignExp & 0x7FFF;
        // This exponent is kept for infinities and NaNs, which a form may not hold.
        if (Exponent == 0x7FFF) Error("Number is out of range");
        // The mantissa counts as a whole number, hence the extra 63: mantissa 2^63 with exponent
        // 16383 gives 2^63 x 2^-63 = 1. Values beyond the range of a double become infinite and
        // are caught by Finite.
        double Value = std::ldexp(static_cast<double>(Mantissa), Exponent - 16383 - 63);
        return Finite(SignExp & 0x8000 ? -Value : Value);
    }

    // Size must be the size of T. For a float the copy takes the first four bytes of Raw, which
    // are the low ones on a little-endian machine.
    template <class T> T Bits(size_t Size) {
        uint64_t Raw = Unsigned(Size);
        T Value;
        std::memcpy(&Value, &Raw, sizeof Value);
        return Value;
    }

    // Reads a tag and the value that belongs to it. Depth is that of the enclosing object or
    // value; lists and collections pass on one more, so they count towards the same limit as
    // objects.
    TValue ReadValue(int32_t Depth) {
        TValue Value;
        size_t Start = FPos;
        uint8_t Tag = Byte();
        auto Integer = [&](int64_t V) {
            Value.Kind = TValueKind::Integer;
            Value.Int = V;
        };
        auto Float = [&](TFloatType Type, double V) {
            Value.Kind = TValueKind::Float;
            Value.FloatType = Type;
            Value.Float = Finite(V);
        };
        switch (Tag) {
        case vaNull:
            // The tags for fixed words become ordinary identifiers in the tree; WriteIdent turns
            // them back into tags.
            return IdentValue("Null");
        case vaFalse:
            return IdentValue("False");
        case vaTrue:
            return IdentValue("True");
        case vaNil:
            return IdentValue("nil");
        case vaIdent:
            Value = IdentValue(Name("identifier", true));
            if (Value.Text.empty()) Error("Empty identifier");
            return Value;
        case vaInt8:
            // The cast to the signed type of the stored width extends the sign: $FF becomes -1.
            Integer(static_cast<int8_t>(Unsigned(1)));
            return Value;
        case vaInt16:
            Integer(static_cast<int16_t>(Unsigned(2)));
            return Value;
        case vaInt32:
            Integer(static_cast<int32_t>(Unsigned(4)));
            return Value;
        case vaInt64:
            Integer(static_cast<int64_t>(Unsigned(8)));
            return Value;
        case vaExtended:
            Float(TFloatType::Extended, Extended());
            return Value;
        case vaSingle:
            Float(TFloatType::Single, static_cast<double>(Bits<float>(4)));
            return Value;
        case vaDouble:
            Float(TFloatType::Double, Bits<double>(8));
            return Value;
        case vaDate:
            Float(TFloatType::Date, Bits<double>(8));
            return Value;
        case vaCurrency:
            // Currency is a whole number of ten-thousandths, so 125000 is 12.5. Int keeps the
            // exact number, which is what WriteFloat stores; Float is for use as a number.
            Value.Int = static_cast<int64_t>(Unsigned(8));
            Float(TFloatType::Currency, static_cast<double>(Value.Int) / 10000);
            return Value;
        case vaString:
            return StringValue(WideFromAnsi(Take(Byte())));
        case vaLString:
            return StringValue(WideFromAnsi(Take(Length(1))));
        case vaUTF8String:
            return StringValue(WideFromUtf8(Take(Length(1))));
        case vaWString: {
            // The length counts 16-bit units, so twice as many bytes are taken.
            std::string_view Units = Take(Length(2) * 2);
            std::u16string Chars(Units.size() / 2, u'\0');
            for (size_t I = 0; I < Chars.size(); ++I)
                Chars[I] = static_cast<char16_t>(static_cast<uint8_t>(Units[2 * I]) |
                                                 static_cast<uint8_t>(Units[2 * I + 1]) << 8);
            return StringValue(std::move(Chars));
        }
        case vaBinary: {
            std::string_view Data = Take(Length(1));
            Value.Kind = TValueKind::Binary;
            Value.Bytes.assign(Data.begin(), Data.end());
            return Value;
        }
        case vaSet:
            Value.Kind = TValueKind::Set;
            // The members are short strings, and an empty one ends the set.
            for (std::string Ident = Name("set member", true); !Ident.empty();
                 Ident = Name("set member", true))
                Value.Idents.push_back(std::move(Ident));
            return Value;
        case vaList:
            CheckDepth(Depth + 1);
            Value.Kind = TValueKind::List;
            // The elements follow one another without a count; a zero byte ends them.
            while (PeekByte() != vaNull)
                Value.Elements.push_back(ReadValue(Depth + 1));
            ++FPos;
            return Value;
        case vaCollection:
            CheckDepth(Depth + 1);
            Value.Kind = TValueKind::Collection;
            while (PeekByte() != vaNull)
                Value.Items.push_back(ReadItem(Depth + 1));
            ++FPos;
            return Value;
        default:
            // Steps back so that the offset in the error is that of the tag.
            FPos = Start;
            Error(Format("Unknown value type %d", {Tag}));
        }
    }

    TItem ReadItem(int32_t Depth) {
        TItem Item;
        uint8_t Tag = PeekByte();
        // An item may have an order index in front of its vaList tag; an integer tag here tells
        // that it does.
        if (Tag == vaInt8 || Tag == vaInt16 || Tag == vaInt32) {
            Item.HasIndex = true;
            Item.Index = ReadValue(Depth).Int;
            if (Item.Index < 0) Error("Invalid order index");
        }
        if (Byte() != vaList) {
            // Steps back to the byte that should have been the tag, for the offset in the error.
            --FPos;
            Error("Expected a collection item");
        }
        // The zero that ends the properties ends the item as well.
        Item.Properties = ReadProperties(Depth);
        return Item;
    }

    std::string_view FBytes;
    size_t FPos = 0;
};

// Mirrors TBinaryReader method by method. What is written must pass the reader's checks, so names,
// lengths and numbers are tested here and raise EWriteError.
class TBinaryWriter {
public:
    std::string Write(const TFormObject& Root) {
        FBytes = Signature;
        WriteObject(Root);
        // Moves the finished text out; Write starts by assigning FBytes, so nothing of an earlier
        // form is carried over.
        return std::move(FBytes);
    }

private:
    void Byte(uint8_t B) { FBytes += static_cast<char>(B); }
    // Stores the lowest Size bytes, low byte first. A negative number arrives in two's complement,
    // so -2 in one byte is $FE.
    void Unsigned(uint64_t Value, size_t Size) {
        for (size_t I = 0; I < Size; ++I)
            Byte(static_cast<uint8_t>(Value >> (8 * I)));
    }
    void Length(size_t Count) {
        // The reader takes lengths as signed 32-bit numbers.
        if (Count > INT32_MAX) throw EWriteError("A value is too large for a binary form");
        Unsigned(Count, 4);
    }
    // A name by the rule the reader enforces (IsName), as a short string.
    void Name(std::string_view S, const char* What, bool Dotted) {
        if (!IsName(S, Dotted)) throw EWriteError(InvalidName(What, S));
        Byte(static_cast<uint8_t>(S.size()));
        FBytes += S;
    }

    void WriteObject(const TFormObject& Object) {
        uint8_t Flags = Object.Kind == TObjectKind::Inline      ? ffInline
                        : Object.Kind == TObjectKind::Inherited ? ffInherited
                                                                : 0;
        // A negative index means that the object has none.
        if (Object.Index >= 0) Flags |= ffChildPos;
        // A class name of $F0 characters or more has a length byte that reads as a flags byte:
        // it goes behind a flags byte of no flags.
        if (Flags != 0 || Object.ClassName.size() >= 0xF0) Byte(0xF0 | Flags);
        // The index stands between the flags and the class name. An inherited object with index 3
        // starts with F3 02 03: the flags, vaInt8 and the number.
        if (Object.Index >= 0) WriteInteger(Object.Index);
        Name(Object.ClassName, "class name", false);
        // An object may have no name; that is stored as a zero length without the test for names.
        if (Object.Name.empty())
            Byte(0);
        else
            Name(Object.Name, "object name", false);
        WriteProperties(Object.Properties);
        for (const TFormObject& Child : Object.Children)
            WriteObject(Child);
        Byte(0);
    }

    void WriteProperties(const std::vector<TProperty>& Properties) {
        for (const TProperty& Property : Properties) {
            Name(Property.Name, "property name", true);
            WriteValue(Property.Value);
        }
        // Reads as an empty property name, which ends the list.
        Byte(0);
    }

    // The smallest integer type that holds the value.
    void WriteInteger(int64_t V) {
        // The tag has to tell the signed width, so 127 takes one byte but 200 takes two.
        if (V >= INT8_MIN && V <= INT8_MAX) {
            Byte(vaInt8);
            Unsigned(static_cast<uint64_t>(V), 1);
        } else if (V >= INT16_MIN && V <= INT16_MAX) {
            Byte(vaInt16);
            Unsigned(static_cast<uint64_t>(V), 2);
        } else if (V >= INT32_MIN && V <= INT32_MAX) {
            Byte(vaInt32);
            Unsigned(static_cast<uint64_t>(V), 4);
        } else {
            Byte(vaInt64);
            Unsigned(static_cast<uint64_t>(V), 8);
        }
    }

    template <class T> void Bits(T Value) {
        uint64_t Raw = 0;
        std::memcpy(&Raw, &Value, sizeof Value);
        Unsigned(Raw, sizeof Value);
    }

    // Builds the 80-bit layout that Extended reads. For 1.0, frexp gives 0.5 and 1, so the
    // mantissa is 2^63 and the exponent 16383. Zero keeps both at 0.
    void WriteExtended(double Value) {
        uint64_t Mantissa = 0;
        int Exponent = 0;
        if (Value != 0) {
            int Binary = 0;
            double Fraction = std::frexp(std::fabs(Value), &Binary); // in [0.5, 1)
            // The fraction is below 1, so the product stays below 2^64 and fits.
            Mantissa = static_cast<uint64_t>(std::ldexp(Fraction, 64));
            Exponent = Binary - 1 + 16383;
        }
        Unsigned(Mantissa, 8);
        // signbit, unlike a comparison with 0, also keeps the sign of -0.
        Unsigned(static_cast<uint64_t>(Exponent) | (std::signbit(Value) ? 0x8000u : 0u), 2);
    }

    void WriteFloat(const TValue& Value) {
        // Tested before the tag is written, as the reader refuses infinities and NaNs.
        if (!std::isfinite(Value.Float))
            throw EWriteError("Only finite numbers can be stored in a form");
        switch (Value.FloatType) {
        case TFloatType::Extended:
            Byte(vaExtended);
            return WriteExtended(Value.Float);
        case TFloatType::Single:
            Byte(vaSingle);
            return Bits(static_cast<float>(Value.Float));
        case TFloatType::Double:
            Byte(vaDouble);
            return Bits(Value.Float);
        case TFloatType::Date:
            Byte(vaDate);
            return Bits(Value.Float);
        case TFloatType::Currency:
            Byte(vaCurrency);
            // Stores Int and not Float, so code that makes a currency value must set Int to the
            // amount times 10000.
            return Unsigned(static_cast<uint64_t>(Value.Int), 8);
        }
    }

    void WriteString(std::u16string_view Chars) {
        // Text that fits the ANSI code page takes one of the ANSI tags: up to 255 bytes a length
        // byte is enough, from 256 on the length has 32 bits. Other text is stored as 16-bit
        // units. vaUTF8String is read but not written.
        if (FitsAnsi(Chars)) {
            std::string Bytes = AnsiFromWide(Chars);
            if (Bytes.size() <= 255) {
                Byte(vaString);
                Byte(static_cast<uint8_t>(Bytes.size()));
            } else {
                Byte(vaLString);
                Length(Bytes.size());
            }
            FBytes += Bytes;
            return;
        }
        Byte(vaWString);
        // Counts units and not bytes, as the reader doubles it.
        Length(Chars.size());
        for (char16_t C : Chars)
            Unsigned(C, 2);
    }

    void WriteIdent(const std::string& Ident) {
        // The comparison ignores case, so "TRUE" is stored as vaTrue and reads back as "True".
        if (AnsiSameText(Ident, "True"))
            Byte(vaTrue);
        else if (AnsiSameText(Ident, "False"))
            Byte(vaFalse);
        else if (AnsiSameText(Ident, "nil"))
            Byte(vaNil);
        else if (AnsiSameText(Ident, "Null"))
            Byte(vaNull);
        else {
            Byte(vaIdent);
            Name(Ident, "identifier", true);
        }
    }

    void WriteValue(const TValue& Value) {
        switch (Value.Kind) {
        case TValueKind::Integer:
            return WriteInteger(Value.Int);
        case TValueKind::Float:
            return WriteFloat(Value);
        case TValueKind::String:
            return WriteString(Value.Chars);
        case TValueKind::Ident:
            return WriteIdent(Value.Text);
        case TValueKind::Set:
            Byte(vaSet);
            for (const std::string& Ident : Value.Idents)
                Name(Ident, "set member", true);
            return Byte(0);
        case TValueKind::Binary:
            Byte(vaBinary);
            Length(Value.Bytes.size());
            FBytes.append(Value.Bytes.begin(), Value.Bytes.end());
            return;
        case TValueKind::Collection:
            Byte(vaCollection);
            for (const TItem& Item : Value.Items) {
                // The index goes before the vaList tag, where ReadItem looks for it.
                if (Item.HasIndex) WriteInteger(Item.Index);
                Byte(vaList);
                WriteProperties(Item.Properties);
            }
            return Byte(vaNull);
        case TValueKind::List:
            Byte(vaList);
            for (const TValue& Element : Value.Elements)
                WriteValue(Element);
            return Byte(vaNull);
        }
    }

    std::string FBytes;
};

} // namespace

// Looks at the first bytes alone; a form that passes can still fail in Parse. A leading $FF counts
// as a 16-bit resource.
bool IsBinary(std::string_view Bytes) {
    return Bytes.substr(0, 4) == Signature ||
           (!Bytes.empty() && static_cast<uint8_t>(Bytes[0]) == 0xFF) || IsResource32(Bytes);
}

TFormObject Parse(std::string_view Bytes) {
    std::string_view Form = Bytes;
    if (!Bytes.empty() && static_cast<uint8_t>(Bytes[0]) == 0xFF)
        Form = InResource16(Bytes);
    else if (IsResource32(Bytes))
        Form = InResource32(Bytes);
    // Applies to unwrapped data; an unwrapping that failed gives an empty view, which also ends
    // here. For a bare form the two pointers are equal, and ReadForm reports a missing signature
    // itself.
    if (Form.data() != Bytes.data() && Form.substr(0, 4) != Signature)
        throw EReadError("The resource holds no binary form");
    return TBinaryReader(Form).ReadForm();
}

std::string Print(const TFormObject& Root) {
    return TBinaryWriter().Write(Root);
}

std::string PrintResource(const TFormObject& Root) {
    // Printed first because its size goes into the header.
    std::string Form = Print(Root);
    std::string Bytes = "\xFF\x0A";
    // Zero bytes are appended as characters, since a string literal would end at them.
    Bytes += '\0';
    Bytes += AnsiUpperCase(Root.ClassName);
    Bytes += '\0';
    Bytes += "\x30\x10";
    // The size is stored low byte first, as Read32 expects it in InResource16.
    for (size_t I = 0; I < 4; ++I)
        Bytes += static_cast<char>(static_cast<uint32_t>(Form.size()) >> (8 * I));
    return Bytes + Form;
}

} // namespace Vcl::FormBinary
