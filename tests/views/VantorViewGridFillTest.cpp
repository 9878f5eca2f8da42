/*
 * Builds timetable grids from small timetables written as XML and checks what the view put into
 * them: counts, header blocks, line widths, bands, warnings and messages. Open loads a timetable
 * and takes the view's grid; Build then fills m_browse, prepares its times and lets the view build
 * the grid, in that order. Results are read from the grid and from Filled(), the browse the grid
 * keeps, because a build may cut or reorder what m_browse asked for. Tests that need a setting
 * between these steps, such as printing or a second period line, go through them by hand.
 */
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/views/TestTimetableWindow.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/ObjHoliday.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "views/VantorBrowseFields.h"
#include "vocabulary/PhraseLookup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {
namespace {

// The teachers T1 to Tn.
std::wstring Teachers(int count)
{
    // The ids T1, T2 and so on are what Range looks up later, and the names "Teacher 1", "Teacher
    // 2" reappear in the expected messages.
    std::wstring xml = L"<T>";
    for (int i = 1; i <= count; ++i)
        xml += L"<t i=\"T" + std::to_wstring(i) + L"\" N=\"Teacher " + std::to_wstring(i) + L"\"/>";
    return xml + L"</T>";
}

// Weeks W1 to Wn of one term, each of five generic days (day D(5 (w - 1) + k) is the k-th of week w),
// and a second term, Spring, of none.
std::wstring Weeks(int count)
{
    std::wstring xml = L"<D><y i=\"Y1\" N=\"Autumn\" H=\"2/9/2024\" J=\"20/12/2024\" V=\"1, 2, 3, 4, 5\" dates=\"0\">";
    for (int w = 1; w <= count; ++w) {
        // The day ids run on through the weeks while the names start again: with two weeks, D6 is
        // "Day 1" of W2. A range from D4 to D7 therefore crosses a week's end.
        const std::wstring week = L"W" + std::to_wstring(w);
        xml += L"<w i=\"" + week + L"\" N=\"Week " + std::to_wstring(w) + L"\" y=\"Y1\">";
        for (int k = 1; k <= 5; ++k)
            xml += L"<d i=\"D" + std::to_wstring(5 * (w - 1) + k) + L"\" N=\"Day " + std::to_wstring(k) + L"\" w=\"" +
                   week + L"\" v=\"" + std::to_wstring(k) + L"\"/>";
        xml += L"</w>";
    }
    return xml + L"</y><y i=\"Y2\" N=\"Spring\"/></D>";
}

// Four periods of one hour from 8:00 to 12:00, for all objects and days. They give each day four
// slots, the 4 in the expected counts of rows and columns below.
constexpr const wchar_t* kFourPeriods =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/><l i=\"P4\" N=\"4\" M=\"M1\" I=\"11:00\" E=\"12:00\"/>"
    L"</M></B></L>";

class VantorViewGridFillTest : public TimetableWindowTest {
protected:
    // With the activities A1 to An.
    void Open(int teachers, int weeks, const wchar_t* periods = kFourPeriods, int activities = 0)
    {
        // The strings need names because the table list takes bare pointers into them, which must
        // hold until the timetable has been opened.
        const std::wstring t = Teachers(teachers);
        const std::wstring d = Weeks(weeks);
        std::wstring a = L"<A>";
        for (int i = 1; i <= activities; ++i)
            a += L"<a i=\"A" + std::to_wstring(i) + L"\"/>";
        a += L"</A>";
        // A fatal failure inside a helper returns from that helper alone; this wrapper stops here
        // as well, before the grid is fetched.
        ASSERT_NO_FATAL_FAILURE(
            OpenTimetable({{L"T", t.c_str()}, {L"D", d.c_str()}, {L"L", periods}, {L"A", a.c_str()}}));
        // Fetched after each opening. A test that opens a timetable without Open has to fetch the
        // grid itself.
        m_grid = m_view->m_gridView.GetGrid();
        ASSERT_NE(m_grid, nullptr);
    }
    CDataObjs Range(const wchar_t* prefix, int first, int last) const
    {
        // Both ends are included, and a last below the first gives an empty list.
        CDataObjs list;
        for (int i = first; i <= last; ++i)
            list.Add(Obj((std::wstring(prefix) + std::to_wstring(i)).c_str()));
        return list;
    }
    // The teachers on the days, built into the grid view's grid in the layout code.
    void Build(const CDataObjs& teachers, const CDataObjs& days, int code, bool merged = false)
    {
        // A fresh browse for each build, so no flag, limit or layout of an earlier case is carried
        // over.
        m_browse = CSchedBrowse(kKindTeacher, teachers, days);
        m_browse.m_viewKind = kKindTeacher;
        m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_browse.m_owner = m_grid;
        // Both own layouts get the code, so it holds whichever of the two the view consults.
        BrowseOwnLayout(m_browse, false) = code;
        BrowseOwnLayout(m_browse, true) = code;
        SetMergedBrowse(m_browse, merged);
        int steps = 0;
        // The times come first, because the build lays out the slots that this step works out. The
        // step count is not used here.
        m_view->PrepareBrowseTimes(m_browse, steps);
        m_view->BuildGrid(m_browse);
    }
    // Read again after each build rather than kept, since it follows what the grid holds at that
    // moment.
    const CSchedBrowse& Filled() const { return *m_grid->m_pOwnBrowse; }
    // The grid drawn into a canvas of 400 by 300 pixels.
    static std::vector<std::uint32_t> Painted(CGridBase& grid)
    {
        // A new canvas of the same size for each call, so two results can be compared pixel by
        // pixel.
        FrameworkCanvas canvas(400, 300);
        grid.DrawGrid(&canvas.dc, CGridCellRange(), CRect(0, 0, 400, 300), false, false);
        return canvas.Pixels();
    }
    DWORD Flags(int row, int col) const { return m_grid->GetCellFlags(row, col); }
    CGridBase::CMergedCells Merged(int row, int col) const { return m_grid->GetMergedRange(CGridRowCol(row, col)); }

    CGridCells* m_grid = nullptr;
    CSchedBrowse m_browse;
};

TEST_F(VantorViewGridFillTest, EveryCodeHasItsCountsAndHeaderCells)
{
    ASSERT_NO_FATAL_FAILURE(Open(3, 1));
    struct Header {
        int row, col;
        // The low bits name the side, 1 for a header in the fixed columns and 2 for one in the
        // fixed rows, and the corner has both. The rest names the kind: 4 day, 8 period, 16
        // object, 32 group. So 18 is an object header at the top and 9 a period header at the
        // left.
        DWORD flags;
        int lastRow, lastCol;  // of its merged block
    };
    struct Case {
        int code;
        // Code 0 has 3 header rows and 4 periods, 7 rows, and 1 header column and 5 days of 3
        // teachers, 16 columns. Code 2 has 3 + 3 rows and 1 + 5 * 4 columns, code 4 has 2 + 5 rows
        // and 2 + 3 * 4 columns. Codes 1 and 3 are 0 and 2 with rows and columns exchanged.
        int rows, cols, fixedRows, fixedCols;
        // The day checked is mostly the second one, to catch a wrong block width: in code 0 the
        // first day takes columns 1 to 3, so the second runs from 4 to 6.
        Header corner, group, day, object, period;
    };
    // Three teachers over five generic days of one week with four periods: the days share one group
    // cell on the grouping line.
    const Case cases[] = {
        {0, 7, 16, 3, 1, {0, 0, 3, 2, 0}, {0, 1, 34, 0, 15}, {1, 4, 6, 1, 6}, {2, 4, 18, 2, 4}, {3, 0, 9, 3, 0}},
        {1, 16, 7, 1, 3, {0, 0, 3, 0, 2}, {1, 0, 33, 15, 0}, {4, 1, 5, 6, 1}, {4, 2, 17, 4, 2}, {0, 3, 10, 0, 3}},
        {2, 6, 21, 3, 1, {0, 0, 3, 2, 0}, {0, 1, 34, 0, 20}, {1, 5, 6, 1, 8}, {3, 0, 17, 3, 0}, {2, 1, 10, 2, 1}},
        {3, 21, 6, 1, 3, {0, 0, 3, 0, 2}, {1, 0, 33, 20, 0}, {5, 1, 5, 8, 1}, {0, 3, 18, 0, 3}, {1, 2, 9, 1, 2}},
        {4, 7, 14, 2, 2, {0, 0, 3, 1, 1}, {2, 0, 33, 6, 0}, {3, 1, 5, 3, 1}, {0, 2, 18, 0, 5}, {1, 2, 10, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        // The same grid is rebuilt for each code, so counts and merged blocks of the former layout
        // must not survive.
        Build(Range(L"T", 1, 3), Range(L"D", 1, 5), c.code);
        EXPECT_EQ(m_grid->GetRowCount(), c.rows);
        EXPECT_EQ(m_grid->GetColCount(), c.cols);
        EXPECT_EQ(m_grid->GetFixedRowCount(), c.fixedRows);
        EXPECT_EQ(m_grid->GetFixedColCount(), c.fixedCols);
        EXPECT_FALSE(m_grid->IsEmptyMode());
        for (const Header& h : {c.corner, c.group, c.day, c.object, c.period}) {
            SCOPED_TRACE(testing::Message() << "at " << h.row << ", " << h.col);
            EXPECT_EQ(Flags(h.row, h.col), h.flags);
            EXPECT_EQ(Merged(h.row, h.col).m_last, CGridRowCol(h.lastRow, h.lastCol));
        }
    }
}

TEST_F(VantorViewGridFillTest, TheDaysOfTwoWeeksTakeTwoGroupCellsAndTheirNamesAndDoubleLinesBetweenBlocks)
{
    ASSERT_NO_FATAL_FAILURE(Open(2, 2));
    Build(Range(L"T", 1, 2), Range(L"D", 4, 7), 0);
    // Days 4 and 5 of week 1, days 1 and 2 of week 2, two teachers each.
    EXPECT_EQ(Merged(0, 1).m_last, CGridRowCol(0, 4));
    // Columns 1 to 4 hold D4 and D5 with two teachers each, columns 5 to 8 hold D6 and D7.
    EXPECT_EQ(Merged(0, 5).m_last, CGridRowCol(0, 8));
    const CGridTextCell* const group = m_grid->GetCell(0, 5);
    ASSERT_NE(group, nullptr);
    // The header's text is spread over numbered blocks; joining blocks 0 and 4 gives the whole
    // name.
    EXPECT_EQ(group->m_innerCells.GetHead().m_blocks[0].GetPlainText(CDataArrMap<int>()) +
                  group->m_innerCells.GetHead().m_blocks[4].GetPlainText(CDataArrMap<int>()),
              L"Week 2");
    // A day block of two columns ends in a double line, a week of them in a triple one.
    const int width = m_grid->GetGridLineWidth();
    // The extra comes on top of the normal line, so one width makes a double line and two widths a
    // triple one.
    EXPECT_EQ(m_grid->GetColExtra(2, false), width);
    EXPECT_EQ(m_grid->GetColExtra(4, false), 2 * width);
    EXPECT_EQ(m_grid->GetColExtra(1, false), 0);
    EXPECT_EQ(m_grid->GetColExtra(8, false), 0);  // after the last day
    // Day blocks of one column: only the week ends in a double line.
    Build(Range(L"T", 1, 1), Range(L"D", 4, 7), 0);
    EXPECT_EQ(m_grid->GetColExtra(1, false), 0);
    // With one teacher D4 and D5 are columns 1 and 2, so the week ends after column 2.
    EXPECT_EQ(m_grid->GetColExtra(2, false), width);
    EXPECT_EQ(m_grid->GetColExtra(3, false), 0);
}

TEST_F(VantorViewGridFillTest, LargeBrowsesAreCutToWhatAGridShowsWithAWarning)
{
    // Six weeks give the 30 days that the largest case needs.
    ASSERT_NO_FATAL_FAILURE(Open(1200, 6));
    const CString warning = L"Warning\rNot all the cells are displayed because too many resources were selected.";
    struct Case {
        int teachers, days;
        bool merged;
        int keptTeachers, keptDays;
        // Merging depends on the number of teachers: 50 stay merged, 60 are shown separately, and
        // that change brings no warning.
        bool keptMerged;
        bool warned;
    };
    // Both cut cases end at 1000 columns: 40 teachers leave room for 25 days, and 1200 teachers on
    // one day are cut to 1000. 25 teachers on 30 days need 750 and stay whole.
    const Case cases[] = {
        {40, 30, false, 40, 25, false, true},  {1200, 1, false, 1000, 1, false, true},
        {60, 1, true, 60, 1, false, false},   {50, 2, true, 50, 2, true, false},
        {25, 30, false, 25, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.teachers << " teachers on " << c.days << " days");
        Build(Range(L"T", 1, c.teachers), Range(L"D", 1, c.days), 0, c.merged);
        EXPECT_EQ(Filled().m_objects.GetCount(), c.keptTeachers);
        EXPECT_EQ(Filled().m_filter.m_days.GetCount(), c.keptDays);
        EXPECT_EQ(IsMergedBrowse(Filled()), c.keptMerged);
        // Taking the warning also clears it, so the second call must find nothing, whether or not
        // there was one.
        EXPECT_EQ(m_view->TakeGridWarning(*m_grid), c.warned ? warning : CString());
        EXPECT_TRUE(m_view->TakeGridWarning(*m_grid).IsEmpty());  // taken once
    }
}

TEST_F(VantorViewGridFillTest, AFiveMinuteScaleOverManyDaysStaysBelowWhatAMessageCarries)
{
    // A day from 0:00 to 24:00 in steps of five minutes has 288 slots, and code 2 sets the slots
    // of all days side by side.
    ASSERT_NO_FATAL_FAILURE(Open(1, 60, L"<L><B i=\"B1\" allobjects=\"1\" timeperiods=\"0:05\" timesubperiods=\"0:05\" "
                                        L"I=\"0:00\" E=\"24:00\"/></L>"));
    Build(Range(L"T", 1, 1), Range(L"D", 1, 300), 2);
    // 300 days of 288 slots are 86400 columns, above the limit. Without this check a coarser scale
    // would let the test pass with nothing cut.
    ASSERT_GT(BrowseSlotCount(m_browse) * 300, 65536) << "the fixture's scale is too coarse";
    EXPECT_LT(m_grid->GetColCount(), 65536);
    // The lower bound guards against cutting too much. 227 whole days make 65376 slots and still
    // fit, while 228 would make 65664.
    EXPECT_GT(m_grid->GetColCount(), 60000);
    EXPECT_LT(Filled().m_filter.m_days.GetCount(), 300);
    EXPECT_FALSE(m_view->TakeGridWarning(*m_grid).IsEmpty());
}

TEST_F(VantorViewGridFillTest, ABrowseWithNothingToLayOutShowsWhy)
{
    // No period and no time scale at all, which the last case relies on.
    ASSERT_NO_FATAL_FAILURE(Open(2, 1, L"<L/>"));
    const CDataObj spring = Obj(L"Y2");  // a term without weeks or dates
    struct Case {
        const char* what;
        // Goes into the upper 16 bits of the view kind, above the object kind in the lower ones.
        int host;
        bool teachers, days;
        WORD dayFlags;
        CString message;
    };
    const Case cases[] = {
        {"nothing selected", 0, false, false, CVantorView::kSelectedDays, GetPhrase(5321)},
        {"the mini schedule's empty browse", 2, false, false, CVantorView::kSelectedDays, GetPhrase(5304)},
        {"the bottom pane's empty browse", 1, false, false, CVantorView::kSelectedDays,
         L"Teachers:\n" + GetPhrase(5293)},
        {"a teacher never scheduled", 0, true, false, CVantorView::kOnlyScheduledDays,
         L"Teacher 1, Teacher 2:\n" + GetPhrase(5322)},
        {"a term without days", 0, true, false, CVantorView::kSelectedDays,
         L"Spring:\nThe selected term does not contain any days.\nPlease define its start and end dates, or add "
         L"generic days."},
        {"days without periods", 0, true, true, CVantorView::kSelectedDays,
         L"No time scales or periods have been defined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_browse = CSchedBrowse(kKindTeacher, c.teachers ? Range(L"T", 1, 2) : CDataObjs(),
                                c.days ? Range(L"D", 1, 2) : CDataObjs());
        m_browse.m_viewKind = kKindTeacher | (c.host << 16);
        m_browse.m_filter.m_days.SetFlags(c.dayFlags);
        // Find returns 0 when the text starts with the word, so this picks the one case that needs
        // the term without days.
        if (c.message.Find(L"Spring") == 0)
            m_browse.m_filter.m_terms = CDataObjs(spring);
        m_browse.m_owner = m_grid;
        // Minute limits that no slot of the default time scale meets.
        if (c.days)
            m_browse.m_values = {1, 2};
        int steps = 0;
        m_view->PrepareBrowseTimes(m_browse, steps);
        m_view->BuildGrid(m_browse);
        // The cases share one grid, so each build must also replace the message of the case
        // before.
        EXPECT_TRUE(m_grid->IsEmptyMode());
        EXPECT_EQ(m_grid->GetEmptyText(), c.message);
        // What the grid paints is the message alone, as a grid that shows nothing but it paints it.
        CGridCells alone;
        alone.SetEmptyText(true, c.message);
        const std::vector<std::uint32_t> shown = Painted(*m_grid);
        EXPECT_TRUE(shown == Painted(alone));
        // The counter-check: a different text must paint differently. Otherwise two blank canvases
        // would satisfy the comparison above.
        alone.SetEmptyText(true, c.message + L" (not this)");
        EXPECT_FALSE(shown == Painted(alone));
    }
}

TEST_F(VantorViewGridFillTest, AResourceInOverAThousandActivitiesShowsABandInsteadOfItsTimetable)
{
    // 1001 activities is the smallest number above a thousand.
    ASSERT_NO_FATAL_FAILURE(Open(2, 1, kFourPeriods, 1001));
    // Added straight to T1's own list, so T2 stays without activities and serves as the
    // comparison.
    for (int i = 1; i <= 1001; ++i)
        Obj(L"T1").m_pObj->m_activities.Add(Obj((L"A" + std::to_wstring(i)).c_str()));
    Build(Range(L"T", 1, 2), Range(L"D", 1, 1), 0);
    // The teachers' columns in the order the grid shows them.
    const int large = Filled().m_objects.Find(Obj(L"T1"));
    // Column 0 holds the period headers, so the teacher at index 0 is in column 1. The other
    // teacher is at 2 - large: column 2 for index 0, column 1 for index 1.
    const CGridBase::CUnitsMarkers* const band = m_grid->GetColUnitsMarkers(1 + large);
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(band->GetCount(), 1);
    EXPECT_EQ(band->GetHead()->m_key, GetPhrase(5583));
    EXPECT_EQ(band->GetHead()->m_content.m_blocks[0].defaultFlags, 5u);  // centred
    EXPECT_EQ(m_grid->GetColUnitsMarkers(2 - large), nullptr);
    Obj(L"T1").m_pObj->m_activities.RemoveAll(true);
}

TEST_F(VantorViewGridFillTest, APrintedTableOfOnePeriodWithoutDetailsRunsItsSecondAxisByItsShapeAndRegroupsWhenAsked)
{
    // A single period, so that a day of one teacher is a single cell and the table's shape depends
    // on teachers and days alone.
    ASSERT_NO_FATAL_FAILURE(Open(2, 1,
                                 L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
                                 L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/></M></B></L>"));
    struct Case {
        int code;
        int teachers, days;
        bool printed, details;
        // On screen code 1 has the second orientation and code 0 has not. The printed cases
        // without details fit one rule, at least as many columns as rows: code 2 with two teachers
        // on one day is two rows by one column, so false, and code 3 turns that round, so true.
        // One cell by one counts as true.
        bool second;
    };
    const Case cases[] = {
        {0, 2, 2, false, false, false}, {1, 2, 2, false, false, true}, {0, 2, 2, true, true, false},
        {0, 1, 1, true, false, true},   {1, 2, 2, true, false, false}, {2, 2, 2, true, false, true},
        {2, 2, 1, true, false, false},  {3, 2, 1, true, false, true},  {3, 1, 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << c.teachers << " teachers on " << c.days
                                        << " days, printed " << c.printed << ", details " << c.details);
        // The option belongs to the view and not to the browse, so it is set before each build and
        // put back at the end of the test.
        m_view->m_printGridOptions.periodDetails = c.details;
        m_browse = CSchedBrowse(kKindTeacher, Range(L"T", 1, c.teachers), Range(L"D", 1, c.days));
        m_browse.m_viewKind = kKindTeacher;
        m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_browse.m_owner = m_grid;
        m_browse.m_printed = c.printed ? 1 : 0;
        BrowseOwnLayout(m_browse, false) = c.code;
        BrowseOwnLayout(m_browse, true) = c.code;
        int steps = 0;
        m_view->PrepareBrowseTimes(m_browse, steps);
        m_view->BuildGrid(m_browse);
        EXPECT_EQ(m_grid->IsSecondUnitsOrientation(), c.second);
    }
    // The regrouping of changes days is a print setting.
    m_view->m_printGridOptions.regroupChangesCells = true;
    // The option stays on for both rounds and only m_printed changes, so the difference must come
    // from printing.
    for (const bool printed : {false, true}) {
        m_browse.m_printed = printed ? 1 : 0;
        m_view->BuildGrid(m_browse);
        EXPECT_EQ(BrowseRegroupsCells(m_browse), printed ? 1 : 0);
    }
    m_view->m_printGridOptions = CVantorPrintGridOptions();
}

TEST_F(VantorViewGridFillTest, HeaderTextsWrapOnlyWhereTheyAreLongEnoughAndNoObjectNameIsShort)
{
    // Whether any section of the header cell at the position may wrap.
    auto wraps = [&](int row, int col) {
        // A missing or empty cell counts as not wrapping. Checks that expect false therefore go
        // with ones that expect true on the same kind of header.
        const CGridTextCell* const cell = m_grid->GetCell(row, col);
        bool any = false;
        if (cell != nullptr && !cell->IsEmpty()) {
            for (const CGrfxFormattedText& text : cell->m_innerCells.GetHead().m_blocks)
                for (const CGrfxFormattedTextSection& section : text.sections)
                    any = any || section.wordWrap;
        }
        return any;
    };
    // Periods named "1" do not wrap; objects by their names.
    ASSERT_NO_FATAL_FAILURE(Open(2, 1));
    Build(Range(L"T", 1, 2), Range(L"D", 1, 2), 0);
    // Row 3 is the first slot below the object, month or week, and day lines.
    EXPECT_FALSE(wraps(3, 0));  // period 1
    EXPECT_TRUE(wraps(2, 1));   // Teacher 1
    // The temporary string of Weeks lives until the end of this call, long enough for the pointer
    // taken from it.
    ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Teddy\"/></T>"},
                                           {L"D", Weeks(1).c_str()},
                                           {L"L", kFourPeriods}}));
    // This opening bypasses Open, so m_grid has to be taken anew.
    m_grid = m_view->m_gridView.GetGrid();
    Build(Objs({L"T1", L"T2"}), Range(L"D", 1, 2), 0);
    // Either column will do, as the order of the teachers in the grid is not assumed.
    EXPECT_TRUE(wraps(2, 1) || wraps(2, 2)) << "a name of five letters lets every object header wrap";
    Build(Objs({L"T1"}), Range(L"D", 1, 2), 0);
    // With a single teacher the object line moves to the top, so the name is in row 0 instead of
    // row 2.
    EXPECT_FALSE(wraps(0, 1)) << "Tom";
}

TEST_F(VantorViewGridFillTest, ATeachersOwnPeriodsBandItsLineWhereTheLinesShareNoPeriods)
{
    // Tom keeps the school's four periods, Tina her own two of ninety minutes, the second in colour.
    ASSERT_NO_FATAL_FAILURE(Open(2, 1,
                                 L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
                                 L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/>"
                                 L"<l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
                                 L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/></M></B>"
                                 L"<B i=\"B2\" allobjects=\"0\" T=\"T2\"><M i=\"M2\" B=\"B2\" alldays=\"1\">"
                                 L"<l i=\"Q1\" N=\"Early\" M=\"M2\" I=\"8:00\" E=\"9:30\"/>"
                                 L"<l i=\"Q2\" N=\"Late\" M=\"M2\" I=\"9:30\" E=\"11:00\"/></M></B></L>"));
    // Set before the build, which takes the band's colours from the period.
    Obj(L"Q2").m_pObj->m_color = RGB(0, 0, 255);
    Build(Range(L"T", 1, 2), Range(L"D", 1, 1), 0);
    // The precondition of all that follows: a periods list common to both lines would label the
    // slots, and the lines would need no bands of their own.
    ASSERT_TRUE(CommonPeriods(*m_grid->m_pOwnBrowse) == nullptr ||
                CommonPeriods(*m_grid->m_pOwnBrowse)->m_kind == CSchedLessonArray::kTimeGrid)
        << "the teachers share a periods list";
    // The index in the filled browse plus the one header column.
    const int tina = 1 + Filled().m_objects.Find(Obj(L"T2"));
    const CGridBase::CUnitsMarkers* const bands = m_grid->GetColUnitsMarkers(tina);
    ASSERT_NE(bands, nullptr);
    ASSERT_EQ(bands->GetCount(), 2);
    const CGridUnitsMarker& early = *bands->GetHead();
    const CGridUnitsMarker& late = *bands->GetTail();
    EXPECT_EQ(early.m_key, L"Early");
    EXPECT_EQ(late.m_key, L"Late");
    // Each over its own minutes of Tina's day line.
    const CRect line = m_view->GetObjectDayRect(m_grid, Obj(L"T2"), Obj(L"D1"));
    // Times are minutes from midnight: Early runs from 480 to 570, Late from 570 to 660.
    EXPECT_EQ(early.m_content.m_span, m_view->MakeTimeRect(m_grid, line, 8 * 60, 9 * 60 + 30));
    EXPECT_EQ(late.m_content.m_span, m_view->MakeTimeRect(m_grid, line, 9 * 60 + 30, 11 * 60));
    // A period without colour on white, one in colour on its colour lightened, each with readable text.
    ASSERT_FALSE(early.m_content.m_bkColors.IsEmpty());
    EXPECT_EQ(early.m_content.m_bkColors[0].GetRgb(), RGB(255, 255, 255));
    CDataColor lightBlue(RGB(0, 0, 255));
    // Computed with the same lightening as the band is expected to have, so no colour value is
    // written out here. The text colour must contrast with the lightened colour, not with the
    // period's own.
    lightBlue.Lighten(70);
    ASSERT_FALSE(late.m_content.m_bkColors.IsEmpty());
    EXPECT_EQ(late.m_content.m_bkColors[0].GetRgb(), lightBlue.GetRgb());
    EXPECT_EQ(late.m_content.m_textColor.GetRgb(), lightBlue.GetContrastColor().GetRgb());
    // Without periods that every line shares, Tina's slots take the times of her periods.
    const int firstSlot = m_grid->GetFixedRowCount();
    // The unit rectangle is in minutes too. The first slot of Tina's column covers 480 to 570 and
    // not the hour of Tom's first period.
    const CRect slot = m_grid->GetRangeUnitsRect(firstSlot, tina, firstSlot, tina);
    EXPECT_EQ(slot.top, 8 * 60);
    EXPECT_EQ(slot.bottom, 9 * 60 + 30);
    // Tom's periods are his line's own too.
    const CGridBase::CUnitsMarkers* const toms = m_grid->GetColUnitsMarkers(3 - tina);
    ASSERT_NE(toms, nullptr);
    EXPECT_EQ(toms->GetCount(), 3);
}

TEST_F(VantorViewGridFillTest, ASecondPeriodLinePlacesEveryPeriodOfTheTimeScaleByItsMinutes)
{
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    m_browse = CSchedBrowse(kKindTeacher, Range(L"T", 1, 1), Range(L"D", 1, 2));
    m_browse.m_viewKind = kKindTeacher;
    m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
    m_browse.m_owner = m_grid;
    BrowseOwnLayout(m_browse, false) = 0;
    int steps = 0;
    m_view->PrepareBrowseTimes(m_browse, steps);
    // The four periods stand for the periods under a time scale.
    TwoLinePeriodHeader(m_browse) = 1;
    CommonTimeScale(m_browse) = CommonPeriods(m_browse);
    m_view->BuildGrid(m_browse);
    ASSERT_EQ(m_grid->GetFixedColCount(), 2);
    const int top = m_grid->GetFixedRowCount();
    // 65 is 64, the mark of this second period line, plus 1 for a header in the fixed columns.
    EXPECT_EQ(Flags(top, 1), 65u);
    // One cell covers all four slots, and the periods are inner cells placed by their spans, so
    // they need not match the slots' borders.
    EXPECT_EQ(Merged(top, 1).m_last, CGridRowCol(top + 3, 1));
    const CGridTextCell* const cell = m_grid->GetCell(top, 1);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->m_innerCells.GetCount(), 4);
    int hour = 8;
    // The hour moves on with each inner cell, which also checks the order: the first must span 480
    // to 540 and the last 660 to 720.
    for (POSITION at = cell->m_innerCells.GetHeadPosition(); at != nullptr; ++hour) {
        const CGridInnerTextCell& block = cell->m_innerCells.GetNext(at);
        SCOPED_TRACE(testing::Message() << "from " << hour);
        EXPECT_EQ(block.m_span.top, hour * 60);
        EXPECT_EQ(block.m_span.bottom, (hour + 1) * 60);
        CString text;
        for (const CGrfxFormattedText& part : block.m_blocks)
            text += part.GetPlainText(CDataArrMap<int>());
        // The period's number is the hour less 7, from 1 at 8:00 to 4 at 11:00. All blocks are
        // joined first, so the test does not depend on which one holds the number.
        EXPECT_NE(text.Find(std::to_wstring(hour - 7).c_str()), -1) << static_cast<const wchar_t*>(text);
    }
}

// The texts of the period header's slots, of a time scale of whole hours from the start.
TEST_F(VantorViewGridFillTest, AWholeHourScaleShowsItsHoursWithoutZeroMinutesAndOtherMinutesRaised)
{
    struct Case {
        const wchar_t* start;
        const wchar_t* first;
        const wchar_t* second;
    };
    // \x00B3 and \x2070 are the raised digits 3 and 0, so the second case expects 8 and 9 each
    // followed by a raised 30.
    const Case cases[] = {{L"8:00", L"8", L"9"}, {L"8:30", L"8\x00B3\x2070", L"9\x00B3\x2070"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start);
        const std::wstring scale = std::wstring(L"<L><B i=\"B1\" allobjects=\"1\" timeperiods=\"1:00\" "
                                                L"timesubperiods=\"1:00\" I=\"") + c.start + L"\" E=\"12:00\"/></L>";
        ASSERT_NO_FATAL_FAILURE(Open(1, 1, scale.c_str()));
        Build(Range(L"T", 1, 1), Range(L"D", 1, 1), 0);
        ASSERT_GE(m_grid->GetRowCount(), m_grid->GetFixedRowCount() + 2);
        auto periodText = [&](int slot) {
            // Slots count from the first row below the headers, and column 0 holds their texts.
            const CGridTextCell* const cell = m_grid->GetCell(m_grid->GetFixedRowCount() + slot, 0);
            CString text;
            if (cell != nullptr && !cell->IsEmpty()) {
                for (const CGrfxFormattedText& block : cell->m_innerCells.GetHead().m_blocks)
                    text += block.GetPlainText(CDataArrMap<int>());
            }
            return text;
        };
        EXPECT_EQ(periodText(0), c.first);
        EXPECT_EQ(periodText(1), c.second);
    }
}

TEST_F(VantorViewGridFillTest, DatedDaysGroupByMonthSeparateByWeekAndShowTodayAndHolidays)
{
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    const COleDateTime today = COleDateTime::GetCurrentTime();
    // 29 January 2027 is a Friday, and 1 and 2 February are the Monday and Tuesday after it. The
    // first step thus changes month and week, the second neither. The last date is in a March two
    // years from now, well away from today.
    const COleDateTime dates[] = {COleDateTime(2027, 1, 29, 0, 0, 0), COleDateTime(2027, 2, 1, 0, 0, 0),
                                  COleDateTime(2027, 2, 2, 0, 0, 0),
                                  COleDateTime(today.GetYear() + 2, 3, 1, 0, 0, 0)};
    CDataObjs days;
    for (const COleDateTime& date : dates) {
        CSchedDay* const day = m_view->GetDoc()->GetDateSchedule(date, false, true);
        ASSERT_NE(day, nullptr);
        days.Add(day->m_day);
    }
    auto* const feast = new CObjHoliday;
    // Start and end are the same day, so one column alone may show the holiday. The object is
    // handed to the school's list and not deleted here.
    feast->m_strName = L"Feast";
    feast->m_startDate = dates[2];
    feast->m_endDate = dates[2];
    m_view->GetDoc()->GetSchool()->GetObjs(kKindHoliday)->Add(feast, false, nullptr, true);

    Build(Range(L"T", 1, 1), days, 0);
    // One teacher: the object line, the month line and the day line above four day columns.
    ASSERT_EQ(m_grid->GetFixedRowCount(), 3);
    ASSERT_EQ(m_grid->GetColCount(), 5);
    EXPECT_EQ(Flags(1, 1), 34u);
    EXPECT_EQ(Merged(1, 1).m_last, CGridRowCol(1, 1));  // January
    EXPECT_EQ(Merged(1, 2).m_last, CGridRowCol(1, 3));  // February
    EXPECT_EQ(Flags(2, 1), 6u);
    // A double line only where the next day lies in another week (or year).
    EXPECT_EQ(m_grid->GetColExtra(1, false), m_grid->GetGridLineWidth());
    EXPECT_EQ(m_grid->GetColExtra(2, false), 0);
    EXPECT_EQ(m_grid->GetColExtra(3, false), m_grid->GetGridLineWidth());
    // The holiday's name on its day's header and a band over the teacher's day.
    const CString header = m_grid->GetCell(2, 3)->m_innerCells.GetHead().m_blocks[4].GetPlainText(CDataArrMap<int>()) +
                           m_grid->GetCell(2, 3)->m_innerCells.GetHead().m_blocks[0].GetPlainText(CDataArrMap<int>());
    EXPECT_NE(header.Find(L"Feast"), -1);
    const CGridBase::CUnitsMarkers* const bands = m_grid->GetColUnitsMarkers(3);
    ASSERT_NE(bands, nullptr);
    ASSERT_EQ(bands->GetCount(), 1);
    EXPECT_EQ(bands->GetHead()->m_key, L"Feast");
    // A blocking holiday takes the colours of a blocked cell.
    CDataColor blockedText;
    CDataColors blocked;
    // The expected colours come from the view itself, so the check holds whatever colours are set.
    m_view->GetBlockedCellColors(&Filled(), nullptr, blockedText, blocked);
    ASSERT_FALSE(bands->GetHead()->m_content.m_bkColors.IsEmpty());
    EXPECT_EQ(bands->GetHead()->m_content.m_bkColors[0].GetRgb(), blocked[0].GetRgb());
    EXPECT_EQ(m_grid->GetColUnitsMarkers(2), nullptr);

    // Today is marked on screen only.
    days.Add(m_view->GetDoc()->GetDateSchedule(COleDateTime(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0),
                                               false, true)->m_day);
    Build(Range(L"T", 1, 1), days, 0);
    // Looked up in the filled browse, because today's place among the days depends on the order
    // the grid gives them.
    const int todayCol = 1 + Filled().m_filter.m_days.Find(days.GetAt(days.GetCount() - 1));
    EXPECT_TRUE(m_grid->GetCell(2, todayCol)->m_innerCells.GetHead().m_bCircled);
    const int otherCol = 1 + Filled().m_filter.m_days.Find(days.GetAt(0));
    ASSERT_NE(otherCol, todayCol);
    EXPECT_FALSE(m_grid->GetCell(2, otherCol)->m_innerCells.GetHead().m_bCircled);
    // The same browse is built again with just the print mark changed, so the column still holds
    // today and the circle must be gone.
    m_browse.m_printed = 1;
    m_view->BuildGrid(m_browse);
    EXPECT_FALSE(m_grid->GetCell(2, todayCol)->m_innerCells.GetHead().m_bCircled);
}

// The first day keeps periods 1, Break and 3, the second 1, Recess (a break, or not) and 3 at the same times.
std::wstring VantorViewGridFillTestBreaks(const wchar_t* recessBreak)
{
    // Each day gets its own list through D and alldays="0". The times agree throughout, so both
    // days share three slots, and the middle one, 9:00 to 9:30, differs in name and kind of break.
    return std::wstring(L"<L><B i=\"B1\" allobjects=\"1\">"
                        L"<M i=\"M1\" B=\"B1\" alldays=\"0\" D=\"D1\">"
                        L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/>"
                        L"<l i=\"P2\" N=\"Break\" M=\"M1\" I=\"9:00\" E=\"9:30\" br=\"1\"/>"
                        L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"9:30\" E=\"10:30\"/></M>"
                        L"<M i=\"M2\" B=\"B1\" alldays=\"0\" D=\"D2\">"
                        L"<l i=\"Q1\" N=\"1\" M=\"M2\" I=\"8:00\" E=\"9:00\"/>"
                        L"<l i=\"Q2\" N=\"Recess\" M=\"M2\" I=\"9:00\" E=\"9:30\" br=\"") +
           recessBreak +
           L"\"/>"
           L"<l i=\"Q3\" N=\"3\" M=\"M2\" I=\"9:30\" E=\"10:30\"/></M></B></L>";
}

TEST_F(VantorViewGridFillTest, ASlotsLineIsHiddenOnlyWhereEveryDayHidesItAndHiddenPeriodsBandTheirDays)
{
    struct Case {
        // Monday's middle period is a break in both cases, so this value alone decides whether the
        // shared row can be hidden.
        const wchar_t* recessBreak;  // 0 none, 1 a break, 2 a short break
        bool hidden;
    };
    for (const Case& c : {Case{L"2", true}, Case{L"0", false}}) {
        SCOPED_TRACE(testing::Message() << "recess break " << c.recessBreak);
        const std::wstring periods = VantorViewGridFillTestBreaks(c.recessBreak);
        ASSERT_NO_FATAL_FAILURE(Open(1, 1, periods.c_str()));
        Build(Range(L"T", 1, 1), Range(L"D", 1, 2), 0);
        const int firstSlot = m_grid->GetFixedRowCount();
        // The two lists must merge into three slots; were they laid out apart, the row numbers
        // below would mean other periods.
        ASSERT_EQ(m_grid->GetRowCount(), firstSlot + 3);
        EXPECT_FALSE(m_grid->IsRowHidden(firstSlot));
        // The middle row disappears when both days have a break there. With "0" Tuesday has a real
        // period in it, so the row stays, and Monday still gets its band.
        EXPECT_EQ(m_grid->IsRowHidden(firstSlot + 1), c.hidden);
        EXPECT_FALSE(m_grid->IsRowHidden(firstSlot + 2));

        // Monday's break bands its day with its name, on its text colour lightened.
        const int monday = m_grid->GetFixedColCount() + Filled().m_filter.m_days.Find(Obj(L"D1"));
        const CGridBase::CUnitsMarkers* const mondays = m_grid->GetColUnitsMarkers(monday);
        ASSERT_NE(mondays, nullptr);
        ASSERT_EQ(mondays->GetCount(), 1);
        const CGridUnitsMarker& pause = *mondays->GetHead();
        EXPECT_EQ(pause.m_key, L"Break");
        const CRect line = m_view->GetObjectDayRect(m_grid, Obj(L"T1"), Obj(L"D1"));
        // The span is 540 to 570 minutes of Monday's own line.
        EXPECT_EQ(pause.m_content.m_span, m_view->MakeTimeRect(m_grid, line, 9 * 60, 9 * 60 + 30));
        // The background is derived from the band's text colour, so the relation is checked and
        // not a fixed colour.
        CDataColor light = pause.m_content.m_textColor;
        light.Lighten(70);
        ASSERT_FALSE(pause.m_content.m_bkColors.IsEmpty());
        EXPECT_EQ(pause.m_content.m_bkColors[0].GetRgb(), light.GetRgb());

        // A short break takes the colours of a blocked cell; a period that is no break bands nothing.
        const int tuesday = m_grid->GetFixedColCount() + Filled().m_filter.m_days.Find(Obj(L"D2"));
        const CGridBase::CUnitsMarkers* const tuesdays = m_grid->GetColUnitsMarkers(tuesday);
        if (!c.hidden) {
            // No list and an empty list both mean no band. The rest of the loop is about the short
            // break and does not apply here.
            EXPECT_TRUE(tuesdays == nullptr || tuesdays->IsEmpty());
            continue;
        }
        ASSERT_NE(tuesdays, nullptr);
        ASSERT_EQ(tuesdays->GetCount(), 1);
        const CGridUnitsMarker& recess = *tuesdays->GetHead();
        EXPECT_EQ(recess.m_key, L"Recess");
        CDataColor blockedText;
        CDataColors blocked;
        m_view->GetBlockedCellColors(&Filled(), nullptr, blockedText, blocked);
        ASSERT_FALSE(recess.m_content.m_bkColors.IsEmpty());
        EXPECT_EQ(recess.m_content.m_bkColors[0].GetRgb(), blocked[0].GetRgb());
        EXPECT_EQ(recess.m_content.m_textColor.GetRgb(), blockedText.GetRgb());
    }
}

TEST_F(VantorViewGridFillTest, TheLeastCellSizeFollowsTheHeaderTextsByCodeAndTheBorderTheLook)
{
    ASSERT_NO_FATAL_FAILURE(Open(2, 1));
    // This first build is needed for Filled(), from which the view finds the cell options.
    Build(Range(L"T", 1, 2), Range(L"D", 1, 2), 0);
    // The view hands out its live options as const. The test changes them in place, so the later
    // builds see the new value.
    COptCellSettings* const options = const_cast<COptCellSettings*>(m_view->GetCellOptions(Filled()));
    ASSERT_NE(options, nullptr);
    options->m_switches.minCellLines = 2;
    // The smallest size a font may be lowered to, or 1 when automatic lowering is off.
    const int floor = options->m_switches.autoLowerGridFont != 0 ? options->m_switches.smallestFontSize : 1;
    const auto height = [&](int key, int step) {
        // One more than the line height of the text, at the given change of font size.
        return options->GetFormat(key).GetLineHeight(nullptr, step, floor) + 1;
    };
    const int ho = height(COptCellSettings::kKeyObjectTitle, 0);
    const int hd = height(COptCellSettings::kKeyDay, 0);
    const int hp = height(COptCellSettings::kKeyPeriod, 0);
    ASSERT_GT(hp, 1);
    // The width comes from the headers above the columns, the height from those beside the rows,
    // and the height is doubled for the two lines set above. In code 0 days and teachers stand
    // above and periods beside, in code 3 teachers above and days and periods beside. Where two
    // kinds share a side the larger counts.
    const CSize expected[] = {{std::max(hd, ho), 2 * hp},
                              {hp, 2 * std::max(hd, ho)},
                              {hp, 2 * std::max(hd, ho)},
                              {ho, 2 * std::max(hd, hp)},
                              {std::max(ho, hp), 2 * hd}};
    for (int code = 0; code <= 4; ++code) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        Build(Range(L"T", 1, 2), Range(L"D", 1, 2), code);
        EXPECT_EQ(m_grid->GetLeastCellSize(), expected[code]);
        EXPECT_EQ(m_grid->GetGridLineWidth(), 1);
    }
    // The mini schedule's headers are measured smaller.
    ASSERT_LT(height(COptCellSettings::kKeyPeriod, -10), hp);
    Build(Range(L"T", 1, 2), Range(L"D", 1, 2), 0);
    m_browse.m_viewKind = kKindTeacher | (kBrowseHostMiniSchedule << 16);
    // Only the host in the view kind has changed, so the times prepared by Build still hold and
    // the grid is simply built again.
    m_view->BuildGrid(m_browse);
    EXPECT_EQ(m_grid->GetLeastCellSize().cy, 2 * height(COptCellSettings::kKeyPeriod, -10));

    // A grid without colours draws black lines.
    EXPECT_EQ(m_grid->GetGridLineColor(), CDataColor(5, 0).GetRgb());
    // The look is set before the build, and the line colour is read after it. The check above
    // shows that the ordinary look draws in another colour setting.
    m_view->SetGridLook(m_grid, CVantorGridLook{true, false, 0});
    Build(Range(L"T", 1, 2), Range(L"D", 1, 2), 0);
    EXPECT_EQ(m_grid->GetGridLineColor(), RGB(0, 0, 0));
}

}  // namespace
}  // namespace test
