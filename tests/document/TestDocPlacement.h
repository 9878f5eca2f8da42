#pragma once
// A document with a week of one planned day whose time scale has six periods of an hour from 8:00,
// the lesson arrays built, and short ways to make activities, sets, cells and steps in it.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjSet.h"
#include "model/collections/ObjsLessons.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedCellPtr.h"
#include "tests/document/TestDocSchool.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace test {

class DocPlacementTest : public DocSchoolTest {
protected:
    static constexpr int kFirstPeriodStart = 480;
    static constexpr int kPeriodLength = 60;

    DocPlacementTest()
    {
        auto& periods = *static_cast<CObjsLessons*>(School().GetObjs(kKindPeriod));
        auto* scale = new CObjObjectLessons();
        scale->m_allObjects = CObjObjectLessons::kAllObjects;
        Take(periods.m_timeScales, scale, L"S");
        CObjDayLessons& list = Take(periods.m_lists, new CObjDayLessons(scale->m_selfRef), L"L");
        for (int i = 0; i < 6; ++i) {
            CObjLesson& period = Take(periods, new CObjLesson(list.m_selfRef), PeriodIds()[i]);
            period.m_start = kFirstPeriodStart + i * kPeriodLength;
            period.m_end = period.m_start + kPeriodLength;
            m_periods.push_back(&period);
        }
        m_day = &AddDay(AddWeek(L"W"), L"D");
        m_document->RebuildCalendar();
        m_document->BuildLessonArrays(false);
    }
    ~DocPlacementTest() override
    {
        if (Journal().HasOpenStep())
            Journal().EndStep(false);
        Journal().ClearAll();
    }

    CSchedUndo& Journal() { return m_document->GetUndo(); }
    bool BeginStep() { return Journal().BeginStep(nullptr, L"Place", 0xFABFFF, RECT{}); }

    template <class Obj>
    Obj& AddObject(int kind, const wchar_t* id)
    {
        return Take(*School().GetObjs(kind), new Obj(), id);
    }
    CObjSet& AddSet(const wchar_t* id, int setType)
    {
        CObjSet& set = Take(*School().GetObjs(kKindSet), new CObjSet(), id);
        set.m_setType = setType;
        return set;
    }
    CObjActivity& AddActivity(const wchar_t* id, std::initializer_list<CObj*> resources, CObjSet* set = nullptr)
    {
        CObjActivity& activity = Take(*School().GetObjs(kKindActivity),
                                      new CObjActivity(set != nullptr ? set->m_selfRef : CDataObj()), id);
        for (CObj* resource : resources)
            activity.AddRefs(resource->m_kind, CDataObjs(resource->m_selfRef));
        return activity;
    }

    static CSchedCell Cell(const CObj& activity, const CDataObj& day, int start, int end)
    {
        CSchedCell cell(activity.m_selfRef);
        cell.m_time = CSchedTime(day, start, end);
        return cell;
    }
    CSchedCell Cell(const CObj& activity, int start, int end) const { return Cell(activity, m_day->m_selfRef, start, end); }

    // The schedules' cells of the object, as their ranges.
    std::vector<std::pair<int, int>> PlacedTimes(CObj& obj)
    {
        std::vector<std::pair<int, int>> times;
        const CSchedCellPtr cells = m_document->GetObjectCells(&obj, -1, -1, true, false, false);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }
    // The cells that occupy the object on the planned day, chosen ones too.
    std::vector<std::pair<int, int>> DayTimes(const CObj& obj)
    {
        std::vector<std::pair<int, int>> times;
        const CSchedCellPtr cells =
            m_document->GetSchedules().GetCells(obj.m_selfRef, CSchedTime(m_day->m_selfRef, 0, 1440), CSchedCellQuery());
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            times.emplace_back(cell->m_time.m_start, cell->m_time.m_end);
        return times;
    }
    int CountObjects(int kind) { return static_cast<int>(School().GetObjs(kind)->m_list.GetCount()); }

    CObjPlannedDay* m_day = nullptr;
    std::vector<CObjLesson*> m_periods;

private:
    static const wchar_t* const* PeriodIds()
    {
        static const wchar_t* const ids[] = {L"P1", L"P2", L"P3", L"P4", L"P5", L"P6"};
        return ids;
    }
};

}  // namespace test
