/*
 * Keeps one shared object per calendar month and per calendar year, made when first asked for.
 * Both getters build an identifier from the date and pass it to FindOrMake, which returns the
 * object already known by it or creates, fills and adds a new one. Loading, saving and marking as
 * changed do nothing here.
 */
#include "model/collections/ObjsMonths.h"

#include "foundation/data/DataObjServices.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjMonth.h"
#include "model/dates/DateTexts.h"

#include <memory>

namespace {

// The objects end a minute before the next month or year begins.
const COleDateTimeSpan kOneMinute(0, 0, 1, 0);

// The object of the identifier in the institution, or a new one of the collection that the caller
// gives its identifier, dates and names.
template <class Obj, class Make>
CDataObj FindOrMake(CObjs& objs, const CString& id, Make make)
{
    if (CObj* found = GetDataObjServices().FindObject(id, objs.m_nItemKind))
        return found->m_selfRef;
    // The pointer owns the object until make has filled it, so an exception there does not leak
    // it. Identifier, dates and names are set before the collection receives it.
    auto obj = std::make_unique<Obj>();
    obj->m_strId = id;
    make(*obj);
    Obj* added = obj.release();
    objs.Add(added, false, nullptr, false);
    return added->m_selfRef;
}

}  // namespace

CObjsHeadings::~CObjsHeadings()
{
    // Virtual calls made during this removal still reach the overrides of this class; once the
    // base destructor runs they no longer would.
    RemoveAll();
}

void CObjsHeadings::SetModified(bool) {}

void CObjsHeadings::LoadXml(CDataContainerFile&) {}

void CObjsHeadings::SaveXml(CDataContainerFile&) {}

CObjsMonths::CObjsMonths(CObjInstitution* school) : CObjsHeadings(school, kKindMonth, L"months", L"month") {}

CDataObj CObjsMonths::GetMonthObj(const COleDateTime& date)
{
    CString id;
    id.Format(L"month-%d-%d", date.GetMonth(), date.GetYear());
    return FindOrMake<CObjMonth>(*this, id, [&date](CObjMonth& month) {
        month.m_startDate = COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
        const bool december = date.GetMonth() == 12;
        // Stepping back from the next month avoids month lengths: December 2024 gives 1 January
        // 2025, so the end is 31 December 23:59, and February 2024 ends on the 29th.
        const COleDateTime next(december ? date.GetYear() + 1 : date.GetYear(), december ? 1 : date.GetMonth() + 1, 1,
                                0, 0, 0);
        month.m_endDate = next - kOneMinute;
        month.m_strName = FormatMonthYear(date, false);
        month.m_strShortName = FormatMonthYear(date, true);
    });
}

CObjsYears::CObjsYears(CObjInstitution* school) : CObjsHeadings(school, kKindYear, L"years", L"year") {}

CDataObj CObjsYears::GetYearObj(const COleDateTime& date)
{
    CString id;
    id.Format(L"year-%d", date.GetYear());
    return FindOrMake<CObjYear>(*this, id, [&date](CObjYear& year) {
        year.m_startDate = COleDateTime(date.GetYear(), 1, 1, 0, 0, 0);
        year.m_endDate = COleDateTime(date.GetYear() + 1, 1, 1, 0, 0, 0) - kOneMinute;
        year.m_strName.Format(L"%d", date.GetYear());
        year.m_strShortName = year.m_strName;
    });
}
