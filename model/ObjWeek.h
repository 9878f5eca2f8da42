#pragma once
// Weeks above the days. A planned week groups planned days under its term: generic (week A, week B of
// a recurring cycle, stored) or dated (a calendar week from a first to a last date, made by the
// calendar and never stored). A changes week groups the changes days of the daily changes and lives
// in memory only. First dates hold 00:00:00 of their day, last dates 23:59:59.

#include "foundation/data/DataObj.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "platform/mfc/values/OleDateTime.h"

class CSchedWeek;

class CObjPlannedWeek : public CObj {
public:
    explicit CObjPlannedWeek(const CDataObj& term);
    // Empties its record's reference to the week.
    ~CObjPlannedWeek() override;

    // Generic weeks only: a dated week stays out of trees.
    void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted) override;
    // A week takes no references.
    bool AcceptsReference(const CDataObj& ref) override;
    // Generic weeks only.
    bool IsPersistent() override;
    // 223 the first date, 224 the last.
    void* GetMemberPtr(int propId) override;
    // Deleting the week deletes its days; dates are moved to the start or the end of their day.
    void OnPropertyChanged(int propId) override;
    // Also while its term is deleted.
    bool IsDeleted() override;
    // Two dated weeks by their first dates in minutes, then by their last; any other pair as objects
    // are ordered.
    int CompareTo(CObj* other) override;

    // A planned day of this week, or a changes day dated within the week's dates (a date that is not
    // valid leaving its side open). [schedule model]
    bool ContainsDay(const CDataObj& day);

    bool m_isDated = false;
    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
    CSchedWeek* m_pLinkedRef = nullptr;  // the schedule model's record of the week; null until the calendar builds it
};

class CObjChangesWeek : public CObj {
public:
    CObjChangesWeek();
    // Empties its record's reference to the week.
    ~CObjChangesWeek() override;

    // Never by itself: the changes collections fill the rows of the daily changes.
    void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted) override;
    bool IsPersistent() override;
    // 223 the first date, 224 the last.
    void* GetMemberPtr(int propId) override;
    // Dates are rebuilt at the start or the end of their day.
    void OnPropertyChanged(int propId) override;
    // By the first dates in minutes, then by the last; else as objects are ordered.
    int CompareTo(CObj* other) override;
    void ReadXml(CDataXml::xml_node element) override;
    void WriteXml(CDataXml::xml_node element) override;

    COleDateTime m_startDate = NoDate();
    COleDateTime m_endDate = NoDate();
    CSchedWeek* m_pLinkedRef = nullptr;  // the schedule model's record of the week; null until the calendar builds it
};
