#pragma once
// A term: the stretch of the calendar in which a timetable applies, with its working weekdays. Its
// generic weeks are its children. One term of an institution, the dates term, holds the dated weeks
// and days that the calendar makes; it has no length of its own. Dates are kept at the start and the
// end of their days.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CObjSemester : public CObj {
public:
    // The identifier of the dates term.
    static constexpr const wchar_t* kDatesTermId = L"planned-semester-dates";
    // The identifier of the trees that show the calendar by dates.
    static constexpr int kCalendarTreeId = 33595;
    // The attribute of the dates-term mark, beside those of the schema.
    static constexpr const wchar_t* kDatesAttribute = L"dates";

    CObjSemester();

    // 188 the working weekdays, 223 the first date, 224 the last, 261 the year text, 262 the type text.
    void* GetMemberPtr(int propId) override;
    // Deleting the term deletes its weeks; restoring it leaves them deleted. Dates are moved to the
    // start or the end of their day, a date of 0 left as it is. The calendar trees that show the term
    // fill again after a change of its dates or weekdays.
    void OnPropertyChanged(int propId) override;
    // Weeks and days coming and going may give the term days or take its last.
    void OnDescendantChanged(CObj* changed, bool direct, int propId) override;
    void InvalidateDescendants() override;
    // By the first dates in minutes, then by the last; else as objects are ordered.
    int CompareTo(CObj* other) override;
    // Every term element carries "dates", 1 for the dates term and 0 for any other.
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    // Whether the date falls on one of the working weekdays; every day does when there are none.
    static bool IsWorkingWeekday(const CDataEnums& weekdays, const COleDateTime& date);
    // Whether the date falls on a working weekday (unless ignored) between the dates, or with
    // wholeWeeks within the weeks that hold them. A side without a date is open.
    bool ContainsDate(const COleDateTime& date, bool ignoreWeekdays, bool wholeWeeks);
    // A day of one of the term's weeks, or a dated day within its dates; with datedOnlyWithoutDays, a
    // dated planned day only while the term has no days.
    bool ContainsDay(const CDataObj& day, bool ignoreWeekdays, bool wholeWeeks, bool datedOnlyWithoutDays);
    // One of the term's weeks, or a dated week with a date in the term; with onlyWithoutDays, a dated
    // week only while the term has no days.
    bool ContainsWeek(const CDataObj& week, bool onlyWithoutDays);
    // The live days of the term's weeks; none of the dates term or of a deleted term.
    void CollectRefs(CDataObjs& out);
    int CountDays();
    // The term has a timetable of generic days.
    bool HasLength();
    // Keeps the has-days mark, filling the calendar trees again when it turns.
    void UpdateLengthCache();
    // Every calendar tree that shows the term fills again when it is next shown.
    void RefreshCalendarTrees();

    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
    CDataEnums m_workingWeekdays;  // 0 Sunday to 6 Saturday; empty: every day
    bool m_isDatesTerm = false;
    bool m_hadLength = false;  // the term's last known answer to whether it has days
    CString m_strYear;
    CString m_strType;
};
