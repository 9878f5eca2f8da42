#pragma once
// A document of the engine's tests on the test's own thread, with a week of generic days, periods, and
// a view that shows the week; an engine is built for it while the document is reserved for the
// automatic mode, as the solver pane does.

#include "engine/AutoEngine.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/Objs.h"
#include "model/collections/ObjsLessons.h"
#include "tests/engine/TestEngineDoc.h"
#include "tests/engine/TestEngineView.h"

#include <memory>
#include <vector>

namespace test {

// Released as the solver pane releases it.
struct EngineRelease {
    void operator()(CAutoEngine* engine) const { engine->Release(false, CUtilThreadSafeBase::kWaitInfinite); }
};
using EnginePtr = std::unique_ptr<CAutoEngine, EngineRelease>;

class EngineSchoolTest : public EngineDocTest {
protected:
    // Without the new file's own time scales, rooms and equipment: each test makes its own.
    EngineSchoolTest()
    {
        for (CObjs* objs : {static_cast<CObjs*>(&Periods().m_timeScales), School().GetObjs(kKindRoom),
                            School().GetObjs(kKindEquipment)}) {
            CArray<CObj*> existing;
            objs->GetObjArray(existing);
            for (INT_PTR i = 0; i < existing.GetSize(); ++i)
                existing[i]->m_deleted = true;
        }
    }

    // Days named D1, D2, ... in a week W that the view shows.
    std::vector<CObjPlannedDay*> AddShownWeek(int days)
    {
        CObjPlannedWeek& week = AddWeek(L"W");
        std::vector<CObjPlannedDay*> made;
        for (int d = 0; d < days; ++d) {
            const CString id = CString(L"D") + std::to_wstring(d + 1).c_str();
            made.push_back(&AddDay(week, id));
            m_view.m_browse.m_filter.m_days.Add(made.back()->m_selfRef);
        }
        m_view.m_browse.m_filter.m_weeks.Add(week.m_selfRef);
        return made;
    }
    // Periods named P1, P2, ... of the length, one after the other from the start.
    std::vector<CObjLesson*> AddPeriods(CObjDayLessons& list, int count, int start = 480, int length = 45,
                                        const wchar_t* prefix = L"P")
    {
        std::vector<CObjLesson*> made;
        for (int p = 0; p < count; ++p) {
            const CString id = CString(prefix) + std::to_wstring(p + 1).c_str();
            made.push_back(&AddPeriod(list, id, start + p * length, start + (p + 1) * length));
        }
        return made;
    }
    // References to the objects, with the list's flags.
    static CDataObjs List(std::initializer_list<CObj*> objects, WORD flags)
    {
        CDataObjs list;
        for (CObj* obj : objects)
            list.Add(obj->m_selfRef);
        list.SetFlags(flags);
        return list;
    }
    EnginePtr BuildEngine()
    {
        RebuildLessonArrays();
        m_document->RebuildCalendar();
        EXPECT_TRUE(m_document->SetAutomaticOwner(true, RECT{}));
        EnginePtr engine(new CAutoEngine(&m_view));
        m_document->SetAutomaticOwner(false, RECT{});
        return engine;
    }
    // The period of a slot.
    static CObj* PeriodAt(CAutoEngine& engine, int lesson, int day, int timeScale = 0)
    {
        return engine.GetLessonRecord(lesson, day, timeScale).m_period.m_pObj;
    }

    TestEngineView m_view{m_document};
};

}  // namespace test
