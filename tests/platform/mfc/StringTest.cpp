/*
 * Checks CString, and in places CStringA, member by member: construction, comparison, case,
 * searching, editing, trimming, tokenizing and direct buffer access. Most tests run a table of
 * inputs and expected results, with the clipped, empty, null and negative arguments beside the
 * plain ones. Several tests pass a string its own characters as the argument, where an edit that
 * freed or overwrote the buffer too early would give wrong text. Narrow text is taken as UTF-8
 * when it turns into wide text and back.
 */
#include "platform/mfc/values/String.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <map>

TEST(String, ConstructsFromEveryKindOfText)
{
    // Typed, so that overload resolution picks the constructor and the assignment for wide text.
    const wchar_t* noText = nullptr;
    EXPECT_EQ(CString(), L"");
    EXPECT_EQ(CString(noText), L"");
    EXPECT_EQ(CString(L"plan"), L"plan");
    EXPECT_EQ(CString("caf\xC3\xA9"), L"caf\u00E9");
    EXPECT_EQ(CString(L"planner", 4), L"plan");
    // A negative length is taken as no text.
    EXPECT_EQ(CString(L"ab", -1), L"");
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString(L'-', 0), L"");
    // One 16-bit character becomes two bytes, and the surrogate pair becomes one sequence of four
    // bytes and not two of three.
    EXPECT_EQ(CStringA(L"\u05D0\U0001F600"), "\xD7\x90\xF0\x9F\x98\x80");
    // The byte FF cannot occur in UTF-8 and becomes U+FFFD. The literal is split because "b" is a
    // hex digit and would otherwise join the escape.
    EXPECT_EQ(CString("a\xFF" "b"), L"a\uFFFD" L"b");

    CString text;
    text = "\xC3\xA9";
    EXPECT_EQ(text, L"\u00E9");
    text = noText;
    EXPECT_TRUE(text.IsEmpty());
    // With a length given, a null inside the text counts as a character.
    EXPECT_EQ(CString(L"x\0y", 3).GetLength(), 3);
}

TEST(String, AssignsFromItsOwnCharacters)
{
    CString text(L"timetable");
    // The source lies inside the string's own buffer, so it must be copied out or moved before the
    // old text is lost. Skipping four characters of "timetable" leaves "table".
    text = static_cast<LPCTSTR>(text) + 4;
    EXPECT_EQ(text, L"table");
}

TEST(String, ReadsAndWritesCharacters)
{
    CString text(L"abc");
    EXPECT_EQ(text.GetAt(0), L'a');
    EXPECT_EQ(text[2], L'c');
    // Reading at the length gives the terminating null, while writing there throws, so reads take
    // 0 to 3 and writes 0 to 2.
    EXPECT_EQ(text.GetAt(3), L'\0');
    text.SetAt(1, L'\u05D1');
    EXPECT_EQ(text, L"a\u05D1c");
    EXPECT_EQ(std::wcslen(text), 3u);

    EXPECT_ANY_THROW(text.GetAt(4));
    EXPECT_ANY_THROW(text.GetAt(-1));
    EXPECT_ANY_THROW(text.SetAt(3, L'x'));
    EXPECT_ANY_THROW(text.SetAt(-1, L'x'));
    // The refused writes left the text as it was.
    EXPECT_EQ(text, L"a\u05D1c");
}

TEST(String, ConcatenatesTextsAndCharacters)
{
    const CString room(L"Room");
    EXPECT_EQ(room + L" 7", L"Room 7");
    EXPECT_EQ(L"The " + room, L"The Room");
    EXPECT_EQ(room + room, L"RoomRoom");
    EXPECT_EQ(room + L's', L"Rooms");
    EXPECT_EQ(L'A' + room, L"ARoom");

    CString text;
    text += room;
    text += L" ";
    text += L'9';
    const wchar_t* noText = nullptr;
    // Appending a null text adds nothing.
    text += noText;
    EXPECT_EQ(text, L"Room 9");
    // The appended text is the target itself, which may have to grow while it is being read.
    text += text;
    EXPECT_EQ(text, L"Room 9Room 9");
}

TEST(String, ComparesOrdinally)
{
    const CString b(L"b");
    EXPECT_TRUE(b == L"b");
    EXPECT_TRUE(L"b" == b);
    EXPECT_TRUE(b != L"B");
    EXPECT_TRUE(b < L"c");
    EXPECT_TRUE(L"a" < b);
    // Code values decide, with no regard to language: "b" is 0x62 and "B" is 0x42.
    EXPECT_TRUE(b > CString(L"B"));
    EXPECT_TRUE(b <= L"b");
    EXPECT_TRUE(b >= L"ab");
    EXPECT_TRUE(CString(L"ab") < CString(L"abc"));
    EXPECT_TRUE(CString(L"\u05D0") > CString(L"z"));

    EXPECT_EQ(b.Compare(L"b"), 0);
    EXPECT_LT(b.Compare(L"ba"), 0);
    EXPECT_GT(b.Compare(L""), 0);
    // Null compares like an empty text, so it equals an empty string and comes before "b".
    EXPECT_GT(b.Compare(nullptr), 0);
    EXPECT_EQ(CString().Compare(nullptr), 0);
    EXPECT_GT(CStringA("\xC3\xA9").Compare("z"), 0);  // bytes compare unsigned

    // The map orders its keys by operator<, so "B" comes ahead of "a" and "b".
    std::map<CString, int> sorted{{L"b", 2}, {L"a", 1}, {L"B", 0}};
    EXPECT_EQ(sorted.begin()->first, L"B");
}

TEST(String, ComparesWithoutCaseInEveryScript)
{
    // The expected column holds just the sign. The "_" case pins the direction of folding: "_" is
    // 0x5F, below "a" at 0x61 but above "A" at 0x41, so folding to upper case would turn the
    // result round.
    const struct {
        const wchar_t* left;
        const wchar_t* right;
        int expected;
    } cases[] = {
        {L"Teacher", L"tEACHER", 0},
        {L"\u00C9cole", L"\u00E9COLE", 0},              // Latin-1
        {L"\u0391\u03B8\u03AE\u03BD\u03B1", L"\u03B1\u0398\u0389\u039D\u0391", 0},  // Greek
        {L"\u041C\u043E\u0441\u043A\u0432\u0430", L"\u043C\u041E\u0421\u041A\u0412\u0410", 0},  // Cyrillic
        {L"\U00010400", L"\U00010428", 0},              // beyond 16 bits
        {L"\u05D0\u05D1", L"\u05D0\u05D1", 0},          // a script without case
        {L"abc", L"ABD", -1},
        {L"ab", L"AB ", -1},
        {L"_", L"a", -1},                               // folded to lower case, "_" comes first
        {L"Zeta", L"alpha", 1},
        {L"", L"", 0},
    };
    for (const auto& c : cases) {
        // CompareNoCase promises a sign and no particular size, so the result is reduced to -1, 0
        // or 1 before comparing.
        const int result = CString(c.left).CompareNoCase(c.right);
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << WideToUtf8(c.left);
    }
    EXPECT_EQ(CStringA("MiXeD").CompareNoCase("mixed"), 0);
}

TEST(String, CaseFoldingIgnoresTheProcessLocale)
{
    // Copied into a string because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    CString text(L"\u00C9t\u00E9 \u0394");
    text.MakeUpper();
    // A copy is needed because MakeLower changes the same string in place.
    const CString upper = text;
    text.MakeLower();
    // The locale belongs to the whole process, so it is put back before anything is checked.
    std::setlocale(LC_CTYPE, before.c_str());
    EXPECT_EQ(upper, L"\u00C9T\u00C9 \u0394");
    EXPECT_EQ(text, L"\u00E9t\u00E9 \u03B4");
}

TEST(String, ChangesCaseAndOrder)
{
    EXPECT_EQ(CString(L"Schedule 7b").MakeUpper(), L"SCHEDULE 7B");
    EXPECT_EQ(CString(L"\u041C\u0418\u0420").MakeLower(), L"\u043C\u0438\u0440");
    EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
    EXPECT_EQ(CString().MakeReverse(), L"");
    // In a narrow string just the ASCII letters change. The two bytes of the accented letter are
    // left alone, which keeps the UTF-8 valid.
    EXPECT_EQ(CStringA("Caf\xC3\xA9").MakeUpper(), "CAF\xC3\xA9");
}

TEST(String, TakesClippedParts)
{
    // Starts and counts outside the text are clipped and never throw. Mid(-3, 2) moves the start
    // to 0 and keeps the count, giving "ab". Mid(4, 10) stops at the end with "ef", and a start at
    // or past length 6 gives an empty string.
    const CString text(L"abcdef");
    const struct {
        CString part;
        const wchar_t* expected;
    } cases[] = {
        {text.Mid(2), L"cdef"},
        {text.Mid(2, 2), L"cd"},
        {text.Mid(4, 10), L"ef"},
        {text.Mid(-3, 2), L"ab"},
        {text.Mid(6), L""},
        {text.Mid(9, 1), L""},
        {text.Mid(1, -1), L""},
        {text.Left(2), L"ab"},
        {text.Left(0), L""},
        {text.Left(-1), L""},
        {text.Left(99), L"abcdef"},
        {text.Right(2), L"ef"},
        {text.Right(99), L"abcdef"},
        {text.Right(-2), L""},
        {CString().Mid(0, 1), L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.part, c.expected);
}

TEST(String, FindsCharactersAndTexts)
{
    // Positions count from the start of the text even when the search begins later, so Find(L'a',
    // 1) gives 3. A negative start counts as 0, and one past the end finds nothing. An empty text
    // is found at the start position itself. FindOneOf returns the first place in the text that
    // holds a character of the set, whatever the order of the set.
    const CString text(L"abcabc");
    const struct {
        int found;
        int expected;
    } cases[] = {
        {text.Find(L'a'), 0},
        {text.Find(L'c'), 2},
        {text.Find(L'a', 1), 3},
        {text.Find(L'c', 5), 5},
        {text.Find(L'a', 6), -1},
        {text.Find(L'a', -4), 0},
        {text.Find(L'x'), -1},
        {text.Find(L"bc"), 1},
        {text.Find(L"bc", 2), 4},
        {text.Find(L"abc", 3), 3},
        {text.Find(L"abcd"), -1},
        {text.Find(L"ca", 3), -1},
        {text.Find(L"", 2), 2},
        {text.Find(L"a", 7), -1},
        {CString(L"aaa").Find(L"aa", 1), 1},
        {CString().Find(L'a'), -1},
        {CString().Find(L"a"), -1},
        {text.ReverseFind(L'a'), 3},
        {text.ReverseFind(L'c'), 5},
        {text.ReverseFind(L'x'), -1},
        {CString().ReverseFind(L'x'), -1},
        {text.FindOneOf(L"xc"), 2},
        {text.FindOneOf(L"ba"), 0},
        {text.FindOneOf(L"xyz"), -1},
        {text.FindOneOf(L""), -1},
    };
    // The table holds results without their inputs, so the index is what identifies a failing
    // case.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].found, cases[i].expected) << "case " << i;
}

TEST(String, ReplacesAndRemoves)
{
    // A null replacement works like an empty one and removes the occurrences. An empty search text
    // matches nothing, so the count is 0 and the text stays.
    const struct {
        const wchar_t* text;
        const wchar_t* oldText;
        const wchar_t* newText;
        const wchar_t* expected;
        int count;
    } cases[] = {
        {L"aXa", L"a", L"aa", L"aaXaa", 2},           // inserted text is not searched again
        {L"aaa", L"aa", L"b", L"ba", 1},              // occurrences do not overlap
        {L"one two one", L"one", L"", L" two ", 2},
        {L"abc", L"abc", L"x", L"x", 1},
        {L"abc", L"d", L"x", L"abc", 0},
        {L"abc", L"", L"x", L"abc", 0},
        {L"abc", L"b", nullptr, L"ac", 1},
        {L"", L"a", L"b", L"", 0},
        {L"a\\b\\", L"\\", L"/", L"a/b/", 2},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        EXPECT_EQ(text.Replace(c.oldText, c.newText), c.count) << WideToUtf8(c.text);
        EXPECT_EQ(text, c.expected) << WideToUtf8(c.text);
    }

    CString chars(L"a.b.c");
    EXPECT_EQ(chars.Replace(L'.', L','), 2);
    EXPECT_EQ(chars, L"a,b,c");
    EXPECT_EQ(chars.Replace(L'x', L'y'), 0);
    EXPECT_EQ(chars.Remove(L','), 2);
    EXPECT_EQ(chars, L"abc");
    EXPECT_EQ(chars.Remove(L'z'), 0);

    CString self(L"ab");
    // The replacement is the string being edited, and its old value "ab" has to be used: "a"
    // followed by "ab" gives "aab".
    EXPECT_EQ(self.Replace(L"b", self), 1);
    EXPECT_EQ(self, L"aab");
}

TEST(String, InsertsAndDeletesWithinTheString)
{
    // The lambdas capture nothing and so convert to plain function pointers. Each returns what the
    // edit returned, which is the new length.
    const struct {
        const wchar_t* text;
        int (*edit)(CString&);
        const wchar_t* expected;
    } cases[] = {
        {L"ac", [](CString& s) { return s.Insert(1, L'b'); }, L"abc"},
        {L"ab", [](CString& s) { return s.Insert(2, L'c'); }, L"abc"},
        {L"ab", [](CString& s) { return s.Insert(9, L"xy"); }, L"abxy"},   // past the end: appended
        {L"ab", [](CString& s) { return s.Insert(-2, L"xy"); }, L"xyab"},  // before the start: prepended
        {L"ab", [](CString& s) { return s.Insert(1, nullptr); }, L"ab"},
        {L"abcdef", [](CString& s) { return s.Delete(1, 2); }, L"adef"},
        {L"abcdef", [](CString& s) { return s.Delete(3, 99); }, L"abc"},  // more than is left: to the end
        {L"abc", [](CString& s) { return s.Delete(3, 1); }, L"abc"},      // at the end: nothing
        {L"abc", [](CString& s) { return s.Delete(-1); }, L"bc"},         // before the start: from 0
        {L"abc", [](CString& s) { return s.Delete(1, 0); }, L"abc"},
        {L"abc", [](CString& s) { return s.Delete(1, -2); }, L"abc"},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        const int length = c.edit(text);
        EXPECT_EQ(text, c.expected) << WideToUtf8(c.text);
        // Insert and Delete must report the length after the edit, also when they changed nothing.
        EXPECT_EQ(length, text.GetLength()) << WideToUtf8(c.text);
    }
}

TEST(String, TrimsWhiteSpaceCharactersAndSets)
{
    // The results are held by value because Trim is called on temporaries that are gone once the
    // table is built. A text argument is a set of characters in any order, so "+-" strips both
    // "-+" and "+-" at the ends, and an empty set strips nothing.
    const struct {
        CString trimmed;
        const wchar_t* expected;
    } cases[] = {
        {CString(L" \t plan \r\n").Trim(), L"plan"},
        {CString(L"\u3000plan\u2003").Trim(), L"plan"},   // Unicode spaces
        {CString(L"  a b  ").TrimLeft(), L"a b  "},
        {CString(L"  a b  ").TrimRight(), L"  a b"},
        {CString(L"   ").Trim(), L""},
        {CString().Trim(), L""},
        {CString(L"xxaxx").Trim(L'x'), L"a"},
        {CString(L"xxaxx").TrimLeft(L'x'), L"axx"},
        {CString(L"xxaxx").TrimRight(L'x'), L"xxa"},
        {CString(L"xxxx").TrimRight(L'x'), L""},
        {CString(L"xxxx").TrimLeft(L'x'), L""},
        {CString(L"-+a+-").Trim(L"+-"), L"a"},
        {CString(L"-+a+-").TrimLeft(L"+-"), L"a+-"},
        {CString(L"-+a+-").TrimRight(L"+-"), L"-+a"},
        {CString(L"abc").Trim(L""), L"abc"},
        {CString(L"\\path\\").TrimRight(L'\\'), L"\\path"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].trimmed, cases[i].expected) << "case " << i;
    EXPECT_EQ(CStringA(" \tab\n").Trim(), "ab");

    CString self(L"aba");
    // The set is the last "a" of the string itself. It must stay readable until both ends are
    // trimmed, or the second "a" would remain.
    self.Trim(static_cast<LPCTSTR>(self) + 2);
    EXPECT_EQ(self, L"b");
}

TEST(String, TokenizesLikeTheFramework)
{
    // Collects tokens until Tokenize sets the position to -1, and ends each with a bar so that an
    // empty token would show in the result. The lambda has its own copy of start, which Tokenize
    // moves forward.
    const auto tokens = [](const wchar_t* text, const wchar_t* delimiters, int start) {
        std::wstring joined;
        const CString source(text);
        for (CString token = source.Tokenize(delimiters, start); start != -1; token = source.Tokenize(delimiters, start))
            joined += std::wstring(token) + L"|";
        return joined;
    };
    const struct {
        const wchar_t* text;
        const wchar_t* delimiters;
        int start;
        const wchar_t* expected;
    } cases[] = {
        {L"a,b,c", L",", 0, L"a|b|c|"},
        {L",,a,,b,", L",", 0, L"a|b|"},       // runs of delimiters give no empty tokens
        {L"a; b;c", L"; ", 0, L"a|b|c|"},
        {L"abc", L",", 0, L"abc|"},
        {L"", L",", 0, L""},
        {L",,,", L",", 0, L""},
        {L"a,b,c", L",", 2, L"b|c|"},
        {L"a,b", L",", 9, L""},
        {L"a,b", L",", -1, L""},
        {L"a,b", L"", 0, L"a,b|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(c.text, c.delimiters, c.start), c.expected) << WideToUtf8(c.text);

    int position = 0;
    // The position moves past the delimiter that ended the token: "x" ends at 1, so the next
    // search starts at 2. The last token leaves 4, one beyond the length of 3, and not yet -1. The
    // end shows in the following call, so a loop must test the position after each call and before
    // using the token.
    const CString text(L"x,y");
    EXPECT_EQ(text.Tokenize(L",", position), L"x");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(text.Tokenize(L",", position), L"y");
    EXPECT_EQ(position, 4);
    EXPECT_EQ(text.Tokenize(L",", position), L"");
    EXPECT_EQ(position, -1);
}

TEST(String, LendsItsBufferToWriters)
{
    CString text(L"old");
    // The argument is the number of characters the caller may write. ReleaseBuffer without a
    // length measures the text up to its null, here 8.
    wchar_t* buffer = text.GetBuffer(10);
    std::wcscpy(buffer, L"new text");
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"new text");
    EXPECT_EQ(text.GetLength(), 8);

    buffer = text.GetBuffer();
    buffer[0] = L'N';
    // A given length cuts the text there, so "New text" becomes "New".
    text.ReleaseBuffer(3);
    EXPECT_EQ(text, L"New");

    buffer = text.GetBuffer(1);  // never shrinks what is there
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"New");

    // Sets the length to 5 and keeps the first three characters, leaving positions 3 and 4 for the
    // caller to fill.
    buffer = text.GetBufferSetLength(5);
    buffer[3] = L'!';
    buffer[4] = L'?';
    text.ReleaseBuffer(5);
    EXPECT_EQ(text, L"New!?");

    text.GetBuffer(20);
    text.ReleaseBuffer(50);  // more than the buffer: up to the first null
    EXPECT_EQ(text, L"New!?");

    // A negative length counts as 0 and empties the string.
    text.GetBufferSetLength(-3);
    EXPECT_TRUE(text.IsEmpty());
}
