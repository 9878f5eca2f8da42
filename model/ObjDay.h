#pragma once
// Days of the timetable. A day is generic, a weekday of a recurring week without a calendar date (the
// Monday of week A), or dated, one calendar date. Planned days belong to the weeks of the planned
// timetable: the user enters the generic ones, the calendar makes the dated ones, and only generic
// days are stored. Changes days are the dated days of the daily changes, made at run time under
// their changes weeks and never stored.
//
// The schedule model and the document keep state of their own with every day: the schedule model's
// record of the day, and the flags of the day's stored schedule.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CSchedDay;

class CObjDay : public CObj {
public:
    explicit CObjDay(int kind);
    // Empties its record's reference to the day, so that the record never names a day that is gone.
    ~CObjDay() override;

    // The planned or changes day of the reference; null for any other.
    static CObjDay* FromRef(const CDataObj& ref);

    bool IsDated() const;
    // The day becomes dated: it is named after the date in words and in numbers, and numbered by the
    // days from 1 January 1900, so that dated days sort by date.
    void SetDatedDayDate(const COleDateTime& date);

    // The identifier: the date as "20240105" for a dated day, the order number as "00003" for a
    // generic one.
    CString GetName() override;
    // Generic days only: the calendar makes the dated ones again.
    bool IsPersistent() override;
    // 263: a dated day's date in the Hebrew calendar while the vocabulary is the Hebrew one, else empty.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    // Two dated days by the minutes between their dates; any other pair as objects are ordered.
    int CompareTo(CObj* other) override;

    COleDateTime m_date = NoDate();  // not valid: a generic day
    CSchedDay* m_pLinkedRef = nullptr;  // the schedule model's record of the day; null until the calendar builds it
    bool m_schedPending = false;   // the document is handling the day's stored schedule
    bool m_schedLoaded = true;     // false while the schedule stays unread in the file
    bool m_schedModified = false;  // changed since it was saved
    bool m_schedStored = false;    // the file holds a part of the day's schedule
    bool m_schedSpare = false;     // copied into the schedule model's record as the timetable is read
};

// A day of the planned timetable, child of its week.
class CObjPlannedDay : public CObjDay {
public:
    // The attribute of a dated day's date, beside those of the schema.
    static constexpr const wchar_t* kDateAttribute = L"date";

    explicit CObjPlannedDay(const CDataObj& week);

    // Generic days only: a dated day stays out of trees.
    void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted) override;
    // 47 the day with the same schedule, 185 the weekdays.
    void* GetMemberPtr(int propId) override;
    // The weekdays keep only days of the week. A generic day without weekdays that is named after a
    // weekday, in full or short, recurs on it.
    void OnPropertyChanged(int propId) override;
    // Also while its week, or the week's term, is deleted.
    bool IsDeleted() override;
    // A "date" attribute makes the day dated, read day first whatever the user's date order, and
    // names and numbers it after the date.
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    CDataEnums m_weekdays;  // 0 Sunday to 6 Saturday, ascending
    CDataObjs m_sameDayAs;
};

// A day of the daily changes, child of its changes week; lives in memory only.
class CObjChangesDay : public CObjDay {
public:
    explicit CObjChangesDay(const CDataObj& week);

    // Never by itself: the changes collections fill the rows of the daily changes.
    void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted) override;
    bool IsPersistent() override;
    // 220 the date.
    void* GetMemberPtr(int propId) override;
    // 185 of a dated day: its weekday alone, 0 Sunday to 6 Saturday.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;
};
