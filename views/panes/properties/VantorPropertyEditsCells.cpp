// Editing cells from the properties pane. Every edit is a re-placement: the cells leave the
// schedules and copies with the changed data are placed through the document, which checks and
// records them, so that undo, conflicts and the views follow the normal path.

#include "views/panes/properties/VantorPropertyEdits.h"

#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArray.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEditPhrases.h"
#include "views/panes/properties/VantorPropertyEditStep.h"
#include "views/panes/properties/VantorPropertyRows.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace phrases = property_edit_phrases;
namespace rows = property_rows;

namespace {

// Each method takes the cells of a pane row, opens a step, changes the cells through the document
// and hands the step to Finish. Edits of time, period and resources first take the cells out of
// the schedules and then place changed copies or set the new values on them. The cells that result
// are gathered in a merging chain, which Finish receives for the views to select. Note, sequence,
// text and colour edits set a value on the cells where they stand, without such a chain.
constexpr int kAddedTipTime = 2000;
// In minutes: the step by which NormalizeEnd moves an end that lies before its start.
constexpr int kHalfDay = 720;
// The width of the range in which a day's cells are looked up for removal. It reaches a full day
// past midnight, so a cell that ends after midnight is still covered.
constexpr int kTwoDays = 2 * kMinutesPerDay;
// Tag bits of the choices: fill only cells without an object of the kind, allocate automatically.
constexpr WORD kTagEmptyCellsOnly = 0x20;
// It covers the bit for empty cells as well. With 0x20 the edit is narrowed to cells without an
// object of the kind and then allocates for them; with 0x40 alone it allocates for all cells of
// the row.
constexpr WORD kTagAllocateCells = 0x60;
// An activity's list: its cells may hold lists of their own, its cells choose among it, it is a
// choice list.
constexpr WORD kTagCellsOwnLists = 0x10;
// When this bit is set on an activity's list, ApplyCellResources first hands the list to the cells
// as their choices before it opens the list.
constexpr WORD kTagCellsChoose = 0x01;
// A list with this bit is left as it is when the cells get lists of their own.
constexpr WORD kTagChoiceList = 0x02;

// The object kind of a resources row (94-102, 33-34) or a choices row (103-111, 35-36).
int CellRowKind(int propId)
{
    // Both blocks of rows list the kinds in the same order from 0, so the third row of either
    // block gives kind 2.
    if (propId >= kPropCellChoicesFirst && propId <= kPropCellChoicesLast)
        return propId - kPropCellChoicesFirst;
    if (propId >= rows::kCellChosenFirst && propId <= rows::kCellChosenLast)
        return propId - rows::kCellChosenFirst;
    if (propId == kPropCellStartRoom || propId == rows::kCellChosenStartRoom)
        return kKindStartRoom;
    if (propId == kPropCellEndRoom || propId == rows::kCellChosenEndRoom)
        return kKindEndRoom;
    // What is left counts as a teacher role, from one of two blocks, and the row's distance from
    // the start of its block is the role. A row of another sort has to be matched above this line,
    // or it would come out as a role.
    const int firstRole = propId >= rows::kCellChosenMainTeachers ? rows::kCellChosenMainTeachers : kPropChosenMainTeachers;
    return kKindMainTeachers + propId - firstRole;
}

// The resource kind of a role: rooms for the start and end room, teachers for the teacher roles.
int BaseKind(int kind)
{
    // The two room roles are tested by name first, so that the comparison below, which takes every
    // kind from the main teachers on as a teacher, cannot claim them.
    if (kind == kKindStartRoom || kind == kKindEndRoom)
        return kKindRoom;
    return kind >= kKindMainTeachers ? kKindTeacher : kind;
}

bool IsPeriodGrid(const CSchedLessonArray* lessons)
{
    // Null counts as no grid, so the result of GetCellLessonArray can be passed in directly.
    return lessons != nullptr && lessons->m_kind == CSchedLessonArray::kPeriods;
}

// An end of 0 is the end of the day; an end not after the start is taken half a day on, until it is.
int NormalizeEnd(int start, int end)
{
    if (end == 0)
        return kMinutesPerDay;
    // A negative time is handed back as it is, since moving it on would turn it into a
    // valid-looking end.
    if (end < 0 || start < 0)
        return end;
    // With a start of 780 (13:00), an end of 120 becomes 840 (14:00); with a start of 600, an end
    // of 540 becomes 1260.
    while (end <= start)
        end += kHalfDay;
    return end;
}

// A copy of the cell at the time.
CSchedCell CellAt(const CSchedCell& cell, const CSchedTime& time)
{
    // The work is done on a copy, because the callers still walk the chain that the cell belongs
    // to and may use the same cell for several times or days.
    CSchedCell copy(cell);
    copy.m_time = time;
    return copy;
}

// The chain that the views select afterwards: sorted, equal cells merged.
CSchedCellPtr NewCellsChain()
{
    CSchedCellPtr chain;
    chain.SetMerging(true);
    return chain;
}

}  // namespace

void CVantorPropertyEdits::ApplyCellTimes(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    if (edit.rowCells == nullptr || edit.rowCells->IsEmpty())
        return;
    CSchedCellPtr& cells = *edit.rowCells;
    CVantorDoc& document = run.document;
    // The filter sums up the row's cells before the edit: it gives the old days, and the start or
    // end that is not being edited.
    const CSchedFilter old = cells.GetFilter();
    int start = old.m_start;
    int end = old.m_end;
    CDataObjs newDays = CheckedObjects(edit);
    if (propId == kPropCellDays) {
        // Dates picked in the calendar take the place of the checked objects. The schedules asked
        // for depend on whether the pane is in changes mode.
        if (edit.editor == CVantorPropertyEditInput::kCalendarEditor && !edit.dates.empty())
            newDays = document.GetDatesSchedules(0, edit.dates, GetScheduleMode() == kChangesMode, -1);
    } else {
        if (propId == kPropCellStartTime)
            start = ParseTimeOfDay(edit.text);
        else
            end = NormalizeEnd(start, ParseTimeOfDay(edit.text));
        const CSchedTime day = document.GetDayRange();
        // Both ends are drawn into the range of the day. With a day of 480 to 1080, an end of 1260
        // becomes 1080.
        start = std::min<int>(std::max<int>(start, day.m_start), day.m_end);
        end = std::min<int>(std::max<int>(end, day.m_start), day.m_end);
        // A start at or after the end leaves no range.
        CSchedFilter range(old);
        range.m_start = start;
        range.m_end = end;
        if (!range.HasRange() || end <= start) {
            // This is decided before the step is made, so a refused range leaves the cells in the
            // schedules and records nothing.
            run.refused = true;
            return;
        }
    }
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kTimeRange), kStepMask);
    if (!BeginStep(run, step))
        return;
    CSchedCellPtr placed = NewCellsChain();
    const auto place = [&](CSchedCell cell) { document.PlaceCell(cell, false, false, nullptr, &placed, nullptr); };
    if (propId == kPropCellDays) {
        for (int i = 0; i < old.m_days.GetCount(); ++i) {
            const CDataObj& day = *old.m_days.GetPtrAt(i);
            // Only days that were dropped from the list lose their cells, and the loop below fills
            // only days that are new; a day in both lists is not touched. With no new days the
            // row's cells are just removed.
            if (newDays.Find(day) < 0)
                document.GetSchedules().RemoveCells(cells.SelectInRange(CSchedTime(day, 0, kTwoDays)).GetFirst(), CString());
        }
        for (int i = 0; i < newDays.GetCount(); ++i) {
            const CDataObj& day = *newDays.GetPtrAt(i);
            if (old.m_days.Find(day) >= 0)
                continue;
            // The row's chain is still whole here, even for days whose cells have just left the
            // schedules, so it can serve as the pattern for each new day.
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
                // Another period grid on the new day: period by period, by name first, by position second.
                const CSchedLessonArray* from = document.GetCellLessonArray(*cell, cell->m_time.m_obj, nullptr);
                const CSchedLessonArray* to = document.GetCellLessonArray(*cell, day, nullptr);
                int first = 0;
                int last = -1;
                bool covered = false;
                // The translation needs a period grid on both sides, two different grids, and a
                // cell that the found periods cover. Otherwise the cell keeps its clock times on
                // the new day.
                if (IsPeriodGrid(from) && IsPeriodGrid(to) && from != to
                    && from->FindLessons(cell->m_time, first, last, &covered) && covered) {
                    for (int k = first; k <= last; ++k) {
                        // A cell over the periods "2" and "3" goes to the periods of those names
                        // on the new day. If "3" is missing there, the period at the same position
                        // is taken; if the grid is too short for that, this part is not placed.
                        const CSchedLesson* period = to->FindByName(from->GetAt(k).m_strName);
                        if (period == nullptr && k < to->GetSize())
                            period = &to->GetAt(k);
                        if (period != nullptr)
                            place(CellAt(*cell, CSchedTime(day, period->m_start, period->m_end)));
                    }
                } else {
                    place(CellAt(*cell, CSchedTime(day, cell->m_time.m_start, cell->m_time.m_end)));
                }
            }
        }
    } else {
        // The old cells have to leave first, as the new placement would otherwise be checked
        // against the very cells it replaces.
        document.GetSchedules().RemoveCells(cells.GetFirst(), CString());
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // Each cell takes only the edited end of the range and keeps its own other end and its
            // day.
            const CSchedTime time(cell->m_time.m_obj, propId == kPropCellStartTime ? start : cell->m_time.m_start,
                                  propId == kPropCellEndTime ? end : cell->m_time.m_end);
            const CSchedCell moved = CellAt(*cell, time);
            // The grid is looked up for the moved cell, since it has to fit the new time and not
            // the old one.
            const CSchedLessonArray* lessons = document.GetCellLessonArray(moved, time.m_obj, nullptr);
            int first = 0;
            int last = -1;
            if (IsPeriodGrid(lessons) && lessons->FindLessons(time, first, last)) {
                // One cell per period the new range overlaps.
                for (int k = first; k <= last; ++k) {
                    // A range of 480 to 600 over periods 480-525, 535-580 and 590-635 gives cells
                    // at 480-525, 535-580 and 590-600. The breaks between periods get no cell.
                    const CSchedTime part = time.Intersect(lessons->GetLessonTime(time.m_obj, k));
                    if (part.IsValid())
                        place(CellAt(moved, part));
                }
            } else {
                place(moved);
            }
        }
    }
    Finish(run, step, &placed);
}

void CVantorPropertyEdits::ApplyCellPeriod(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    if (edit.rowCells == nullptr || edit.choices == nullptr)
        return;
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kTimeRange), kStepMask);
    if (!BeginStep(run, step))
        return;
    // The cells are removed once, before the loop, and then placed again for each chosen period.
    // If no period is chosen, the removal is all that happens.
    run.document.GetSchedules().RemoveCells(edit.rowCells->GetFirst(), CString());
    CSchedCellPtr placed = NewCellsChain();
    for (int i = 0; i < edit.choices->GetCount(); ++i) {
        const auto* period = dynamic_cast<const CObjLesson*>(edit.choices->GetPtrAt(i)->object);
        if (period == nullptr)
            continue;
        // Each period gets a chain of its own, so the row's cells keep their times and can be
        // copied again for the next one. Three cells and two periods give six placements.
        const CSchedCellPtr copies(edit.rowCells->GetFirst(), false);
        copies.SetTime(CSchedTime(CDataObj(), period->m_start, period->m_end));
        run.document.PlaceCells(copies.GetFirst(), nullptr, false, false, nullptr, &placed, nullptr);
    }
    Finish(run, step, &placed);
}

void CVantorPropertyEdits::ApplyCellResources(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    const int kind = CellRowKind(propId);
    // Cells tell the roles apart, but an activity keeps its list under the resource kind, so its
    // list is read and set with baseKind and the cells are changed with kind.
    const int baseKind = BaseKind(kind);
    CSchedPropBrowse* record = edit.rowRecord;
    if (record == nullptr || record->m_cells.IsEmpty())
        return;
    const CObjProperty chosen(propId, CObjPropertyValue(CheckedObjects(edit)));
    const CListDelta delta = DeltaFromShown(edit, chosen);
    // If the ticks match what was shown, the edit ends here, before the cells are taken out and
    // without a step.
    if (delta.used && delta.added.HasNoRefs() && delta.removed.HasNoRefs())
        return;
    CVantorPropertyEditStep step = MakeStep(run, GetKindNamePhrase(kind).GetText(), kStepMask);
    if (!BeginStep(run, step))
        return;
    CVantorDoc& document = run.document;
    const WORD tag = ChoicesTag(edit);
    // The record itself is narrowed, so all that follows, the removal included, touches only cells
    // that have no object of the kind yet.
    if ((tag & kTagEmptyCellsOnly) != 0)
        record->m_cells = record->m_cells.SelectWithoutObjects(kind);
    // From here on the cells are out of the schedules. Each one has to come back, either as a
    // changed cell or through the unchanged chain at the end.
    document.GetSchedules().RemoveCells(record->m_cells.GetFirst(), CString());
    // The activities' lists open up for lists of their cells.
    CDataObjs opened;
    for (CSchedCell* cell = record->m_cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        CObjActivity* activity = cell->GetActivity();
        // Several cells may belong to one activity; its list is opened only once.
        if (activity == nullptr || opened.Find(activity->m_selfRef) >= 0)
            continue;
        CDataObjs list = activity->GetRefs(baseKind);
        // An empty list needs no opening, and a list that is already open or is a choice list
        // stays as it is.
        if (list.IsEmpty() || (list.GetFlags() & (kTagCellsOwnLists | kTagChoiceList)) != 0)
            continue;
        opened.Add(activity->m_selfRef);
        // The cells have so far chosen from the activity's list. They get it as their own choices
        // before it is opened, so the choice stays with the cells in hand.
        if ((list.GetFlags() & kTagCellsChoose) != 0) {
            for (CSchedCell* other = record->m_cells.GetFirst(); other != nullptr; other = other->m_next) {
                if (other->m_activity.m_pObj == activity)
                    other->SetChoices(baseKind, list);
            }
        }
        list.SetFlags(static_cast<WORD>(list.GetFlags() | kTagCellsOwnLists));
        document.SetActivityRefs(activity->m_selfRef, baseKind, list, false, false);
    }
    CSchedCellPtr changed = NewCellsChain();
    CSchedCellPtr unchanged;
    if ((tag & kTagAllocateCells) != 0) {
        // Allocation sorts the cells itself: those with a new resource go to the changed chain,
        // the rest to the unchanged one.
        document.AllocateResources(record->m_cells, kind, false, &changed, &unchanged);
    } else {
        for (CSchedCell* cell = record->m_cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // A cell without an activity has no resources to edit and is only kept for putting
            // back.
            if (cell->GetActivity() == nullptr) {
                unchanged.AddCell(*cell);
                continue;
            }
            CObjProperty own;
            // The delta is applied to each cell's own value, so cells that differ keep what the
            // user did not touch.
            const CObjProperty value = delta.used ? ApplyDelta(cell->GetPropertyValue(own, propId), delta) : chosen;
            document.SetCellProperty(*cell, value, &changed);
        }
    }
    // The unchanged cells go back directly, without a new placement. They then join the chain for
    // the views, so the row's cells stay selected together.
    document.GetSchedules().AddCells(unchanged.GetFirst());
    changed.AddCells(unchanged.GetFirst());
    Finish(run, step, &changed);
}

void CVantorPropertyEdits::ApplyCellChoices(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    const int kind = CellRowKind(propId);
    if (edit.rowCells == nullptr)
        return;
    const CObjProperty chosen(propId, CObjPropertyValue(CheckedObjects(edit)));
    const CListDelta delta = DeltaFromShown(edit, chosen);
    const WORD tag = ChoicesTag(edit);
    // The choice is narrowed in a local chain, so unlike in ApplyCellResources the row's cells
    // stay complete.
    CSchedCellPtr cells = (tag & kTagEmptyCellsOnly) != 0 ? edit.rowCells->SelectWithoutObjects(kind) : *edit.rowCells;
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kChange), kStepMask);
    if (!BeginStep(run, step))
        return;
    CSchedCellPtr added = NewCellsChain();
    if ((tag & kTagAllocateCells) != 0) {
        // Nothing was taken out of the schedules beforehand, so the cells that could not be served
        // need no chain here.
        run.document.AllocateResources(cells, kind, false, &added, nullptr);
    } else {
        for (CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (cell->GetActivity() == nullptr)
                continue;
            // The cell's choices are wrapped as a property value so that the same delta code works
            // on them as on other lists.
            const CObjProperty own(propId, CObjPropertyValue(cell->GetChoices(kind)));
            const CObjProperty value = delta.used ? ApplyDelta(own, delta) : chosen;
            run.document.SetCellChoices(*cell, kind, value.GetRefs(), &added);
        }
    }
    Finish(run, step, &added);
    // The tip appears only if the step has ended, cells were added and the host shows them for
    // this row. The other tests come first because the last one calls the host.
    if (!run.ended || added.IsEmpty() || m_host == nullptr || !m_host->ShowsCells(added, edit.browse))
        return;
    const int count = added.GetCount(true);
    CString text = GetPhrase(count == 1 ? phrases::kAddedOneCell : phrases::kAddedCells);
    CString number;
    number.Format(L"%d", count);
    // The phrase marks the place of the number with [2]; with three cells it is replaced by 3.
    text.Replace(L"[2]", number);
    m_host->ShowTip(CString(), text, edit.rowRect, kAddedTipTime);
}

void CVantorPropertyEdits::ApplyCellNote(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    if (edit.rowRecord == nullptr)
        return;
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kNote), 0);
    // A row may stand for two chains of cells, and the note has to be the same in both.
    for (CSchedCellPtr* chain : {&edit.rowRecord->m_cells, &edit.rowRecord->m_secondCells}) {
        for (CSchedCell* cell = chain->GetFirst(); cell != nullptr && !step.IsRefused(); cell = cell->m_next) {
            // The text is compared before the step begins, so a note that is already the same on
            // all cells opens no step. Begin is called again for each further cell and lets the
            // change through as long as the step holds.
            if (cell->GetPropertyText(kKindCell, kPropCellNote) != edit.text && step.Begin())
                run.document.SetCellNote(*cell, edit.text);
        }
    }
    Finish(run, step);
}

void CVantorPropertyEdits::ApplyCellSequence(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    if (edit.rowCells == nullptr)
        return;
    // Only a first item with the data 1 carries a number in its text. With another item, or none,
    // the number 0 is set.
    const bool numbered = edit.choices != nullptr && !edit.choices->IsEmpty() && edit.firstItemData == 1;
    const int number = numbered ? IntegerOf(edit.firstItemText) : 0;
    CVantorPropertyEditStep step = MakeStep(run, SchemaCaption(run.document, kKindCell, kPropCellManualSeqNum), 0);
    // Begin stands in the loop's condition: without cells no step is opened, and a refusal ends
    // the loop at once. The number is set on each cell without comparing it first.
    for (CSchedCell* cell = edit.rowCells->GetFirst(); cell != nullptr && step.Begin(); cell = cell->m_next)
        run.document.SetCellSequence(*cell, number);
    Finish(run, step);
}

void CVantorPropertyEdits::ApplyCellText(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    if (edit.rowCells == nullptr)
        return;
    CVantorPropertyEditStep step = MakeStep(run, SchemaCaption(run.document, kKindCell, propId), 0);
    for (CSchedCell* cell = edit.rowCells->GetFirst(); cell != nullptr && !step.IsRefused(); cell = cell->m_next) {
        // Cells that already have the text are skipped before Begin is asked. After a refusal the
        // loop's condition ends the walk.
        if (cell->GetPropertyText(kKindCell, propId) == edit.text || !step.Begin())
            continue;
        // The type and the link have setters of their own in the document; all other texts share
        // one.
        if (propId == kPropCellType)
            run.document.SetCellType(*cell, edit.text);
        else if (propId == kPropCellLink)
            run.document.SetCellLink(*cell, edit.text);
        else
            run.document.SetCellPropertyText(*cell, propId, edit.text);
    }
    Finish(run, step);
}

void CVantorPropertyEdits::ApplyCellColor(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    if (edit.rowCells == nullptr)
        return;
    // No text is no colour; 0 is black, which must stay choosable.
    const int color = CString(edit.text).Trim().IsEmpty() ? -1 : IntegerOf(edit.text);
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kColor), 0);
    for (CSchedCell* cell = edit.rowCells->GetFirst(); cell != nullptr && !step.IsRefused(); cell = cell->m_next) {
        // Only blocked cells take a colour of their own here. Other cells of the row are passed
        // over and open no step.
        if (cell->IsBlocked() && cell->GetColor() != color && step.Begin())
            run.document.SetCellColor(*cell, color);
    }
    Finish(run, step);
}
