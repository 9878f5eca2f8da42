/*
 * Builds a timetable in memory for a test, from the calendar down to single cells. The constructor
 * opens one document on the test's thread, and the helpers fill its institution through Take,
 * which names an object and adds it to a collection. Objects link by m_selfRef, so a parent must
 * exist before its child: scale, list, then period; week, then day. Cell only builds a value, and
 * Place files it in the schedules. Periods reach the lesson arrays when these are built, so tests
 * add the periods first and then call RebuildLessonArrays.
 */
#pragma once
// A document of a new file on the test's own thread, with the institution's collections made, the
// document's lookups and the object model's answers installed: the objects, periods, days and cells
// the test adds live in the document's institution and schedules.

#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "controls/CalendarDates.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjDayLessons.h"
#include "model/ObjHoliday.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjSet.h"
#include "model/ObjWeek.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/CalendarDates.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestTimetableFiles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <memory>

namespace test {

class DocSchoolTest : public testing::Test {
protected:
    // Members are constructed before this body runs, so m_objModel has already installed the
    // lookups when the document is opened.
    DocSchoolTest()
    {
        m_map.Enter(m_thread);
        SetDocumentDates({&AddWeekDates, &AddMonthDates});
        m_document = GetOrCreateDocument(TimetableDesc(L"", L""), nullptr);
        // School() dereferences m_document, so this must follow the opening; the helpers then
        // fetch their collections through GetObjs.
        School().CreateCollections();
    }
    ~DocSchoolTest() override
    {
        // This body runs before the members are destroyed, so the document is left while the
        // lookups, the thread and its map entry still exist.
        LeaveDocument(m_thread);
        SetDocumentDates({});
        m_map.Leave(m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    CObjsPlannedDays& Calendar() { return *static_cast<CObjsPlannedDays*>(School().GetObjs(kKindDay)); }

    // Id and name are set before Add, so the collection receives a named object. An empty name
    // falls back to the id: Take(list, obj, L"P1") also names it P1.
    template <class Obj>
    Obj& Take(CObjs& objs, Obj* obj, const wchar_t* id, const wchar_t* name = L"")
    {
        obj->m_strId = id;
        obj->m_strName = *name != 0 ? name : id;
        objs.Add(obj, false, nullptr, false);
        return *obj;
    }
    // An object of the kind's own class, which must be Obj.
    template <class Obj = CObj>
    Obj& AddObject(int kind, const wchar_t* id)
    {
        std::unique_ptr<CObj> made = CObj::CreateObj(kind);
        // A class mismatch throws std::bad_cast here while made still owns the object, so nothing
        // leaks; ownership is given up only after the cast succeeds.
        Obj& obj = dynamic_cast<Obj&>(*made);
        made.release();
        return Take(*School().GetObjs(kind), &obj, id);
    }
    CObjSet& AddSet(const wchar_t* id, int setType = CObjSet::SET_SIMULTANEOUS)
    {
        CObjSet& set = AddObject<CObjSet>(kKindSet, id);
        set.m_setType = setType;
        return set;
    }
    // Each resource joins its kind's list.
    CObjActivity& AddActivity(const wchar_t* id, std::initializer_list<CObj*> resources = {}, CObjSet* set = nullptr)
    {
        CObjActivity& activity = Take(*School().GetObjs(kKindActivity),
                                      new CObjActivity(set != nullptr ? set->m_selfRef : CDataObj()), id);
        // Each resource is filed under its own kind, so one call may mix kinds.
        for (CObj* resource : resources)
            activity.AddRefs(resource->m_kind, CDataObjs(resource->m_selfRef));
        return activity;
    }

    CObjsLessons& Periods() { return *static_cast<CObjsLessons*>(School().GetObjs(kKindPeriod)); }
    // A time scale for every object, or for the objects named.
    CObjObjectLessons& AddScale(const wchar_t* id, std::initializer_list<CObj*> objects = {})
    {
        auto* scale = new CObjObjectLessons();
        // An empty list means the scale applies to all objects; otherwise each object is filed in
        // the slot indexed by its kind.
        scale->m_allObjects = objects.size() == 0 ? CObjObjectLessons::kAllObjects : CObjObjectLessons::kSpecificObjects;
        for (CObj* obj : objects)
            scale->m_objects[static_cast<std::size_t>(obj->m_kind)].Add(obj->m_selfRef);
        return Take(Periods().m_timeScales, scale, id);
    }
    CObjDayLessons& AddList(CObjObjectLessons& scale, const wchar_t* id)
    {
        return Take(Periods().m_lists, new CObjDayLessons(scale.m_selfRef), id);
    }
    // Times are minutes from midnight: 480 to 540 is 8:00 to 9:00. They are written after the
    // period has joined the collection.
    CObjLesson& AddPeriod(CObjDayLessons& list, const wchar_t* id, int start, int end)
    {
        CObjLesson& period = Take(Periods(), new CObjLesson(list.m_selfRef), id);
        period.m_start = start;
        period.m_end = end;
        return period;
    }
    void RebuildLessonArrays()
    {
        // The old arrays are released before new ones are built; fetch a lesson array after this
        // call, as DocTimetableTest does.
        m_document->ReleaseLessonArrays(true);
        m_document->BuildLessonArrays(false);
    }

    CObjPlannedWeek& AddWeek(const wchar_t* id, const CObj* term = nullptr)
    {
        return Take(Calendar().m_weeks, new CObjPlannedWeek(term != nullptr ? term->m_selfRef : CDataObj()), id);
    }
    CObjPlannedDay& AddDay(CObj& week, const wchar_t* id, std::initializer_list<CObjPlannedDay*> sameAs = {})
    {
        CObjPlannedDay& day = Take(Calendar(), new CObjPlannedDay(week.m_selfRef), id);
        // The link is one-way: the new day refers to its sources, which stay unchanged.
        for (CObjPlannedDay* source : sameAs)
            day.m_sameDayAs.Add(source->m_selfRef);
        return day;
    }
    // A holiday that blocks the dates.
    CObjHoliday& AddHoliday(const COleDateTime& first, const COleDateTime& last)
    {
        CObjHoliday& holiday = Take(Calendar().m_holidays, new CObjHoliday(), L"H");
        holiday.m_startDate = first;
        // Moved to the end of the day so that the last date counts in full; equal first and last
        // dates give a one-day holiday.
        holiday.m_endDate = AtEndOfDay(last);
        return holiday;
    }

    static CSchedCell Cell(const CObj& activity, const CSchedTime& time)
    {
        CSchedCell cell(activity.m_selfRef);
        cell.m_time = time;
        return cell;
    }
    static CSchedCell Cell(const CObj& activity, const CDataObj& day, int start, int end)
    {
        return Cell(activity, CSchedTime(day, start, end));
    }
    // Filed in the schedules without a step.
    void Place(const CSchedCell& cell) { m_document->GetSchedules().AddCell(cell); }
    // The schedules' cells of the object, blocked ones too.
    CSchedCellPtr CellsOf(CObj& obj) { return m_document->GetObjectCells(&obj, -1, -1, true, false, false); }

    TestThreadMap m_map;
    TestAppThread m_thread;
    CVantorDoc* m_document = nullptr;
    TestDocObjModel m_objModel;
};

}  // namespace test
