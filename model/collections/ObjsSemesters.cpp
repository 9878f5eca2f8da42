/*
 * Builds the terms' schema and answers which terms, weeks and days belong to a date or to a mixed
 * list of references. The lookups over the term list pass over deleted terms and the dates term.
 * References are followed upwards from generic days and weeks to their term, and downwards from
 * dated and changes weeks to their days, whose dates then decide. Dates are looked up in the
 * calendar of the calling thread's institution; without one they lead to no term.
 */
#include "model/collections/ObjsSemesters.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/WeekdayChoices.h"

namespace {

constexpr int kTermRowFlags = 1024;
// The free texts that a term's type may take, one list text; no built-in vocabulary has it.
constexpr UINT kTermTypesPhrase = 6444;

constexpr CObjsSchemaRow kTermSchemaRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropStartDate, L"start-date", 3875, 0, 5952, L"H", -1, 0, L"100"},
    {kPropEndDate, L"end-date", 3876, 0, 5953, L"J", -1, 0, L"100"},
    {kPropTermWeekdays, L"weekdays", 3874, 0, 5954, L"V", -1, 0, L""},
    {kPropTermYear, L"year", 6445, 0, 0, L"yr", -1, kTermRowFlags, L""},
    {kPropTermType, L"type", 6443, 0, 0, L"ty", -1, kTermRowFlags, L""},
};

// Declared ahead because it and AddTermsOfRef call each other: a dated week leads to its days, and
// each day to its terms.
void AddTermsOf(const CDataObjs& refs, CDataObjs& out);

// A set of references: one present already keeps its quantity.
void AddCalendarRefOnce(CDataObjs& out, const CDataObj& ref)
{
    // The object's own reference goes in, not the one passed, which must be set because its object
    // is used unchecked.
    if (out.Find(ref) < 0)
        out.Add(ref.m_pObj->m_selfRef);
}

void AddCalendarRefsOnce(CDataObjs& out, const CDataObjs& refs)
{
    for (int i = 0; i < refs.GetCount(); ++i)
        AddCalendarRefOnce(out, *refs.GetPtrAt(i));
}

void AddTermsOfDate(const COleDateTime& date, CDataObjs& out)
{
    if (CObjsPlannedDays* calendar = GetCurrentPlannedDays())
        AddCalendarRefsOnce(out, calendar->m_terms.CollectTermsForDate(date, false, false));
}

void AddTermsOfRef(const CDataObj& ref, CDataObjs& out)
{
    CObj* obj = ref.m_pObj;
    switch (ref.GetKind()) {
    case kKindTerm:
        AddCalendarRefOnce(out, ref);
        break;
    case kKindWeek:
        // A generic week sits directly under its term. A dated week does not sit under the term it
        // falls in, so its days are asked one by one; five days in the same term still add that
        // term once.
        if (!static_cast<CObjPlannedWeek*>(obj)->m_isDated) {
            if (ref.GetParent().IsSet())
                AddCalendarRefOnce(out, ref.GetParent());
        } else
            AddTermsOf(*obj->GetChildren(), out);
        break;
    case kKindChangesWeek:
        AddTermsOf(*obj->GetChildren(), out);
        break;
    case kKindDay:
        // A dated day is matched by its date; a generic one climbs two levels, from day to week to
        // term.
        if (ref.IsDatedDay())
            AddTermsOfDate(ref.GetDayDate(), out);
        else if (ref.GetParent().GetParent().IsSet())
            AddCalendarRefOnce(out, ref.GetParent().GetParent());
        break;
    case kKindChangesDay:
        AddTermsOfDate(ref.GetDayDate(), out);
        break;
    case kKindActivity:
    case kKindSet: {
        // Gives GetPropertyValue a place for the value; the references are copied out before it
        // goes.
        CObjProperty terms;
        AddCalendarRefsOnce(out, obj->GetPropertyValue(terms, kPropTerms).GetRefs());
        break;
    }
    default:
        break;
    }
}

void AddTermsOf(const CDataObjs& refs, CDataObjs& out)
{
    for (int i = 0; i < refs.GetCount(); ++i)
        AddTermsOfRef(*refs.GetPtrAt(i), out);
}

}  // namespace

CObjsSemesters::CObjsSemesters(CObjInstitution* school, CObjs& calendar)
    : CObjsCalendarPart(school, calendar, kKindTerm, L"Y", L"y")
{
    AddSchemaRows(*this, kTermSchemaRows);
    m_infos.Find(kPropTermWeekdays)->m_pChoices = &g_WeekdayChoices;
    m_infos.Find(kPropTermYear)->m_bEnabled = false;
    CObjPropertyInfo& type = *m_infos.Find(kPropTermType);
    // The type row depends on this text: when it is empty, the row stays disabled and gets no
    // possible values.
    const CString types = GetDataPhrase(kTermTypesPhrase);
    type.m_bEnabled = !types.IsEmpty();
    type.m_bExtra = true;
    if (!types.IsEmpty())
        type.SetPossibleValuesText(types);
}

CObjsSemesters::~CObjsSemesters()
{
    // Called while this class is still whole; in the base destructor its overrides would no longer
    // be reached.
    RemoveAll();
}

bool CObjsSemesters::IsOrdinary(CObj& term)
{
    // The cast is unchecked, so only terms may be passed.
    return !term.IsDeleted() && !static_cast<CObjSemester&>(term).m_isDatesTerm;
}

int CObjsSemesters::CountVisible()
{
    int count = 0;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;)
        count += IsOrdinary(*m_list.GetNext(pos)) ? 1 : 0;
    return count;
}

void CObjsSemesters::GetVisible(CDataObjs& out)
{
    CollectTermRefs(out, false, true);
}

void CObjsSemesters::CollectTermRefs(CDataObjs& out, bool skipWithChildren, bool clearFirst)
{
    if (clearFirst)
        out.RemoveAll(true);
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        CObj* term = m_list.GetNext(pos);
        // With skipWithChildren only terms that have no weeks of their own remain.
        if (IsOrdinary(*term) && !(skipWithChildren && !term->GetChildren()->IsEmpty()))
            out.Add(term->m_selfRef);
    }
}

// Terms may overlap, so several can come back, in list order. With withoutDaysOnly, terms that
// have a length are left out.
CDataObjs CObjsSemesters::CollectTermsForDate(const COleDateTime& date, bool ignoreWeekdays, bool withoutDaysOnly)
{
    CDataObjs found;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* term = static_cast<CObjSemester*>(m_list.GetNext(pos));
        if (IsOrdinary(*term) && term->ContainsDate(date, ignoreWeekdays, false)
            && !(withoutDaysOnly && term->HasLength()))
            found.Add(term->m_selfRef);
    }
    return found;
}

// False when there is no ordinary term at all, and false at the first one without a length: of two
// terms, one with days and one without, the answer is no.
bool CObjsSemesters::AllTermsHaveDays()
{
    bool any = false;
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        auto* term = static_cast<CObjSemester*>(m_list.GetNext(pos));
        if (!IsOrdinary(*term))
            continue;
        if (!term->HasLength())
            return false;
        any = true;
    }
    return any;
}

// Appends to what out already holds. Changes days are made on demand for every date of the term,
// whereas planned days come from the term itself or, if it has no length, from the dated days that
// already exist.
void CObjsSemesters::CollectTermDays(const CDataObjs& terms, bool changes, CDataObjs& out)
{
    CObjsPlannedDays* calendar = GetCurrentPlannedDays();
    for (int i = 0; i < terms.GetCount(); ++i) {
        auto* term = dynamic_cast<CObjSemester*>(terms.GetPtrAt(i)->m_pObj);
        if (term == nullptr || !IsOrdinary(*term))
            continue;
        if (changes) {
            // Both ends must be valid before the loop counts from one to the other.
            if (calendar == nullptr || !IsValidDate(term->m_startDate) || !IsValidDate(term->m_endDate))
                continue;
            // Both ends are included and weekdays play no part: a term from 4 to 10 March gives
            // seven changes days. Making them needs the institution's write lock.
            for (COleDateTime date = term->m_startDate; date <= term->m_endDate; date += COleDateTimeSpan(1, 0, 0, 0))
                out.Add(calendar->GetDatedDay(date, true, true));
        } else if (term->HasLength()) {
            // Collected in a separate list, so that the days of earlier terms in out are not
            // touched.
            CDataObjs days;
            term->CollectRefs(days);
            out.AddArray(days);
        } else if (calendar != nullptr) {
            // Walks all days of the calendar but makes none, so a date whose dated day was never
            // made is missing from the result.
            for (POSITION pos = calendar->m_list.GetHeadPosition(); pos != nullptr;) {
                const CObj* day = calendar->m_list.GetNext(pos);
                const CDataObj& ref = day->m_selfRef;
                if (!ref.IsDeleted() && ref.IsDatedDay() && term->ContainsDate(ref.GetDayDate(), false, false))
                    out.Add(ref);
            }
        }
    }
}

CDataObjs CObjsSemesters::CollectTerms(const CDataObjs& refs)
{
    CDataObjs terms;
    AddTermsOf(refs, terms);
    return terms;
}

CDataObjs CObjsSemesters::CollectWeeks(const CDataObjs& refs, const CDataObj& term)
{
    // An empty reference, or one to something other than a term, gives null here, and the weeks
    // are then not filtered by term.
    auto* onlyTerm = dynamic_cast<CObjSemester*>(term.m_pObj);
    CDataObjs weeks;
    for (int i = 0; i < refs.GetCount(); ++i) {
        const CDataObj& ref = *refs.GetPtrAt(i);
        const int kind = ref.GetKind();
        // A week stands for itself and a day for the week above it; other kinds give an empty
        // reference, which is dropped below. Monday and Tuesday of one week yield that week once.
        const CDataObj week = kind == kKindWeek || kind == kKindChangesWeek ? ref
            : kind == kKindDay || kind == kKindChangesDay                 ? ref.GetParent()
                                                                          : CDataObj();
        if (week.IsSet() && (onlyTerm == nullptr || onlyTerm->ContainsWeek(week, false)))
            AddCalendarRefOnce(weeks, week);
    }
    return weeks;
}
