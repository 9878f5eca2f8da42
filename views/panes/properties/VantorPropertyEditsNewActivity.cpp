// A new activity typed into the properties pane's new-activity placeholder: made at once from the
// resource or text of the row, with one cell per selected day, split at the periods when it is
// counted in periods.

#include "views/panes/properties/VantorPropertyEdits.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/SchedTimes.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessonArray.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEditPhrases.h"
#include "views/panes/properties/VantorPropertyEditStep.h"
#include "vocabulary/PhraseLookup.h"

namespace phrases = property_edit_phrases;

namespace {

// Cell lists of an activity's kind stay open to choices: empty, or marked for lists of its cells.
constexpr WORD kTagOpenToCells = 0x10;

// The property id picks the setter. An id below kPropFirstExtra that is none of the three named
// ones leaves the cell as it was, without any report to the caller.
void PutText(CSchedCell& cell, int propId, const CString& text)
{
    if (propId == kPropCellNote)
        cell.SetText(text);
    else if (propId == kPropCellType)
        cell.SetType(text);
    else if (propId == kPropCellLink)
        cell.SetLink(text);
    else if (propId >= kPropFirstExtra)
        cell.SetUserProperty(CObjProperty(propId, CObjPropertyValue(text)));
}

}  // namespace

// Input is checked before BeginStep, so an entry that is refused leaves no step behind. Once
// BeginStep has succeeded, both ways out go through Finish.
void CVantorPropertyEdits::ApplyNewActivity(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    const CSchedPropBrowse* record = edit.rowRecord;
    if (record == nullptr)
        return;
    // Relies on the ids from teachers to subjects being consecutive. The same offset from
    // kPropActivityTeachers serves as a flag number at the end of the method.
    const bool resourceRow = propId >= kPropActivityTeachers && propId <= kPropActivitySubjects;
    const CDataObjs resources = resourceRow ? CheckedObjects(edit) : CDataObjs();
    const CString text = CString(edit.text).Trim();
    // Only the input that the row uses has to be there: checked objects for a resource row,
    // otherwise text that is more than blanks.
    if (resourceRow ? resources.IsEmpty() : text.IsEmpty())
        return;
    CVantorPropertyEditStep step =
        MakeStep(run, GetPhrase(phrases::kActivity) + L" - " + GetPhrase(phrases::kAdd), kStepMask);
    if (!BeginStep(run, step))
        return;
    CVantorDoc& document = run.document;
    const CSchedFilter& filter = record->m_filter;
    // A filter without periods means the activity is counted in minutes. A range from 480 to 530
    // then gives length 50, while three selected periods give length 3.
    const bool inMinutes = filter.m_periods.IsEmpty();
    const int length = inMinutes ? filter.m_end - filter.m_start : filter.m_periods.GetCount();
    const bool changes = GetScheduleMode() == kChangesMode;
    CObjActivity* activity = changes ? document.NewChangeActivity(record->m_objects, resources, inMinutes, length)
                                     : document.NewActivity(record->m_objects, resources, inMinutes, length, true);
    // The step is already open here, so it has to be finished even though no activity came of it.
    if (activity == nullptr) {
        Finish(run, step);
        return;
    }
    CSchedCell cell(activity->m_selfRef);
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        const CDataObjs& list = activity->GetRefs(kind);
        // An empty list is skipped as well as an unmarked one; the cell gets no choices for that
        // kind.
        if (!list.IsEmpty() && (list.GetFlags() & kTagOpenToCells) != 0)
            cell.SetChoices(kind, list);
    }
    if (!resourceRow)
        PutText(cell, propId, text);

    // Handed to each PlaceCell call below, so that the cells of all days end up in one selection
    // for the host.
    CSchedCellPtr placed;
    placed.SetMerging(true);
    const auto place = [&](const CSchedTime& time) {
        // The copy keeps the shared cell unchanged, since one day can need several pieces with
        // different times.
        CSchedCell piece(cell);
        piece.m_time = time;
        document.PlaceCell(piece, false, false, nullptr, &placed, nullptr);
    };
    for (int i = 0; i < filter.m_days.GetCount(); ++i) {
        const CDataObj& day = *filter.m_days.GetPtrAt(i);
        const CSchedTime time = filter.GetObjectTime(day);
        // Must come before GetCellLessonArray, which is given this cell and should see it at the
        // day's time.
        cell.m_time = time;
        bool split = false;
        const CSchedLessonArray* lessons = inMinutes ? nullptr : document.GetCellLessonArray(cell, day, nullptr);
        int first = 0;
        int last = -1;
        if (lessons != nullptr && lessons->m_kind == CSchedLessonArray::kPeriods
            && lessons->FindLessons(time, first, last)) {
            for (int k = first; k <= last; ++k) {
                // Each period is cut to the selected time. With 480 to 600 selected, a period from
                // 590 to 640 yields a piece from 590 to 600, and one that does not overlap yields
                // an invalid time and no piece.
                CSchedTime part = lessons->GetLessonTime(day, k);
                part.IntersectWith(time);
                if (part.IsValid()) {
                    place(part);
                    split = true;
                }
            }
        }
        // Set only when a piece was really placed, so a day whose periods were found but gave no
        // valid part still gets its plain time ranges below.
        if (split)
            continue;
        const CSchedTimes times = filter.GetObjectTimes(day);
        for (POSITION pos = times.GetHeadPosition(); pos != nullptr;) {
            const CSchedTime range = times.GetNext(pos);
            if (range.IsValid())
                place(range);
        }
    }
    Finish(run, step);
    // When the run owns its step but the step has not ended, the pane is left alone. The host is
    // optional, and without one the new cells are placed but not selected.
    if ((run.own && !run.ended) || m_host == nullptr)
        return;
    m_host->ShowFirstTab();
    m_host->SelectCells(placed);
    if (!changes && resourceRow) {
        CObjs* activities = activity->GetObjs(kKindActivity);
        // The second argument is true when the activities' collection is missing or lacks the flag
        // of this resource, numbered from 0 for teachers.
        m_host->SelectActivityRow(activity, activities == nullptr || !activities->HasFlag(propId - kPropActivityTeachers));
    }
}
