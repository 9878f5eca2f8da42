/*
 * Checks lists of texts: how a line is cut into them, how they are joined again, how numbers and
 * colours travel with them, and how they mark rows of a tree. Reading takes a tag from the
 * separators it meets and writing picks the separator by that tag, so the tables for the two
 * directions belong together. Writing quotes a text that holds a separator and reading takes the
 * quotes off, which the read-back tests check as a pair. The last fixture uses the lists as names
 * of rows and as paths through a tree.
 */
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjTextFormat.h"
#include "platform/mfc/values/Map.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CString> TextsOf(const CDataObjStrs& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetAt(i).m_strText);
    return texts;
}

// Builds a list without parsing, so a text may hold separators and the tag is free to choose.
CDataObjStrs ListOf(std::initializer_list<const wchar_t*> texts, WORD tag)
{
    CDataObjStrs list;
    for (const wchar_t* text : texts)
        list.Add(CDataObjStr(text));
    list.SetFlags(tag);
    return list;
}

struct SplitCase {
    const wchar_t* text;
    int options;
    // 0 lets the usual separators cut; another character takes their place, as in "A;B,C" with a
    // semicolon, where the comma stays in the text.
    wchar_t separator;
    std::vector<CString> parts;
    WORD tag;
};

class TextListSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(TextListSplitting, CutsAtTheSeparatorsAndKeepsTheLastTaggedOne)
{
    const SplitCase& c = GetParam();
    CDataObjStrs list;
    // The last two arguments leave numbers and colours unparsed, so a text would keep its ":2".
    list.FromText(CString(c.text), c.options, c.separator, false, false);
    EXPECT_EQ(TextsOf(list), c.parts);
    EXPECT_EQ(list.GetFlags(), c.tag);
}

// A fresh list has tag 1, and comma and slash leave the tag as it is. In "A,B;C*D" the semicolon
// sets 2 and the star then 8, so the last separator with a tag decides. In "A[B]{C}" the braces
// decide in the same way with 0x400, and the empty part between "]" and "{" is dropped. A quote
// has its meaning just at the start of a part: in "say "hi", there" the quotes stay in the text.
INSTANTIATE_TEST_SUITE_P(Table, TextListSplitting, testing::Values(
    SplitCase{L"", 0, 0, {}, 1},
    SplitCase{L"Math, Art", 0, 0, {L"Math", L"Art"}, 1},
    SplitCase{L"Math;Art", 0, 0, {L"Math", L"Art"}, 2},
    SplitCase{L"A;B,C", 0, 0, {L"A", L"B", L"C"}, 2},  // the comma leaves the tag of the semicolon
    SplitCase{L"A,B;C*D", 0, 0, {L"A", L"B", L"C", L"D"}, 8},
    SplitCase{L"A@B", 0, 0, {L"A", L"B"}, 0x80},
    SplitCase{L"A/B", 0, 0, {L"A", L"B"}, 1},
    SplitCase{L"A(B)", 0, 0, {L"A", L"B"}, 0x100},
    SplitCase{L"A[B]{C}", 0, 0, {L"A", L"B", L"C"}, 0x400},
    SplitCase{L",A,,B,", 0, 0, {L"A", L"B"}, 1},  // no empty parts
    SplitCase{L"A,  B", 0, 0, {L"A", L" B"}, 1},  // only one blank is skipped
    SplitCase{L" A", 0, 0, {L" A"}, 1},
    SplitCase{L"A,A", 0, 0, {L"A"}, 1},
    SplitCase{L"a,A", 0, 0, {L"a", L"A"}, 1},  // texts compare with case
    SplitCase{L"\"A, B\",C", 0, 0, {L"A, B", L"C"}, 1},
    SplitCase{L"X, \"A; B\"", 0, 0, {L"X", L"A; B"}, 1},  // a quoted separator sets no tag
    SplitCase{L"say \"hi\", there", 0, 0, {L"say \"hi\"", L"there"}, 1},
    SplitCase{L"X,\"open, end", 0, 0, {L"X", L"open, end"}, 1},  // an unterminated quote runs to the end
    SplitCase{L"A,B;C", CDataObjStrs::kCommaJoins, 0, {L"A,B", L"C"}, 2},
    SplitCase{L"A;B", CDataObjStrs::kSemicolonJoins, 0, {L"A;B"}, 1},
    SplitCase{L"A/B*C@D", CDataObjStrs::kSlashJoins | CDataObjStrs::kStarJoins | CDataObjStrs::kAtJoins, 0,
              {L"A/B*C@D"}, 1},
    SplitCase{L"A(B)", CDataObjStrs::kBracketsJoin, 0, {L"A(B)"}, 1},
    SplitCase{L"A\nB", 0, 0, {L"A\nB"}, 1},
    // Characters past the first 128 never cut, though their low seven bits are those of ",", "," and "{".
    SplitCase{L"A\u012CB\u00ACC\u017B", 0, 0, {L"A\u012CB\u00ACC\u017B"}, 1},
    SplitCase{L"A\r\nB", CDataObjStrs::kLineEndsSeparate, 0, {L"A", L"B"}, 1},
    SplitCase{L"A;B,C", 0, L';', {L"A", L"B,C"}, 1},  // a caller's separator sets no tag
    SplitCase{L"A|B|C", 0, L'|', {L"A", L"B", L"C"}, 1}));

TEST(TextListSplitting, EmptyTextKeepsTheTag)
{
    // Starts with tag 2, because the tag 1 of a fresh list could not tell keeping from resetting.
    CDataObjStrs list = ListOf({L"A"}, 2);
    list.FromText(CString(), 0, 0, false, false);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFlags(), 2);
}

struct ParsedCase {
    const wchar_t* text;
    bool parseNumber;
    bool parseColor;
    const wchar_t* result;
    // A number asked for and not found is -1; one not asked for stays 0.
    int number;
    int color;
};

class TextElementParsing : public testing::TestWithParam<ParsedCase> {};

TEST_P(TextElementParsing, TakesNumberAndColourOffTheEnd)
{
    const ParsedCase& c = GetParam();
    CDataObjStr element;
    element.SetTextParsed(c.text, c.parseNumber, c.parseColor);
    EXPECT_EQ(element.m_strText, CString(c.result));
    EXPECT_EQ(element.m_number, c.number);
    EXPECT_EQ(element.m_color, c.color);
}

// The last colon starts the number: "A:B:3" gives "A:B" and 3. What follows that colon is cut off
// even where it is not read, so "Math:2#FF" without colours loses "#FF" too. Colours are
// hexadecimal; "#zz" reads as 0 and is still removed. 0xFF000000 is past the largest int, so its
// bits are compared as a negative number.
INSTANTIATE_TEST_SUITE_P(Table, TextElementParsing, testing::Values(
    ParsedCase{L"Math:2#FF", true, true, L"Math", 2, 0xFF},
    ParsedCase{L"Math:2#FF", true, false, L"Math", 2, 0},  // the number stops at the first non-digit
    ParsedCase{L"Math:2#FF", false, false, L"Math:2#FF", 0, 0},
    ParsedCase{L"Math", true, false, L"Math", -1, 0},
    ParsedCase{L"A:B:3", true, false, L"A:B", 3, 0},
    ParsedCase{L"Red#zz", false, true, L"Red", 0, 0},
    ParsedCase{L"Blue#0000ff80", false, true, L"Blue", 0, 0xFF80},
    ParsedCase{L"Ink#FF000000", false, true, L"Ink", 0, static_cast<int>(0xFF000000)}));

struct StrsFormatCase {
    CDataObjStrs list;
    CObjTextFormat format;
    const wchar_t* text;
};

class TextListFormatting : public testing::TestWithParam<StrsFormatCase> {};

TEST_P(TextListFormatting, JoinsByTheTagOrTheGivenSeparator)
{
    const StrsFormatCase& c = GetParam();
    EXPECT_EQ(c.list.Format(c.format), CString(c.text));
}

// One text with a number and a colour beside one with the -1 of a missing number, so that the rows
// with flags show when each part is written.
CDataObjStrs Numbered()
{
    CDataObjStrs list;
    CDataObjStr math(L"Math");
    math.m_number = 2;
    math.m_color = 0xFF;
    CDataObjStr art;
    art.SetTextParsed(L"Art", true, false);  // no number: -1
    list.AddValues(math, art);
    return list;
}

// Static because the formats in the table keep its address after this call has returned. Storing
// the same pair again on a later call changes nothing.
CMapStringToString& Renames()
{
    static CMapStringToString renames;
    renames.SetAt(L"Math", L"Mathematics");
    return renames;
}

CObjTextFormat Renaming()
{
    CObjTextFormat format;
    format.m_pTextMap = &Renames();
    return format;
}

// The tag 8, which a star sets on reading, joins by a comma, and 0x80 joins by nothing at all. A
// separator given in the format goes before the tag. The default flags write numbers but hide -1,
// 3 shows the -1 as well, 7 adds colours as eight hexadecimal digits and leaves out a colour of 0,
// and 0 writes the texts alone.
INSTANTIATE_TEST_SUITE_P(Table, TextListFormatting, testing::Values(
    StrsFormatCase{ListOf({L"Math", L"Art"}, 2), CObjTextFormat(), L"Math; Art"},
    StrsFormatCase{ListOf({L"Math", L"Art"}, 1), CObjTextFormat(), L"Math, Art"},
    StrsFormatCase{ListOf({L"Math", L"Art"}, 8), CObjTextFormat(), L"Math, Art"},
    StrsFormatCase{ListOf({L"Math", L"Art"}, 3), CObjTextFormat(), L"Math, Art"},  // bits, not values
    StrsFormatCase{ListOf({L"Math", L"Art"}, 0x80), CObjTextFormat(), L"MathArt"},
    StrsFormatCase{ListOf({L"Math", L"Art"}, 2), CObjTextFormat().SetSeparator(L" / "), L"Math / Art"},
    StrsFormatCase{ListOf({L"Math", L"Art"}, 1), Renaming(), L"Mathematics, Art"},
    StrsFormatCase{Numbered(), CObjTextFormat(), L"Math:2, Art"},
    StrsFormatCase{Numbered(), CObjTextFormat().SetFlags(3), L"Math:2, Art:-1"},
    StrsFormatCase{Numbered(), CObjTextFormat().SetFlags(7), L"Math:2#000000FF, Art:-1"},
    StrsFormatCase{Numbered(), CObjTextFormat().SetFlags(0), L"Math, Art"},
    // What holds a separator is quoted, so that it is read back whole.
    StrsFormatCase{ListOf({L"Science (A)", L"Art, Music", L"Plain"}, 1), CObjTextFormat(),
               L"\"Science (A)\", \"Art, Music\", Plain"}));

TEST(TextListFormatting, TextsHoldingSeparatorsReadBackWhole)
{
    const CDataObjStrs list = ListOf({L"Science (A)", L"Art, Music", L"x;y", L"a/b", L"*", L"{c}", L"two\nlines",
                                      L"Plain", L" lead"}, 1);
    // Reading skips one blank after a separator, the one that joining adds, so the blank that
    // belongs to " lead" must come through.
    const CDataObjStrs read(list.Format(g_DefaultTextFormat));
    EXPECT_EQ(TextsOf(read), TextsOf(list));
}

TEST(TextListFormatting, NumbersAndColoursReadBackWithTheirTexts)
{
    CDataObjStrs list;
    CDataObjStr element(L"Art, Music");
    element.m_number = 3;
    element.m_color = 0x00ABCDEF;
    list.Add(element);
    // The flags 7 write number and colour, and the two last arguments read them again. The comma
    // in the text forces quotes, so this also checks that both parts survive beside a quoted text.
    const CDataObjStrs read(list.Format(CObjTextFormat().SetFlags(7)), 0, 0, true, true);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetAt(0).m_strText, CString(L"Art, Music"));
    EXPECT_EQ(read.GetAt(0).m_number, 3);
    EXPECT_EQ(read.GetAt(0).m_color, 0x00ABCDEF);
}

TEST(TextList, AddingAPresentTextKeepsItsNumber)
{
    CDataObjStrs list;
    CDataObjStr math(L"Math");
    math.m_number = 3;
    list.Add(math);
    // This element has the number 0, which must not replace the 3 already stored. The empty text
    // added next is ignored.
    list.Add(CDataObjStr(L"Math"));
    list.Add(CDataObjStr(L""));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetNumberOf(CDataObjStr(L"Math")), 3);
    // A missing text answers 0, the same as a present one whose number is 0.
    EXPECT_EQ(list.GetNumberOf(CDataObjStr(L"Art")), 0);
}

TEST(TextList, SetNumberOfSetsAddsAndRemoves)
{
    CDataObjStrs list = ListOf({L"Math"}, 1);
    CDataObjStr element(L"Math");
    element.m_number = 4;
    // The second argument lets a zero number remove the text; with 4 the number is simply set.
    list.SetNumberOf(element, true);
    EXPECT_EQ(list.GetNumberOf(element), 4);

    CDataObjStr art(L"Art");
    art.m_number = 0;
    list.SetNumberOf(art, false);  // a zero number without removal adds
    EXPECT_EQ(list.GetCount(), 2);
    list.SetNumberOf(art, true);
    // An element built from a text alone has the number 0, so this removes Math although its
    // stored number is 4.
    list.SetNumberOf(CDataObjStr(L"Math"), true);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TextList, FindAnyOfGivesTheFirstSharedText)
{
    const CDataObjStrs list = ListOf({L"A", L"B", L"C"}, 1);
    // The answer is an index into the searched list, and that list sets the order: B at 1 is found
    // before C at 2, though the argument names C first.
    EXPECT_EQ(list.FindAnyOf(ListOf({L"C", L"B"}, 1)), 1);
    EXPECT_EQ(list.FindAnyOf(ListOf({L"D"}, 1)), -1);
    EXPECT_EQ(list.FindAnyOf(list), 0);
    // The tags 1 and 2 differ, which plays no part here.
    EXPECT_TRUE(list.Intersects(ListOf({L"C"}, 2)));
    EXPECT_FALSE(list.Intersects(CDataObjStrs()));
}

TEST(TextList, StringListsCarryTheTextsOnly)
{
    CStringList strings;
    strings.AddTail(L"Math:2");
    strings.AddTail(L"Art");
    strings.AddTail(L"Art");
    CDataObjStrs list;
    // Entries are taken whole: ":2" stays in the text and the number stays 0. The second Art is
    // dropped as already present.
    list.SetFromStringList(strings);
    EXPECT_EQ(TextsOf(list), (std::vector<CString>{L"Math:2", L"Art"}));
    EXPECT_EQ(list.GetAt(0).m_number, 0);

    CStringList out;
    out.AddTail(L"old");
    // The target is replaced, not extended, so "old" is gone.
    list.ToStringList(out);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.GetHead(), CString(L"Math:2"));
}

}  // namespace

namespace {

class TextListTreeMarks : public testing::Test {
protected:
    CDataTreeNode* Row(const wchar_t* text, CDataTreeNode* parent = nullptr)
    {
        return tree.InsertItem(text, parent, TVI_LAST, nullptr, false);
    }

    // Gives the marked nodes in the order of marking, and checks on the way that a mark has the
    // value 1.
    std::vector<CDataTreeNode*> Marked(const CDataObjStrs& list)
    {
        CCtrlTreeChoices choices;
        list.MarkTreeItems(choices, tree);
        std::vector<CDataTreeNode*> nodes;
        for (int i = 0; i < choices.GetCount(); ++i) {
            EXPECT_EQ(choices.GetAt(i).value, 1);
            nodes.push_back(choices.GetAt(i).item);
        }
        return nodes;
    }

    // The members are initialised in this order, and it matters: the column must exist before a
    // row puts its text there, and a parent before its child.
    CDataTree tree{nullptr, 0};
    int nameColumn = tree.AddColumn(246, L"Name");  // rows take their texts into the first column
    CDataTreeNode* science = Row(L"Science");
    CDataTreeNode* physics = Row(L"Physics", science);
    CDataTreeNode* labs = Row(L"Labs", physics);
    CDataTreeNode* arts = Row(L"Arts");
    CDataTreeNode* pair = Row(L"Arts, Science");
};

TEST_F(TextListTreeMarks, TheWholeTextFirst)
{
    // The list joins to "Arts, Science", which is the text of one row, so that row is marked
    // instead of the rows Arts and Science.
    EXPECT_EQ(Marked(ListOf({L"Arts", L"Science"}, 1)), std::vector<CDataTreeNode*>{pair});
}

TEST_F(TextListTreeMarks, PathsNameRowsBelowRows)
{
    // The path is followed one part at a time without regard to case: Science, then Physics below
    // it, then Labs below that. "Nothing" matches no row and adds no mark.
    EXPECT_EQ(Marked(ListOf({L"science:physics:LABS", L"Arts", L"Nothing"}, 2)),
              (std::vector<CDataTreeNode*>{labs, arts}));
    // A part not found lets the next one search from the top.
    EXPECT_EQ(Marked(ListOf({L"Missing:Labs"}, 1)), std::vector<CDataTreeNode*>{labs});
    // The last part decides: Labs is found, but no row is called Missing, so nothing is marked.
    EXPECT_TRUE(Marked(ListOf({L"Labs:Missing"}, 1)).empty());
}

}  // namespace
