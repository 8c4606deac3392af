/*
 * Checks the text helpers: Format with its specifiers and errors, exceptions that carry a
 * formatted message, case mapping and comparison in Windows-1252, and strings loaded by number.
 */
#include <flipbook/platform/vcl/SysUtils.h>

#include <gtest/gtest.h>

#include <climits>

using namespace Vcl;

TEST(Format, FormatsLikeTheVcl) {
    struct Case {
        std::string Actual;
        const char* Expected;
    };
    // Precision pads a number with zeros and leaves the sign out of the count, so -5 with .3 gives
    // -005; for a string it cuts. %x writes capitals in either spelling, and its digits follow the
    // width of the argument's type. An index such as %2:s counts from 0, so it takes "b". A star
    // takes its number from the arguments first: 4, 7 prints 7 in four places.
    const Case Cases[] = {
        {Format("List index out of bounds (%d)", {-1}), "List index out of bounds (-1)"},
        {Format("[%4d][%-4d][%.4d][%.3d]", {42, 42, 42, -5}), "[  42][42  ][0042][-005]"},
        {Format("%x %X %.8x", {255, 65280, 31}), "FF FF00 0000001F"},
        {Format("%x %u", {-1, -1}), "FFFFFFFF 4294967295"},
        {Format("%d %d", {4294967295u, INT_MIN}), "4294967295 -2147483648"},
        {Format("%x %d", {int64_t(-1), int64_t(1) << 40}), "FFFFFFFFFFFFFFFF 1099511627776"},
        // a long and a size_t keep their own width, which is the platform's
        {Format("%x %u", {-1L, ~0UL}),
         sizeof(long) == 4 ? "FFFFFFFF 4294967295" : "FFFFFFFFFFFFFFFF 18446744073709551615"},
        {Format("%x", {~size_t{0}}), sizeof(size_t) == 4 ? "FFFFFFFF" : "FFFFFFFFFFFFFFFF"},
        {Format("[%-5s][%5s][%.2s]", {"ab", "abc", std::string("abcdef")}), "[ab   ][  abc][ab]"},
        {Format("%d%% %2:s %1:s", {100, "a", "b"}), "100% b a"},
        {Format("[%*d][%.*d]", {4, 7, 2, 7}), "[   7][07]"},
        {Format("no specifiers", {}), "no specifiers"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(C.Actual, C.Expected);
}

TEST(Format, RaisesConvertErrorOnMismatch) {
    EXPECT_THROW(Format("%d", {"text"}), EConvertError); // wrong kind
    EXPECT_THROW(Format("%s", {1}), EConvertError);      // wrong kind
    EXPECT_THROW(Format("%d %d", {1}), EConvertError);   // too few arguments
    EXPECT_THROW(Format("%3:d", {1}), EConvertError);    // index out of range
    // An unknown letter, and three specifiers that end before their letter.
    for (const char* Malformed : {"%q", "%", "%5", "%-"}) {
        SCOPED_TRACE(Malformed);
        EXPECT_THROW(Format(Malformed, {1}), EConvertError);
    }
}

TEST(Exception, CarriesMessageAndClassName) {
    try {
        throw EReadError("Stream read error");
    } catch (const EFilerError& E) {
        EXPECT_STREQ(E.ClassName(), "EReadError");
        EXPECT_EQ(E.Message(), "Stream read error");
        EXPECT_STREQ(E.what(), "Stream read error");
    }
    EListError E("Index %d of %s", {3, "list"});
    EXPECT_EQ(E.Message(), "Index 3 of list");
    EXPECT_NE(dynamic_cast<const std::exception*>(&E), nullptr);
}

TEST(AnsiCase, FollowsWindows1252) {
    EXPECT_EQ(AnsiLowerCase("SPRITE Sprite 09_"), "sprite sprite 09_");
    // One fixed offset would not do: C0 moves by 20 hex, 8A by 10 and 9F by 60, while D7 and DF
    // stay as they are.
    EXPECT_EQ(AnsiLowerCase("\xC0\xC4\xD6\xD7\xDE\x8A\x8C\x8E\x9F\xDF"),
              "\xE0\xE4\xF6\xD7\xFE\x9A\x9C\x9E\xFF\xDF");
    EXPECT_EQ(AnsiUpperCase("\xE0\xE4\xF6\xF7\xFE\x9A\x9C\x9E\xFF\xDF"),
              "\xC0\xC4\xD6\xF7\xDE\x8A\x8C\x8E\x9F\xDF");
    EXPECT_EQ(AnsiUpperCase("abc"), "ABC");
}

TEST(AnsiCase, CompareTextIgnoresCase) {
    EXPECT_EQ(AnsiCompareText("Sprite", "sPRITE"), 0);
    // The hex escape ends at the r because that is no hex digit; a letter from a to f would be
    // read into it.
    EXPECT_EQ(AnsiCompareText("\xC4rger", "\xE4RGER"), 0);
    // Decided by c against D; plain byte order would put "abc" after "ABD".
    EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
    EXPECT_GT(AnsiCompareText("abcd", "ABC"), 0);
    EXPECT_LT(AnsiCompareText("", "a"), 0);
    EXPECT_TRUE(AnsiSameText("Ball", "bALL"));
    EXPECT_FALSE(AnsiSameText("Ball", "Balls"));
}

TEST(ResourceStrings, LoadByIdFromTheUnitsTable) {
    const TResStringTable Table{{65271, "Index (%d)"}, {100, "Hello"}};
    EXPECT_EQ(LoadResString(Table, 100), "Hello");
    EXPECT_EQ(LoadResString(Table, 65271), "Index (%d)");
    // An unknown number gives an empty string and raises nothing.
    EXPECT_EQ(LoadResString(Table, 101), "");
}
