/*
 * Takes a property's list of possible values through its editing table and back. Parse turns the
 * stored text into values, FillTable lays them out as rows, a test types into cells, and ReadTable
 * with StorageText produces the text to store. PossibleValuesEdited runs that whole path, while
 * the other helpers read the rows or pick one of them. The tests fix what may change on the way,
 * such as quoting, number format and dropped rows, and when the table gains a new row.
 */
#include "views/panes/model/VantorPossibleValues.h"

#include "foundation/data/DataTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

using namespace possible_values;

// The table's rows as "value|id|colour".
std::vector<std::wstring> PossibleValuesRows(CDataTree& table)
{
    std::vector<std::wstring> rows;
    for (const CDataTreeNode* row = table.GetRoot()->GetFirstChild(); row != nullptr; row = row->GetNext()) {
        const CDataTreeItem& item = row->GetItem();
        rows.push_back(std::wstring(static_cast<LPCTSTR>(item.GetCellText(kValueColumn))) + L"|"
                       + static_cast<LPCTSTR>(item.GetCellText(kIdColumn)) + L"|"
                       + static_cast<LPCTSTR>(item.GetCellText(kColorColumn)));
    }
    return rows;
}

// The index counts from 0 and must lie within the table's rows, blank ones included.
CDataTreeItem& PossibleValuesRow(CDataTree& table, int index)
{
    CDataTreeNode* row = table.GetRoot()->GetFirstChild();
    for (int i = 0; i < index && row != nullptr; ++i)
        row = row->GetNext();
    EXPECT_NE(row, nullptr);
    return row->GetItem();
}

// The stored text opened in the table, typed into by the caller, read back with the check and stored.
template <class Typing>
CString PossibleValuesEdited(const CString& stored, bool multiple, Typing typing)
{
    CDataTree table(nullptr, 6253);
    // The parsed values serve twice: they fill the table and go to ReadTable beside it, with the
    // multiple choice passed separately. That argument, and not the stored text, decides the
    // result's joiner.
    const CDataObjStrs values = Parse(stored);
    FillTable(table, values);
    typing(table);
    return StorageText(ReadTable(table, values, multiple));
}

TEST(PossibleValuesTable, OpensEveryValueWithAnEmptyRowAndAtLeastFiveRows)
{
    CDataTree table(nullptr, 6253);
    FillTable(table, Parse(CString()));
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(PossibleValuesRows(table), std::vector<std::wstring>(5, L"||"));

    // Seven values and the blank row make eight, so the minimum of five no longer matters. The
    // second fill replaces the rows of the first. Colours are hexadecimal in the text and decimal
    // in the cells: #FF shows as 255 and #10 as 16.
    FillTable(table, Parse(L"A:1, B:2, C#FF, D, E:5#10, F:6, G:7"));
    EXPECT_EQ(table.GetColumnCount(), 3) << "the columns are made once";
    EXPECT_EQ(PossibleValuesRows(table),
              (std::vector<std::wstring>{L"A|1|", L"B|2|", L"C||255", L"D||", L"E|5|16", L"F|6|", L"G|7|", L"||"}));
    // The separator carries the setting: commas stand for a single selection, semicolons for a
    // multiple one.
    EXPECT_FALSE(IsMultiple(Parse(L"A, B")));
    EXPECT_TRUE(IsMultiple(Parse(L"A; B")));
}

TEST(PossibleValuesTable, ReadsBackWhatWasTypedAndDropsEmptyRows)
{
    // An identifier that cannot be read is stored as 0, and so is an empty one, as the colour case
    // shows. The value cell alone decides whether a row counts: blanks there drop it even with an
    // identifier and a colour filled in.
    const struct {
        const char* what;
        const wchar_t* value;
        const wchar_t* id;
        const wchar_t* color;
        const wchar_t* stored;
    } cases[] = {
        {"a value with its identifier", L"Expert", L"3", L"", L"A:1, B:2, Expert:3"},
        {"trimmed at both ends", L"  Expert ", L" 3 ", L"", L"A:1, B:2, Expert:3"},
        {"an identifier that is no number", L"Expert", L"x3", L"", L"A:1, B:2, Expert:0"},
        {"a colour", L"Expert", L"", L"255", L"A:1, B:2, Expert:0#000000FF"},
        {"a row without a value", L"  ", L"9", L"255", L"A:1, B:2"},
    };
    for (const auto& c : cases) {
        const CString stored = PossibleValuesEdited(L"A:1, B:2", false, [&c](CDataTree& table) {
            // A and B fill rows 0 and 1, so row 2 is the first blank one.
            CDataTreeItem& row = PossibleValuesRow(table, 2);
            row.SetCellText(kValueColumn, c.value);
            row.SetCellText(kIdColumn, c.id);
            row.SetCellText(kColorColumn, c.color);
        });
        EXPECT_EQ(stored, CString(c.stored)) << c.what;
    }
}

TEST(PossibleValuesTable, StoredValuesOpenAgainAsTheyWere)
{
    const CString stored = PossibleValuesEdited(L"Low:1#FF0000, \"Mid, high\":2, Top", false, [](CDataTree&) {});
    CDataTree table(nullptr, 6253);
    FillTable(table, Parse(stored));
    EXPECT_EQ(PossibleValuesRows(table),
              (std::vector<std::wstring>{L"Low|1|16711680", L"Mid, high|2|", L"Top||", L"||", L"||"}));
    // Storing normalises the text: colours get eight digits, a missing identifier becomes 0, and
    // the quotes enclose the value together with its identifier. Opened again, the 0 shows as an
    // empty cell and #00FF0000 as 16711680, so the rows match the first text.
    EXPECT_EQ(stored, CString(L"Low:1#00FF0000, \"Mid, high:2\", Top:0"));
    EXPECT_EQ(DisplayText(Parse(stored)), CString(L"Low, \"Mid, high:2\", Top")) << "the row shows no colours";
}

TEST(PossibleValuesTable, TheMultipleSelectionCheckSetsAndClearsTheFlag)
{
    const auto keep = [](CDataTree&) {};
    const CString ticked = PossibleValuesEdited(L"A:1, B:2", true, keep);
    EXPECT_TRUE(IsMultiple(Parse(ticked)));
    EXPECT_EQ(ticked, CString(L"A:1; B:2"));

    const CString unticked = PossibleValuesEdited(ticked, false, keep);
    EXPECT_FALSE(IsMultiple(Parse(unticked))) << "unticking takes effect";
    EXPECT_EQ(unticked, CString(L"A:1, B:2"));
    // Setting the choice a text already has returns the same text.
    EXPECT_EQ(PossibleValuesEdited(ticked, true, keep), ticked);

    // Bits of the flag word that choose no joiner stay.
    CDataObjStrs values = Parse(L"A; B");
    // The low bits choose the joiner, 2 for multiple and 1 for single. The 0x0400 has to survive
    // both changes: 0x0402 becomes 0x0401 and then 0x0402 again.
    values.SetFlags(0x0402);
    SetMultiple(values, false);
    EXPECT_EQ(values.GetFlags(), 0x0401);
    SetMultiple(values, true);
    EXPECT_EQ(values.GetFlags(), 0x0402);
}

TEST(PossibleValuesTable, GrowsOnlyAfterAValueTypedIntoTheLastRow)
{
    CDataTree table(nullptr, 6253);
    FillTable(table, Parse(L"A, B, C, D, E"));
    // Five values are followed by one blank row, so the last row starts empty.
    CDataTreeNode* const last = table.GetRoot()->GetLastChild();
    EXPECT_EQ(GrowAfterEdit(table, last, kValueColumn), nullptr) << "an empty last row";
    last->GetItem().SetCellText(kIdColumn, L"7");
    EXPECT_EQ(GrowAfterEdit(table, last, kIdColumn), nullptr) << "another column";
    table.GetRoot()->GetFirstChild()->GetItem().SetCellText(kValueColumn, L"Z");
    EXPECT_EQ(GrowAfterEdit(table, table.GetRoot()->GetFirstChild(), kValueColumn), nullptr) << "not the last row";
    last->GetItem().SetCellText(kValueColumn, L"F");
    // The new row is returned as well as appended, which lets the caller tell growth from no
    // change by comparing with null.
    CDataTreeNode* const added = GrowAfterEdit(table, last, kValueColumn);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, table.GetRoot()->GetLastChild());
    // Five values, the row just typed into and the new blank one make seven. The refused calls
    // before added nothing.
    EXPECT_EQ(table.GetRoot()->GetChildCount(), 7);
}

}  // namespace
}  // namespace test
