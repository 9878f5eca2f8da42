/*
 * Builds reports from the columns, rows and stored user rows that a test supplies, then compares
 * the result with expected strings, numbers and table contents. A test fills TestReport and,
 * through the fixture, sets the document's report options and column formats. Build then turns all
 * of that into sorted and summed rows, which are read back directly or written into a
 * TestReportTable. The options, formats and user data outlive a single build, so a layout stored
 * by one build is read by the next one in the same test. Settings meant to affect a build
 * therefore have to be made before it.
 */
#include "reports/RepReport.h"

#include "document/VantorDoc.h"
#include "graphics/theme/ThemeColors.h"
#include "model/institution/LangVocabulary.h"
#include "options/Opts.h"
#include "reports/RepUserData.h"
#include "reports/RepUserRow.h"
#include "tests/document/TestDocSchool.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/reports/TestReportTable.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

// The report is constructed with this number, and Formats() picks the column set with it, so both
// must use the same value for a test's formats to reach its report.
constexpr int kConflictsType = 1;
// User rows are stored and looked up under this category. It is also the report's second
// constructor argument, which is how a stored row finds its way into the report.
constexpr int kConflictsCategory = 3;
// Columns of no object kind: three sort levels, the summed length and a note.
constexpr int kLevel1 = 10;
constexpr int kLevel2 = 11;
constexpr int kLevel3 = 12;
// The tests read the totals from this column: its cell texts are numbers that subtotals and the
// grand total add up.
constexpr int kLength = CRepColumn::kColumnLength;
constexpr int kNote = 14;
// These two columns hold objects instead of plain text. The tests declare them with 3 as the
// second argument of AddColumn, where text columns have 0.
constexpr int kTeachers = 6;
constexpr int kRooms = 7;

// Turns wide text into UTF-8 so that expected values can be plain std::string literals and a
// failed comparison prints readably.
std::string Utf8(const CString& text)
{
    return WideToUtf8(static_cast<LPCTSTR>(text));
}

// Keeps the options factory registered exactly as long as the fixture lives. The destructor puts
// empty factories back, so a later test does not inherit this one.
struct OptsInstalled : InstalledPrintSets {
    OptsInstalled() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, nullptr}); }
    ~OptsInstalled() { SetDocPartFactories({}); }
};

// A kind whose columns and rows the test gives.
class TestReport : public CRepReport {
public:
    using CRepReport::CRepReport;

    // Runs the real build first and adds the test's rows on top, so a failed base build leaves no
    // test rows behind. Each entry of rows makes one AddRow call, in the given order; sorting and
    // summing are left to the report.
    bool Build() override
    {
        if (!CRepReport::Build())
            return false;
        for (const auto& [key, texts] : rows) {
            CRepRow* row = AddRow(key);
            for (const auto& [columnId, text] : texts)
                row->SetCellText(columnId, text, false);
            // Object cells go to the row keyed "split" alone. A test that fills objectCells must
            // also supply a row with that key, otherwise the objects are silently left out.
            for (const auto& [columnId, objects] : objectCells)
                if (key == L"split")
                    row->SetCellObjects(columnId, objects, false);
        }
        return true;
    }
    // Replays the stored callbacks on the report. Because they are functions and not finished
    // columns, the same declarations can serve several builds, and a test may swap them between
    // builds.
    void DefineColumns() override
    {
        for (const auto& define : columns)
            define(*this);
    }

    std::vector<std::function<void(CRepReport&)>> columns;
    // Pairs of row key and cells, each cell being a column id with its text. The key is also what
    // userData.SetExcluded refers to.
    std::vector<std::pair<CString, std::vector<std::pair<int, CString>>>> rows;
    std::vector<std::pair<int, CDataObjs>> objectCells;
};

// The options are installed before the document is made.
class RepReportBuildTest : private OptsInstalled, public DocSchoolTest {
protected:
    // The base classes are complete by now, so the document exists and was made with the options
    // factory in place; its contents can be initialized before a test body runs.
    RepReportBuildTest() { m_document->InitializeContents(); }

    // The cast is to a reference, so a document whose options are not COpts ends the test with
    // std::bad_cast instead of a null pointer.
    COptReportsOptions& Options() { return *dynamic_cast<COpts&>(*m_document->GetOptions()).GetReportsOptions(false); }
    COptReportColumnSet& Formats() { return Options().m_reports[kConflictsType]; }

    // The five columns, the first three sorting on their levels.
    void DefineSortedColumns()
    {
        // After the id, the third argument is the alignment, the fourth the sort level, and the
        // fifth and sixth the fixed and relative widths, with -1 for the one not in use. So
        // kLength is aligned 2 with a fixed width of 40, while kNote takes 20 percent.
        report.columns = {
            [](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 1, -1, 10, false, false); },
            [](CRepReport& r) { r.AddColumn(kLevel2, 0, 0, 2, -1, 10, false, false); },
            [](CRepReport& r) { r.AddColumn(kLevel3, 0, 0, 3, -1, 10, false, false); },
            [](CRepReport& r) { r.AddColumn(kLength, 0, 2, 0, 40, -1, false, false); },
            [](CRepReport& r) { r.AddColumn(kNote, 0, 0, 0, -1, 20, false, false); },
        };
    }
    // A level column and a teachers column, whose format shows the teachers' names at the place for
    // teachers; the names' format.
    COptFormatReportProperty& DefineTeachersNames(int position)
    {
        report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 0, -1, 10, false, false); },
                          [](CRepReport& r) { r.AddColumn(kTeachers, 3, 0, 1, -1, 10, false, false); }};
        COptFormatReportColumn* format = Formats().GetColumnFormat(kTeachers, true);
        // Marks the format as already filled in for teachers. Without it, the build would treat
        // the kind as new and store the declared layout.
        format->m_initialised[kKindTeacher] = true;
        COptFormatReportProperty* name = format->GetPropertyFormat(kPropName, true);
        name->m_visible[kKindTeacher] = true;
        name->m_position[kKindTeacher] = position;
        // The reference points into the document's formats, so a caller can go on changing the
        // property until it calls Build.
        return *name;
    }
    // Appends rows whose texts are matched to columns by place: level 1, level 2, level 3, length.
    // At most four texts are allowed; a shorter list leaves the later cells unset, and an empty
    // string holds a place. Earlier rows are kept, so a second call extends the report.
    void AddRows(std::initializer_list<std::pair<const wchar_t*, std::vector<const wchar_t*>>> rows)
    {
        for (const auto& [key, texts] : rows) {
            std::vector<std::pair<int, CString>> cells;
            const int ids[] = {kLevel1, kLevel2, kLevel3, kLength};
            for (std::size_t i = 0; i < texts.size(); ++i)
                cells.emplace_back(ids[i], texts[i]);
            report.rows.emplace_back(key, cells);
        }
    }
    // Fills the row before handing over ownership, and returns a reference to the row that
    // userData now holds. The reference is good while that row stays stored.
    CRepUserRow& StoreUserRow(int objKind, const wchar_t* note)
    {
        auto row = std::make_unique<CRepUserRow>(kConflictsCategory, objKind);
        row->SetCellText(kNote, note, false);
        return *userData.AddUserRow(kConflictsCategory, std::move(row));
    }
    // Builds for teachers with no selection and an open filter unless told otherwise. The last
    // argument of BuildFor, a list of activities, is null here; the title test calls BuildFor
    // itself to pass one.
    bool Build(int objKind = kKindTeacher, const CDataObjs& selection = CDataObjs(),
               const CSchedFilter& filter = CSchedFilter())
    {
        return report.BuildFor(false, objKind, selection, filter, nullptr);
    }

    // A row as "type key-or-title texts #number ends".
    static std::string Describe(CRepRow& row)
    {
        std::string text;
        // The row type decides both the letter and what follows it: data rows show their key, user
        // rows their note, and heading and sum rows their quoted title, which needs the cast to
        // CRepSumRow.
        switch (row.rowType) {
        case CRepRow::kDataRow:
            text = "D " + Utf8(row.GetKey());
            break;
        case CRepRow::kUserRow:
            text = "U " + Utf8(row.GetCellText(kNote));
            break;
        case CRepRow::kHeadingRow:
            text = "H '" + Utf8(static_cast<CRepSumRow&>(row).GetTitle()) + "'";
            break;
        case CRepRow::kSumRow:
            text = "S '" + Utf8(static_cast<CRepSumRow&>(row).GetTitle()) + "'";
            break;
        // What remains are continuation rows, which carry the key of the data row they belong to,
        // as in "C r1".
        default:
            text = "C " + Utf8(row.GetKey());
            break;
        }
        text += " " + Utf8(row.GetCellText(kLength));
        // The number after e is the masked flag value, not a yes or no. In the three-level test,
        // r2 before r6 changes level 3 alone and gives e1, r4 before r2 changes level 2 and gives
        // e3, and a subtotal closing a level 1 group gives e4.
        text += " #" + std::to_string(row.rowNumber) + " e" + std::to_string(row.borderFlags & CRepRow::kEndsGroup);
        return text;
    }
    std::vector<std::string> Table()
    {
        std::vector<std::string> table;
        for (const auto& row : report.GetRows())
            table.push_back(Describe(*row));
        return table;
    }

    // The order of these members matters: the vocabulary needs the application, and the report
    // keeps a pointer to userData. Being declared last, the report is also destroyed first.
    CWinApp m_app{L"RepReportBuildTest"};
    EnglishVocabulary m_english{m_app};
    CRepUserData userData{m_document};
    TestReport report{kConflictsType, kConflictsCategory, &userData};
};

// Rows arrive unsorted and come out as A, B, C on level 1, then by levels 2 and 3. For A that is
// r4 (x, 1), r2 (y, 1), r6 (y, 2), and its subtotal is 4 + 2 + 6 = 12. Data rows are numbered 1 to
// 7 in sorted order; headings, subtotals and user rows have -1.
TEST_F(RepReportBuildTest, SortsOnThreeLevelsWithHeadingsAndSubtotals)
{
    Options().m_subtitles = true;
    // Headings are asked for on levels 1 and 2 but subtotals on level 1 alone, so the expected
    // table has a heading for x and y and no sum below them.
    Options().m_subtitlesFor = CDataEnums{1, 2};
    Options().m_subtotals = true;
    Options().m_subtotalsFor = CDataEnums{1};
    DefineSortedColumns();
    AddRows({{L"r1", {L"B", L"x", L"2", L"1"}}, {L"r2", {L"A", L"y", L"1", L"2"}}, {L"r3", {L"B", L"x", L"1", L"3"}},
             {L"r4", {L"A", L"x", L"1", L"4"}}, {L"r5", {L"B", L"y", L"1", L"5"}}, {L"r6", {L"A", L"y", L"2", L"6"}},
             {L"r7", {L"C", L"x", L"1", L"7"}}});
    // This row has no level texts, so it sorts before A, under two headings with empty names and
    // with a subtotal of its own that has no sum.
    StoreUserRow(kKindTeacher, L"note");
    // Stored for another kind than the one being built, so it must not turn up in the table.
    StoreUserRow(kKindRoom, L"rooms only");
    ASSERT_TRUE(Build());

    const std::vector<std::string> expected = {
        "H \'\'  #-1 e4", "H \' \'  #-1 e4", "U note  #-1 e3", "S 'Subtotal '  #-1 e4",
        "H \'A\'  #-1 e4", "H \' x\'  #-1 e4", "D r4 4 #1 e3", "H \' y\'  #-1 e4", "D r2 2 #2 e1", "D r6 6 #3 e3",
        "S 'Subtotal A' 12 #-1 e4",
        "H \'B\'  #-1 e4", "H \' x\'  #-1 e4", "D r3 3 #4 e1", "D r1 1 #5 e3", "H \' y\'  #-1 e4", "D r5 5 #6 e3",
        "S 'Subtotal B' 9 #-1 e4",
        "H \'C\'  #-1 e4", "H \' x\'  #-1 e4", "D r7 7 #7 e3", "S 'Subtotal C' 7 #-1 e4",
    };
    EXPECT_EQ(Table(), expected);
    ASSERT_NE(report.GetGrandTotal(), nullptr);
    EXPECT_EQ(report.GetGrandTotal()->GetCellText(kLength), CString(L"28"));
    // The sum without a column counts rows. It is 7, the data rows; the user row is not counted,
    // or it would be 8.
    EXPECT_EQ(report.GetGrandTotal()->GetSum(nullptr).GetText(CString()), CString(L"7"));
}

// With no sort level the data rows keep the order in which they were added, even though B comes
// before A. The user rows go in ahead of the last data row in their stored order, and no row ends
// a group, hence e0 throughout.
TEST_F(RepReportBuildTest, WithoutSortColumnsTheUserRowsStandBeforeTheLastRow)
{
    report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 0, -1, 10, false, false); },
                      [](CRepReport& r) { r.AddColumn(kLength, 0, 0, 0, -1, 10, false, false); },
                      [](CRepReport& r) { r.AddColumn(kNote, 0, 0, 0, -1, 10, false, false); }};
    // The two empty texts stand for levels 2 and 3, which have no column here; they are needed to
    // bring the number into the fourth place, that of kLength.
    AddRows({{L"r1", {L"B", L"", L"", L"1"}}, {L"r2", {L"A", L"", L"", L"2"}}, {L"r3", {L"C", L"", L"", L"3"}}});
    StoreUserRow(kKindTeacher, L"first");
    StoreUserRow(kKindTeacher, L"second");
    ASSERT_TRUE(Build());
    const std::vector<std::string> expected = {"D r1 1 #1 e0", "D r2 2 #2 e0", "U first  #-1 e0", "U second  #-1 e0",
                                               "D r3 3 #3 e0"};
    EXPECT_EQ(Table(), expected);
    EXPECT_EQ(report.GetGrandTotal()->GetCellText(kLength), CString(L"6"));
}

// A stored user row does not make a report non-empty: without data rows it is dropped, along with
// headings and subtotals. What is left is the grand total, and that goes too once m_total is off.
TEST_F(RepReportBuildTest, AReportWithoutRowsGetsOnlyItsGrandTotal)
{
    Options().m_subtitles = true;
    Options().m_subtitlesFor = CDataEnums{1};
    Options().m_subtotals = true;
    Options().m_subtotalsFor = CDataEnums{1};
    DefineSortedColumns();
    StoreUserRow(kKindTeacher, L"note");
    ASSERT_TRUE(Build());
    EXPECT_TRUE(report.GetRows().empty());
    ASSERT_EQ(report.GetSumRows().size(), 1u);
    Options().m_total = false;
    // Builds the same report object again, so an empty list also means that the sum row of the
    // first build was not carried over.
    ASSERT_TRUE(Build());
    EXPECT_TRUE(report.GetSumRows().empty());
}

// One row with two teachers and two rooms becomes 2 x 2 = 4 rows, one for each pair. The teachers,
// in the first column, change fastest: AX, BX, AY, BY.
TEST_F(RepReportBuildTest, SplitsRowsPerObjectInTheOrderOfTheColumns)
{
    CObj& a = AddObject(kKindTeacher, L"A");
    CObj& b = AddObject(kKindTeacher, L"B");
    CObj& x = AddObject(kKindRoom, L"X");
    CObj& y = AddObject(kKindRoom, L"Y");
    report.columns = {[](CRepReport& r) { r.AddColumn(kTeachers, 3, 0, 0, -1, 10, false, false); },
                      [](CRepReport& r) { r.AddColumn(kRooms, 3, 0, 0, -1, 10, false, false); }};
    for (int column : {kTeachers, kRooms}) {
        COptFormatReportColumn* format = Formats().GetColumnFormat(column, true);
        // The index is the kind the report is built for, not the kind of object in the column, so
        // the rooms column is also set up under kKindTeacher.
        format->m_initialised[kKindTeacher] = true;
        COptFormatReportProperty* name = format->GetPropertyFormat(kPropName, true);
        name->m_visible[kKindTeacher] = true;
        // The column id doubles as the place: 6 for teachers and 7 for rooms keeps the teachers
        // first, which the expected order depends on.
        name->m_position[kKindTeacher] = column;
        name->m_splitToRows = true;
    }
    report.rows.emplace_back(L"split", std::vector<std::pair<int, CString>>{});
    CDataObjs teachers(a.m_selfRef);
    teachers.Add(b.m_selfRef);
    CDataObjs rooms(x.m_selfRef);
    rooms.Add(y.m_selfRef);
    report.objectCells = {{kTeachers, teachers}, {kRooms, rooms}};
    // Reads the rows anew at each call, so it can be used after every build. Taking the first
    // object of a cell is enough because a split row holds one object in each of the two columns.
    auto shown = [this] {
        std::vector<std::string> pairs;
        for (const auto& row : report.GetRows())
            pairs.push_back(Utf8(row->GetCellObjects(kTeachers).GetAt(0).m_pObj->m_strId)
                            + Utf8(row->GetCellObjects(kRooms).GetAt(0).m_pObj->m_strId));
        return pairs;
    };
    ASSERT_TRUE(Build());
    EXPECT_EQ(shown(), (std::vector<std::string>{"AX", "BX", "AY", "BY"}));
    // Selecting teacher A removes B's rows, while the rooms, which are not of the selected kind,
    // are still split into X and Y.
    ASSERT_TRUE(Build(kKindTeacher, CDataObjs(a.m_selfRef)));
    EXPECT_EQ(shown(), (std::vector<std::string>{"AX", "AY"}));
}

// A column declared with true as its last argument moves its text to a row below the data row.
// Only r1 has a note, so only r1 gets such a row; it has no number of its own, and the end of the
// group moves from r1 (e0) to it (e4).
TEST_F(RepReportBuildTest, NewLineColumnsBecomeContinuationRowsExceptInCsv)
{
    report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 1, -1, 10, false, false); },
                      [](CRepReport& r) { r.AddColumn(kNote, 0, 0, 0, -1, 10, false, true); }};
    report.rows = {{L"r1", {{kLevel1, L"A"}, {kNote, L"long note"}}}, {L"r2", {{kLevel1, L"B"}}}};
    ASSERT_TRUE(Build());
    const std::vector<std::string> expected = {"D r1  #1 e0", "C r1  #-1 e4", "D r2  #2 e4"};
    EXPECT_EQ(Table(), expected);
    EXPECT_TRUE(report.FindColumn(kNote)->hidden);
    // The continuation row remembers which column it shows, here index 1, the place of kNote in
    // the column list.
    EXPECT_EQ(report.GetRows()[1]->detailColumn, 1);

    // For CSV the note stays in its own column: the two data rows come back without a continuation
    // row, and the column is visible again.
    report.exportTarget = CRepReport::kExportCsv;
    ASSERT_TRUE(Build());
    EXPECT_EQ(report.GetRows().size(), 2u);
    EXPECT_FALSE(report.FindColumn(kNote)->hidden);
}

// The first build finds no formats and stores the declared layout, for the built kind alone:
// teachers are marked as initialised and rooms are not. Later builds take widths and places from
// what is stored, so a change to the format wins over the declaration.
TEST_F(RepReportBuildTest, TheFirstBuildWritesTheDeclaredLayoutAndLaterBuildsReadIt)
{
    DefineSortedColumns();
    ASSERT_TRUE(Build());
    const COptFormatReportProperty* length = Formats().GetColumnFormat(kLength, false)->GetPropertyFormat(0, false);
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(Formats().GetColumnFormat(kLength, false)->m_initialised[kKindTeacher]);
    EXPECT_FALSE(Formats().GetColumnFormat(kLength, false)->m_initialised[kKindRoom]);
    // Widths are stored as text: a fixed width as the bare number, a relative one with a percent
    // sign, as in "20%" for kNote. Places count from 1, so kLength, the fourth of five columns,
    // has 4.
    EXPECT_EQ(length->m_width, CString(L"40"));
    EXPECT_EQ(length->m_alignment, 2);
    EXPECT_EQ(length->m_position[kKindTeacher], 4);
    EXPECT_EQ(Formats().GetColumnFormat(kLevel2, false)->GetPropertyFormat(0, false)->m_sortLevel[kKindTeacher], 2);
    EXPECT_EQ(Formats().GetColumnFormat(kNote, false)->GetPropertyFormat(0, false)->m_width, CString(L"20%"));

    struct Case {
        const wchar_t* width;
        int fixed;
        int relative;
    };
    // "25%" reads back as relative 25 with fixed -1, and " 120 " as fixed 120 with relative -1,
    // its blanks ignored. Exactly one of the two widths is set each time.
    for (const Case& c : {Case{L"25%", -1, 25}, Case{L" 120 ", 120, -1}}) {
        Formats().GetColumnFormat(kLength, false)->GetPropertyFormat(0, false)->m_width = c.width;
        // Place 0 lies before the stored places, which start at 1, so kLength moves to the front.
        Formats().GetColumnFormat(kLength, false)->GetPropertyFormat(0, false)->m_position[kKindTeacher] = 0;
        ASSERT_TRUE(Build());
        const CRepColumn* column = report.FindColumn(kLength);
        EXPECT_EQ(column->fixedWidth, c.fixed) << Utf8(c.width);
        EXPECT_EQ(column->relativeWidth, c.relative) << Utf8(c.width);
        // The place read back puts the column first.
        EXPECT_EQ(report.GetColumns().front()->columnId, kLength);
    }
}

// Each linked item gets a column with the same id and its own item index. Only index 0 keeps sort
// level 1, so the table is not sorted on one format three times.
TEST_F(RepReportBuildTest, LinkedItemsBecomeAdjacentColumnsWithTheSortLevelOnTheFirst)
{
    COptFormatReportProperty& name = DefineTeachersNames(2);
    name.m_sortLevel[kKindTeacher] = 1;
    for (int linked : {kPropName, kPropShortName, kPropId})
        name.m_linked.Add({linked, CString()});
    ASSERT_TRUE(Build());
    std::vector<std::string> shown;
    for (const auto& column : report.GetColumns())
        shown.push_back(std::to_string(column->columnId) + "/" + std::to_string(column->itemIndex) + "/"
                        + std::to_string(column->sortLevel) + (column->hidden ? "h" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"10/0/0", "6/0/1", "6/1/0", "6/2/0"}));
    // Visible columns start at grid column 2, after the row header and the mark column, so the
    // fourth one stands at 5.
    EXPECT_EQ(report.GetColumns()[3]->gridColumn, 5);
}

TEST_F(RepReportBuildTest, AKindWithItsOwnColumnsShowsOnlyThoseFormattedForIt)
{
    DefineTeachersNames(1);
    Formats().m_ownColumns[kKindTeacher] = true;
    ASSERT_TRUE(Build());
    EXPECT_TRUE(report.FindColumn(kLevel1)->hidden) << "a column without a format gets none of its defaults";
    EXPECT_FALSE(report.FindColumn(kTeachers)->hidden);
    // Of the two declared columns kTeachers alone has a format. The other one is still found in
    // the column list, so the visible count and the list's size differ.
    EXPECT_EQ(report.GetVisibleColumnCount(), 1);
    // Another kind of the same formats still takes the report's defaults.
    ASSERT_TRUE(Build(kKindRoom));
    EXPECT_FALSE(report.FindColumn(kLevel1)->hidden);
}

// A hidden column keeps its entry in GetColumns(), which still has two, but its grid column is -1.
// Code that turns columns into grid positions has to skip it.
TEST_F(RepReportBuildTest, AColumnOfAKindSwitchedOffIsHiddenNotRemoved)
{
    School().m_vocabulary.SetPropertyValue(CObjProperty(CLangVocabulary::PropertyOfPhrase(3856), CObjPropertyValue(L"0")));
    report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 0, -1, 10, false, false); },
                      [](CRepReport& r) { r.AddColumn(kRooms, 3, 0, 0, -1, 10, false, false); }};
    ASSERT_TRUE(Build());
    ASSERT_EQ(report.GetColumns().size(), 2u);
    EXPECT_TRUE(report.FindColumn(kRooms)->hidden);
    EXPECT_EQ(report.FindColumn(kRooms)->gridColumn, -1);
    EXPECT_EQ(report.GetVisibleColumnCount(), 1);
}

// The title's look is stored among the column formats under id 29, yet the title never joins
// GetColumns(), which stays empty here. The format's suffix becomes the column's postfix.
TEST_F(RepReportBuildTest, TheTitleColumnTakesTheFormatOfItsId)
{
    COptFormatReportColumn* format = Formats().GetColumnFormat(29, true);
    format->m_initialised[kKindTeacher] = true;
    COptFormatReportProperty* title = format->GetPropertyFormat(0, true);
    title->m_visible[kKindTeacher] = true;
    title->m_title = L"Clashes";
    title->m_alignment = 2;
    title->m_prefix = L"[";
    title->m_suffix = L"]";
    title->m_fontSize = 160;
    ASSERT_TRUE(Build());
    const CRepColumn& column = report.GetTitleColumn();
    EXPECT_EQ(column.caption, CString(L"Clashes"));
    EXPECT_EQ(column.alignment, 2);
    EXPECT_EQ(column.prefix, CString(L"["));
    EXPECT_EQ(column.postfix, CString(L"]"));
    ASSERT_NE(column.font, nullptr);
    EXPECT_EQ(column.font->desc.size, 160);
    EXPECT_TRUE(report.GetColumns().empty());
}

// The print set matters only while printFlag is on. Its increase of 2 adds 20 to the size: the
// format's 100 becomes 120, and with the override the set's own 90 becomes 110. On the screen the
// override is ignored and the format's 100 stays.
TEST_F(RepReportBuildTest, APrintBuildTakesTheFontOfTheActivePrintSet)
{
    report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 0, -1, 10, false, false); }};
    COptFormatReportColumn* format = Formats().GetColumnFormat(kLevel1, true);
    format->m_initialised[kKindTeacher] = true;
    COptFormatReportProperty* property = format->GetPropertyFormat(0, true);
    property->m_visible[kKindTeacher] = true;
    property->m_fontSize = 100;
    property->m_fontName = L"Sans";
    // A reference to the active set itself, so changing the override inside the loop is seen by
    // the next build.
    COptExport& set = COptExports::Of(dynamic_cast<COpts&>(*m_document->GetOptions()))->GetActive();
    set.m_printFont = CGrfxFontDesc(90, L"Mono", false, false, false, false, 0);
    set.m_incFontSize = 2;
    struct Case {
        const char* name;
        bool print;
        int overrideFont;
        int size;
        const wchar_t* face;
    };
    const Case cases[] = {
        {"on the screen", false, 1, 100, L"Sans"},
        {"printed in the formats' font, larger", true, 0, 120, L"Sans"},
        {"printed in the set's font, larger", true, 1, 110, L"Mono"},
    };
    for (const Case& c : cases) {
        set.m_overridePrintFont = c.overrideFont;
        report.printFlag = c.print;
        ASSERT_TRUE(Build());
        const CRepColumn* column = report.FindColumn(kLevel1);
        ASSERT_NE(column->font, nullptr) << c.name;
        EXPECT_EQ(column->font->desc.size, c.size) << c.name;
        EXPECT_EQ(column->font->desc.face, CString(c.face)) << c.name;
    }
}

// The kind, the selection and the filter of the last build decide which cells are included. An
// empty selection admits everyone of the kind, but the cell must still have an object of that
// kind: an activity without a room is left out of a room report. A selected group admits its
// activities for teachers and students alike.
TEST_F(RepReportBuildTest, CellsOfSelectedObjectsAtAdmittedTimesAreIncluded)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& other = AddObject(kKindTeacher, L"T2");
    CObj& group = AddObject(kKindGroup, L"G");
    CObjActivity& taught = AddActivity(L"A1", {&teacher, &group});
    CObjActivity& ofGroup = AddActivity(L"A2", {&group});
    CObjPlannedDay& day = AddDay(AddWeek(L"W"), L"Mon");
    struct Case {
        const char* name;
        int kind;
        CObj* selected;
        CObjActivity* activity;
        int start;
        bool included;
    };
    const Case cases[] = {
        {"an empty selection", kKindTeacher, nullptr, &taught, 480, true},
        {"another teacher", kKindTeacher, &other, &taught, 480, false},
        {"the teacher's group", kKindTeacher, &group, &ofGroup, 480, true},
        {"the students' group", kKindStudent, &group, &ofGroup, 480, true},
        {"no rooms in the cell", kKindRoom, nullptr, &taught, 480, false},
        {"a time outside the filter", kKindTeacher, nullptr, &taught, 900, false},
    };
    CSchedFilter filter;
    // The filter runs from 420 to 720, so a cell starting at 480 passes and one starting at 900
    // does not.
    filter.m_start = 420;
    filter.m_end = 720;
    for (const Case& c : cases) {
        const CDataObjs selection = c.selected != nullptr ? CDataObjs(c.selected->m_selfRef) : CDataObjs();
        // A build is needed for each case although no rows are looked at, because IsCellIncluded
        // answers for the settings the report was last built with.
        ASSERT_TRUE(report.BuildFor(false, c.kind, selection, filter, nullptr));
        EXPECT_EQ(report.IsCellIncluded(Cell(*c.activity, day.m_selfRef, c.start, c.start + 45)), c.included) << c.name;
    }
}

// The title is the caption, a dash and the subject: the kind's plural name without a selection,
// the name of a single object, or a count for several. A weekday filter adds a second line. A
// blank caption falls back to the report's own name, and blanks around a caption are trimmed, so "
// Clashes " gives "Clashes".
TEST_F(RepReportBuildTest, TitlesNameTheReportTheSelectionAndTheKind)
{
    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CDataObjs both(ann.m_selfRef);
    both.Add(bob.m_selfRef);
    struct Case {
        const char* name;
        CDataObjs selection;
        const wchar_t* caption;
        CString title;
        CDataEnums weekdays;
    };
    const CString teachers = GetKindPluralName(kKindTeacher);
    const Case cases[] = {
        {"no selection", CDataObjs(), L"", L"Conflicts - " + teachers, {}},
        {"one teacher", CDataObjs(ann.m_selfRef), L"", L"Conflicts - Ann", {}},
        {"two teachers", both, L"", L"Conflicts - " + FormatKindCount(2, kKindTeacher, false, CString(), CString()), {}},
        {"the filter on a line of its own", CDataObjs(ann.m_selfRef), L"", L"Conflicts - Ann\nMonday", {1}},
        {"a caption of its own", CDataObjs(ann.m_selfRef), L" Clashes ", L"Clashes - Ann", {}},
    };
    for (const Case& c : cases) {
        // The cases share one stored title format, so each must write its caption, even an empty
        // one. The last caption, "Clashes", stays in force for the checks after the loop.
        COptFormatReportColumn* format = Formats().GetColumnFormat(29, true);
        format->m_initialised[kKindTeacher] = true;
        format->GetPropertyFormat(0, true)->m_visible[kKindTeacher] = true;
        format->GetPropertyFormat(0, true)->m_title = c.caption;
        CSchedFilter filter;
        filter.m_weekdays = c.weekdays;
        ASSERT_TRUE(Build(kKindTeacher, c.selection, filter));
        EXPECT_EQ(report.GetTitle(), c.title) << c.name;
    }
    // Set on the column after the build and not through the format; they show up in
    // GetFullTitle(), which wraps the plain title in them.
    report.GetTitleColumn().prefix = L"<";
    report.GetTitleColumn().postfix = L">";
    EXPECT_EQ(report.GetFullTitle(), CString(L"<Clashes - Ann>"));

    CObjActivity& lesson = AddActivity(L"A1", {&ann});
    // A named object because BuildFor takes the list by pointer. Two teachers are selected as
    // well, and the activity takes their place in the title.
    const CDataObjs one(lesson.m_selfRef);
    ASSERT_TRUE(report.BuildFor(false, kKindTeacher, both, CSchedFilter(), &one));
    EXPECT_EQ(report.GetTitle(), L"Clashes - " + lesson.Describe(false, -1, kPropName)) << "the activity, not the teachers";
}

// The title and the captions occupy grid rows 0 and 1, so numbering starts at 2, and the grand
// total follows the last row. In print the excluded r2 gets -1 and the rows after it move up: 2,
// -1, 3, 4, with the total at 5.
TEST_F(RepReportBuildTest, GridRowsFollowTheHeaderAndSkipRowsNotPrintedInPrint)
{
    userData.SetExcluded(L"r2", true);
    report.columns = {[](CRepReport& r) { r.AddColumn(kLength, 0, 0, 0, -1, 10, false, false); }};
    AddRows({{L"r1", {}}, {L"r2", {}}, {L"r3", {}}, {L"r4", {}}});
    ASSERT_TRUE(Build());
    auto positions = [this] {
        std::vector<int> numbers;
        for (const auto& row : report.GetRows())
            numbers.push_back(row->position);
        numbers.push_back(report.GetGrandTotal()->position);
        return numbers;
    };
    report.NumberGridRows(-1);
    EXPECT_EQ(positions(), (std::vector<int>{2, 3, 4, 5, 6}));
    report.printFlag = true;
    report.NumberGridRows(-1);
    EXPECT_EQ(positions(), (std::vector<int>{2, -1, 3, 4, 5}));
    // Numbering from 2 instead of -1 must give the same result, with the excluded row still at -1.
    report.NumberGridRows(2);
    EXPECT_EQ(positions(), (std::vector<int>{2, -1, 3, 4, 5}));
}

// Traced for the screen: 232 - 32 = 200, less the fixed 40 leaves 160, so 80 for each half. With
// 231 there are 199 pixels for seven columns, 28 each and 3 over, which go to the first three. In
// print the fixed widths get 300 of 600, shared 40 to 120 as 75 and 225. The row header is 16 wide
// on the screen and 0 in print.
TEST_F(RepReportBuildTest, ColumnWidthsShareTheTable)
{
    struct Case {
        const char* name;
        bool print;
        int window;
        int screen;
        std::vector<std::pair<int, int>> fixedAndRelative;
        std::vector<int> widths;  // of the grid columns from 2 on, then the row header's
    };
    // A screen's window leaves 32 pixels to the row header and the scroll bar; the print budget of a
    // screen of 240 is 90, less than the fixed 160, so the fixed widths take 160 of 320 parts.
    const Case cases[] = {
        {"fixed widths kept on the screen", false, 232, 1280, {{40, -1}, {-1, 50}, {-1, 50}}, {40, 80, 80, 16}},
        {"a leftover of 3 pixels", false, 231, 1280, {{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}},
         {29, 29, 29, 28, 28, 28, 28, 16}},
        {"fixed widths shared in print", true, 600, 240, {{40, -1}, {120, -1}, {-1, 1}}, {75, 225, 300, 0}},
        {"no fixed widths on 60 pixels of print", true, 60, 60, {{-1, 1}, {-1, 2}}, {20, 40, 0}},
    };
    for (const Case& c : cases) {
        report.columns.clear();
        for (std::size_t i = 0; i < c.fixedAndRelative.size(); ++i) {
            const int fixed = c.fixedAndRelative[i].first;
            const int relative = c.fixedAndRelative[i].second;
            // Keeps the ids distinct for up to seven columns: 10, 11, 12, then 103, 105, 107, 106.
            // Simply counting up from kLevel1 would reach kNote with the fifth column.
            const int id = kLevel1 + static_cast<int>(i) % 3 + (i >= 3 ? 90 + static_cast<int>(i) : 0);
            // Captured by value, because the callback runs during Build, when this iteration's
            // variables are gone.
            report.columns.push_back([id, fixed, relative](CRepReport& r) {
                r.AddColumn(id, 0, 0, 0, fixed, relative, false, false);
            });
        }
        // Drops the layout that the previous case's build stored. Otherwise kLevel1 and its
        // neighbours would be laid out with the old widths.
        Formats().Reset();
        ASSERT_TRUE(Build());
        TestReportTable table(c.print, c.window, c.screen);
        report.LayoutColumnWidths(table);
        std::vector<int> widths;
        for (int column = 2; column < 2 + static_cast<int>(c.fixedAndRelative.size()); ++column)
            widths.push_back(table.widths[column]);
        widths.push_back(table.widths[0]);
        EXPECT_EQ(widths, c.widths) << c.name;
    }
}

// The screen shows r2 with a cross in the mark column, while print leaves its row out. The total
// is the same for both: 2 rows and 1 + 4 = 5, so an excluded row counts nowhere. The sort level is
// appended to the caption on the screen alone, as in "Name^2".
TEST_F(RepReportBuildTest, TheTableHoldsTheTitleTheCaptionsTheRowsAndTheTotal)
{
    userData.SetExcluded(L"r2", true);
    // AddColumn returns the new column, which lets the callback give it a caption during the
    // build.
    report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 2, -1, 10, false, false)->caption = L"Name"; },
                      [](CRepReport& r) { r.AddColumn(kLength, 0, 0, 0, -1, 10, false, false)->caption = L"Hours"; }};
    AddRows({{L"r1", {L"A", L"", L"", L"1"}}, {L"r2", {L"B", L"", L"", L"2"}}, {L"r3", {L"C", L"", L"", L"4"}}});
    struct Case {
        const char* name;
        bool print;
        std::vector<std::string> rows;
        std::vector<std::string> marks;
        std::vector<int> gridRows;
    };
    const std::string total = Utf8(GetPhrase(3514));
    const std::string cross = Utf8(L"^Wingdings:\xF0FB");
    const Case cases[] = {
        {"on the screen", false, {"Name^2,Hours", "A,1", "B,2", "C,4", total + ": 2,5"}, {"", cross, "", "^0"},
         {2, 3, 4, 5}},
        {"in print", true, {"Name,Hours", "A,1", "C,4", total + ": 2,5"}, {"", "", "^0"}, {2, -1, 3, 4}},
    };
    for (const Case& c : cases) {
        report.printFlag = c.print;
        ASSERT_TRUE(Build());
        TestReportTable table(c.print, 400, 1280);
        report.FillGrid(table);
        EXPECT_EQ(table.GetCellValue(0, 1), report.GetFullTitle()) << c.name;
        // The title cell in row 0 covers columns 1 to 3, that is the mark column and both report
        // columns.
        EXPECT_EQ(table.covers[0], std::make_pair(1, 3)) << c.name;
        std::vector<std::string> rows;
        for (int row = 1; row < table.GetRowCount(); ++row)
            rows.push_back(Utf8(table.GetCellValue(row, 2)) + "," + Utf8(table.GetCellValue(row, 3)));
        EXPECT_EQ(rows, c.rows) << c.name;
        std::vector<std::string> marks;
        // Starts at row 2, below the title and the captions, which have no marks.
        for (int row = 2; row < table.GetRowCount(); ++row)
            marks.push_back(Utf8(table.GetCellValue(row, 1)));
        EXPECT_EQ(marks, c.marks) << c.name;
        std::vector<int> gridRows;
        for (const auto& row : report.GetRows())
            gridRows.push_back(row->position);
        gridRows.push_back(report.GetGrandTotal()->position);
        EXPECT_EQ(gridRows, c.gridRows) << c.name;
    }
}

TEST_F(RepReportBuildTest, EachRowWritesItsLookAndOnlyTheUserRowsAreEditable)
{
    userData.SetExcluded(L"r2", true);
    report.columns = {[](CRepReport& r) { r.AddColumn(kLevel1, 0, 0, 1, -1, 10, false, false)->caption = L"Name"; },
                      [](CRepReport& r) { r.AddColumn(kLength, 2, 2, 0, -1, 10, false, false)->caption = L"Hours"; }};
    AddRows({{L"r1", {L"A", L"", L"", L"1"}}, {L"r2", {L"B", L"", L"", L"2"}}, {L"r3", {L"C", L"", L"", L"4"}}});
    StoreUserRow(kKindTeacher, L"mine");
    ASSERT_TRUE(Build());
    // Held by pointer so that the table can be destroyed in the middle of the test while the
    // report lives on.
    auto table = std::make_unique<TestReportTable>(false, 400, 1280);
    // With a single visible row the early redraw is due almost at once, after grid row 3, and the
    // expected list shows that it happens just that one time.
    table->visibleRows = 1;
    table->topLeft = {0, 0};
    report.FillGrid(*table);
    using Look = TestReportTable::Look;
    // These helpers capture the pointer by reference and must not be called once table has been
    // reset.
    auto look = [&table](int row, int column) -> const Look& { return table->looks[{row, column}]; };
    auto color = [&table](int row, int column) { return table->colors[{row, column}]; };
    auto borders = [&table](int row, int column) { return table->borders[{row, column}]; };

    EXPECT_TRUE(look(0, 1).font.bold);
    EXPECT_TRUE(look(0, 1).wordWrap);
    EXPECT_TRUE(look(1, 3).font.bold);
    EXPECT_EQ(look(1, 3).alignment, 2);
    EXPECT_EQ(borders(1, 3).bottom, 1);
    EXPECT_EQ(borders(1, 3).color, GetThemeColor(THEME_LINE));

    // Grid rows: 2 the user's, 3 A, 4 B left out, 5 C, 6 the total.
    EXPECT_EQ(table->GetCellValue(2, 1), CString(L"^Webdings:\xF0EB"));
    EXPECT_EQ(look(2, 1).control, CRepTableSink::kEmojiControl);
    EXPECT_EQ(look(2, 2).control, CRepTableSink::kEditControl);
    EXPECT_TRUE(look(2, 2).takesEnter);
    EXPECT_FALSE(look(2, 3).takesEnter) << "a number cell keeps to one line";
    EXPECT_FALSE(look(2, 2).readOnly);
    EXPECT_FALSE(look(2, 3).readOnly);
    for (int row : {3, 4, 5})
        EXPECT_TRUE(look(row, 2).readOnly && look(row, 3).readOnly) << row;
    EXPECT_EQ(color(3, 2), GetThemeColor(THEME_TEXT));
    EXPECT_EQ(color(4, 2), GetThemeColor(THEME_TEXT_ACCENT));
    EXPECT_EQ(look(4, 1).control, CRepTableSink::kEmojiControl);
    EXPECT_EQ(look(4, 1).alignment, 1);
    EXPECT_EQ(look(3, 3).alignment, 2);
    EXPECT_EQ(borders(3, 2).bottom, 2) << "A ends its group of level 1";
    EXPECT_EQ(borders(5, 2).bottom, 0) << "the total follows the last row";
    EXPECT_TRUE(look(6, 2).font.bold);
    EXPECT_EQ(look(6, 1).control, CRepTableSink::kImageControl);
    // 1 + 4: B is left out of the sum although its row is shown.
    EXPECT_EQ(table->GetCellValue(6, 3), CString(L"5"));

    EXPECT_EQ(table->redrawnAfterRow, (std::vector<int>{3})) << "once, when a screen and a row are written";
    EXPECT_EQ(table->fitted, (std::vector<bool>{false}));
    EXPECT_EQ(table->baseStyles, 1);
    EXPECT_EQ(table->colorsApplied, 0);
    EXPECT_EQ(table->defaultRowHeightResets, 1);
    EXPECT_TRUE(table->protection);
    // Filling also moves the view from the corner set above to the first row and column below the
    // header.
    EXPECT_EQ(table->topLeft, std::make_pair(2, 1));

    // The report writes its changes into the table while the table lasts.
    report.GetRows()[1]->SetCellText(kLength, L"3", false);
    EXPECT_EQ(table->GetCellValue(6, 3), CString(L"7"));
    table.reset();
    // With the table gone, the change must reach the report's own total alone, 6 + 4 = 10, without
    // writing to the destroyed table.
    report.GetRows()[1]->SetCellText(kLength, L"6", false);
    EXPECT_EQ(report.GetGrandTotal()->FindSum(report.FindColumn(kLength))->GetText(CString()), CString(L"10"));

    // A build anew leaves the table it was written into as it was.
    TestReportTable shown(false, 400, 1280);
    report.FillGrid(shown);
    AddRows({{L"r4", {L"D", L"", L"", L"8"}}, {L"r5", {L"E", L"", L"", L"16"}}});
    ASSERT_TRUE(Build());
    // Title, captions, the user's row, three data rows and the total make 7. The two rows added
    // since and the new total belong to the new build and do not reach this table.
    EXPECT_EQ(shown.GetRowCount(), 7);
    EXPECT_EQ(shown.GetCellValue(6, 3), CString(L"10"));

    TestReportTable print(true, 400, 1280);
    report.FillGrid(print);
    // printFlag is still false here, so the difference comes from the table, which was made for
    // print: colors are applied once, and cell (3, 2) has another text color than on the screen.
    EXPECT_EQ(print.colorsApplied, 1);
    EXPECT_EQ(print.colors[std::make_pair(3, 2)], GetThemeColor(THEME_EDIT_TEXT));
}

// User rows as the report data reads their elements.
class RepUserRowTest : public RepReportBuildTest {
protected:
    // Parses one row element and returns the filled row, which the tests read after the parser is
    // gone. The parse result is checked with EXPECT_TRUE because the ASSERT macros of GoogleTest
    // need a function returning void.
    CRepUserRow Read(const wchar_t* element)
    {
        CDataXml::xml_parser parser;
        EXPECT_TRUE(parser.parse_string(element));
        CRepUserRow row(kConflictsCategory, kKindTeacher);
        row.ReadXml(parser.document_node().child_at(0));
        return row;
    }
};

TEST_F(RepUserRowTest, ReadsItsElement)
{
    // A text and its column are paired by number: col3 belongs to the column named in coltype3,
    // here 14, which is kNote. The pair numbered 21 is not read, so there is one cell. The print
    // attribute is what makes the row included.
    CRepUserRow one = Read(L"<row print='1' col3='Hello' coltype3='colid14' col21='x' coltype21='colid9'/>");
    ASSERT_EQ(one.GetCells().size(), 1u);
    EXPECT_EQ(one.GetCellText(kNote), CString(L"Hello"));
    EXPECT_FALSE(one.IsTextRow());
    EXPECT_TRUE(one.IsIncluded());
    // Neither pair gives a cell: the first has an empty text, the second a column type that names
    // no column.
    EXPECT_EQ(Read(L"<row col1='' coltype1='colid14' col2='x' coltype2='nocolumn'/>").GetCells().size(), 0u);

    // A cell of the text column turns the whole row into a text row. Its one cell then answers for
    // whatever column is asked, and without a print attribute the row is not included.
    CRepUserRow text = Read(L"<row col1='Remember the trip' coltype1='colid13'/>");
    EXPECT_TRUE(text.IsTextRow());
    EXPECT_FALSE(text.IsIncluded());
    EXPECT_EQ(text.GetCell(kNote, false), text.GetCell(CRepColumn::kColumnText, false));
    EXPECT_EQ(text.GetCellText(kTeachers), CString(L"Remember the trip"));

    // The color is read in hexadecimal, decimal or octal by its prefix: 0xFF, 255 and 0377 are the
    // same number.
    for (const wchar_t* colour : {L"<row bkcolor='0xFF'/>", L"<row bkcolor='255'/>", L"<row bkcolor='0377'/>"})
        EXPECT_EQ(Read(colour).backgroundColor, 255u) << Utf8(colour);
    EXPECT_EQ(Read(L"<row objtype='nokind'/>").GetObjKind(), 0);
    // The row was constructed for teachers, so 0 shows that reading resets the kind when the
    // attribute is absent, just as it does for an unknown name.
    EXPECT_EQ(Read(L"<row/>").GetObjKind(), 0);
}

// Each column of a text row leads to the same cell, whereas r1 below it has separate ones. In the
// table the cell covers grid columns 2 to 6, the five columns of the report, while the mark column
// keeps its own cell.
TEST_F(RepUserRowTest, ATextRowSpansTheTableInOneCell)
{
    DefineSortedColumns();
    AddRows({{L"r1", {L"A", L"x", L"1", L"1"}}});
    auto text = std::make_unique<CRepUserRow>(kConflictsCategory, kKindTeacher);
    text->SetColumnText(L"Trip on Friday", L"freetext");
    userData.AddUserRow(kConflictsCategory, std::move(text));
    ASSERT_TRUE(Build());
    ASSERT_TRUE(report.GetRows()[0]->IsTextRow());
    EXPECT_EQ(report.GetGridCell(0, 3), report.GetGridCell(0, 0));
    EXPECT_EQ(report.GetGridCell(0, 3)->GetColumnId(), CRepColumn::kColumnText);
    EXPECT_EQ(report.GetGridCell(1, 3)->GetColumnId(), kLength);
    TestReportTable table(false, 400, 1280);
    report.FillGrid(table);
    EXPECT_EQ(table.GetCellValue(2, 2), CString(L"Trip on Friday"));
    EXPECT_EQ(table.GetCellValue(2, 1), CString(L"^Webdings:\xF0EB"));
    EXPECT_EQ(table.covers[2], std::make_pair(2, 6));
}

// A report shows copies of the stored user rows, linked so that an edit is written back. InsertRow
// adds a row without such a link, so editing it changes nothing in userData. AddUserRow does both:
// it stores a new row and shows a linked one at the given index.
TEST_F(RepUserRowTest, EditsOfAShownCopyReachTheStoredRow)
{
    DefineSortedColumns();
    AddRows({{L"r1", {L"A", L"x", L"1", L"1"}}});
    CRepUserRow& stored = StoreUserRow(kKindTeacher, L"before");
    ASSERT_TRUE(Build());
    CRepRow* shown = report.GetRows()[0].get();
    ASSERT_TRUE(shown->IsUserRow());
    shown->SetCellText(kNote, L"after", false);
    EXPECT_EQ(stored.GetCellText(kNote), CString(L"after"));

    CRepRow* loose = report.InsertRow(std::make_unique<CRepUserRow>(kConflictsCategory, kKindTeacher), -2);
    loose->SetCellText(kNote, L"unlinked", false);
    EXPECT_EQ(stored.GetCellText(kNote), CString(L"after"));
    ASSERT_EQ(userData.GetUserRows(kConflictsCategory).size(), 1u);

    CRepUserRow* added = report.AddUserRow(1, false);
    ASSERT_EQ(userData.GetUserRows(kConflictsCategory).size(), 2u);
    EXPECT_EQ(report.GetRows()[1].get(), added);
    added->SetCellText(kNote, L"added", false);
    EXPECT_EQ(userData.GetUserRows(kConflictsCategory).back()->GetCellText(kNote), CString(L"added"));

    // Clears the modified state left by the edits above, so the last check can only be met by
    // RemoveRow itself.
    m_document->SetModified(CVantorDoc::kAllParts, 0);
    // Removing a shown row deletes its stored row too, leaving the added one. The reference stored
    // must not be used from here on.
    report.RemoveRow(0);
    ASSERT_EQ(userData.GetUserRows(kConflictsCategory).size(), 1u);
    EXPECT_EQ(userData.GetUserRows(kConflictsCategory).front()->GetCellText(kNote), CString(L"added"));
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartReportRows), 0);
}

}  // namespace
}  // namespace test
