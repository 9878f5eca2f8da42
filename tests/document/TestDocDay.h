#pragma once
// A document with one planned week of one day in its calendar, for tests that place lessons there and
// edit them inside steps of the document's journal.

#include "document/SchedUndo.h"
#include "foundation/data/DataObj.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "schedule/cells/SchedCell.h"
#include "tests/document/TestDocSchool.h"

namespace test {

class DocDayTest : public DocSchoolTest {
protected:
    DocDayTest()
    {
        week = &AddWeek(L"W");
        day = &AddDay(*week, L"D");
        m_document->RebuildCalendar();
    }
    ~DocDayTest() override
    {
        CSchedUndo& journal = m_document->GetUndo();
        if (journal.HasOpenStep())
            journal.EndStep(false);
        journal.ClearAll();
    }

    using DocSchoolTest::Cell;
    using DocSchoolTest::Place;
    // A lesson of the activity on the day.
    CSchedCell Cell(const CObj& activity, int start, int end) const { return Cell(activity, day->m_selfRef, start, end); }
    // A lesson of the activity on the day, filed without a step.
    CSchedCell Place(const CObj& activity, int start, int end, BYTE flags = 0, int choiceKind = -1,
                     const CDataObjs& choices = CDataObjs())
    {
        CSchedCell cell = Cell(activity, start, end);
        cell.m_flags = flags;
        if (choiceKind >= 0)
            cell.SetChoices(choiceKind, choices);
        Place(cell);
        return cell;
    }
    bool BeginStep() { return m_document->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}); }

    CObjPlannedWeek* week = nullptr;
    CObjPlannedDay* day = nullptr;
};

}  // namespace test
