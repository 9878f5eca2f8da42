// Restore, in the daily-changes mode: the planned lessons that a changes day shows beside or instead of
// its own are put on the day, or a range of the day takes again what its planned day holds there.

#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/CtrlToolBar.h"
#include "document/SchedUndo.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WaitCursor.h"
#include "schedule/SchedSchedules.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kRestoreCommand = 3974;

// An empty chain answers false, so OnRestore treats a selection without lessons range by range. A
// single lesson that is no display copy has the same effect on a mixed selection.
bool AllDisplayCopies(const CSchedCellPtr& cells)
{
    if (cells.IsEmpty())
        return false;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
        if ((cell->m_flags & CSchedCell::kDisplayCopy) == 0)
            return false;
    return true;
}

}  // namespace

// Works in one of two ways within a single undo step: a selection made up of display copies is
// placed as real lessons, and any other selection has its ranges refilled from the planned day.
void CVantorView::OnRestore()
{
    if (m_pDoc == nullptr || m_pActiveBrowse == nullptr || GetScheduleMode() != kModeChanges)
        return;
    CRect button;
    if (auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd())))
        button = frame->GetEditToolBar().GetButtonScreenRect(kRestoreCommand);
    CSchedUndo& journal = m_pDoc->GetUndo();
    // Nothing has been changed up to here, so a refused step can simply be left. Once it has
    // begun, both branches must reach EndStep.
    if (!journal.BeginStep(m_pActiveBrowse, GetPhrase(kRestoreCommand), 0, button))
        return;
    const CWaitCursor wait;
    const CSchedCellPtr lessons = GetSelectionLessons(*m_pActiveBrowse);
    if (AllDisplayCopies(lessons)) {
        // The mark goes before the cells are placed; otherwise they would enter the schedule still
        // flagged as display copies.
        lessons.ClearFlags(CSchedCell::kDisplayCopy);
        m_pDoc->PlaceCells(lessons.GetFirst(), nullptr, false, false, nullptr, nullptr, nullptr);
    } else {
        for (POSITION at = GetSelectionStart(*m_pActiveBrowse); at != nullptr;)
            RestoreRange(*m_pActiveBrowse, GetNextSelectedRange(*m_pActiveBrowse, at));
    }
    journal.EndStep(true);
}

void CVantorView::RestoreRange(const CSchedBrowse& browse, const CGridCellRange& range)
{
    const CSchedFilter filter = GetRangeFilter(browse, range);
    // Only the start and end of this time are used below. The same span is read for each day of
    // the filter, whichever day the time itself belongs to.
    const CSchedTime first = filter.GetFirstObjectTime();
    CDataObjs objects;
    GetRangeObjects(browse, range, objects);
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    CObjSchool* const school = m_pDoc->GetSchool();
    for (int d = 0; d < filter.m_days.GetCount() && school != nullptr; ++d) {
        const CDataObj& day = *filter.m_days.GetPtrAt(d);
        const auto* const changesDay = day.GetKind() == kKindChangesDay ? dynamic_cast<const CObjDay*>(day.m_pObj) : nullptr;
        // The planned day the changes day follows; its schedules hold what the days it is made of file.
        const CDataObj planned = changesDay != nullptr ? school->GetDayForDate(changesDay->m_date, true) : CDataObj();
        // Leaving before the removal below keeps the lessons of a day that is no changes day or
        // has no planned day.
        if (!planned.IsSet())
            continue;
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CDataObj& object = *objects.GetPtrAt(i);
            const CSchedCellPtr current =
                schedules.GetCells(object, CSchedTime(day, first.m_start, first.m_end), CSchedCellQuery());
            const CSchedCellPtr restored(
                schedules.GetCells(object, CSchedTime(planned, first.m_start, first.m_end), CSchedCellQuery()).GetFirst(),
                false);
            // The planned lessons still carry the planned day's time object. Without this they
            // would be placed on the planned day and not on the changes day.
            restored.SetTimeObject(day);
            // The day's own lessons are taken out before the planned ones go in, so the span ends
            // up with the planned lessons in place of the former ones and not with both.
            schedules.RemoveCells(current.GetFirst(), CString());
            m_pDoc->PlaceCells(restored.GetFirst(), nullptr, false, false, nullptr, nullptr, nullptr);
        }
    }
}
