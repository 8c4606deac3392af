// TStrings and TStringList: lines, comma text, sorting and duplicates, and string lists in forms.
#include "FormFixtures.h"

#include <gtest/gtest.h>

using Vcl::TStringList;

namespace {

// Copies the entries into a vector, so that a test compares the whole list at once, with count and
// order.
std::vector<std::string> Entries(const Vcl::TStrings& S) {
    std::vector<std::string> Result;
    for (int32_t I = 0; I < S.Count(); ++I)
        Result.push_back(S.Strings(I));
    return Result;
}

} // namespace

TEST(TStringList, TextSplitsAtEveryLineEndAndEndsEachLineWithCrLf) {
    TStringList S;
    // A CR LF pair is one line end, and so is each LF or CR alone. The last line needs none.
    S.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(Entries(S), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(S.Text(), "a\r\nb\r\nc\r\nd\r\n");
    // The closing line end adds no empty entry: three ends give three entries.
    S.SetText("\n\nx\n");
    EXPECT_EQ(Entries(S), (std::vector<std::string>{"", "", "x"}));
    S.SetText("");
    EXPECT_EQ(S.Count(), 0);
}

TEST(TStringList, CommaTextQuotesWhatNeedsIt) {
    struct TCase {
        const char* Text;
        std::vector<std::string> Entries;
        const char* Written;
    };
    // Blanks and tabs separate like commas, and blanks around a comma add nothing. A comma at the
    // end still opens one more entry, so "a,,b," has four. Empty entries are written as a quoted
    // pair, as they would otherwise be lost to the eye, and a quote inside an entry is doubled.
    const TCase Cases[] = {
        {"a,b,c", {"a", "b", "c"}, "a,b,c"},
        {"a b\tc", {"a", "b", "c"}, "a,b,c"},
        {"\"a b\",\"say \"\"hi\"\"\",d",
         {"a b", "say \"hi\"", "d"},
         "\"a b\",\"say \"\"hi\"\"\",d"},
        {"a,,b,", {"a", "", "b", ""}, "a,\"\",b,\"\""},
        {"  x  ,  y  ", {"x", "y"}, "x,y"},
        {"", {}, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TStringList S;
        S.SetCommaText(Case.Text);
        EXPECT_EQ(Entries(S), Case.Entries);
        EXPECT_EQ(S.CommaText(), Case.Written);
    }
}

TEST(TStringList, SortedListsKeepOrderAndFollowDuplicates) {
    TStringList S;
    S.Add("pear");
    S.Add("Apple");
    S.Add("fig");
    // Sorts the entries already there, without regard to case.
    S.SetSorted(true);
    EXPECT_EQ(Entries(S), (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(S.Add("banana"), 1);
    EXPECT_EQ(S.Add("APPLE"), 0); // dupIgnore: the one there
    EXPECT_EQ(S.Count(), 4);
    EXPECT_EQ(S.IndexOf("PEAR"), 3);
    EXPECT_EQ(S.IndexOf("kiwi"), -1);
    S.SetDuplicates(Vcl::dupAccept);
    // The list is Apple, banana, fig, pear, and the new entry goes behind its equal at 2.
    EXPECT_EQ(S.Add("fig"), 3);
    S.SetDuplicates(Vcl::dupError);
    EXPECT_THROW(S.Add("Fig"), Vcl::EListError);
    // A sorted list picks the place itself, so a given index is refused even when it would fit.
    EXPECT_THROW(S.Insert(0, "a"), Vcl::EListError);
    EXPECT_THROW(S.Delete(9), Vcl::EListError);
    Vcl::TObject Tag;
    S.SetObjects(0, &Tag);
    EXPECT_EQ(S.IndexOfObject(&Tag), 0);
    TStringList Copy;
    Copy.Assign(&S);
    EXPECT_EQ(Entries(Copy), Entries(S));
    // Assign copies the object pointers along with the strings.
    EXPECT_EQ(Copy.Objects(0), &Tag);
}

TEST(TStringList, AFormListFillsTheStringsProperty) {
    FormTest::TTestForm Form(nullptr);
    Vcl::ReadComponentText("object Form1: TTestForm\n  object Part1: TTestPart\n"
                           "    Lines.Strings = (\n      'first'\n      ''\n      'Caf'#233)\n"
                           "  end\nend\n",
                           &Form);
    // #233 is the character with code E9 in hex, joined to the quoted text before it.
    EXPECT_EQ(Entries(*Form.Part1->Lines()), (std::vector<std::string>{"first", "", "Caf\xE9"}));
    std::string Text = Vcl::WriteComponentText(&Form);
    // Looks for a fragment only, since the form's text holds other lines too.
    EXPECT_NE(Text.find("    Lines.Strings = (\n      'first'\n      ''\n      'Caf'#233)\n"),
              std::string::npos)
        << Text;
}
