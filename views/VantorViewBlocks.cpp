// Block, Invert Blocks and Unblock on the selected objects' time: the changes are collected first, so
// that a selection with nothing to change opens no step.

#include "views/VantorView.h"

#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "model/Obj.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "vocabulary/PhraseLookup.h"

namespace {

// The same number serves twice: here as the command whose enabled state gates blocking and
// unblocking alike, and below as the phrase that titles their undo step.
constexpr UINT kBlockCommand = 3362;
constexpr UINT kBlockPhrase = 3362;
constexpr UINT kBlockOtherDepartmentPhrase = 6552;
constexpr UINT kSelectEmptyRangePhrase = 6171;
// The values of a section: blocked, placed.
constexpr int kBlockedSection = 1;
constexpr int kPlacedSection = 2;

// Every time range of the range's filter with every object of the range, in order.
template <class Visit>
void ForEachObjectTime(const CVantorView& view, const CSchedBrowse& browse, Visit visit)
{
    for (POSITION at = view.GetSelectionStart(browse); at != nullptr;) {
        const CGridCellRange range = view.GetNextSelectedRange(browse, at);
        const CSchedFilter filter = view.GetRangeFilter(browse, range);
        // A range whose filter has no time restriction names no times to walk, so it is skipped
        // and not taken as the whole timetable.
        if (!range.IsValid() || !filter.HasTimeRestriction())
            continue;
        CDataObjs objects;
        view.GetRangeObjects(browse, range, objects);
        // Times form the outer loop: with times T1 and T2 and objects A and B the visits run A-T1,
        // B-T1, A-T2, B-T2.
        for (POSITION time = filter.m_times.GetHeadPosition(); time != nullptr;) {
            const CSchedTime& part = filter.m_times.GetNext(time);
            for (int index = 0; index < objects.GetCount(); ++index)
                visit(objects.GetAt(index), part);
        }
    }
}

}  // namespace

// Splits the time into sections by what the object has there and appends the resulting changes to
// items without touching the schedule. Both m_pDoc and m_pActiveBrowse must be set, which
// BlockSelection checks first.
void CVantorView::CollectBlocks(const CDataObj& object, const CSchedTime& time, bool invert, bool changes,
                                std::vector<CSchedBlock>& items)
{
    CSchedComparisonSectionList sections(CSchedComparisonSectionList::kCombineOr, CDataObj());
    // The base section of value 0 covers the whole time, so stretches that no cell claims still
    // come out as sections and can be blocked.
    sections.Add(CSchedComparisonSection(time, 0));
    CSchedCellQuery query;
    query.withBlocked = true;
    const CSchedCellPtr cells = m_pDoc->GetSchedules().GetCells(object, time, query);
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const int value = cell->IsBlocked() ? kBlockedSection : !cell->m_activity.IsNull() ? kPlacedSection : 0;
        // A cell can reach beyond the selected time, so its section is cut to that time.
        if (value != 0)
            sections.Add(CSchedComparisonSection(cell->m_time.Intersect(time), value));
    }
    const CSchedLessonArrayHold lessons = m_pDoc->GetLessonArray(object, time);
    const CSchedLessonArray* const shown = m_pDoc->GetBrowseLessonArray(*m_pActiveBrowse, time.m_obj, false);
    const bool timeScale = shown != nullptr && shown->m_kind == CSchedLessonArray::kTimeGrid;
    for (const CSchedComparisonSection& section : sections.GetSections()) {
        if (section.m_value == kBlockedSection) {
            if (invert)
                items.push_back({object, section.m_time, false});
            continue;
        }
        // Free sections are taken. Placed ones are taken only in the changes mode, where
        // BlockSelection removes the object from those lessons before it blocks.
        if (section.m_value != 0 && !(section.m_value == kPlacedSection && changes))
            continue;
        // Without periods to follow, or when the active browse shows a time grid, the section is
        // blocked in one piece.
        if (lessons == nullptr || lessons->IsEmpty() || timeScale) {
            items.push_back({object, section.m_time, true});
            continue;
        }
        // Period by period, each cut to the section.
        int first = 0;
        int last = -1;
        lessons->FindLessons(section.m_time, first, last);
        for (int index = first; index <= last; ++index) {
            // With periods 8:00-8:45 and 8:50-9:35, a section of 8:00-9:30 gives the blocks
            // 8:00-8:45 and 8:50-9:30; the break between them stays unblocked.
            CSchedTime period = lessons->GetLessonTime(section.m_time.m_obj, index);
            period.IntersectWith(section.m_time);
            if (period.IsValid())
                items.push_back({object, period, true});
        }
    }
}

void CVantorView::BlockSelection(bool invert)
{
    if (m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kBlockCommand) || m_pActiveBrowse == nullptr)
        return;
    const bool changes = GetScheduleMode() == kModeChanges;
    bool refused = false;
    bool accepted = false;
    std::vector<CSchedBlock> items;
    ForEachObjectTime(*this, *m_pActiveBrowse, [&](const CDataObj& object, const CSchedTime& time) {
        if (object.m_pObj == nullptr || object.m_pObj->IsOutsideDepartment(CString())) {
            refused = true;
            return;
        }
        accepted = true;
        CollectBlocks(object, time, invert, changes, items);
    });
    // The department tip appears only if no object was accepted; in a mixed selection the refused
    // ones are passed over silently. Invert shows no tip for an empty result.
    if (items.empty()) {
        if (refused && !accepted)
            ShowSelectionTip(kBlockOtherDepartmentPhrase);
        else if (!invert)
            ShowSelectionTip(kSelectEmptyRangePhrase);
        return;
    }
    CSchedUndo& journal = m_pDoc->GetUndo();
    // The schedule is still unchanged here, so a step that cannot begin leaves nothing to roll
    // back.
    if (!journal.BeginStep(m_pActiveBrowse, GetPhrase(kBlockPhrase), CSchedUndoDepth().m_updateMask, RECT{}))
        return;
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    for (const CSchedBlock& item : items) {
        if (!item.block) {
            schedules.RemoveBlocked(item.object, item.time);
            continue;
        }
        if (changes) {
            // The object leaves its lessons in this time before the block is set, so that the
            // block does not land on time it still occupies.
            CSchedCellPtr lessons = schedules.GetCells(item.object, item.time, CSchedCellQuery{});
            if (!lessons.IsEmpty())
                m_pDoc->RemoveObjectFromCells(lessons.GetFirst(), item.object);
        }
        schedules.SetBlocked(true, item.object, item.time, CString(), -1, false);
    }
    journal.EndStep(true);
}

void CVantorView::OnBlock()
{
    BlockSelection(false);
}

void CVantorView::OnInvertBlocks()
{
    BlockSelection(true);
}

void CVantorView::OnUnblock()
{
    if (m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kBlockCommand) || m_pActiveBrowse == nullptr)
        return;
    CSchedUndo& journal = m_pDoc->GetUndo();
    // Unblock is titled as Block is.
    if (!journal.BeginStep(m_pActiveBrowse, GetPhrase(kBlockPhrase), CSchedUndoDepth().m_updateMask, RECT{}))
        return;
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    const CSchedCellPtr lessons = GetSelectionLessons(*m_pActiveBrowse);
    // Selected cells that are themselves blocks are removed as cells. Otherwise the blocks are
    // cleared from the selected time ranges, object by object.
    if (!lessons.IsEmpty() && lessons.IsBlocked()) {
        schedules.RemoveCells(lessons.GetFirst(), CString());
    } else {
        ForEachObjectTime(*this, *m_pActiveBrowse,
                          [&schedules](const CDataObj& object, const CSchedTime& time) { schedules.RemoveBlocked(object, time); });
    }
    journal.EndStep(true);
}
