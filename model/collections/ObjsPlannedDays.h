#pragma once
// The planned days of an institution, and the home of the rest of its calendar: the weeks, months,
// years, terms and holidays. Days, weeks and terms are stored together in the part "D", terms holding
// their weeks and weeks their days; the holidays keep a part of their own. The collection answers the
// calendar's questions: which day of the timetable applies to a date, and which dated day or dated
// week stands for one. Dated days and weeks are made on demand and never stored.
//
// Nothing here takes a lock: callers hold the institution's lock, its write lock when they let days
// or weeks be made.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeNode.h"
#include "model/Objs.h"
#include "model/collections/ObjsHolidays.h"
#include "model/collections/ObjsMonths.h"
#include "model/collections/ObjsSemesters.h"
#include "model/collections/ObjsWeeks.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CDataContainerFile;

class CObjsPlannedDays : public CObjs {
public:
    explicit CObjsPlannedDays(CObjInstitution* school);
    ~CObjsPlannedDays() override;

    // Empties the days, then the weeks, terms, months and years; the holidays stay.
    void RemoveAll() override;
    // The part "D". Reading also takes the older layout without terms or weeks, and resolves the days
    // that a day names after every day exists. Writing happens while the days, the weeks or the terms
    // are changed, and leaves out the holidays and everything dated.
    void LoadXml(CDataContainerFile& container) override;
    void SaveXml(CDataContainerFile& container) override;
    // The days tree (terms, weeks, days, and the holidays under their group row), the weeks tree, the
    // terms tree and the holidays tree.
    void RefillExtraTrees() override;

    // The own tree also shows the terms' dates.
    void InitColumns(CDataTree* tree) override;
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    // Calendar trees fill by date; the others as any collection's.
    void FillTree(CDataTree* tree) override;
    // Hiding a week collapses it in the own tree.
    void OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden) override;
    // Only a date column sorts the days, and the document and its views learn of it.
    bool OnBeforeSort(CDataTree* tree, int column, CDataTreeCompare compare, bool* ascending, bool quiet,
                      const RECT* questionRect) override;
    void OnAfterSort(CDataTree* tree, int column, CDataTreeCompare compare, bool ascending, bool quiet,
                     const RECT* questionRect) override;

    // The day rows of the own tree, dated days among them.
    bool HasDays();
    int CountDays();
    CDataObjs CollectDays();

    // "planned-07-03-2024-date", or "changes-..." for a changes day.
    static CString FormatDatedDayId(const COleDateTime& date, bool changes);
    // Reads either form, with or without leading zeros; false for any other text.
    static bool ParseDatedDayId(const CString& text, COleDateTime& date, bool& changes);
    // The stored references of a day list (of any kind when asked); a part that names no object but a
    // dated day stands for that day, made when asked. Parts that name nothing are dropped.
    CDataObjs ParseDayList(const CString& text, bool create, bool anyKind);

    // The dated day or week of the date, made when missing and asked; empty otherwise. A day made here
    // hands out the week it was made in, so that its caller need not look the week up again.
    CDataObj GetDatedDay(const COleDateTime& date, bool changes, bool create, CDataObj* madeInWeek = nullptr);
    CDataObj GetDatedWeek(const COleDateTime& date, bool changes, bool create);
    // The day of the timetable for the date: the generic day of its term that rotates onto it, or its
    // dated day, made when missing; never a dated one with genericOnly.
    CDataObj GetDayForDate(const COleDateTime& date, bool genericOnly);

    // The calendar tree becomes the objects at its top with their children, and for each term
    // without weeks, its years, months and the dated days of its working weekdays.
    void FillCalendarTree(CDataTree* tree, const CDataObjs& topLevel);

    CObjsWeeks m_weeks;
    CObjsMonths m_months;
    CObjsYears m_years;
    CObjsSemesters m_terms;
    CObjsHolidays m_holidays;
    // Day steps over dated days pass over the dates that a holiday blocks.
    bool m_skipHolidaysInSteps = false;
    // The span of the dated planned days made so far; not valid before the first.
    COleDateTime m_firstDatedDay = NoDate();
    COleDateTime m_lastDatedDay = NoDate();
    CDataTreeNode* m_pHolidaysItem = nullptr;  // the group row of the holidays in the own tree

private:
    class CPartReader;

    // The term whose generic days rotate onto the date, and the term by whose start they rotate.
    struct TermForDate {
        CObjSemester* found = nullptr;
        CObjSemester* reference = nullptr;
    };
    TermForDate FindTermForDate(const COleDateTime& date, bool genericOnly);
    // The generic day of the term that the rotation gives the date.
    CDataObj RotateOntoDate(CObjSemester& term, const CObjSemester& reference, const COleDateTime& date);
    // The holidays' group row at the top of the own tree, made when missing.
    CDataTreeNode* MakeHolidaysItem();
    // A dated planned or changes day, made under the week, named and numbered after its date.
    CDataObj MakeDatedDay(const COleDateTime& date, bool changes, const CDataObj& week, const CString& id);
    // The term that holds the dated weeks, made when missing and asked.
    CObjSemester* FindDatesTerm(bool create);
    // A new dates term, named after the phrase; the older layout's reader makes it without rows.
    CObjSemester* AddDatesTerm(UINT namePhrase, bool withTreeItems);
    // The marks of the days, the weeks and the terms, which load and save clear together.
    void ClearModified();
};

// The planned days of the calling thread's institution, or null.
CObjsPlannedDays* GetCurrentPlannedDays();
