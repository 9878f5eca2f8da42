#pragma once
// A document with a week of one planned day whose time scale has six periods of an hour from 8:00,
// the lesson arrays built, and short ways to read where the cells of an object lie.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "model/Obj.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocDay.h"

#include <utility>
#include <vector>

namespace test {

class DocPlacementTest : public DocDayTest {
protected:
    static constexpr int kFirstPeriodStart = 480;
    static constexpr int kPeriodLength = 60;

    DocPlacementTest()
    {
        CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
        for (int i = 0; i < 6; ++i) {
            const int start = kFirstPeriodStart + i * kPeriodLength;
            m_periods.push_back(&AddPeriod(list, PeriodIds()[i], start, start + kPeriodLength));
        }
        m_document->BuildLessonArrays(false);
    }

    CSchedUndo& Journal() { return m_document->GetUndo(); }

    // The schedules' cells of the object, as their ranges.
    std::vector<std::pair<int, int>> PlacedTimes(CObj& obj)
    {
        std::vector<std::pair<int, int>> times;
        const CSchedCellPtr cells = CellsOf(obj);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }
    // The cells that occupy the object on the planned day, chosen ones too.
    std::vector<std::pair<int, int>> DayTimes(const CObj& obj)
    {
        std::vector<std::pair<int, int>> times;
        const CSchedCellPtr cells =
            m_document->GetSchedules().GetCells(obj.m_selfRef, CSchedTime(day->m_selfRef, 0, 1440), CSchedCellQuery());
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }
    int CountObjects(int kind) { return static_cast<int>(School().GetObjs(kind)->m_list.GetCount()); }

    std::vector<CObjLesson*> m_periods;

private:
    static const wchar_t* const* PeriodIds()
    {
        static const wchar_t* const ids[] = {L"P1", L"P2", L"P3", L"P4", L"P5", L"P6"};
        return ids;
    }
};

}  // namespace test
