// TStrings: a list of strings with one object per entry, stored in forms as a list of strings;
// TStringList: the list that keeps them, optionally sorted.
//
// Usage:
//     Vcl::TStringList S;
//     S.Add("Sprite"); S.AddObject("ball", Obj); S.Insert(0, "first"); S.Delete(0);
//     S.IndexOf("SPRITE") == 0;                // ignores case
//     S.SetText("a\r\nb\n");                   // one entry a line; Text() ends each with CRLF
//     S.SetCommaText("a,\"b c\",d");           // "a", "b c", "d"; CommaText() quotes as needed
//     S.SetSorted(true); S.SetDuplicates(Vcl::dupIgnore);
//     // A bad index raises EListError "List index out of bounds (%d)".
//
// A published TStrings property (Prop::Object) is stored as "Lines.Strings = ( 'a' 'b' )".
#pragma once

#include <flipbook/platform/vcl/Persistent.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vcl {

class TStrings : public TPersistent {
public:
    const char* ClassName() const override { return "TStrings"; }

    virtual int32_t Count() const = 0;
    virtual const std::string& Strings(int32_t Index) const = 0;
    virtual void SetStrings(int32_t Index, std::string Value) = 0;
    virtual TObject* Objects(int32_t Index) const = 0;
    virtual void SetObjects(int32_t Index, TObject* Value) = 0;

    int32_t Add(std::string S) { return AddObject(std::move(S), nullptr); }
    // The index the string went to.
    virtual int32_t AddObject(std::string S, TObject* Object);
    void Insert(int32_t Index, std::string S) { InsertObject(Index, std::move(S), nullptr); }
    virtual void InsertObject(int32_t Index, std::string S, TObject* Object) = 0;
    virtual void Delete(int32_t Index) = 0;
    virtual void Clear() = 0;
    // The first entry equal to S ignoring case (AnsiCompareText), or -1.
    virtual int32_t IndexOf(std::string_view S) const;
    int32_t IndexOfObject(const TObject* Object) const;

    // Every entry followed by CRLF; setting splits at CRLF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view Value);
    // Entries separated by commas; one with a blank, a comma or a quote is written in double
    // quotes ("" for a quote). Setting splits at commas and blanks outside quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view Value);

    void Assign(TPersistent* Source) override;

protected:
    void DefineProperties(TFiler* Filer) override;
};

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    const char* ClassName() const override { return "TStringList"; }

    int32_t Count() const override { return static_cast<int32_t>(FEntries.size()); }
    const std::string& Strings(int32_t Index) const override;
    // EListError "Operation not allowed on sorted list" while sorted.
    void SetStrings(int32_t Index, std::string Value) override;
    TObject* Objects(int32_t Index) const override;
    void SetObjects(int32_t Index, TObject* Value) override;

    // Sorted: at the string's place, after equal ones; what Duplicates says for an equal one
    // (dupIgnore: the existing index, dupError: EListError "String list does not allow
    // duplicates").
    int32_t AddObject(std::string S, TObject* Object) override;
    // EListError "Operation not allowed on sorted list" while sorted.
    void InsertObject(int32_t Index, std::string S, TObject* Object) override;
    void Delete(int32_t Index) override;
    void Clear() override { FEntries.clear(); }
    int32_t IndexOf(std::string_view S) const override;

    bool Sorted() const { return FSorted; }
    // Sorting ignores case (AnsiCompareText) and keeps equal entries in their order.
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    // Sorted only: true with the index of S, or false with the index where it would go.
    bool Find(std::string_view S, int32_t& Index) const;

private:
    struct TEntry {
        std::string String;
        TObject* Object = nullptr; // not owned
    };
    void CheckIndex(int32_t Index) const;

    std::vector<TEntry> FEntries;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
};

} // namespace Vcl
