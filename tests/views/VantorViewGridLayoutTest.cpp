/*
 * Checks how a timetable browse is turned into grid rows and columns, and how grid positions and
 * unit rectangles are turned back into days, times and teachers. The fixture opens a small
 * timetable, keeps one browse and points a grid at it; a test then fills the browse through
 * ShowTeachers, adjusts it and asks the layout or the view for an answer. The layout code, 0 to 4
 * in the tables below, decides which axis carries days, periods and objects. Code -1 leaves that
 * choice to the document's options. Since the grid holds only a pointer to the browse, changes
 * made to the browse after ShowTeachers show up in the next call.
 */
#include "tests/views/TestTimetableWindow.h"

#include "controls/CtrlTip.h"
#include "controls/tree/CtrlTree.h"
#include "tests/support/mfc/ThreadPump.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/dates/TimeOfDayText.h"
#include "options/OptCellSettings.h"
#include "options/OptMiscOptions.h"
#include "options/Opts.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorBrowseLayout.h"

#include <chrono>
#include <set>
#include <thread>
#include <tuple>

namespace test {
namespace {

using CLine = CVantorBrowseLayout::CLine;

// Three teachers, a week of five days and four periods of an hour from 8:00 on every day.
constexpr const wchar_t* kTeachers =
    L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Tina\"/><t i=\"T3\" N=\"Ted\"/></T>";
constexpr const wchar_t* kWeek =
    L"<D><y i=\"Y1\" N=\"Autumn\" H=\"2/9/2024\" J=\"20/12/2024\" V=\"1, 2, 3, 4, 5\" dates=\"0\">"
    L"<w i=\"W1\" N=\"Week\" y=\"Y1\"><d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/>"
    L"<d i=\"D2\" N=\"Tuesday\" w=\"W1\" v=\"2\"/><d i=\"D3\" N=\"Wednesday\" w=\"W1\" v=\"3\"/>"
    L"<d i=\"D4\" N=\"Thursday\" w=\"W1\" v=\"4\"/><d i=\"D5\" N=\"Friday\" w=\"W1\" v=\"5\"/></w></y></D>";
// The periods meet without gaps and each lasts 60 minutes, so slot n runs from 480 + 60n to 540 +
// 60n minutes after midnight. The expected times in the tests rely on this: slot 3 is 660 to 720,
// or 11:00 to 12:00.
constexpr const wchar_t* kPeriods =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/><l i=\"P4\" N=\"4\" M=\"M1\" I=\"11:00\" E=\"12:00\"/>"
    L"</M></B></L>";

// Holds the browse and the grid that the view's methods receive. The grid is a plain member used
// as an argument, so a test can point it at another browse without touching a window.
class VantorViewGridLayoutTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        // A fatal failure while opening the timetable ends SetUp here, before the grid is given
        // its browse.
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"T", kTeachers}, {L"D", kWeek}, {L"L", kPeriods}}));
        m_grid.m_pCurrentBrowse = &m_browse;
    }
    // Drops the grid's pointer to the browse before the fixture's members are destroyed.
    void TearDown() override { m_grid.m_pCurrentBrowse = nullptr; }

    // The browse of the teachers on the days, with its times prepared and its own layout code.
    void ShowTeachers(std::initializer_list<const wchar_t*> teachers, std::initializer_list<const wchar_t*> days, int code)
    {
        // Assigns into the existing member, so the address stored in the grid stays valid. The
        // whole browse is replaced, which is why tests set the subtitle, header switches and merge
        // state after this call and not before.
        m_browse = CSchedBrowse(kKindTeacher, Objs(teachers), Objs(days));
        m_browse.m_viewKind = kKindTeacher;
        m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        int steps = 0;
        // Fills the day list, slot count and time range from the days given above. Tests that want
        // uneven or empty days edit those results afterwards.
        m_view->PrepareBrowseTimes(m_browse, steps);
        SetCode(code);
    }
    // Sets both stored layouts, the one used for several separate objects (true) and the one used
    // for a single or merged object (false), so the code holds whatever the number of teachers.
    // With -1 neither is set and the options decide.
    void SetCode(int code)
    {
        BrowseOwnLayout(m_browse, false) = code;
        BrowseOwnLayout(m_browse, true) = code;
    }
    // Returns a reference into the document's own options, so a value written through it is what
    // the view reads at its next layout or merge decision. The cast is dereferenced unchecked and
    // needs the document's options to be a COpts.
    COptMiscOptions& ScreenDefaults() const
    {
        return *dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())->GetModeSettings(false);
    }
    // Builds a new layout from the browse as it is now. Tests call it again after changing the
    // code, the title or the merge state, because those change the line counts.
    CVantorBrowseLayout Layout() const { return CVantorBrowseLayout(m_browse, m_view->GetBrowseViewType(m_browse)); }

    CSchedBrowse m_browse;
    CGridCells m_grid;
};

// Turns the day index of a slot into the day's id: index 0 is D1 and index 4 is D5. It matches the
// browse only when all five days are shown, since the browse sorts its days.
const wchar_t* const kAllDays[] = {L"D1", L"D2", L"D3", L"D4", L"D5"};

TEST_F(VantorViewGridLayoutTest, TheTimesOfEveryDayAreItsPeriods)
{
    // Wednesday comes first on purpose, so that the check of the day order below cannot pass by
    // keeping the input order.
    ShowTeachers({L"T1", L"T2", L"T3"}, {L"D3", L"D1", L"D2", L"D4", L"D5"}, 0);
    EXPECT_EQ(m_browse.m_filter.m_days, Objs({L"D1", L"D2", L"D3", L"D4", L"D5"}));  // sorted
    ASSERT_EQ(m_browse.m_browseDays.size(), 5u);
    for (int day = 0; day < 5; ++day) {
        // First rows run on through the week: with four slots a day, D1 starts at 0, D2 at 4 and
        // D5 at 16.
        EXPECT_EQ(m_browse.m_browseDays[static_cast<size_t>(day)].m_firstRow, 4 * day);
        EXPECT_EQ(m_browse.m_browseDays[static_cast<size_t>(day)].m_rowCount, 4);
    }
    EXPECT_EQ(BrowseSlotCount(m_browse), 4);
    EXPECT_EQ(BrowseFirstSlot(m_browse), 0);
    EXPECT_EQ(m_browse.m_filter.m_start, 8 * 60);
    EXPECT_EQ(m_browse.m_filter.m_end, 12 * 60);
    // One set of periods serves all five days here, so a common set has to be found.
    EXPECT_NE(CommonPeriods(m_browse), nullptr);
}

TEST_F(VantorViewGridLayoutTest, EveryCodeHasTheLinesOfItsTable)
{
    struct Case {
        int code;
        bool oneTeacher;
        bool titleAndTwoLines;
        int rows, cols, fixedRows, fixedCols;
    };
    // Row and column counts include the fixed header lines. Three teachers on five days with four
    // periods give 15 body columns and 4 body rows on code 0, hence 16 by 6 with one header column
    // and two header rows. Code 2 has 5 × 4 = 20 body columns and 3 body rows. Code 4 has 3 × 4 =
    // 12 body columns and 5 body rows. Codes 1 and 3 swap the axes of 0 and 2. A single teacher
    // still keeps a header line for the object.
    const Case cases[] = {
        {0, false, false, 6, 16, 2, 1},  {1, false, false, 16, 6, 1, 2},  {2, false, false, 5, 21, 2, 1},
        {3, false, false, 21, 5, 1, 2},  {4, false, false, 7, 13, 2, 1},  {0, false, true, 8, 17, 4, 2},
        {1, false, true, 18, 7, 3, 3},   {2, false, true, 8, 21, 5, 1},   {3, false, true, 22, 7, 2, 4},
        {4, false, true, 9, 14, 4, 2},   {0, true, false, 6, 6, 2, 1},    {1, true, false, 6, 6, 1, 2},
        {2, true, false, 3, 21, 2, 1},   {3, true, false, 21, 3, 1, 2},   {4, true, false, 7, 5, 2, 1},
        {4, true, true, 9, 6, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.oneTeacher ? ", one teacher" : "")
                                        << (c.titleAndTwoLines ? ", title and two-line headers" : ""));
        if (c.oneTeacher)
            ShowTeachers({L"T1"}, {L"D1", L"D2", L"D3", L"D4", L"D5"}, c.code);
        else
            ShowTeachers({L"T1", L"T2", L"T3"}, {L"D1", L"D2", L"D3", L"D4", L"D5"}, c.code);
        // The title adds one fixed row and each two-line header adds one line on its own axis. On
        // code 0 the fixed rows grow from 2 to 4 and the fixed columns from 1 to 2; on code 1 the
        // title is still a row, so both become 3.
        if (c.titleAndTwoLines) {
            m_browse.m_subtitle = L"Upper";
            TwoLineDayHeader(m_browse) = 1;
            TwoLinePeriodHeader(m_browse) = 1;
        }
        const CVantorBrowseLayout layout = Layout();
        EXPECT_EQ(layout.GetRowCount(), c.rows);
        EXPECT_EQ(layout.GetColCount(), c.cols);
        EXPECT_EQ(layout.GetFixedRowCount(), c.fixedRows);
        EXPECT_EQ(layout.GetFixedColCount(), c.fixedCols);
    }
}

TEST_F(VantorViewGridLayoutTest, HeaderLinesRunInTheirOrderWithTheSecondPeriodLineNextToTheBody)
{
    struct Case {
        int code;
        bool oneTeacher;
        std::vector<CLine> rows, cols;
    };
    // The title is the first row on each code, even where days run down the side. With several
    // teachers on codes 0 and 1 the object line lies inside the days, next to the body; with one
    // teacher it moves outside them, before the day lines.
    const Case cases[] = {
        {0, false, {CLine::kTitle, CLine::kDayGroup, CLine::kDay, CLine::kObject}, {CLine::kPeriodList, CLine::kTimeScale}},
        {0, true, {CLine::kTitle, CLine::kObject, CLine::kDayGroup, CLine::kDay}, {CLine::kPeriodList, CLine::kTimeScale}},
        {1, false, {CLine::kTitle, CLine::kPeriodList, CLine::kTimeScale}, {CLine::kDayGroup, CLine::kDay, CLine::kObject}},
        {1, true, {CLine::kTitle, CLine::kPeriodList, CLine::kTimeScale}, {CLine::kObject, CLine::kDayGroup, CLine::kDay}},
        {2, false, {CLine::kTitle, CLine::kDayGroup, CLine::kDay, CLine::kPeriodList, CLine::kTimeScale}, {CLine::kObject}},
        {3, false, {CLine::kTitle, CLine::kObject}, {CLine::kDayGroup, CLine::kDay, CLine::kPeriodList, CLine::kTimeScale}},
        {4, false, {CLine::kTitle, CLine::kObject, CLine::kPeriodList, CLine::kTimeScale}, {CLine::kDayGroup, CLine::kDay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.oneTeacher ? ", one teacher" : ""));
        if (c.oneTeacher)
            ShowTeachers({L"T1"}, {L"D1", L"D2"}, c.code);
        else
            ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, c.code);
        m_browse.m_subtitle = L"Upper";
        TwoLineDayHeader(m_browse) = 1;
        TwoLinePeriodHeader(m_browse) = 1;
        EXPECT_EQ(Layout().GetFixedRows(), c.rows);
        EXPECT_EQ(Layout().GetFixedCols(), c.cols);
    }
}

// Every body position maps to one slot of one teacher and back, with the period's times; every header
// position maps to none.
TEST_F(VantorViewGridLayoutTest, EveryBodyPositionIsOneSlotAndNoHeaderPositionIsAny)
{
    // The title adds a fixed row, so the second pass shows that the mapping starts from the header
    // count and not from a constant.
    for (const bool title : {false, true}) {
        for (int code = 0; code < CVantorBrowseLayout::kCodeCount; ++code) {
            SCOPED_TRACE(testing::Message() << "code " << code << (title ? " with a title" : ""));
            ShowTeachers({L"T1", L"T2", L"T3"}, {L"D1", L"D2", L"D3", L"D4", L"D5"}, code);
            if (title)
                m_browse.m_subtitle = L"Upper";
            const CVantorBrowseLayout layout = Layout();
            std::set<std::tuple<int, int, int>> seen;
            // Both loops go one step past the last line, so positions just outside the grid are
            // checked along with the headers.
            for (int row = 0; row < layout.GetRowCount() + 1; ++row) {
                for (int col = 0; col < layout.GetColCount() + 1; ++col) {
                    CSchedTime time;
                    const bool body = row >= layout.GetFixedRowCount() && col >= layout.GetFixedColCount() &&
                                      row < layout.GetRowCount() && col < layout.GetColCount();
                    ASSERT_EQ(m_view->GetCellTime(&m_grid, row, col, time), body) << row << ", " << col;
                    if (!body) {
                        EXPECT_TRUE(m_view->GetCellObjects(&m_grid, row, col).IsEmpty());
                        continue;
                    }
                    CVantorBrowseLayout::CSlot slot;
                    ASSERT_TRUE(layout.GetSlotAt(row, col, slot));
                    // A slot met twice makes emplace report false. Together with the final count
                    // of 60 this proves that the body covers each day, slot and teacher exactly
                    // once.
                    EXPECT_TRUE(seen.emplace(slot.day, slot.slot, slot.object).second);
                    // The object stored in a cell's time is the day, not the teacher; the teacher
                    // comes from GetCellObjects.
                    EXPECT_EQ(time.m_obj, Obj(kAllDays[slot.day]));
                    EXPECT_EQ(time.m_start, 8 * 60 + 60 * slot.slot);
                    EXPECT_EQ(time.m_end, 9 * 60 + 60 * slot.slot);
                    EXPECT_EQ(m_view->GetCellDay(&m_grid, row, col), Obj(kAllDays[slot.day]));
                    EXPECT_EQ(m_view->GetCellObjects(&m_grid, row, col), CDataObjs(*m_browse.m_objects.GetPtrAt(slot.object)));
                    int backRow = -1;
                    int backCol = -1;
                    // The way back must give the same row and column. The start values of -1
                    // cannot equal a body position, so an output left unset would show.
                    EXPECT_TRUE(layout.GetPosition(slot, backRow, backCol));
                    EXPECT_EQ(backRow, row);
                    EXPECT_EQ(backCol, col);
                }
            }
            EXPECT_EQ(seen.size(), 3u * 5u * 4u);
        }
    }
}

TEST_F(VantorViewGridLayoutTest, PositionsOfTheTableMapToTheirDayTimeAndTeacher)
{
    struct Case {
        int code, row, col;
        const wchar_t* day;
        int start;
        const wchar_t* teacher;
    };
    // Worked positions for three teachers. On code 0, row 3, column 5 leaves body row 1 and body
    // column 4: slot 1 is 9:00, 4 / 3 = 1 is Tuesday and 4 % 3 = 1 is T2. On code 4, row 2, column
    // 5 leaves body row 0, Monday, and body column 4: 4 / 4 = 1 is T2 and 4 % 4 = 0 is 8:00.
    const Case cases[] = {
        {0, 2, 1, L"D1", 8 * 60, L"T1"},    {0, 5, 15, L"D5", 11 * 60, L"T3"}, {0, 3, 5, L"D2", 9 * 60, L"T2"},
        {1, 15, 5, L"D5", 11 * 60, L"T3"},  {2, 3, 6, L"D2", 9 * 60, L"T2"},   {3, 20, 4, L"D5", 11 * 60, L"T3"},
        {4, 6, 12, L"D5", 11 * 60, L"T3"},  {4, 2, 5, L"D1", 8 * 60, L"T2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.row << ", " << c.col);
        ShowTeachers({L"T1", L"T2", L"T3"}, {L"D1", L"D2", L"D3", L"D4", L"D5"}, c.code);
        CSchedTime time;
        ASSERT_TRUE(m_view->GetCellTime(&m_grid, c.row, c.col, time));
        EXPECT_EQ(time.m_obj, Obj(c.day));
        EXPECT_EQ(time.m_start, c.start);
        EXPECT_EQ(m_view->GetCellObjects(&m_grid, c.row, c.col), Objs({c.teacher}));
    }
}

TEST_F(VantorViewGridLayoutTest, CodeTwoFindsTheDayWhoseSlotsHoldTheColumn)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2", L"D3"}, 2);
    // Tuesday keeps two of its slots.
    m_browse.m_browseDays[1].m_rowCount = 2;
    // The first row of Wednesday has to follow Tuesday's shorter count: 4 + 2 = 6. The days then
    // hold 4, 2 and 4 slots, so dividing the column by a fixed slot count would find the wrong
    // day.
    m_browse.m_browseDays[2].m_firstRow = 6;
    struct Case {
        int col, day, slot;
    };
    // One header column comes first, so column 6 is body column 5, which is Tuesday's slot 1
    // because Tuesday starts at 4. Column 7 is body column 6, where Wednesday starts.
    for (const Case& c : {Case{4, 0, 3}, Case{5, 1, 0}, Case{6, 1, 1}, Case{7, 2, 0}, Case{10, 2, 3}}) {
        CVantorBrowseLayout::CSlot slot;
        ASSERT_TRUE(Layout().GetSlotAt(2, c.col, slot)) << c.col;
        EXPECT_EQ(slot.day, c.day) << c.col;
        EXPECT_EQ(slot.slot, c.slot) << c.col;
    }
    CVantorBrowseLayout::CSlot slot;
    // Ten slots and one header column end at column 10, so column 11 is the first one outside.
    EXPECT_FALSE(Layout().GetSlotAt(2, 11, slot));
    EXPECT_EQ(Layout().GetColCount(), 11);
}

TEST_F(VantorViewGridLayoutTest, ABrowseWithoutObjectsOrSlotsMapsNoPosition)
{
    for (int code = 0; code < CVantorBrowseLayout::kCodeCount; ++code) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, code);
        CSchedBrowse withoutSlots = m_browse;
        // The slots are recorded per day and as one count for the browse; both are cleared so that
        // no code finds a slot through the other value.
        for (CSchedBrowseDay& day : withoutSlots.m_browseDays)
            day.m_rowCount = 0;
        BrowseSlotCount(withoutSlots) = 0;
        CSchedBrowse withoutObjects = m_browse;
        withoutObjects.m_objects.RemoveAll(true);
        for (CSchedBrowse* browse : {&withoutSlots, &withoutObjects}) {
            m_grid.m_pCurrentBrowse = browse;
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 8; ++col) {
                    CSchedTime time;
                    EXPECT_FALSE(m_view->GetCellTime(&m_grid, row, col, time));
                    EXPECT_TRUE(m_view->GetCellObjects(&m_grid, row, col).IsEmpty());
                }
            }
        }
        // The two copies go out of scope at the end of this pass, so the grid must not keep
        // pointing at one of them.
        m_grid.m_pCurrentBrowse = &m_browse;
    }
}

TEST_F(VantorViewGridLayoutTest, TheBottomPaneAlwaysLaysOutDaysAcross)
{
    // Different values show which option is read: m_changeXY for a single or merged object,
    // m_changeXYMany for several separate ones.
    ScreenDefaults().m_changeXY = 4;
    ScreenDefaults().m_changeXYMany = 2;
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, -1);
    EXPECT_EQ(m_view->GetBrowseViewType(m_browse), 2);
    SetMergedBrowse(m_browse, true);
    EXPECT_EQ(m_view->GetBrowseViewType(m_browse), 4);
    // A layout stored in the browse itself wins over the option, so the merged browse goes from 4
    // to 3.
    BrowseOwnLayout(m_browse, false) = 3;
    EXPECT_EQ(m_view->GetBrowseViewType(m_browse), 3);
    for (const bool merged : {false, true}) {
        SetMergedBrowse(m_browse, merged);
        // The high word of the view kind holds the host and the low word the kind. In the bottom
        // pane the code is 0 for both merge states, although the options say 4 and 2 and the
        // browse has its own 3.
        m_browse.m_viewKind = (kBrowseHostBottomPane << 16) | kKindTeacher;
        EXPECT_EQ(m_view->GetBrowseViewType(m_browse), 0);
        EXPECT_FALSE(m_view->GetDefaultMerge(m_browse));
    }
}

TEST_F(VantorViewGridLayoutTest, RotateAxesTurnsThroughTheCodesOfTheObjectsAndDays)
{
    struct Case {
        const char* name;
        std::initializer_list<const wchar_t*> teachers;
        std::initializer_list<const wchar_t*> days;
        int start;
        std::vector<int> codes;
    };
    // The codes expected after successive rotations. Several teachers on several days go 0, 2, 3,
    // 1 and back to 0. On one day only 0 and 2 alternate, and a start from 3 or 1 leads back into
    // that pair. Code 4 with several teachers stays put, while one teacher alternates between 0
    // and 4.
    const Case cases[] = {
        {"several teachers on several days", {L"T1", L"T2"}, {L"D1", L"D2"}, 0, {2, 3, 1, 0, 2}},
        {"several teachers on one day", {L"T1", L"T2"}, {L"D1"}, 0, {2, 0, 2}},
        {"several teachers on one day from code 3", {L"T1", L"T2"}, {L"D1"}, 3, {2}},
        {"several teachers on one day from code 1", {L"T1", L"T2"}, {L"D1"}, 1, {0}},
        {"several teachers on code 4", {L"T1", L"T2"}, {L"D1", L"D2"}, 4, {4, 4}},
        {"one teacher", {L"T1"}, {L"D1", L"D2"}, 0, {4, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowTeachers(c.teachers, c.days, -1);
        // Both options get the start code, so the case begins there whichever of them the number
        // of teachers selects.
        ScreenDefaults().m_changeXY = c.start;
        ScreenDefaults().m_changeXYMany = c.start;
        for (const int expected : c.codes) {
            m_view->RotateOrMerge(m_browse, false);
            EXPECT_EQ(m_view->GetBrowseViewType(m_browse), expected);
        }
        EXPECT_EQ(BrowseOwnLayout(m_browse, false), -1);  // an ordinary tab keeps the options' defaults
    }
}

TEST_F(VantorViewGridLayoutTest, ASpecialBrowseKeepsItsRotationItself)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, -1);
    // This host makes the browse keep its own code: the rotation from 0 to 2 is written to the
    // browse, and the shared option stays 0.
    m_browse.m_viewKind = (kBrowseHostMiniSchedule << 16) | kKindTeacher;
    ScreenDefaults().m_changeXYMany = 0;
    m_view->RotateOrMerge(m_browse, false);
    EXPECT_EQ(BrowseOwnLayout(m_browse, true), 2);
    EXPECT_EQ(ScreenDefaults().m_changeXYMany, 0);
}

TEST_F(VantorViewGridLayoutTest, MergedTeachersAreLaidOutAsOne)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2", L"D3"}, -1);
    ScreenDefaults().m_changeXY = 0;
    ScreenDefaults().m_changeXYMany = 0;
    // Two teachers on three days take 2 × 3 = 6 body columns on code 0. Once merged they share one
    // column a day, which leaves 3.
    EXPECT_EQ(Layout().GetColCount() - Layout().GetFixedColCount(), 6);
    m_view->RotateOrMerge(m_browse, true);
    EXPECT_TRUE(IsMergedBrowse(m_browse));
    EXPECT_TRUE(ScreenDefaults().m_mergedObjsScheduleMany);
    // Merging changes three places together: the flag on the browse, the option used as default
    // for several objects, and the state of the tab bar.
    EXPECT_TRUE(m_view->m_browseTabs.m_bMergeState);
    EXPECT_EQ(Layout().GetColCount() - Layout().GetFixedColCount(), 3);
    // The first body cell now stands for both teachers, so its objects are the whole selection.
    EXPECT_EQ(m_view->GetCellObjects(&m_grid, 2, 1), Objs({L"T1", L"T2"}));
    m_view->RotateOrMerge(m_browse, true);
    EXPECT_FALSE(IsMergedBrowse(m_browse));
    EXPECT_FALSE(ScreenDefaults().m_mergedObjsScheduleMany);
    EXPECT_EQ(Layout().GetColCount() - Layout().GetFixedColCount(), 6);
}

TEST_F(VantorViewGridLayoutTest, MergeResourcesWithOneTeacherLeavesTheFlagAndSaysWhatItDoes)
{
    ShowTeachers({L"T1"}, {L"D1", L"D2"}, -1);
    CCtrlTree* const drop = m_view->GetKindTree(-1);
    ASSERT_NE(drop, nullptr);
    for (const bool merged : {false, true}) {
        // Both states are tried because the command normally toggles the flag; with one teacher it
        // must leave either state as it was.
        SetMergedBrowse(m_browse, merged);
        m_view->RotateOrMerge(m_browse, true);
        EXPECT_EQ(IsMergedBrowse(m_browse), merged);
    }
    // The tip stands at the resource drop-down of the tab's kind once its short delay has passed.
    for (int wait = 0; wait < 50 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The tip appears through the message loop, so sleeping alone would not bring it up. The
        // wait ends as soon as a tip window exists and gives up after 50 rounds of at least 10 ms.
        PumpUntilIdle();
    }
    // Looks up the existing window object without creating a temporary one, whose type would make
    // the cast fail. If no tip of this type came up, the check below stops the test before the
    // text is read.
    const auto* const tip = dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), CString(L"Merge Resources\nWhen multiple resources are selected, merges the cells of all the "
                                   L"resources into a single schedule."));
}

TEST_F(VantorViewGridLayoutTest, TheDefaultMergeFollowsTheKindAndTheOptions)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1"}, -1);
    ScreenDefaults().m_mergedObjsScheduleMany = true;
    EXPECT_TRUE(m_view->GetDefaultMerge(m_browse));
    ScreenDefaults().m_mergedObjsScheduleMany = false;
    EXPECT_FALSE(m_view->GetDefaultMerge(m_browse));
    // The option is still false here, so the true result comes from the activity kind. With just
    // one object left there is nothing to merge and the answer turns false.
    m_browse.m_viewKind = kKindActivity;
    EXPECT_TRUE(m_view->GetDefaultMerge(m_browse));
    m_browse.m_objects = Objs({L"T1"});
    EXPECT_FALSE(m_view->GetDefaultMerge(m_browse));
}

TEST_F(VantorViewGridLayoutTest, ARectangleOverThreeDaysOnCodeTwoCoversTheirTimes)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2", L"D3", L"D4"}, 2);
    // On code 2 time runs across, so the left and right edges pack a day index in the high word
    // and minutes in the low word. The rectangle goes from day 1 at 10:00 to day 3 at 10:30. The
    // first day is cut at its start, the last at its end, and Thursday's neighbour in between is
    // covered from 8:00 to 12:00.
    const CSchedFilter filter = m_view->GetTimeRectFilter(&m_grid, CRect((1 << 16) | 600, 2, (3 << 16) | 630, 3));
    EXPECT_EQ(filter.m_days, Objs({L"D2", L"D3", L"D4"}));
    std::vector<std::tuple<CDataObj, int, int>> times;
    for (POSITION at = filter.m_times.GetHeadPosition(); at != nullptr;) {
        const CSchedTime& time = filter.m_times.GetNext(at);
        times.emplace_back(time.m_obj, time.m_start, time.m_end);
    }
    EXPECT_EQ(times, (std::vector<std::tuple<CDataObj, int, int>>{
                         {Obj(L"D2"), 600, 12 * 60}, {Obj(L"D3"), 8 * 60, 12 * 60}, {Obj(L"D4"), 8 * 60, 630}}));
}

TEST_F(VantorViewGridLayoutTest, TimeRectanglesKeepTheDayInTheHighWord)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, 2);
    // Only the minutes of the start are replaced, 480 by 500, and the day index 1 is kept. The -1
    // leaves the end at 540.
    EXPECT_EQ(m_view->MakeTimeRect(&m_grid, CRect((1 << 16) | 480, 2, (1 << 16) | 540, 3), 500, -1),
              CRect((1 << 16) | 500, 2, (1 << 16) | 540, 3));
    SetCode(0);
    // On code 0 time runs down and the edges are plain minutes, so the new end goes to the bottom
    // edge and the columns stay as they are.
    EXPECT_EQ(m_view->MakeTimeRect(&m_grid, CRect(1, 480, 2, 540), -1, 530), CRect(1, 480, 2, 530));
}

TEST_F(VantorViewGridLayoutTest, TimePositionsCoverTheSlotsOfTheTimesAndTheHeader)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, 0);
    std::vector<CGridRowCol> positions;
    // 9:30 to 11:00 touches the periods from 9:00 and 10:00; the one starting at 11:00 is left out
    // because the end is exclusive. With two header rows, slots 1 and 2 are rows 3 and 4. The
    // column is 1 + 1 × 2 + 1 = 4, and the header flag adds the object line in row 1 after the
    // body cells.
    EXPECT_TRUE(m_view->AddTimePositions(&m_grid, Obj(L"D2"), 9 * 60 + 30, 11 * 60, Obj(L"T2"),
                                         CVantorView::kHeaderPosition, positions));
    // Code 0: rows of the slots under the day and object lines, Tuesday's column of Tina after the period line.
    EXPECT_EQ(positions, (std::vector<CGridRowCol>{{3, 4}, {4, 4}, {1, 4}}));
    positions.clear();
    // Wednesday is not among the days of the browse, so nothing is added and the result is false.
    EXPECT_FALSE(m_view->AddTimePositions(&m_grid, Obj(L"D3"), 8 * 60, 9 * 60, Obj(L"T1"), 0, positions));
    EXPECT_TRUE(positions.empty());
}

TEST_F(VantorViewGridLayoutTest, NeighbouringCellsJoinAcrossPeriodsOnlyWhenTheOptionsAllowIt)
{
    ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, 0);
    COptCellSettings& options =
        *dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())->GetCellOptions(kKindTeacher, false, false);
    struct Case {
        bool mergeConsecutive;
        CGridRowCol first, second;
        bool joins;
    };
    const Case cases[] = {
        {true, {2, 1}, {3, 1}, true},    // the next period, allowed
        {false, {2, 1}, {3, 1}, false},  // the next period of a periods list
        {false, {2, 1}, {2, 2}, true},   // the same period, another teacher
        {false, {0, 1}, {1, 1}, true},   // headers
    };
    for (const Case& c : cases) {
        // The option is changed in place for each case and applies to the teacher kind. Only the
        // step to the next period depends on it; cells side by side in one period and header cells
        // join even when it is off.
        options.m_switches.mergeConsecutiveLessonCells = c.mergeConsecutive ? 1 : 0;
        EXPECT_EQ(m_view->CanJoinCells(&m_grid, c.first, c.second), c.joins)
            << c.first.m_nRow << "," << c.first.m_nCol << " and " << c.second.m_nRow << "," << c.second.m_nCol;
    }
    // A grid without a browse has no periods to keep apart, so the same two cells may join
    // although the last case left the option off.
    CGridCells empty;
    EXPECT_TRUE(m_view->CanJoinCells(&empty, {2, 1}, {3, 1}));
}

TEST_F(VantorViewGridLayoutTest, TheTimeMarkerIsLabelledOnTheTimeAxis)
{
    struct Case {
        int code;
        CRect units;
        int first, second;  // the sides labelled: 0 left, 1 top, 2 right, 3 bottom
    };
    // The labelled sides are the two ends of the time axis: top and bottom on codes 0 and 3, left
    // and right on 1 and 2. On codes 2 and 3 the day index sits in the high word and must not
    // reach the text, so (1 << 16) | 480 is labelled like a plain 480.
    const Case cases[] = {
        {0, CRect(1, 480, 2, 540), 1, 3},
        {1, CRect(480, 1, 540, 2), 0, 2},
        {2, CRect((1 << 16) | 480, 2, (1 << 16) | 540, 3), 0, 2},
        {3, CRect(1, (1 << 16) | 480, 2, (1 << 16) | 540), 1, 3},
    };
    for (const Case& c : cases) {
        ShowTeachers({L"T1", L"T2"}, {L"D1", L"D2"}, c.code);
        // New strings for each case, so a side that gets no label is compared as empty and not
        // with text left from the case before.
        CString texts[4];
        m_view->GetSelectionLabels(&m_grid, c.units, texts);
        for (int side = 0; side < 4; ++side) {
            const CString expected = side == c.first ? FormatTimeOfDay(480) : (side == c.second ? FormatTimeOfDay(540) : CString());
            EXPECT_EQ(texts[side], expected) << "code " << c.code << ", side " << side;
        }
    }
}

}  // namespace
}  // namespace test
