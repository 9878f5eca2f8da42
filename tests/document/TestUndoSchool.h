#pragma once
// For the undo tests that need no document: the institution root as the calling thread's, with its
// object services, a main set of schedules and the calling thread's schedule document over it, and
// short ways to add objects and days to it.

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/Objs.h"
#include "model/institution/ObjSchoolServices.h"
#include "platform/mfc/values/OleDateTime.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "tests/model/institution/TestSchoolThread.h"
#include "tests/schedule/TestSchedDocument.h"

#include <memory>

namespace test {

class UndoSchool : public SchoolThread {
public:
    UndoSchool()
    {
        SetDataObjServices(&m_services);
        document.m_main = &schedules;
    }
    ~UndoSchool() override { SetDataObjServices(nullptr); }
    UndoSchool(const UndoSchool&) = delete;
    UndoSchool& operator=(const UndoSchool&) = delete;

    // An object of the kind's class in its collection, and in its trees when asked.
    CObj& Add(int kind, const wchar_t* id, bool inTrees = false)
    {
        std::unique_ptr<CObj> obj = CObj::CreateObj(kind);
        obj->m_strId = id;
        obj->m_strName = id;
        obj->m_strShortName = id;
        CObj& added = *obj;
        school.GetObjs(kind)->Add(obj.release(), inTrees, nullptr, false);
        return added;
    }
    CObjActivity& AddActivity(const wchar_t* id) { return static_cast<CObjActivity&>(Add(kKindActivity, id)); }
    // A planned day, dated when the date is valid.
    CObjDay& AddDay(const wchar_t* id, const COleDateTime& date = NoDate())
    {
        auto& day = static_cast<CObjDay&>(Add(kKindDay, id));
        day.m_date = date;
        return day;
    }
    CObjDay& AddChangesDay(const wchar_t* id, const COleDateTime& date)
    {
        auto* day = new CObjChangesDay(CDataObj());
        day->m_strId = id;
        day->m_date = date;
        school.GetObjs(kKindChangesDay)->Add(day, false, nullptr, false);
        return *day;
    }
    CSchedule& ScheduleOf(CObj& obj) { return *schedules.GetSchedule(obj.m_selfRef, true); }

    static CSchedCell* NewCell(CObj* activity, const CDataObj& day, int start, int end, bool blocked = false)
    {
        auto* cell = new CSchedCell(activity != nullptr ? activity->m_selfRef : CDataObj());
        cell->m_time = CSchedTime(day, start, end);
        if (blocked)
            cell->m_flags = CSchedCell::kBlocked;
        return cell;
    }

    TestSchedDocument document;
    CSchedSchedules schedules{document, false, nullptr};

private:
    CObjSchoolServices m_services;
};

}  // namespace test
