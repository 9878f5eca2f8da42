/*
 * Builds a TestInstitution whose lesson collection also supplies the held lists and time scales,
 * then creates objects top down: a time scale, a list made from its reference, and periods made
 * from the list's. Phrase lookups go through one function for as long as the fixture lives.
 */
#pragma once
// The periods of a test institution: time scales, period lists and periods taken in by the periods
// collection and the two it holds, as the program takes them in, with the English phrases of their
// names and of the weekdays.

#include "foundation/data/ObjKinds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/collections/ObjsLessons.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"

#include <map>
#include <memory>

namespace test {

inline CString PeriodPhrase(UINT id, int variant)
{
    static const std::map<UINT, const wchar_t*> phrases = {
        {1772, L"Name"},         {2503, L"Periods"},       {2621, L"All Teachers"}, {2622, L"All Groups"},
        {2623, L"All Subjects"}, {2624, L"All Rooms"},     {2628, L"All Students"}, {3355, L"Start Time"},
        {3356, L"End Time"},     {3454, L"for"},           {3645, L"All Equipment"}, {3834, L"Time Scale"},
        {3868, L"All Days"},     {3869, L"All Resources"},
    };
    const auto found = phrases.find(id);
    // Ids outside the table fall through to the date texts: 206 gives "Sunday", while 2616, in
    // neither table, gives an empty string.
    return found != phrases.end() ? CString(found->second) : EnglishDatePhrase(id, variant);
}

class Periods {
public:
    Periods()
    {
        // Must run after m_school is constructed, since its constructor installs its own phrases;
        // its destructor clears these.
        SetDataPhraseServices({&PeriodPhrase, &PeriodPhrase});
        m_school.AddHeldCollection(m_periods.m_lists);
        m_school.AddHeldCollection(m_periods.m_timeScales);
    }

    CObjObjectLessons& TimeScale(const wchar_t* id)
    {
        return Take(m_periods.m_timeScales, new CObjObjectLessons(), id);
    }
    CObjDayLessons& List(CObj& timeScale, const wchar_t* id)
    {
        return Take(m_periods.m_lists, new CObjDayLessons(timeScale.m_selfRef), id);
    }
    CObjLesson& Period(CObj& list, const wchar_t* id, int start, int end, int breakValue = CObjLesson::kNoBreak)
    {
        // The times and break are set only after the collection has taken the period in, so Add
        // sees the constructor's values.
        CObjLesson& period = Take(m_periods, new CObjLesson(list.m_selfRef), id);
        period.m_start = start;
        period.m_end = end;
        period.m_break = breakValue;
        return period;
    }

    TestInstitution m_school;
    // Declared after m_school because its initializer calls into it; m_school owns the collection.
    CObjsLessons& m_periods = m_school.AddCollection(std::make_unique<CObjsLessons>(&m_school));

private:
    template <class Obj>
    static Obj& Take(CObjs& objs, Obj* obj, const wchar_t* id)
    {
        obj->m_strId = id;
        obj->m_strName = id;
        objs.Add(obj, true, nullptr, false);
        return *obj;
    }
};

}  // namespace test
