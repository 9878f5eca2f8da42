/*
 * Takes one edited row through the checks that may refuse it to the one handler that applies it.
 * ApplyPropertyEdit builds a CEditRun, narrows or refuses the selection, and runs the first entry
 * of Families that matches the row. MakeStep, BeginStep and Finish belong in that order: Finish
 * copies the step's refusal and success into the run, which decides the return value and the time
 * warning. List edits go through MakeDelta and ApplyDelta, so that objects with different lists
 * keep the entries the user did not touch.
 */
#include "views/panes/properties/VantorPropertyEdits.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEditPhrases.h"
#include "views/panes/properties/VantorPropertyEditStep.h"
#include "views/panes/properties/VantorPropertyRows.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace phrases = property_edit_phrases;
namespace rows = property_rows;

namespace {

constexpr int kTimeTipTime = 3000;

// As long as a description balloon stays.
int RefusalTipTime(const CString& text)
{
    // The length takes over from the 4000 ms floor at 73 characters: 72 give 3960 and so 4000, 100
    // give 5500.
    return std::max(4000, 55 * text.GetLength());
}

bool IsIn(int propId, int first, int last)
{
    // Both ends count, so an id numbered between first and last joins the family that uses the
    // range.
    return propId >= first && propId <= last;
}

// The row ids of the families, in the order they are tried.
bool IsActivityResourceRow(int propId, int)
{
    return IsIn(propId, kPropActivityTeachers, kPropObservers);
}
bool IsActivityAmountRow(int propId, int)
{
    return IsIn(propId, kPropLengthText, kPropQuantityText);
}
bool IsSameDayAsRow(int propId, int)
{
    return propId == rows::kSameDayAs;
}
bool IsCellTimeRow(int propId, int)
{
    return propId == kPropCellDays || propId == kPropCellStartTime || propId == kPropCellEndTime;
}
bool IsCellPeriodRow(int propId, int)
{
    return propId == kPropCellPeriods;
}
bool IsCellResourceRow(int propId, int)
{
    return IsIn(propId, kPropCellChoicesFirst, kPropChosenObservers) || IsIn(propId, kPropCellStartRoom, kPropCellEndRoom);
}
bool IsCellNoteRow(int propId, int)
{
    return propId == kPropCellNote;
}
bool IsCellSequenceRow(int propId, int)
{
    return propId == kPropCellManualSeqNum;
}
bool IsCellTextRow(int propId, int kind)
{
    // With another kind the same id, extras from kPropFirstExtra upward included, goes on to the
    // later families.
    return kind == kKindCell && (propId == kPropCellType || propId == kPropCellLink || propId >= kPropFirstExtra);
}
bool IsCellColorRow(int propId, int)
{
    return propId == kPropCellBlockColor;
}
bool IsQuantityPerEmployerRow(int propId, int)
{
    return propId == kPropTeacherEmployerQuantity;
}
bool IsMaximumPerGroupRow(int propId, int)
{
    return propId == kPropGroupMaxStudents;
}
bool IsCellChoiceRow(int propId, int)
{
    return IsIn(propId, rows::kCellChosenFirst, rows::kCellChosenObservers)
           || IsIn(propId, rows::kCellChosenStartRoom, rows::kCellChosenEndRoom);
}
// Matches whatever reaches it, so its entry has to stay last; a family placed after it would never
// run.
bool IsAnyRow(int, int)
{
    return true;
}

}  // namespace

std::span<const CVantorPropertyEdits::CFamily> CVantorPropertyEdits::Families()
{
    // The search stops at the first match, so a row that satisfies two tests belongs to the
    // earlier entry. The array's size is part of its type and must grow with an added family.
    static constexpr std::array<CFamily, 14> kFamilies{{
        {&IsActivityResourceRow, &CVantorPropertyEdits::ApplyActivityResources},
        {&IsActivityAmountRow, &CVantorPropertyEdits::ApplyActivityAmount},
        {&IsSameDayAsRow, &CVantorPropertyEdits::ApplySameDayAs},
        {&IsCellTimeRow, &CVantorPropertyEdits::ApplyCellTimes},
        {&IsCellPeriodRow, &CVantorPropertyEdits::ApplyCellPeriod},
        {&IsCellResourceRow, &CVantorPropertyEdits::ApplyCellResources},
        {&IsCellNoteRow, &CVantorPropertyEdits::ApplyCellNote},
        {&IsCellSequenceRow, &CVantorPropertyEdits::ApplyCellSequence},
        {&IsCellTextRow, &CVantorPropertyEdits::ApplyCellText},
        {&IsCellColorRow, &CVantorPropertyEdits::ApplyCellColor},
        {&IsQuantityPerEmployerRow, &CVantorPropertyEdits::ApplyQuantityPerEmployer},
        {&IsMaximumPerGroupRow, &CVantorPropertyEdits::ApplyMaximumPerGroup},
        {&IsCellChoiceRow, &CVantorPropertyEdits::ApplyCellChoices},
        {&IsAnyRow, &CVantorPropertyEdits::ApplyGeneric},
    }};
    return kFamilies;
}

bool CVantorPropertyEdits::ApplyPropertyEdit(const CVantorPropertyEditInput& edit, CDataObjs& selection)
{
    CVantorDoc* document = GetCurrentDoc();
    if (document == nullptr)
        return false;
    bool received = false;
    // Whether a step is open is asked before the edit begins one: with none open the edit owns its
    // step, otherwise it joins. The run refers to the selection itself, so the replacement and
    // narrowing below reach the handlers.
    CEditRun run{edit, selection, *document, !document->GetUndo().GetOpenStep(&received)};

    // A row of one member activity shown inside a set.
    if (FirstKind(selection) == kKindSet && edit.rowObject != nullptr && edit.rowObject->m_kind == kKindActivity)
        selection = CDataObjs(edit.rowObject->m_selfRef);
    // The week of planned days is never cleared from the pane.
    if (edit.propertyId == kPropParents && FirstKind(selection) == kKindDay
        && edit.editor == CVantorPropertyEditInput::kChoicesEditor && (edit.choices == nullptr || edit.choices->IsEmpty()))
        return false;

    if (edit.newActivitySelected) {
        ApplyNewActivity(run);
    } else {
        // Every caller reaches objects through here, so the department and Changes-mode rules hold
        // for all of them; cells make their own daily-change copies.
        CString message;
        // The tab's kind picks the check, not the selection's content. CanEditSelection can remove
        // objects even when it returns true, so it must run before a family reads the selection.
        const bool editable = edit.kind == kKindCell ? CanEditCells(edit, &message) : CanEditSelection(selection, &message);
        if (!editable) {
            if (m_host != nullptr)
                m_host->ShowTip(CString(), message, edit.rowRect, RefusalTipTime(message));
            return false;
        }
        for (const CFamily& family : Families()) {
            if (family.matches(edit.propertyId, edit.kind)) {
                (this->*family.apply)(run);
                break;
            }
        }
    }
    // The ended flag stays false when the edit joined an open step, or when its own was taken back
    // or found empty, so the warning follows only a change recorded by the edit itself.
    if (!run.refused && run.own && run.ended)
        CheckEditedTime(edit);
    return !run.refused;
}

bool CVantorPropertyEdits::CanEditSelection(CDataObjs& selection, CString* message)
{
    const CString currentDepartment;
    if (selection.AnyOutsideDepartment(currentDepartment)) {
        // A mixed selection is narrowed, not refused: of five objects with two outside, three go
        // on. The case of all outside is tested first, since removing them would leave an empty
        // list and no refusal.
        if (selection.AllOutsideDepartment(currentDepartment)) {
            if (message != nullptr)
                *message = GetPhrase(phrases::kOutsideDepartment);
            return false;
        }
        selection.RemoveOutsideDepartment(currentDepartment);
    }
    // Works on the narrowed list, so an activity removed above cannot cause the refusal. One
    // planned activity with cells refuses the whole selection; change copies and activities
    // without cells pass.
    if (GetScheduleMode() == kChangesMode) {
        for (int i = 0; i < selection.GetCount(); ++i) {
            auto* activity = dynamic_cast<CObjActivity*>(selection.GetPtrAt(i)->m_pObj);
            if (activity != nullptr && !activity->m_isChange && activity->CountCells() > 0) {
                if (message != nullptr)
                    *message = GetPhrase(phrases::kPlannedInChangesMode);
                return false;
            }
        }
    }
    return true;
}

bool CVantorPropertyEdits::CanEditCells(const CVantorPropertyEditInput& edit, CString* message) const
{
    // A given rowCells wins over the record even when its chain is empty.
    const CSchedCell* first = edit.rowCells != nullptr ? edit.rowCells->GetFirst()
                              : edit.rowRecord != nullptr ? edit.rowRecord->m_cells.GetFirst()
                                                          : nullptr;
    CDataObjs activities;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (cell->m_activity.m_pObj != nullptr)
            activities.Add(cell->m_activity);
    }
    // One activity inside the department lets the whole chain through; unlike in CanEditSelection,
    // nothing is taken out.
    if (!activities.AllOutsideDepartment(CString()))
        return true;
    if (message != nullptr)
        *message = GetPhrase(phrases::kOutsideDepartment);
    return false;
}

void CVantorPropertyEdits::CheckEditedTime(const CVantorPropertyEditInput& edit)
{
    if ((edit.propertyId != kPropStartTime && edit.propertyId != kPropEndTime) || edit.text.IsEmpty())
        return;
    CVantorDoc* document = GetCurrentDoc();
    if (document == nullptr || m_host == nullptr)
        return;
    const int minutes = ParseTimeOfDay(edit.text);
    const CSchedTime day = document->GetDayRange();
    // Both limits are still inside: with a range of 480 to 1020, 1020 passes and 1021 warns. The
    // time stays set either way.
    if (minutes < day.m_start || minutes > day.m_end)
        m_host->ShowTip(GetPhrase(phrases::kWarning), GetPhrase(phrases::kTimeOutsideScale), edit.rowRect,
                        kTimeTipTime);
}

CVantorPropertyEditStep CVantorPropertyEdits::MakeStep(const CEditRun& run, const CString& title, DWORD mask) const
{
    // The step cannot be copied, so it must be returned as this unnamed temporary, which is built
    // directly in the caller's variable.
    return CVantorPropertyEditStep(run.document.GetUndo(), run.own, run.edit.browse, title, mask, run.edit.rowRect);
}

bool CVantorPropertyEdits::BeginStep(CEditRun& run, CVantorPropertyEditStep& step)
{
    if (step.Begin())
        return true;
    // Makes ApplyPropertyEdit return false; the caller should leave before changing anything.
    run.refused = true;
    return false;
}

CString CVantorPropertyEdits::SchemaCaption(CVantorDoc& document, int kind, int propId)
{
    // A missing school, collection or property gives an empty caption.
    const CObjs* objs = document.GetSchool() != nullptr ? document.GetSchool()->GetObjs(kind) : nullptr;
    const CObjPropertyInfo* info = objs != nullptr ? objs->m_infos.Find(propId) : nullptr;
    return info != nullptr ? info->GetCaption().GetText() : CString();
}

void CVantorPropertyEdits::Finish(CEditRun& run, CVantorPropertyEditStep& step, const CSchedCellPtr* cells)
{
    // A step that was never begun because nothing differed leaves ended false and adds no refusal,
    // so the edit still counts as accepted. An earlier refusal in the run is kept.
    step.End(cells);
    run.refused = run.refused || step.IsRefused();
    run.ended = step.HasEnded();
}

int CVantorPropertyEdits::FirstKind(const CDataObjs& list)
{
    // The first object's kind stands for the whole list, and -1 for an empty one.
    return list.IsEmpty() ? -1 : list.GetPtrAt(0)->GetKind();
}

int CVantorPropertyEdits::IntegerOf(const CString& text)
{
    // Reading stops at the first character that is no digit: "12 h" gives 12, "h 12" gives 0.
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

int CVantorPropertyEdits::GetScheduleMode() const
{
    return m_host != nullptr ? m_host->GetScheduleMode() : 0;
}

const CObjProperty* CVantorPropertyEdits::FindUsableShown(const CVantorPropertyEditInput& edit, int propId)
{
    if (edit.shownValues == nullptr)
        return nullptr;
    const CObjProperty* shown = nullptr;
    for (int i = 0; i < edit.shownValues->GetCount() && shown == nullptr; ++i) {
        if (edit.shownValues->GetPtrAt(i)->GetPropertyId() == propId)
            shown = edit.shownValues->GetPtrAt(i);
    }
    if (shown == nullptr || !shown->HasValue())
        return nullptr;
    if (edit.editor == CVantorPropertyEditInput::kChoicesEditor) {
        if (edit.replace)
            return nullptr;
        // Null choices skip this test, so unchecking everything still finds the shown list, and
        // the difference then removes its entries.
        if (edit.choices != nullptr && shown->GetValueType() == PROP_TYPE_OBJS
            && shown->GetRefs().GetFlags() != edit.choices->GetFlags())
            return nullptr;
    }
    return shown;
}

CVantorPropertyEdits::CListDelta CVantorPropertyEdits::MakeDelta(const CObjProperty& value, const CObjProperty& shown)
{
    // With A and B shown and B and C now checked, added becomes C and removed becomes A; B is in
    // neither and so is left alone on each object.
    CListDelta delta;
    delta.used = true;
    delta.added = value;
    delta.added.MakeOwned();
    delta.added.Subtract(shown);
    delta.removed = shown;
    delta.removed.MakeOwned();
    delta.removed.Subtract(value);
    return delta;
}

CVantorPropertyEdits::CListDelta CVantorPropertyEdits::DeltaFromShown(const CVantorPropertyEditInput& edit,
                                                                      const CObjProperty& value)
{
    const CObjProperty* shown = FindUsableShown(edit, value.GetPropertyId());
    // The unused delta means that no comparison was possible, which differs from a used one with
    // nothing added or removed.
    return shown != nullptr ? MakeDelta(value, *shown) : CListDelta();
}

WORD CVantorPropertyEdits::ChoicesTag(const CVantorPropertyEditInput& edit)
{
    return edit.choices != nullptr ? edit.choices->GetFlags() : 0;
}

CObjProperty CVantorPropertyEdits::ApplyDelta(const CObjProperty& own, const CListDelta& delta)
{
    // Works on a copy, leaving the object's own value as it was. With A removed and C added, an
    // object holding A and D ends with D and C, keeping the D that the pane did not show.
    CObjProperty value(own);
    value.MakeOwned();
    value.Subtract(delta.removed);
    value.Add(delta.added);
    return value;
}

CDataObjs CVantorPropertyEdits::CheckedObjects(const CVantorPropertyEditInput& edit)
{
    CDataObjs checked;
    // Another editor, or no checked entries, gives an empty list.
    if (edit.editor == CVantorPropertyEditInput::kChoicesEditor && edit.choices != nullptr)
        checked.SetFromCountedList(*edit.choices, -1);
    return checked;
}
