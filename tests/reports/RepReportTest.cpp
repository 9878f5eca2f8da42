/*
 * Checks how rows, columns and sum rows of a report work together: cell texts, rows left out,
 * status colours, and totals kept up to date while rows change. The plain fixture supplies an
 * application, English texts and user data bound to a document whose modified flags start cleared.
 * The derived fixture builds a small report once per test, and its tests then edit, leave out,
 * insert and remove rows through the report. Totals are compared either with amounts worked out by
 * hand or with a second sum made from the rows that count at that moment.
 */
#include "reports/RepReport.h"

#include "document/VantorDoc.h"
#include "graphics/theme/ThemeColors.h"
#include "reports/RepUserData.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

// Reports over a new file's document, which keeps the keys of the rows left out.
class RepReportTest : public DocSchoolTest {
protected:
    // Setting up the document may leave parts marked as modified, so the flags are cleared here; a
    // flag seen later then comes from the test itself.
    RepReportTest() { m_document->SetModified(CVantorDoc::kAllParts, 0); }

    bool ReportRowsModified() const { return m_document->IsModified(CVantorDoc::kPartReportRows) != 0; }

    // Members are built in the order they are declared, so the application must stand before the
    // vocabulary that takes it.
    CWinApp m_app{L"RepReportTest"};
    EnglishVocabulary m_english{m_app};
    CRepUserData userData{m_document};
};

// The separator ", " appears only when both the old and the added text have content. Without
// append the new text replaces the old one, even when it is empty.
TEST_F(RepReportTest, AppendingTexts)
{
    struct Case {
        const wchar_t* before;
        const wchar_t* added;
        bool append;
        const wchar_t* after;
    };
    const Case cases[] = {
        {L"Ann", L"Bob", true, L"Ann, Bob"},
        {L"", L"Bob", true, L"Bob"},
        {L"Ann", L"", true, L"Ann"},
        {L"Ann", L"Bob", false, L"Bob"},
        {L"Ann", L"", false, L""},
    };
    for (const Case& c : cases) {
        // A new row for each case keeps the text of one case from leaking into the next.
        CRepRow row(0, L"", nullptr);
        row.SetCellText(6, c.before, false);
        EXPECT_EQ(row.SetCellText(6, c.added, c.append)->text, CString(c.after)) << static_cast<LPCTSTR>(c.before);
    }
}

// Asking for objects, or for a cell with false, must leave the row as it was. Only GetCell with
// true makes a cell, and a second such call returns the same one, which the count of one cell
// confirms.
TEST_F(RepReportTest, AskingForObjectsMakesNoCell)
{
    CRepRow row(0, L"", nullptr);
    EXPECT_TRUE(row.GetCellObjects(6).IsEmpty());
    EXPECT_EQ(row.GetCell(6, false), nullptr);
    CRepCell* made = row.GetCell(6, true);
    EXPECT_EQ(row.GetCell(6, true), made);
    EXPECT_EQ(row.GetCells().size(), 1u);
}

// The choice to leave a row out is stored by key in the user data, so it outlasts the row object.
// A row made later with the same key starts from that stored choice.
TEST_F(RepReportTest, RowsLeftOutKeepTheirKeysInTheDocument)
{
    userData.SetExcluded(L"T1", true);
    // Cleared again after SetExcluded, so that the modified flag checked below can only come from
    // SetIncluded.
    m_document->SetModified(CVantorDoc::kAllParts, 0);
    CRepRow excluded(0, L"T1", &userData);
    CRepRow other(0, L"T2", &userData);
    EXPECT_FALSE(excluded.IsIncluded());
    EXPECT_TRUE(other.IsIncluded());

    excluded.SetIncluded(true);
    EXPECT_TRUE(excluded.IsIncluded());
    EXPECT_FALSE(userData.IsExcluded(L"T1"));
    EXPECT_TRUE(ReportRowsModified());
    // A second row with the key T1 shows that the new choice reached the user data and not just
    // the first row object.
    EXPECT_TRUE(CRepRow(0, L"T1", &userData).IsIncluded());

    m_document->SetModified(CVantorDoc::kAllParts, 0);
    // A row with an empty key has nothing to be remembered by: it changes its own state, but no
    // key is stored and the document stays unmodified.
    CRepRow keyless(0, L"", &userData);
    keyless.SetIncluded(false);
    EXPECT_FALSE(keyless.IsIncluded());
    EXPECT_TRUE(userData.GetExcludedKeys().empty());
    EXPECT_FALSE(ReportRowsModified());
}

// Codes 1 and 2 have a printing colour that is the same in both themes, while code 3 follows the
// theme even in print. Codes 0 and 4 are fixed.
TEST_F(RepReportTest, StatusColoursByPrintAndTheme)
{
    CRepReport report(4, 6, &userData);
    // The theme flag is a global shared with other tests, so its value is kept here and put back
    // after the loop.
    const bool dark = DarkThemeActive;
    struct Case {
        bool print, dark;
        COLORREF colors[5];
    };
    // A COLORREF holds blue, green and red from the high byte to the low one, so 0x0000FF is red
    // and 0xFFC000 is a light blue.
    const Case cases[] = {
        {false, false, {0x0000FF, 0x008080, 0x00A400, 0xA48000, 0}},
        {false, true, {0x0000FF, 0x00D4D4, 0x00D400, 0xFFC000, 0}},
        {true, false, {0x0000FF, 0x00A4A4, 0x00C000, 0xA48000, 0}},
        {true, true, {0x0000FF, 0x00A4A4, 0x00C000, 0xFFC000, 0}},
    };
    for (const Case& c : cases) {
        report.printFlag = c.print;
        DarkThemeActive = c.dark;
        for (int code = 0; code < 5; ++code)
            EXPECT_EQ(report.GetStatusColor(code), c.colors[code]) << c.print << c.dark << code;
    }
    DarkThemeActive = dark;
}

// The four texts give 2.5 + 0 + 1 + 4 = 7.5. The count, asked for with a null column, is 4,
// because a row with an empty text still counts as a row.
TEST_F(RepReportTest, CustomPropertiesCountOnlyTheirDecimals)
{
    CRepReport report(4, 6, &userData);
    auto made = std::make_unique<CRepColumn>(CRepColumn::kFirstCustomColumn);
    made->propertyId = 300;
    // The report takes over the column, so the pointer it returns is the one to use once made has
    // been moved from.
    CRepColumn* custom = report.AddColumn(std::move(made));
    CRepSumRow* total = report.AddSumRow(L"");
    for (const wchar_t* text : {L"2.5", L"", L"1:30", L"4 (0:10)"})
        report.AddRow(L"")->SetCellText(custom->columnId, text, false);
    // Read as decimals, the lengths add no minutes.
    EXPECT_EQ(total->GetSum(custom).GetText(CString()), CString(L"7.5"));
    EXPECT_EQ(total->GetSum(nullptr).GetText(CString()), CString(L"4"));
}

// A report of hours and totals: three counted rows and one left out, under a grand total and two
// subtotals, A over the first two rows and B over the others.
class RepReportSumsTest : public RepReportTest {
protected:
    RepReportSumsTest()
    {
        // The key is left out before its row is made, so r4 enters the report as a row that does
        // not count.
        userData.SetExcluded(L"r4", true);
        hours = report.AddColumn(std::make_unique<CRepColumn>(CRepColumn::kColumnLength));
        totals = report.AddColumn(std::make_unique<CRepColumn>(CRepColumn::kColumnTotal));
        names = report.AddColumn(std::make_unique<CRepColumn>(6));
        // The sum rows exist before the first Insert, which needs the pointer to the subtotal each
        // row feeds.
        total = report.AddSumRow(L"");
        subtotalA = report.AddSumRow(L"A");
        subtotalB = report.AddSumRow(L"B");
        Insert(L"r1", L"2", L"1:30", subtotalA);
        Insert(L"r2", L"3.5", L"4 (0:45)", subtotalA);
        Insert(L"r3", L"1", L"1 \x2044 2", subtotalB);
        Insert(L"r4", L"10", L"7", subtotalB);
    }

    // Cells and subtotal are set before the row is handed over, so it arrives complete and its
    // amounts can be taken in at once. Only the subtotal is listed in the row; the grand total
    // needs no entry. Rows end up in the order of the calls, so r1 to r4 are Row(0) to Row(3).
    void Insert(const wchar_t* key, const wchar_t* hoursText, const wchar_t* totalText, CRepSumRow* subtotal)
    {
        auto row = std::make_unique<CRepRow>(0, key, &userData);
        row->SetCellText(hours->columnId, hoursText, false);
        row->SetCellText(totals->columnId, totalText, false);
        row->SetCellText(names->columnId, key, false);
        row->GetSumRows().push_back(subtotal);
        report.InsertRow(std::move(row), -2);
    }

    // Indexes count the rows as they stand now, so they shift after an insertion or removal. A
    // wrong index throws through at() instead of reading past the end.
    CRepRow& Row(int index) { return *report.GetRows().at(index); }

    // The sums of a sum row as a fresh reckoning of the counted rows gives them.
    void ExpectFreshSums(CRepSumRow* sumRow, const std::string& step)
    {
        CRepSum freshHours, freshTotals, freshCount;
        for (const auto& row : report.GetRows()) {
            // The grand total is not among a row's own sum rows, so it is matched by itself; a
            // subtotal is fed only by rows that list it.
            const bool feeds = sumRow == total || std::ranges::find(row->GetSumRows(), sumRow) != row->GetSumRows().end();
            if (!feeds || !row->IsIncluded() || row->rowType != CRepRow::kDataRow)
                continue;
            freshHours.Add(row->GetCellText(hours->columnId));
            freshTotals.Add(row->GetCellText(totals->columnId));
            freshCount.AddCount(1);
        }
        EXPECT_EQ(sumRow->GetSum(hours).GetText(CString()), freshHours.GetText(CString())) << step;
        EXPECT_EQ(sumRow->GetSum(totals).GetText(CString()), freshTotals.GetText(CString())) << step;
        EXPECT_EQ(sumRow->GetSum(nullptr).GetText(CString()), freshCount.GetText(CString())) << step;
        // The names column holds plain texts, and no sum may be made for it, not even an empty
        // one.
        EXPECT_EQ(sumRow->FindSum(names), nullptr) << step;
    }
    void ExpectAllFresh(const std::string& step)
    {
        for (CRepSumRow* sumRow : {total, subtotalA, subtotalB})
            ExpectFreshSums(sumRow, step);
    }
    CString Hours(CRepSumRow* sumRow) { return sumRow->GetSum(hours).GetText(CString()); }
    CString Count(CRepSumRow* sumRow) { return sumRow->GetSum(nullptr).GetText(CString()); }

    // Built after the user data of the base class and destroyed before it, so the pointer given
    // here holds for the report's whole life.
    CRepReport report{4, 6, &userData};
    // The report owns the columns and sum rows behind these pointers; the constructor body fills
    // them in.
    CRepColumn* hours = nullptr;
    CRepColumn* totals = nullptr;
    CRepColumn* names = nullptr;
    CRepSumRow* total = nullptr;
    CRepSumRow* subtotalA = nullptr;
    CRepSumRow* subtotalB = nullptr;
};

// Hours start at 2 + 3.5 + 1 = 6.5, without the 10 of r4. The totals add part by part: whole
// numbers 4 + 1 = 5, lengths 1:30 + 0:45 = 2:15, and 2 behind the slash.
TEST_F(RepReportSumsTest, TotalsMoveByTheChangedAmounts)
{
    EXPECT_EQ(Hours(total), CString(L"6.5"));
    EXPECT_EQ(Count(total), CString(L"3"));
    EXPECT_EQ(Hours(subtotalB), CString(L"1"));
    EXPECT_EQ(total->GetSum(totals).GetText(CString()), CString(L"5 (2:15) \x2044 2"));

    // Going from 2 to 5 adds 3 to the grand total and to subtotal A, and leaves B alone.
    Row(0).SetCellText(hours->columnId, L"5", false);
    EXPECT_EQ(Hours(total), CString(L"9.5"));
    EXPECT_EQ(Hours(subtotalA), CString(L"8.5"));
    EXPECT_EQ(Hours(subtotalB), CString(L"1"));

    // Leaving out r2 takes its 3.5 from 9.5 and lowers both counts that it fed by one.
    Row(1).SetIncluded(false);
    EXPECT_EQ(Hours(total), CString(L"6"));
    EXPECT_EQ(Count(total), CString(L"2"));
    EXPECT_EQ(Count(subtotalA), CString(L"1"));

    // Row 2 is r3 with 1 hour. Subtotal B drops to a count of 0, since its other row, r4, is left
    // out.
    report.RemoveRow(2);
    EXPECT_EQ(Hours(total), CString(L"5"));
    EXPECT_EQ(Count(total), CString(L"1"));
    EXPECT_EQ(Count(subtotalB), CString(L"0"));
}

TEST_F(RepReportSumsTest, SumRowsShowTheirSumsOnceFinished)
{
    EXPECT_EQ(total->GetTitle(), CString(L"Total"));
    // An empty key alone does not give the title "Total": this sum row has one too, and its title
    // is empty.
    EXPECT_EQ(CRepSumRow(&report, 6, L"", true, nullptr).GetTitle(), CString());
    EXPECT_EQ(total->borderFlags, 12u);
    EXPECT_TRUE(total->IsSumRow());
    // Finish writes the sums into the row's cells, which are then read like those of a data row.
    // The unsummed names column still gets no cell.
    total->Finish();
    EXPECT_EQ(total->GetCellText(hours->columnId), CString(L"6.5"));
    EXPECT_EQ(total->GetCellText(totals->columnId), CString(L"5 (2:15) \x2044 2"));
    EXPECT_EQ(total->GetCell(names->columnId, false), nullptr);
}

// Sums that move by differences can drift, so each step is followed by a full recount. An edit to
// a left-out row must not show until the row is included, and then with the new value: r4 brings 8
// hours, not 10. Leaving a row out twice must take its amounts away only once.
TEST_F(RepReportSumsTest, TotalsAlwaysEqualAFreshSum)
{
    ExpectAllFresh("built");
    // Each step works on what the earlier ones left, and Row(index) is looked up only when the
    // step runs. Moving or adding a step can therefore change which rows the later ones touch.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"edit an hour", [&] { Row(0).SetCellText(hours->columnId, L"4.25", false); }},
        {"append to a total", [&] { Row(1).SetCellText(totals->columnId, L"0:15", false); }},
        {"edit a left-out row", [&] { Row(3).SetCellText(hours->columnId, L"8", false); }},
        {"include it", [&] { Row(3).SetIncluded(true); }},
        {"leave one out", [&] { Row(0).SetIncluded(false); }},
        {"leave it out again", [&] { Row(0).SetIncluded(false); }},
        {"edit an unsummed column", [&] { Row(2).SetCellText(names->columnId, L"renamed", false); }},
        {"add a row", [&] { Insert(L"r5", L"0.5", L"2 \x2044 1 \x2044 1", subtotalA); }},
        {"a detail row never counts",
         [&] {
             // The copy becomes a detail row before it is inserted. Although it lists a subtotal
             // and carries amounts, its type alone must keep it out of every sum.
             auto detail = std::make_unique<CRepRow>(Row(1));
             detail->rowType = CRepRow::kDetailRow;
             detail->GetSumRows().push_back(subtotalA);
             report.InsertRow(std::move(detail), 1);
             Row(2).SetCellText(hours->columnId, L"100", false);
         }},
        {"remove a counted row", [&] { report.RemoveRow(0); }},
        {"remove the detail row", [&] { report.RemoveRow(1); }},
        {"include the first again", [&] { Row(3).SetIncluded(true); }},
        {"edit after all that", [&] { Row(1).SetCellText(hours->columnId, L"2:30", false); }},
    };
    for (const auto& [step, run] : steps) {
        run();
        ExpectAllFresh(step);
    }
}

}  // namespace
}  // namespace test
