#pragma once
// A document of a new file on the test's own thread, with the institution's collections made, the
// document's lookups and the object model's answers installed: the objects the test adds live in the
// document's institution.

#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "controls/CalendarDates.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/ObjWeek.h"
#include "model/ObjSemester.h"
#include "model/Objs.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestTimetableFiles.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace test {

class DocSchoolTest : public testing::Test {
protected:
    DocSchoolTest()
    {
        m_map.Enter(m_thread);
        SetDocumentDates({&AddWeekDates, &AddMonthDates});
        m_document = GetOrCreateDocument(TimetableDesc(L"", L""), nullptr);
        School().CreateCollections();
    }
    ~DocSchoolTest() override
    {
        LeaveDocument(m_thread);
        SetDocumentDates({});
        m_map.Leave(m_thread);
    }

    CObjSchool& School() { return *m_document->GetSchool(); }
    CObjsPlannedDays& Calendar() { return *static_cast<CObjsPlannedDays*>(School().GetObjs(kKindDay)); }

    template <class Obj>
    Obj& Take(CObjs& objs, Obj* obj, const wchar_t* id, const wchar_t* name = L"")
    {
        obj->m_strId = id;
        obj->m_strName = *name != 0 ? name : id;
        objs.Add(obj, false, nullptr, false);
        return *obj;
    }
    CObjPlannedWeek& AddWeek(const wchar_t* id)
    {
        return Take(Calendar().m_weeks, new CObjPlannedWeek(CDataObj()), id);
    }
    CObjPlannedDay& AddDay(CObj& week, const wchar_t* id, std::initializer_list<CObjPlannedDay*> sameAs = {})
    {
        CObjPlannedDay& day = Take(Calendar(), new CObjPlannedDay(week.m_selfRef), id);
        for (CObjPlannedDay* source : sameAs)
            day.m_sameDayAs.Add(source->m_selfRef);
        return day;
    }

    TestThreadMap m_map;
    TestAppThread m_thread;
    CVantorDoc* m_document = nullptr;
    TestDocObjModel m_objModel;
};

}  // namespace test
