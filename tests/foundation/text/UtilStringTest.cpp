/*
 * Runs the string helpers over tables of cases: editing, replacing, searching, wildcards,
 * separated fields, conversions and natural ordering. The editing helpers change the CString they
 * are given and return a reference to it, while the replacing ones change it and return a count.
 * Positions and lengths count characters, so an emoji takes one place. Out-of-range positions have
 * defined results, and these edge cases make up much of the tables.
 */
#include "foundation/text/UtilString.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// An emoji: one character here, two code units in UTF-16.
#define EMOJI L"\U0001F600"

struct EditCase {
    const wchar_t* text;
    // A callable lets one table mix different editing functions and arguments.
    std::function<void(CString&)> edit;
    const wchar_t* expected;
};

void ExpectEdits(const std::vector<EditCase>& cases)
{
    for (const EditCase& c : cases) {
        // Each case edits its own copy, built from the literal.
        CString text = c.text;
        c.edit(text);
        EXPECT_EQ(text, CString(c.expected)) << "from " << testing::PrintToString(CString(c.text));
    }
}

TEST(UtilStringTest, InsertAndDelete)
{
    // A position past the end is filled up with spaces, so inserting at 5 in "ab" adds three of
    // them first, but an empty insertion adds none. A negative position counts as 0 and a negative
    // count reaches to the end. Inserting a text into itself uses its value from before the edit:
    // "ab" at 1 gives a, ab, b.
    ExpectEdits({
        {L"ab", [](CString& s) { StringInsert(s, 5, L"x"); }, L"ab   x"},
        {L"ab", [](CString& s) { StringInsert(s, 2, L"x"); }, L"abx"},
        {L"abc", [](CString& s) { StringInsert(s, 1, L"XY"); }, L"aXYbc"},
        {L"ab", [](CString& s) { StringInsert(s, 5, L""); }, L"ab"},
        {L"ab", [](CString& s) { StringInsert(s, -3, L"x"); }, L"xab"},
        {L"", [](CString& s) { StringInsert(s, 0, L"x"); }, L"x"},
        {L"ab", [](CString& s) { StringInsert(s, 1, s); }, L"aabb"},
        {L"abcdef", [](CString& s) { StringDelete(s, 1, 2); }, L"adef"},
        {L"abcdef", [](CString& s) { StringDelete(s, 4, 10); }, L"abcd"},
        {L"abcdef", [](CString& s) { StringDelete(s, 2, -1); }, L"ab"},
        {L"abcdef", [](CString& s) { StringDelete(s, 6, 1); }, L"abcdef"},
        {L"abcdef", [](CString& s) { StringDelete(s, 0, 0); }, L"abcdef"},
        {L"a" EMOJI L"b", [](CString& s) { StringDelete(s, 1, 1); }, L"ab"},
        {L"abcdef", [](CString& s) { StringReplaceRange(s, 1, 2, L"XY Z"); }, L"aXY Zdef"},
        {L"ab", [](CString& s) { StringReplaceRange(s, 4, 2, L"x"); }, L"ab  x"},
        {L"abc", [](CString& s) { StringReplaceRange(s, 1, -1, L""); }, L"a"},
    });
}

TEST(UtilStringTest, EditingReturnsTheTextItChanged)
{
    // The addresses show that no copy is returned. The text goes from "ab" to "axb", "xb", "yb"
    // and "yb,z"; the last call finds no digits and changes nothing.
    CString text = L"ab";
    EXPECT_EQ(&StringInsert(text, 1, L"x"), &text);
    EXPECT_EQ(&StringDelete(text, 0, 1), &text);
    EXPECT_EQ(&StringReplaceRange(text, 0, 1, L"y"), &text);
    EXPECT_EQ(&SetTextField(text, L',', 1, L"z"), &text);
    EXPECT_EQ(&ToSuperscriptDigits(text), &text);
    EXPECT_EQ(text, CString(L"yb,z"));
}

TEST(UtilStringTest, SetTextFieldKeepsEveryOtherField)
{
    // Missing fields are created empty: setting field 3 of "a,b" adds two separators, one of them
    // for the empty field 2. A text without the separator is field 0 as a whole. The new value is
    // not escaped, so "x,y" makes two fields, and a negative index changes nothing.
    ExpectEdits({
        {L"a,b", [](CString& s) { SetTextField(s, L',', 3, L"x"); }, L"a,b,,x"},
        {L"a,b,c", [](CString& s) { SetTextField(s, L',', 1, L"X"); }, L"a,X,c"},
        {L"a,b,c", [](CString& s) { SetTextField(s, L',', 0, L""); }, L",b,c"},
        {L"a,b,c", [](CString& s) { SetTextField(s, L',', 2, L"x,y"); }, L"a,b,x,y"},
        {L"a,", [](CString& s) { SetTextField(s, L',', 1, L"x"); }, L"a,x"},
        {L",,", [](CString& s) { SetTextField(s, L',', 1, L"x"); }, L",x,"},
        {L"", [](CString& s) { SetTextField(s, L',', 0, L"x"); }, L"x"},
        {L"", [](CString& s) { SetTextField(s, L',', 2, L"x"); }, L",,x"},
        {L"a;b", [](CString& s) { SetTextField(s, L',', 0, L"x"); }, L"x"},
        {L"a,b", [](CString& s) { SetTextField(s, L',', -1, L"x"); }, L"a,b"},
    });
}

TEST(UtilStringTest, SuperscriptDigits)
{
    // The superscripts of 1, 2 and 3 lie at U+00B9, U+00B2 and U+00B3, apart from the others at
    // U+2070 and up, so one fixed offset cannot produce them. Digits of other scripts stay as they
    // are.
    ExpectEdits({
        {L"x0123456789y", [](CString& s) { ToSuperscriptDigits(s); },
         L"x\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079y"},
        {L"m2 \u0662", [](CString& s) { ToSuperscriptDigits(s); }, L"m\u00B2 \u0662"},
    });
}

struct ReplaceCase {
    const wchar_t* text;
    const wchar_t* oldText;
    const wchar_t* newText;
    bool all;
    bool noCase;
    const wchar_t* expected;
    int count;
};

TEST(UtilStringTest, ReplaceCountsWhatItReplaced)
{
    // The search goes on after the inserted text, so replacing a by aa in "aXa" ends after two.
    // Matches do not overlap: "aaa" holds "aa" once, and the last a remains. A match is counted
    // even when the new text equals what was there, and an empty search text matches nothing.
    const ReplaceCase cases[] = {
        {L"aXa", L"a", L"aa", true, false, L"aaXaa", 2},
        {L"aXa", L"a", L"aa", false, false, L"aaXa", 1},
        {L"aaa", L"aa", L"b", true, false, L"ba", 1},
        {L"abc", L"x", L"y", true, false, L"abc", 0},
        {L"abc", L"", L"y", true, false, L"abc", 0},
        {L"Hello", L"hello", L"Hi", true, false, L"Hello", 0},
        {L"a" EMOJI L"b" EMOJI, EMOJI, L"-", true, false, L"a-b-", 2},
        {L"Hello HELLO hello", L"hello", L"Hi", true, true, L"Hi Hi Hi", 3},
        {L"Hello HELLO hello", L"HELLO", L"Hi", false, true, L"Hi HELLO hello", 1},
        {L"To [Name] and [NAME]", L"[name]", L"[Name]", true, true, L"To [Name] and [Name]", 2},
        {L"\u00C4BC \u00E4bc", L"\u00E4B", L"x", true, true, L"xC xc", 2},
        {L"abc", L"", L"y", true, true, L"abc", 0},
    };
    for (const ReplaceCase& c : cases) {
        CString text = c.text;
        // The flag picks the function; both take the same arguments and return the number of
        // replacements.
        const int count = c.noCase ? StringReplaceNoCase(text, c.oldText, c.newText, c.all)
                                   : StringReplace(text, c.oldText, c.newText, c.all);
        EXPECT_EQ(text, CString(c.expected)) << "in " << testing::PrintToString(CString(c.text));
        EXPECT_EQ(count, c.count) << "in " << testing::PrintToString(CString(c.text));
    }
}

TEST(UtilStringTest, ReplaceTakesItsOwnTextAsArgument)
{
    // The text is passed as its own argument, so its old value has to last until the result is
    // built: replacing b in "ab" by "ab" gives "aab". The second call then replaces the whole text
    // by x.
    CString text = L"ab";
    EXPECT_EQ(StringReplace(text, L"b", text, true), 1);
    EXPECT_EQ(text, CString(L"aab"));
    EXPECT_EQ(StringReplace(text, text, L"x", true), 1);
    EXPECT_EQ(text, CString(L"x"));
}

struct FindCase {
    // Wrapping each search in a callable lets searches with different functions and arguments
    // share one table.
    std::function<int()> find;
    int expected;
    const char* what;
};

TEST(UtilStringTest, FindPositions)
{
    // A negative start means the beginning for the forward searches but the end for the reverse
    // one. In "abab" a reverse search for "ab" from 3 finds 2 and from 1 finds 0. A reverse search
    // for an empty text finds nothing and gives -1.
    const std::vector<FindCase> cases = {
        {[] { return StringFindChar(L"a,b,c", L',', 0); }, 1, "first character"},
        {[] { return StringFindChar(L"a,b,c", L',', 2); }, 3, "character after start"},
        {[] { return StringFindChar(L"a,b,c", L',', 4); }, -1, "character not after start"},
        {[] { return StringFindChar(L"a,b", L',', -5); }, 1, "negative start"},
        {[] { return StringFindChar(EMOJI L"x", L'x', 0); }, 1, "one position per character"},
        {[] { return StringFind(L"abcabc", L"bc", 0); }, 1, "text"},
        {[] { return StringFind(L"abcabc", L"bc", 2); }, 4, "text after start"},
        {[] { return StringFind(L"abc", L"bc", 10); }, -1, "start past the end"},
        {[] { return StringFind(L"abc", L"Bc", 0); }, -1, "case matters"},
        {[] { return StringFindNoCase(L"abc", L"Bc", 0); }, 1, "case ignored"},
        {[] { return StringFindNoCase(L"un \u00C9T\u00C9", L"\u00E9t\u00E9", 0); }, 3, "case of letters past ASCII"},
        {[] { return StringFindNoCase(L"ABCABC", L"bc", 2); }, 4, "case ignored after start"},
        {[] { return StringReverseFind(L"abca", L"a", -1); }, 3, "last character"},
        {[] { return StringReverseFind(L"abc", L"a", -1); }, 0, "match at position 0"},
        {[] { return StringReverseFind(L"abca", L"a", 2); }, 0, "before start"},
        {[] { return StringReverseFind(L"abca", L"a", 100); }, 3, "start past the end"},
        {[] { return StringReverseFind(L"abab", L"ab", 3); }, 2, "text beginning before start"},
        {[] { return StringReverseFind(L"abab", L"ab", 1); }, 0, "text at position 0"},
        {[] { return StringReverseFind(L"abca", L"ca", -1); }, 2, "text ending at the end"},
        {[] { return StringReverseFind(L"ab", L"abc", -1); }, -1, "longer than the text"},
        {[] { return StringReverseFind(L"abc", L"x", -1); }, -1, "no match"},
        {[] { return StringReverseFind(L"abc", L"", -1); }, -1, "empty part"},
        {[] { return StringReverseFind(L"", L"a", -1); }, -1, "empty text"},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(c.find(), c.expected) << c.what;
}

struct WildcardCase {
    const wchar_t* text;
    const wchar_t* pattern;
    // Matching begins at this position and must then cover all the rest of the text.
    int start;
    bool matches;
};

TEST(UtilStringTest, WildcardMatch)
{
    // A star takes any number of characters, none included, and a question mark exactly one. In
    // "abcabd" the pattern "*abd" fails at the first c, so the star has to take in more and try
    // again from position 3. A start past the end leaves an empty text, and a negative one counts
    // as 0.
    const WildcardCase cases[] = {
        {L"plan.xml", L"*.xml", 0, true},
        {L"plan", L"?lan*", 0, true},
        {L"plan.xmlx", L"*.xml", 0, false},
        {L"plan", L"p*n", 0, true},
        {L"plan", L"P*", 0, false},
        {L"plan", L"plan", 0, true},
        {L"plan", L"pla", 0, false},
        {L"pla", L"plan", 0, false},
        {L"", L"", 0, true},
        {L"a", L"", 0, false},
        {L"", L"*", 0, true},
        {L"", L"**", 0, true},
        {L"", L"?", 0, false},
        {L"aXbYbZc", L"a*b*c", 0, true},
        {L"aXbY", L"a*b", 0, false},
        {L"aab", L"*ab", 0, true},
        {L"abcabd", L"*abd", 0, true},
        {L"a", L"*?", 0, true},
        {L"ab", L"a**", 0, true},
        {EMOJI L".png", L"?.png", 0, true},
        {L"ab.xml", L"b.*", 1, true},
        {L"ab.xml", L"ab*", 1, false},
        {L"ab", L"", 2, true},
        {L"ab", L"*", 7, true},
        {L"ab", L"ab", -1, true},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(WildcardMatch(c.text, c.pattern, c.start), c.matches)
            << testing::PrintToString(CString(c.pattern)) << " on " << testing::PrintToString(CString(c.text))
            << " from " << c.start;
    }
}

struct FieldCase {
    const wchar_t* text;
    const wchar_t* separator;
    int field;
    const wchar_t* expected;
};

TEST(UtilStringTest, Fields)
{
    // Separators are found from the left, so "a:::b" split at two colons leaves the third one in
    // field 1. With an empty separator the whole text is field 0. A field that does not exist
    // gives an empty text, the same as one that is empty.
    const FieldCase cases[] = {
        {L"a,,c", L",", 0, L"a"},
        {L"a,,c", L",", 1, L""},
        {L"a,,c", L",", 2, L"c"},
        {L"a,,c", L",", 5, L""},
        {L"a,,c", L",", -1, L""},
        {L"abc", L",", 0, L"abc"},
        {L"", L",", 0, L""},
        {L"a,", L",", 1, L""},
        {L"a::b::c", L"::", 1, L"b"},
        {L"a::b::c", L"::", 2, L"c"},
        {L"a:::b", L"::", 1, L":b"},
        {L"a::b", L"", 0, L"a::b"},
        {L"a::b", L"", 1, L""},
    };
    for (const FieldCase& c : cases) {
        const CString separator = c.separator;
        EXPECT_EQ(GetTextFieldByText(c.text, separator, c.field), CString(c.expected))
            << testing::PrintToString(CString(c.text)) << " field " << c.field;
        // Single-character separators also go through GetTextField, which must agree with the
        // variant that takes a text.
        if (separator.GetLength() == 1) {
            EXPECT_EQ(GetTextField(c.text, separator[0], c.field), CString(c.expected))
                << testing::PrintToString(CString(c.text)) << " field " << c.field;
        }
    }
}

TEST(UtilStringTest, Counts)
{
    // These count fields and not separators, so an empty text still has one. In four colons the
    // pair occurs twice without overlap, which makes three fields; in three colons it occurs once,
    // which makes two.
    EXPECT_EQ(StringCountChar(L"a,b,c", L','), 3);
    EXPECT_EQ(StringCountChar(L"abc", L','), 1);
    EXPECT_EQ(StringCountChar(L"", L','), 1);
    EXPECT_EQ(StringCountChar(L",,", L','), 3);
    EXPECT_EQ(StringCountText(L"a::b", L"::"), 2);
    EXPECT_EQ(StringCountText(L":::", L"::"), 2);
    EXPECT_EQ(StringCountText(L"::::", L"::"), 3);
    EXPECT_EQ(StringCountText(L"a::b", L""), 1);
    // Counts the ASCII digits 1, 2 and 2; the Arabic-Indic digit is left out.
    EXPECT_EQ(CountDigits(L"a1b22 \u0663"), 3);
    EXPECT_EQ(CountDigits(L""), 0);
}

TEST(UtilStringTest, Conversions)
{
    // The first character stays as it is, whatever its case, and the others are lowered, also past
    // ASCII.
    EXPECT_EQ(LowerCaseAfterFirst(L"DOUBLE Booked"), CString(L"Double booked"));
    EXPECT_EQ(LowerCaseAfterFirst(L"\u00C9COLE"), CString(L"\u00C9cole"));
    EXPECT_EQ(LowerCaseAfterFirst(L"x"), CString(L"x"));
    EXPECT_EQ(LowerCaseAfterFirst(L""), CString(L""));
    EXPECT_EQ(IntToString(-42), CString(L"-42"));
    EXPECT_EQ(IntToString(0), CString(L"0"));
    EXPECT_EQ(IntToString(INT_MAX), CString(L"2147483647"));
    // INT_MIN has no positive counterpart in an int, so turning the sign before formatting would
    // overflow.
    EXPECT_EQ(IntToString(INT_MIN), CString(L"-2147483648"));
}

struct NaturalCase {
    const wchar_t* text;
    const wchar_t* other;
    bool caseSensitive;
    // Exactly -1, 0 or 1: the result is compared for equality and not just by its sign.
    int expected;
};

TEST(UtilStringTest, NaturalOrder)
{
    // Shorter numbers are padded with zeros, so 9 meets 10 as 09, and a01 equals a1. Both kinds of
    // quote count as the same character. The first difference decides: "b'2" sorts after "B\"10"
    // by case, but before it when case is ignored and 2 meets 10. Ignoring case compares
    // lower-case letters, which puts the underscore, 5F, before a, 61, though it lies after A, 41.
    // An empty text sorts after "a".
    const NaturalCase cases[] = {
        {L"item9", L"item10", true, -1},
        {L"Room 9", L"Room 10", false, -1},
        {L"Group 2", L"Group 10", true, -1},
        {L"Room 7a", L"Room 12", true, -1},
        {L"x2y10", L"x2y9", true, 1},
        {L"2", L"10", true, -1},
        {L"10", L"10", true, 0},
        {L"a10", L"a9b", true, 1},
        {L"", L"a", true, 1},
        {L"", L"", true, 0},
        {L"it's", L"it\"s", true, 0},
        {L"abc", L"ABC", false, 0},
        {L"abc", L"ABC", true, 1},
        {L"Room 9", L"room 10", false, -1},
        {L"Room 9", L"room 10", true, -1},
        {L"\u00C9cole 2", L"\u00E9cole 10", false, -1},
        {L"abc", L"abd", true, -1},
        // Padding meets what the other text holds at the same place.
        {L"a01", L"a1", true, 0},
        {L"x5", L"xa10", true, -1},
        {L"a1", L"a1b", true, -1},
        {L"Room 007", L"room 7", true, -1},
        {L"Room 007", L"room 7", false, 0},
        {L"b'2", L"B\"10", false, -1},
        {L"b'2", L"B\"10", true, 1},
        {L"_", L"A", false, -1},
        {L"_", L"A", true, 1},
        // Runs of one length are compared digit by digit; any other run takes the width of both texts.
        {L"S1234", L"s1240", false, -1},
        {L"a12b5", L"a12b10", true, -1},
        {L"a12x", L"a13", true, -1},
        {L"a12", L"a12b", true, -1},
        {L"a10b1", L"a10b001", true, 0},
        {L"a1b100", L"a01b99", true, 1},
        {L"a1b", L"a01c", true, -1},
        {L"x9y", L"x9Y", false, 0},
        {L"x9'y", L"x9\"z", true, -1},
    };
    for (const NaturalCase& c : cases) {
        const auto what = testing::PrintToString(CString(c.text)) + " with " + testing::PrintToString(CString(c.other));
        EXPECT_EQ(CompareNatural(c.text, c.other, c.caseSensitive), c.expected) << what;
        // Swapping the texts must turn the sign, as sorting needs a consistent order; equal texts
        // stay at 0.
        EXPECT_EQ(CompareNatural(c.other, c.text, c.caseSensitive), -c.expected) << what << ", swapped";
        // The two shorter functions must give the same result as CompareNatural with its flag set
        // to true and to false.
        EXPECT_EQ(c.caseSensitive ? CompareNaturalCase(c.text, c.other) : CompareNaturalText(c.text, c.other),
                  c.expected)
            << what;
    }
}

}  // namespace
