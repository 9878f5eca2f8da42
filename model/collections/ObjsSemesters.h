#pragma once
// The terms of an institution. They live in the planned days' collection and are stored in its part,
// each term holding its weeks; the dates term among them is hidden from every tree, count and list
// of terms and from the mapping of dates onto terms.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/collections/ObjsCalendarPart.h"
#include "platform/mfc/values/OleDateTime.h"

class CObjSemester;

class CObjsSemesters : public CObjsCalendarPart {
public:
    CObjsSemesters(CObjInstitution* school, CObjs& calendar);
    ~CObjsSemesters() override;

    // The terms that are neither deleted nor the dates term.
    int CountVisible();
    void GetVisible(CDataObjs& out);
    // Appends them (with skipWithChildren, those without weeks only), the list emptied first when asked.
    void CollectTermRefs(CDataObjs& out, bool skipWithChildren, bool clearFirst);
    // Those of them that hold the date, within their dates only; with withoutDaysOnly, only those
    // without days.
    CDataObjs CollectTermsForDate(const COleDateTime& date, bool ignoreWeekdays, bool withoutDaysOnly);
    // Some such term exists, and every one has days.
    bool AllTermsHaveDays();

    // The days of the terms of the list: a term's own days, or while it has none the dated planned days
    // within it; in changes mode, the changes day of every date of a term with both dates, made when
    // missing.
    static void CollectTermDays(const CDataObjs& terms, bool changes, CDataObjs& out);
    // The terms of terms, weeks, days, activities and sets, each once, in the order of the list.
    static CDataObjs CollectTerms(const CDataObjs& refs);
    // The weeks of weeks and days (a day stands for its week), each once, in the order of the list; of
    // the term alone when one is given.
    static CDataObjs CollectWeeks(const CDataObjs& refs, const CDataObj& term);

private:
    // Whether the term counts as one of the institution's own: not deleted, not the dates term.
    static bool IsOrdinary(CObj& term);
};
