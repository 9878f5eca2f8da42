/*
 * Brings requested objects onto the screen and keeps the tabs' days in step with the chosen term.
 * GoToCellObjects turns cells into a browse modelled on the current tab and passes it to
 * GoToBrowse, which activates a tab already showing those objects or copies the browse into the
 * one its grid shows. ApplyTermToTabs cuts each visited tab's days to a term and refreshes it,
 * while RememberDaySelection files a browse's days under its terms in m_daysPerTerm.
 */
#include "views/VantorView.h"

#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/ObjActivity.h"
#include "model/ObjSemester.h"
#include "model/SchedFilter.h"
#include "schedule/cells/SchedCellPtr.h"

#include <vector>

namespace {

// A tab shows the objects of another browse only in a grid this large.
constexpr int kSmallestMatchingGrid = 200;
// The low 16 bits of m_viewKind hold the kind; code that changes the kind must leave the high bits
// alone, since GoToBrowse tests them at its end.
constexpr int kKindMask = 0xFFFF;
// The tag of an object list collected from activities.
constexpr WORD kFromActivities = 2;

bool IsLargeEnough(const CGridCells* grid)
{
    // The window must exist before its rectangle can be read; a grid without one counts as too
    // small.
    if (grid == nullptr || grid->m_hWnd == nullptr)
        return false;
    CRect rect;
    grid->GetWindowRect(&rect);
    return rect.Width() >= kSmallestMatchingGrid && rect.Height() >= kSmallestMatchingGrid;
}

}  // namespace

void CVantorView::GoToBrowse(const CSchedBrowse& browse, const std::shared_ptr<const CGridCellRanges>& ranges)
{
    GoToBrowse(browse, false, ranges.get(), false);
}

// The browse comes by value because its kind and owner may be changed below without touching the
// caller's.
void CVantorView::GoToBrowse(CSchedBrowse browse, bool lookInTabs, const CGridCellRanges* select, bool focus)
{
    // The -1 test has to come before the masking, which would turn -1 into the kind 0xFFFF.
    if (browse.m_viewKind == -1 || browse.m_objects.IsEmpty())
        return;
    // A set shows as its activities.
    if ((browse.m_viewKind & kKindMask) == kKindSet)
        browse.m_viewKind = (browse.m_viewKind & ~kKindMask) | kKindActivity;

    if (lookInTabs) {
        // The current tab first, then the others in their order.
        std::vector<CSchedBrowse*> candidates{m_pTabBrowse};
        // The loop stops one short of the tab count: with four tabs it visits 0, 1 and 2.
        for (int tab = 0; tab < m_browseTabs.GetTabCount() - 1; ++tab) {
            if (CSchedBrowse* const other = GetTabBrowse(tab); other != m_pTabBrowse)
                candidates.push_back(other);
        }
        for (CSchedBrowse* const shown : candidates) {
            // The null test comes first because there may be no current tab, and that null pointer
            // is in the list too.
            if (shown == nullptr || !shown->m_objects.MatchObjects(browse.m_objects, shown->m_oneObjectLayout == 0) ||
                !IsLargeEnough(GetBrowseGrid(*shown)))
                continue;
            if (shown != m_pActiveBrowse)
                SetActiveBrowse(shown, true, false, focus);
            // A match ends the call without using select; the callers in this file never pass a
            // selection together with lookInTabs.
            return;
        }
    }

    // Painting is held back so that the steps below appear as one change; every path from here
    // must reach the SetRedraw(TRUE).
    m_browseTabs.SetRedraw(FALSE);
    if (!IsViewGrid(GetBrowseGrid(browse)) && m_pTabBrowse != nullptr)
        browse.m_owner = m_pTabBrowse->m_owner;
    // Looked up only now, because the owner may just have been replaced.
    CGridCells* const grid = GetBrowseGrid(browse);
    if (m_pTabBrowse == nullptr || !browse.IsSame(*m_pTabBrowse, false)) {
        // The values are copied into the browse object the grid already points to, so
        // SetActiveBrowse gets that lasting object and not the local one.
        if (grid != nullptr && grid->m_pCurrentBrowse != nullptr) {
            *grid->m_pCurrentBrowse = browse;
            SetActiveBrowse(grid->m_pCurrentBrowse, true, true, focus);
        }
        if (grid != nullptr && select != nullptr)
            grid->SetSelection(*select, true, 0, nullptr);
    } else if (grid != nullptr && select != nullptr && !(*select == grid->GetSelection())) {
        grid->SetSelection(*select, true, 0, nullptr);
    }
    m_browseTabs.SetRedraw(TRUE);
    // Turning redraw on paints nothing by itself, so the control is invalidated and painted at
    // once.
    m_browseTabs.Invalidate();
    m_browseTabs.UpdateWindow();
    if ((browse.m_viewKind >> 16) == 0 && m_pActiveBrowse != m_pTabBrowse)
        SetActiveBrowse(m_pTabBrowse, true, false, false);
}

void CVantorView::GoToCellObjects(CSchedCellPtr cells, bool lookInTabs)
{
    if (cells.IsEmpty() || m_pTabBrowse == nullptr)
        return;
    const int shownKind = m_pTabBrowse->m_viewKind & kKindMask;
    const auto goTo = [&](int kind, const CDataObjs& objects) {
        // Starting from a copy of the tab's browse carries its filter and settings over; just the
        // kind and the objects are replaced.
        CSchedBrowse browse(*m_pTabBrowse);
        browse.m_viewKind = (browse.m_viewKind & ~kKindMask) | kind;
        browse.m_objectKind = kind;
        browse.m_objects = objects;
        GoToBrowse(browse, lookInTabs, nullptr, false);
    };
    // The range test relies on the numeric order of the kind constants. This branch is for cells
    // that name no object of the shown kind directly.
    if (shownKind >= kKindTeacher && shownKind <= kKindActivity && cells.GetObjects(shownKind).IsEmpty()) {
        // The activities that leave the kind to a choice, or open, still name objects of it.
        CDataObjs choices;
        const CDataObjs activities = cells.GetActivities();
        for (int index = 0; index < activities.GetCount(); ++index) {
            const auto* const activity = dynamic_cast<const CObjActivity*>(activities.GetAt(index).m_pObj);
            if (activity == nullptr)
                continue;
            // An empty list without the open mark names none: such a lesson shows another kind.
            const CDataObjs& refs = activity->GetRefs(shownKind);
            // A non-empty list marked as a choice adds its own objects; an empty one marked open
            // adds all objects of the current tab.
            if (!refs.IsEmpty() && (refs.GetFlags() & CObjActivity::kListChoice) != 0)
                choices.AddArray(refs);
            else if (refs.IsEmpty() && (refs.GetFlags() & CObjActivity::kListOpen) != 0)
                choices.AddArray(m_pTabBrowse->m_objects);
        }
        if (!choices.IsEmpty()) {
            // GetDefaultMerge tests this bit and keeps such a list unmerged while lessons are
            // dragged.
            choices.SetFlags(kFromActivities);
            goTo(shownKind, choices);
            return;
        }
    }
    // The shown kind is tried first, then the fixed order, and the first kind with objects wins.
    // Meeting the shown kind twice does no harm, as it was empty before.
    for (const int kind : {shownKind, kKindGroup, kKindTeacher, kKindSubject, kKindStudent, kKindRoom, kKindEquipment}) {
        if (const CDataObjs objects = cells.GetObjects(kind); !objects.IsEmpty()) {
            goTo(kind, objects);
            return;
        }
    }
}

// Null days keep each tab's own days, which are then cut to the term.
void CVantorView::ApplyTermToTabs(const CDataObj& term, const CDataObjs* days)
{
    const CDataObjs terms(term);
    for (int tab = 0; tab < m_browseTabs.GetTabCount() - 1; ++tab) {
        CSchedBrowse* const browse = GetTabBrowse(tab);
        CSchedFilter& filter = browse->m_filter;
        // A tab that already has this term and these days is skipped, which saves its refresh.
        if (filter.m_terms == terms && (days == nullptr || filter.m_days == *days))
            continue;
        filter.m_terms = terms;
        if (days != nullptr)
            filter.m_days = *days;
        CDataObjs accepted;
        // The flags hold the day mode, so the new list must take them over before it replaces the
        // old one.
        accepted.SetFlags(filter.m_days.GetFlags());
        for (int index = 0; index < filter.m_days.GetCount(); ++index) {
            if (CSchedFilter::MatchesTerms(filter.m_terms, filter.m_days.GetAt(index)))
                accepted.Add(filter.m_days.GetAt(index));
        }
        filter.m_days = accepted;
        RefreshBrowse(true, true, browse, true);
    }
}

void CVantorView::RememberDaySelection(const CSchedBrowse& browse)
{
    const CSchedFilter& filter = browse.m_filter;
    // Any mode other than kOnlyScheduledDays is remembered as kSelectedDays.
    const WORD dayMode = filter.m_days.GetFlags() == kOnlyScheduledDays ? kOnlyScheduledDays : kSelectedDays;
    for (int index = 0; index < filter.m_terms.GetCount(); ++index) {
        CDataObjs* const remembered = m_daysPerTerm.GetOrCreate(filter.m_terms.GetAt(index));
        if (remembered == nullptr)
            continue;
        // All terms are emptied and given their mode in this first pass; the second pass adds
        // days. In the scheduled-days mode the lists stay empty and the flag alone is remembered.
        remembered->RemoveAll(true);
        remembered->SetFlags(dayMode);
    }
    if (dayMode == kOnlyScheduledDays)
        return;
    for (int index = 0; index < filter.m_terms.GetCount(); ++index) {
        const CDataObj& term = filter.m_terms.GetAt(index);
        auto* const semester = dynamic_cast<CObjSemester*>(term.m_pObj);
        CDataObjs* const remembered = m_daysPerTerm.Lookup(term);
        // A day goes to each semester that contains it. A term that is not a semester keeps an
        // empty list.
        for (int day = 0; semester != nullptr && remembered != nullptr && day < filter.m_days.GetCount(); ++day) {
            if (semester->ContainsDay(filter.m_days.GetAt(day), false, false, false))
                remembered->Add(filter.m_days.GetAt(day));
        }
    }
}
