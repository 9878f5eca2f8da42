#pragma once
// The institution's real calendar for the tests, inside their institution: the planned days with the
// weeks, terms, holidays, months and years they hold, each answering for its kind; English names of
// weekdays, months and the calendar's phrases; the weekday choices. Terms, weeks, days and holidays
// are added as the calendar's reader adds them; the collections own them. The institution answers
// whether there are several weeks as the weeks collection does. Weeks begin on the day the
// test chooses, Monday unless told.

#include "foundation/calendar/WeekArithmetic.h"
#include "foundation/data/DataEnums.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjDay.h"
#include "model/ObjHoliday.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/dates/DateSettings.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"

#include <map>
#include <memory>

namespace test {

// The weekdays, 0 Sunday to 6 Saturday.
enum : int { kSun = 0, kMon = 1, kTue = 2, kWed = 3, kThu = 4, kFri = 5, kSat = 6 };

// The phrases and choices that the collections take as they are made.
struct CalendarPhrasesInstalled {
    explicit CalendarPhrasesInstalled(CString (*phrase)(UINT, int))
    {
        SetDataPhraseServices({phrase, phrase});
        FillWeekdayChoices();
    }
};

class TestPlannedCalendar : private CalendarPhrasesInstalled {
public:
    explicit TestPlannedCalendar(TestInstitution& school, int firstDayOfWeek = 2)
        : CalendarPhrasesInstalled(&Phrase),
          days(school.AddCollection(std::make_unique<CObjsPlannedDays>(&school))),
          m_school(school),
          m_firstDayOfWeek(g_nFirstDayOfWeek)
    {
        for (CObjs* held : {static_cast<CObjs*>(&days.m_weeks), static_cast<CObjs*>(&days.m_terms),
                            static_cast<CObjs*>(&days.m_holidays), static_cast<CObjs*>(&days.m_months),
                            static_cast<CObjs*>(&days.m_years)})
            school.AddHeldCollection(*held);
        g_nFirstDayOfWeek = firstDayOfWeek;
        school.m_severalWeeks = [this] { return days.m_weeks.HasSeveralWeeks(); };
    }
    ~TestPlannedCalendar()
    {
        m_school.m_severalWeeks = nullptr;
        g_nFirstDayOfWeek = m_firstDayOfWeek;
        SetDateSettings({});
    }
    TestPlannedCalendar(const TestPlannedCalendar&) = delete;
    TestPlannedCalendar& operator=(const TestPlannedCalendar&) = delete;

    // A term from first to last (either may be left not valid), on the weekdays (none: every day).
    CObjSemester& AddTerm(const wchar_t* id, const COleDateTime& first = NoDate(), const COleDateTime& last = NoDate(),
                          const CDataEnums& weekdays = {})
    {
        auto* term = new CObjSemester();
        term->m_startDate = first;
        term->m_endDate = last;
        term->m_workingWeekdays = weekdays;
        return Take(days.m_terms, term, id);
    }
    CObjPlannedWeek& AddWeek(CObj& term, const wchar_t* id)
    {
        return Take(days.m_weeks, new CObjPlannedWeek(term.m_selfRef), id);
    }
    // A generic day recurring on the weekdays.
    CObjPlannedDay& AddDay(CObj& week, const wchar_t* id, const CDataEnums& weekdays)
    {
        auto* day = new CObjPlannedDay(week.m_selfRef);
        day->m_weekdays = weekdays;
        return Take(days, day, id);
    }
    CObjHoliday& AddHoliday(const wchar_t* id, const COleDateTime& first, const COleDateTime& last = NoDate(),
                            bool blocks = true)
    {
        auto* holiday = new CObjHoliday();
        holiday->m_startDate = first;
        holiday->m_endDate = last;
        holiday->m_blocks = blocks;
        return Take(days.m_holidays, holiday, id);
    }

    // Into the collection, named after the identifier.
    template <class Obj>
    static Obj& Take(CObjs& objs, Obj* obj, const wchar_t* id)
    {
        obj->m_strId = id;
        obj->m_strName = id;
        objs.Add(obj, false, nullptr, false);
        return *obj;
    }

    static CString Phrase(UINT id, int language)
    {
        static const std::map<UINT, const wchar_t*> phrases = {
            {3671, L"Week"},  {3866, L"Dates"},     {3886, L"Term"},     {5945, L"Holidays"},
            {5716, L"Today"}, {6579, L"This Week"}, {6580, L"This Month"}, {6584, L"Tomorrow"},
            {6585, L"Next Week"}, {6586, L"Next Month"}, {1772, L"Name"},
        };
        const auto found = phrases.find(id);
        return found != phrases.end() ? CString(found->second) : EnglishDatePhrase(id, language);
    }

    CObjsPlannedDays& days;

private:
    TestInstitution& m_school;
    int m_firstDayOfWeek;
};

}  // namespace test
