// The property edits of activities that are no plain value: their resource lists with the
// allocation, their length, span and quantity texts, the "Same Day As" day, the quantity of a person
// per employer and the maximum of participants per group.

#include "views/panes/properties/VantorPropertyEdits.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEditPhrases.h"
#include "views/panes/properties/VantorPropertyEditProgress.h"
#include "views/panes/properties/VantorPropertyEditStep.h"
#include "vocabulary/PhraseLookup.h"

namespace phrases = property_edit_phrases;

namespace {

// Each method turns one pane edit into a step: it builds the step with MakeStep, changes data only
// once the step has begun, and then hands it to Finish. Resource lists go through the document to
// the selected activities, either as allocated resources or as the ticked list or its difference
// from the shown one. Amount texts also go to the selection, while the day and the employer
// quantity are set on the row's object alone. For the group maximum the row gives the group and
// the selection gives the activities.
constexpr DWORD kAmountStepMask = 0x70FABFFF;
// Tag bits of the choices: a pass per chosen object, and allocation instead of assignment.
constexpr WORD kTagPerObject = 0x20;
// The mask holds two bits, 0x20 and 0x40, and a hit on either one means allocation. So 0x20 asks
// for allocation in two passes, and 0x40 alone for allocation in one.
constexpr WORD kTagAllocate = 0x60;
// An activity's list whose cells may hold lists of their own.
constexpr WORD kTagOpenForCells = 0x10;
// The teacher roles' rows give the role kinds.
constexpr int kRoleRowToKind = kKindMainTeachers - kPropMainTeachers;

int RowKind(int propId)
{
    // The rows up to the subjects count from the teachers row, which gives kind 0. The role rows
    // are shifted by a fixed distance, so the row after the main teachers gives the kind after
    // kKindMainTeachers. Both results need the property ids and the kinds to stay in the same
    // order.
    return propId <= kPropActivitySubjects ? propId - kPropActivityTeachers : propId + kRoleRowToKind;
}

}  // namespace

void CVantorPropertyEdits::ApplyActivityResources(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    const int kind = RowKind(propId);
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kActivity), kStepMask);
    if (!BeginStep(run, step))
        return;
    const CObjProperty chosen(propId, CObjPropertyValue(CheckedObjects(edit)));
    // When the delta is used, only the difference from the shown list reaches the activities, so
    // that activities with differing lists keep their differences. Otherwise the ticked list
    // replaces each list whole.
    const CListDelta delta = DeltaFromShown(edit, chosen);
    const WORD tag = ChoicesTag(edit);
    const int passes = (tag & kTagPerObject) != 0 ? 2 : 1;
    const bool allocate = (tag & kTagAllocate) != 0;
    CDataObjs visited;
    const int count = run.selection.GetCount();
    // The frame closes before the step ends.
    {
        CVantorPropertyEditProgress progress(m_host, GetPhrase(allocate ? phrases::kAllocatingResources
                                                                         : phrases::kModifyingActivities));
        for (int pass = 0; pass < passes; ++pass) {
            const bool firstOfTwo = passes == 2 && pass == 0;
            for (int i = 0; i < count; ++i) {
                // The progress gets the number of activities still to go over both passes: with
                // two passes and three objects it counts 6, 5, 4 and then 3, 2, 1.
                progress.Step(passes * count - (pass * count + i));
                auto* activity = dynamic_cast<CObjActivity*>(run.selection.GetPtrAt(i)->m_pObj);
                if (activity == nullptr || activity->m_kind != kKindActivity)
                    continue;
                // The second pass is only for activities that got nothing in the first one; those
                // already served are in the visited list and keep what they have.
                if (pass == 1 && visited.Find(activity->m_selfRef) >= 0)
                    continue;
                CObjProperty value;
                if (allocate) {
                    const CDataObjs allocated = run.document.AllocateForActivity(*activity, kind, firstOfTwo);
                    // Without a result the activity keeps its list. In the first of two passes it
                    // also stays out of the visited list, so the second pass tries it again with
                    // the flag turned off.
                    if (allocated.IsEmpty())
                        continue;
                    activity->GetPropertyValue(value, propId);
                    value.SetRefs(allocated);
                    if (firstOfTwo)
                        visited.Add(activity->m_selfRef);
                } else if (delta.used) {
                    CObjProperty own;
                    activity->GetPropertyValue(own, propId);
                    value = ApplyDelta(own, delta);
                } else {
                    value = chosen;
                }
                if (value.GetValueType() != PROP_TYPE_OBJS)
                    continue;
                CDataObjs refs = value.GetRefs();
                // A list set on the activity itself closes it for lists of its cells;
                // ApplyCellResources sets the same bit to open it. The other flags stay, so 0x13
                // becomes 0x03.
                refs.SetFlags(static_cast<WORD>(refs.GetFlags() & ~kTagOpenForCells));
                run.document.SetActivityRefs(activity->m_selfRef, kind, refs, false, false);
                // The changed activity's cells are out of the timetable until they are placed again,
                // and the next activity is allocated against them.
                CSchedUndoDepth* open = run.document.GetUndo().GetOpenStepRecord();
                if (allocate && open != nullptr)
                    run.document.ReplaceActivityCells(*open);
            }
        }
    }
    // Finish runs after the progress frame is gone, and also when all objects were skipped,
    // because the step has begun by then.
    Finish(run, step);
}

void CVantorPropertyEdits::ApplyActivityAmount(CEditRun& run)
{
    const int propId = run.edit.propertyId;
    const UINT title = propId == kPropLengthText ? phrases::kLength
                       : propId == kPropSpanText ? phrases::kSpan
                                                 : phrases::kQuantity;
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(title), kAmountStepMask);
    if (step.Begin()) {
        for (int i = 0; i < run.selection.GetCount(); ++i) {
            const CDataObj& ref = *run.selection.GetPtrAt(i);
            // The selection may hold objects of other kinds, which are passed over. The text goes
            // to the document as typed; nothing here checks or converts it.
            if (ref.GetKind() == kKindActivity)
                run.document.SetActivityText(ref, propId, run.edit.text);
        }
    }
    Finish(run, step);
    // The amounts change what the pane derives from them, which no document update tells it.
    if (m_host != nullptr)
        m_host->RefreshProperties();
}

void CVantorPropertyEdits::ApplySameDayAs(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    CDataObjs days = CheckedObjects(edit);
    if (edit.editor == CVantorPropertyEditInput::kCalendarEditor && !edit.dates.empty()) {
        // Only the first picked date counts. If it has no schedule, the checked objects stay in
        // use, which may be an empty list.
        if (const CSchedDay* day = run.document.GetDateSchedule(edit.dates.front(), false, true))
            days = CDataObjs(day->m_day);
    }
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kDay), kStepMask);
    // The day is written to the row's object, not to the selection. An empty list is written too
    // and so replaces the earlier day.
    if (step.Begin() && edit.rowObject != nullptr)
        edit.rowObject->SetPropertyValue(CObjProperty(kPropSameDayAs, CObjPropertyValue(days)));
    Finish(run, step);
}

void CVantorPropertyEdits::ApplyQuantityPerEmployer(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    // The row's caption names the employer, and the typed number becomes the quantity of that
    // entry.
    CDataObjStr entry(edit.rowCaption);
    entry.m_number = IntegerOf(edit.text);
    const CString title = SchemaCaption(run.document, kKindActivity, kPropMaxStudentsPerGroup);
    CVantorPropertyEditStep step = MakeStep(run, title, kStepMask);
    if (step.Begin() && edit.rowObject != nullptr) {
        CString text;
        edit.rowObject->GetPropertyText(text, kPropTeacherEmployerQuantity);
        // All employers' quantities share one text property, so the text is read into a list,
        // changed in one entry and written back whole. With North 2 and South 5, typing 4 in the
        // row of North gives North 4 and South 5; an employer not yet listed is added.
        CDataObjStrs quantities(text, 0, 0, true, false);
        if (CDataObjStr* present = quantities.Lookup(entry))
            present->m_number = entry.m_number;
        else
            quantities.Add(entry);
        edit.rowObject->SetPropertyValue(
            CObjProperty(kPropTeacherEmployerQuantity, CObjPropertyValue(quantities.Format(g_DefaultTextFormat))));
    }
    Finish(run, step);
}

void CVantorPropertyEdits::ApplyMaximumPerGroup(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const CString title = SchemaCaption(run.document, kKindActivity, kPropMaxStudentsPerGroup);
    CVantorPropertyEditStep step = MakeStep(run, title, kStepMask);
    if (step.Begin() && edit.rowObject != nullptr) {
        // The row's object is the group, and its reference carries the maximum as the quantity.
        // The quantity is a short, so it reaches up to 32767.
        const CDataObj group(edit.rowObject, static_cast<short>(IntegerOf(edit.text)));
        for (int i = 0; i < run.selection.GetCount(); ++i) {
            CObj* activity = run.selection.GetPtrAt(i)->m_pObj;
            if (activity == nullptr || activity->m_kind != kKindActivity)
                continue;
            CObjProperty maxima;
            activity->GetPropertyValue(maxima, kPropMaxStudentsPerGroup);
            // Each activity's own list is read, changed for this one group and written back, so
            // its maxima for other groups stay and may differ between the activities.
            CDataObjs groups = maxima.GetRefs();
            groups.SetQuantityOf(group, false);
            activity->SetPropertyValue(CObjProperty(kPropMaxStudentsPerGroup, CObjPropertyValue(groups)));
        }
    }
    Finish(run, step);
}
