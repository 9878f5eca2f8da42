#pragma once
// The planned calendar of the tests, beside their institution: terms, weeks and days in collections
// whose schemas hold the rows their items store, English weekday and month names, and the weekday
// choices. Objects are added as the calendar adds them, and their collections own them.

#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/dates/DateSettings.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"

#include <initializer_list>
#include <memory>

namespace test {

class TestCalendar {
public:
    explicit TestCalendar(TestInstitution& school)
        : terms(school.Collection(kKindTerm)), weeks(school.Collection(kKindWeek)), days(school.Collection(kKindDay))
    {
        SetDataPhraseServices({&EnglishDatePhrase, &EnglishDatePhrase});
        FillWeekdayChoices();
        AddRows(terms, {{246, L"name", L"N", -1}, {223, L"start-date", L"H", -1}, {224, L"end-date", L"J", -1}});
        AddRows(weeks, {{246, L"name", L"N", -1}, {250, L"short", L"k", -1}, {40, L"semester", L"y", kKindTerm},
                        {223, L"start-date", L"H", -1}, {224, L"end-date", L"J", -1}});
        AddRows(days, {{246, L"name", L"N", -1}, {250, L"short", L"k", -1}, {40, L"week", L"w", kKindWeek},
                       {185, L"weekday", L"v", -1}, {47, L"srcday", L"d", kKindDay}, {263, L"culturedate", L"", -1}});
        days.m_infos.FindByKey(L"weekday")->m_pChoices = &g_WeekdayChoices;
        days.m_infos.FindByKey(L"srcday")->m_bEnabled = false;
    }
    ~TestCalendar() { SetDateSettings({}); }
    TestCalendar(const TestCalendar&) = delete;
    TestCalendar& operator=(const TestCalendar&) = delete;

    CObjSemester& AddTerm(const wchar_t* id) { return Take(terms, new CObjSemester(), id); }
    CObjPlannedWeek& AddWeek(CObj& term, const wchar_t* id)
    {
        return Take(weeks, new CObjPlannedWeek(term.m_selfRef), id);
    }
    CObjPlannedDay& AddDay(CObj& week, const wchar_t* id, const wchar_t* name = L"")
    {
        CObjPlannedDay& day = Take(days, new CObjPlannedDay(week.m_selfRef), id);
        day.m_strName = name;
        return day;
    }

    // Into the collection, which owns it from then on.
    template <class Obj>
    static Obj& Take(CObjs& objs, Obj* obj, const CString& id)
    {
        obj->m_strId = id;
        objs.Add(obj, false, nullptr, false);
        return *obj;
    }

    CObjs& terms;
    CObjs& weeks;
    CObjs& days;

private:
    struct Row {
        int propId;
        const wchar_t* key;
        const wchar_t* attr;
        int refKind;
    };

    static void AddRows(CObjs& objs, std::initializer_list<Row> rows)
    {
        for (const Row& row : rows) {
            objs.m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, objs.m_nItemKind, row.key, 1772, row.attr,
                                                                row.refKind, 0, nullptr, L"", false));
        }
    }
};

}  // namespace test
