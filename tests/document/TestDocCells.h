#pragma once
// A document with one planned week of one day in its calendar, for tests that place lessons there and
// edit them inside steps of the document's journal.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedObjectListConflicts.h"
#include "tests/document/TestDocSchool.h"

#include <initializer_list>

namespace test {

class DocCellsTest : public DocSchoolTest {
protected:
    DocCellsTest()
    {
        week = &AddWeek(L"W");
        day = &AddDay(*week, L"D");
        m_document->RebuildCalendar();
    }
    ~DocCellsTest() override
    {
        if (m_document->GetUndo().GetOpenStep(nullptr))
            m_document->GetUndo().EndStep(false);
    }

    template <class Obj>
    Obj& AddObject(int kind, const wchar_t* id)
    {
        return Take(*School().GetObjs(kind), new Obj(), id);
    }
    // With each object's list of its kind holding it, marked exact.
    CObjActivity& AddActivity(const wchar_t* id, std::initializer_list<CObj*> resources = {})
    {
        CObjActivity& activity = Take(*School().GetObjs(kKindActivity), new CObjActivity(CDataObj()), id);
        for (CObj* resource : resources) {
            CDataObjs list = activity.GetRefs(resource->m_kind);
            list.Add(resource->m_selfRef);
            activity.ApplyRefs(resource->m_kind, list);
        }
        return activity;
    }
    // A lesson of the activity on the day, filed in the schedules.
    CSchedCell Lesson(CObj& activity, int start, int end) const
    {
        CSchedCell cell(activity.m_selfRef);
        cell.m_time = CSchedTime(day->m_selfRef, start, end);
        return cell;
    }
    CSchedCell Place(CObj& activity, int start, int end)
    {
        CSchedCell cell = Lesson(activity, start, end);
        m_document->GetSchedules().AddCell(cell);
        return cell;
    }
    bool BeginStep() { return m_document->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}); }
    // What the open step's placements and allocations left as conflicts; null without an open step.
    CSchedObjectListConflicts* StepConflicts()
    {
        CSchedUndoDepth* step = m_document->GetUndo().GetOpenStepRecord();
        return step != nullptr ? step->GetPlacementConflicts() : nullptr;
    }

    CObjPlannedWeek* week = nullptr;
    CObjPlannedDay* day = nullptr;
};

}  // namespace test
