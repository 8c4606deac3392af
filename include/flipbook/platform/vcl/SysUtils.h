// The run-time basics every unit stands on: the root object, exceptions, Format, ANSI case
// handling and resource strings.
//
// Usage:
//     throw Vcl::EListError(Vcl::Format("List index out of bounds (%d)", {Index}));
//     throw Vcl::EReadError("Stream read error");
//     catch (const Vcl::Exception& E) { E.Message(); E.ClassName(); }
//     Vcl::Format("%-8s|%5.3d|%x|%u|%%", {"ab", -5, 255u, 7u})   // "ab      | -005|FF|7|%"
//     Vcl::AnsiLowerCase("\xC4X") == "\xE4x";  Vcl::AnsiCompareText("abc", "ABD") < 0
//
//     // A unit keeps its strings in its own table and loads them by id:
//     static const Vcl::TResStringTable Strings{{100, "Hello %s"}, {101, "Bye"}};
//     Vcl::LoadResString(Strings, 100)     // "Hello %s"; "" for an id not in the table
//
// Format follows the VCL: "%" [index ":"] ["-"] [width] ["." precision] type, where width and
// precision may be "*" (taken from the arguments). Types d, u, x (upper-case hex digits), s; for
// d, u and x the precision is the least number of digits (zero-padded), for s the most characters.
// A format that does not fit its arguments raises EConvertError.
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vcl {

// The root of every class of the framework.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
};

// One argument of Format: an integer (kept with its width and signedness) or a string.
class TFormatArg {
public:
    enum class TKind { Int32, UInt32, Int64, String };

    TFormatArg(int Value) : FKind(TKind::Int32), FInt(Value) {}
    TFormatArg(unsigned Value) : FKind(TKind::UInt32), FInt(Value) {}
    // long is 64 bits wide on 64-bit Linux and 32 on 32-bit targets (and WebAssembly).
    TFormatArg(long Value) : FKind(sizeof(long) == 4 ? TKind::Int32 : TKind::Int64), FInt(Value) {}
    TFormatArg(long long Value) : FKind(TKind::Int64), FInt(Value) {}
    TFormatArg(unsigned long Value)
        : FKind(sizeof(long) == 4 ? TKind::UInt32 : TKind::Int64),
          FInt(static_cast<int64_t>(Value)) {}
    TFormatArg(unsigned long long Value) : FKind(TKind::Int64), FInt(static_cast<int64_t>(Value)) {}
    TFormatArg(short Value) : TFormatArg(static_cast<int>(Value)) {}
    TFormatArg(unsigned short Value) : TFormatArg(static_cast<int>(Value)) {}
    TFormatArg(signed char Value) : TFormatArg(static_cast<int>(Value)) {}
    TFormatArg(unsigned char Value) : TFormatArg(static_cast<int>(Value)) {}
    TFormatArg(const char* Value) : FKind(TKind::String), FString(Value ? Value : "") {}
    TFormatArg(const std::string& Value) : FKind(TKind::String), FString(Value) {}
    TFormatArg(std::string_view Value) : FKind(TKind::String), FString(Value) {}

    TKind Kind() const { return FKind; }
    int64_t Int() const { return FInt; }
    std::string_view String() const { return FString; }

private:
    TKind FKind;
    int64_t FInt = 0;
    std::string_view FString;
};

std::string Format(std::string_view Fmt, std::initializer_list<TFormatArg> Args);

// The base of every exception the framework raises; it carries the message.
class Exception : public TObject, public std::exception {
public:
    explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
    Exception(std::string_view Fmt, std::initializer_list<TFormatArg> Args)
        : FMessage(Format(Fmt, Args)) {}
    const char* ClassName() const override { return "Exception"; }
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const { return FMessage; }
    void SetMessage(std::string Value) { FMessage = std::move(Value); }

private:
    std::string FMessage;
};

#define FLIPBOOK_VCL_EXCEPTION(Name, Base)                                                         \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const override { return #Name; }                                   \
    }

FLIPBOOK_VCL_EXCEPTION(EConvertError, Exception);
FLIPBOOK_VCL_EXCEPTION(EInvalidCast, Exception);
FLIPBOOK_VCL_EXCEPTION(EInvalidOperation, Exception);
FLIPBOOK_VCL_EXCEPTION(EOutOfMemory, Exception);
FLIPBOOK_VCL_EXCEPTION(EOutOfResources, Exception);
FLIPBOOK_VCL_EXCEPTION(EListError, Exception);
FLIPBOOK_VCL_EXCEPTION(EComponentError, Exception);
FLIPBOOK_VCL_EXCEPTION(EStreamError, Exception);
FLIPBOOK_VCL_EXCEPTION(EFilerError, EStreamError);
FLIPBOOK_VCL_EXCEPTION(EReadError, EFilerError);
FLIPBOOK_VCL_EXCEPTION(EWriteError, EFilerError);
FLIPBOOK_VCL_EXCEPTION(EClassNotFound, EFilerError);
FLIPBOOK_VCL_EXCEPTION(EInvalidGraphic, Exception);
FLIPBOOK_VCL_EXCEPTION(EInvalidGraphicOperation, Exception);
FLIPBOOK_VCL_EXCEPTION(EResNotFound, Exception);

#undef FLIPBOOK_VCL_EXCEPTION

// Case mapping and case-blind comparison on Windows-1252 bytes.
std::string AnsiLowerCase(std::string_view S);
std::string AnsiUpperCase(std::string_view S);
// < 0, 0 or > 0. Both strings are lower-cased and then compared byte by byte; this is an ordinal
// order, not a linguistic one: the framework only ever asks for equality and a stable order.
int AnsiCompareText(std::string_view S1, std::string_view S2);
bool AnsiSameText(std::string_view S1, std::string_view S2);

// True for a Pascal identifier: a letter or '_' and then letters, digits or '_'.
bool IsValidIdent(std::string_view Ident);

// A unit's string resources: (id, text) pairs.
class TResStringTable {
public:
    TResStringTable(std::initializer_list<std::pair<int32_t, const char*>> Entries);
    // The text of Id, or nullptr when the table has none.
    const char* Find(int32_t Id) const;

private:
    std::vector<std::pair<int32_t, const char*>> FEntries; // sorted by id
};

// The text of a string resource; "" when the id is not in the table (a missing resource).
std::string LoadResString(const TResStringTable& Table, int32_t Id);

} // namespace Vcl
