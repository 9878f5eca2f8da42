#pragma once
// For the view's tests: the grid view's grid built from a browse of three teachers over a week of five
// generic days in code 0, days across in blocks of three columns from column 1 and four periods of an
// hour down from row 3, with three activities to place.

#include "tests/views/TestTimetableWindow.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "views/VantorBrowseFields.h"

namespace test {

constexpr const wchar_t* kThreeTeachers =
    L"<T><t i=\"T1\" N=\"Tom\"/><t i=\"T2\" N=\"Tina\"/><t i=\"T3\" N=\"Ted\"/></T>";
constexpr const wchar_t* kOneWeek =
    L"<D><y i=\"Y1\" N=\"Autumn\" H=\"2/9/2024\" J=\"20/12/2024\" V=\"1, 2, 3, 4, 5\" dates=\"0\">"
    L"<w i=\"W1\" N=\"Week\" y=\"Y1\"><d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/>"
    L"<d i=\"D2\" N=\"Tuesday\" w=\"W1\" v=\"2\"/><d i=\"D3\" N=\"Wednesday\" w=\"W1\" v=\"3\"/>"
    L"<d i=\"D4\" N=\"Thursday\" w=\"W1\" v=\"4\"/><d i=\"D5\" N=\"Friday\" w=\"W1\" v=\"5\"/></w></y></D>";
constexpr const wchar_t* kHourPeriods =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/><l i=\"P4\" N=\"4\" M=\"M1\" I=\"11:00\" E=\"12:00\"/>"
    L"</M></B></L>";

constexpr const wchar_t* kThreeActivities = L"<A><a i=\"A1\"/><a i=\"A2\"/><a i=\"A3\"/></A>";

class WeekGridTest : public TimetableWindowTest {
protected:
    // The timetable the grid is built on; a test may add parts of its own.
    virtual void OpenWeek()
    {
        OpenTimetable({{L"T", kThreeTeachers}, {L"D", kOneWeek}, {L"L", kHourPeriods}, {L"A", kThreeActivities}});
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenWeek());
        m_grid = m_view->m_gridView.GetGrid();
        ASSERT_NE(m_grid, nullptr);
        m_browse = CSchedBrowse(kKindTeacher, Objs({L"T1", L"T2", L"T3"}), Objs({L"D1", L"D2", L"D3", L"D4", L"D5"}));
        m_browse.m_viewKind = kKindTeacher;
        m_browse.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_browse.m_owner = m_grid;
        BrowseOwnLayout(m_browse, false) = 0;
        BrowseOwnLayout(m_browse, true) = 0;
        int steps = 0;
        m_view->PrepareBrowseTimes(m_browse, steps);
        m_view->BuildGrid(m_browse);
        ASSERT_EQ(m_grid->GetFixedRowCount(), 3);
    }
    void Select(std::initializer_list<CGridCellRange> ranges)
    {
        CGridCellRanges list;
        for (const CGridCellRange& range : ranges)
            list.AddTail(range);
        m_grid->SetSelection(list, false, 0, nullptr);
    }
    static int Minutes(int hour) { return hour * 60; }
    // In the order the grid shows them.
    const CDataObj& Teacher(int index) const { return *m_grid->m_pOwnBrowse->m_objects.GetPtrAt(index); }

    CGridCells* m_grid = nullptr;
    CSchedBrowse m_browse;
};

}  // namespace test
