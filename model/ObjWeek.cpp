/*
 * Implements two kinds of week bounded by a start and an end date. A planned week hangs under a
 * term; undated, it is persistent and goes into trees, while a dated one does neither and sorts by
 * its dates against other dated weeks. A changes week is never persistent, enters no tree and
 * reads or writes no XML.
 */
#include "model/ObjWeek.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/SchedWeek.h"
#include "model/dates/CalendarDates.h"

#include <optional>

CObjPlannedWeek::CObjPlannedWeek(const CDataObj& term) : CObj(kKindWeek)
{
    m_treeExpanded = true;
    SetParent(term, false);
}

CObjPlannedWeek::~CObjPlannedWeek()
{
    // The linked object refers to this week in m_week, so that reference is emptied before the
    // week is gone.
    if (m_pLinkedRef != nullptr)
        m_pLinkedRef->m_week = CDataObj();
}

void CObjPlannedWeek::InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted)
{
    if (!m_isDated)
        CObj::InsertInTree(tree, after, select, sorted);
}

bool CObjPlannedWeek::AcceptsReference(const CDataObj&)
{
    return false;
}

bool CObjPlannedWeek::IsPersistent()
{
    return !m_isDated;
}

void* CObjPlannedWeek::GetMemberPtr(int propId)
{
    if (COleDateTime* date = GetRangeDateMember(propId, m_startDate, m_endDate))
        return date;
    return CObj::GetMemberPtr(propId);
}

void CObjPlannedWeek::OnPropertyChanged(int propId)
{
    // Only a deletion is passed down; when the flag is cleared, the children are left as they are.
    if (propId == kPropDeleted && IsDeleted())
        DeleteChildren();
    MoveRangeDate(propId, m_startDate, m_endDate);
    CObj::OnPropertyChanged(propId);
}

bool CObjPlannedWeek::IsDeleted()
{
    // A week under a deleted term counts as deleted even when its own flag is not set.
    return CObj::IsDeleted() || GetParent().IsDeleted();
}

int CObjPlannedWeek::CompareTo(CObj* other)
{
    const auto* week = dynamic_cast<const CObjPlannedWeek*>(other);
    if (m_isDated && week != nullptr && week->m_isDated) {
        if (const std::optional<int> order = CompareDateRanges(m_startDate, m_endDate, week->m_startDate, week->m_endDate))
            return *order;
    }
    return CObj::CompareTo(other);
}

bool CObjPlannedWeek::ContainsDay(const CDataObj& day)
{
    // A planned day belongs by its parent, whatever its date. A changes day belongs by date: one
    // on 6 March is in a week running from 4 to 10 March.
    if (day.GetKind() == kKindDay)
        return day.GetParent().IsSame(m_selfRef);
    const CObjDay* changesDay = day.GetKind() == kKindChangesDay ? CObjDay::FromRef(day) : nullptr;
    return changesDay != nullptr && IsInDateRange(changesDay->m_date, m_startDate, m_endDate);
}

CObjChangesWeek::CObjChangesWeek() : CObj(kKindChangesWeek)
{
    m_treeExpanded = true;
}

CObjChangesWeek::~CObjChangesWeek()
{
    if (m_pLinkedRef != nullptr)
        m_pLinkedRef->m_week = CDataObj();
}

void CObjChangesWeek::InsertInTree(CDataTree*, HTREEITEM, bool, bool) {}

bool CObjChangesWeek::IsPersistent()
{
    return false;
}

void* CObjChangesWeek::GetMemberPtr(int propId)
{
    if (COleDateTime* date = GetRangeDateMember(propId, m_startDate, m_endDate))
        return date;
    return CObj::GetMemberPtr(propId);
}

void CObjChangesWeek::OnPropertyChanged(int propId)
{
    // The dates are moved to the day's limits before the base is told, so an end set to 10 March
    // 09:30 still covers all of that day.
    if (propId == kPropStartDate)
        m_startDate = AtStartOfDay(m_startDate);
    else if (propId == kPropEndDate)
        m_endDate = AtEndOfDay(m_endDate);
    CObj::OnPropertyChanged(propId);
}

int CObjChangesWeek::CompareTo(CObj* other)
{
    if (const auto* week = dynamic_cast<const CObjChangesWeek*>(other)) {
        if (const std::optional<int> order = CompareDateRanges(m_startDate, m_endDate, week->m_startDate, week->m_endDate))
            return *order;
    }
    return CObj::CompareTo(other);
}

void CObjChangesWeek::ReadXml(CDataXml::xml_node) {}

void CObjChangesWeek::WriteXml(CDataXml::xml_node) {}
