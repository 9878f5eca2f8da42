#pragma once
// For the dialogs' tests: a document of a new file whose calendar holds two weekly terms, Autumn and
// Spring, working Monday to Friday, and Planned, a term of one week of two planned days, A1 and A2;
// and the fixture of dialogs run on it with their drop-down editors.

#include "controls/drop/CtrlDropDown.h"
#include "model/ObjSet.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/document/TestDocSchool.h"
#include "tests/views/dialogs/TestDialogs.h"

namespace test {

inline COleDateTime TermsDay(int year, int month, int day)
{
    COleDateTime date;
    date.SetDate(year, month, day);
    return date;
}

class TermsTimetable final : public DocSchoolTest {
public:
    TermsTimetable()
        : autumn(Weekly(L"Autumn", TermsDay(2026, 9, 7), TermsDay(2026, 12, 18)))
        , spring(Weekly(L"Spring", TermsDay(2027, 1, 11), TermsDay(2027, 6, 25)))
        , planned(Take(Calendar().m_terms, new CObjSemester(), L"Planned"))
    {
        CObjPlannedWeek& week = AddWeek(L"Week A", &planned);
        AddDay(week, L"A1");
        AddDay(week, L"A2");
        // As the timetable's reading fills them.
        Calendar().RefillExtraTrees();
    }

    CVantorDoc& Document() { return *m_document; }
    CObjSet& UnnamedSet()
    {
        CObjSet& set = AddSet(L"S");
        set.m_strName.Empty();
        return set;
    }
    // Described by its subject's name.
    CObjActivity& Activity(const wchar_t* id, const CString& subjectName)
    {
        CObj& subject = AddObject(kKindSubject, id);
        subject.m_strName = subjectName;
        return AddActivity(id, {&subject});
    }

    CObjSemester& autumn;
    CObjSemester& spring;
    CObjSemester& planned;

private:
    // Never run: the fixture only lends a dialog's test its document.
    void TestBody() override {}
    CObjSemester& Weekly(const wchar_t* id, const COleDateTime& start, const COleDateTime& end)
    {
        CObjSemester& term = Take(Calendar().m_terms, new CObjSemester(), id);
        term.m_startDate = start;
        term.m_endDate = end;
        for (int weekday = 1; weekday <= 5; ++weekday)
            term.m_workingWeekdays.Add(weekday);
        return term;
    }
};

class TermsDialogsTest : public DialogsTest {
protected:
    // The drop-downs' popups and the weekday names, as the program's start makes them.
    TermsDialogsTest()
    {
        RegisterDropDownClass();
        FillWeekdayChoices();
    }

    TermsTimetable m_timetable;
};

}  // namespace test
