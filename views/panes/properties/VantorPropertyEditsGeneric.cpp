// The generic path of the property edits: one value set on every selected object of the first
// object's kind.

#include "views/panes/properties/VantorPropertyEdits.h"

#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataEnums.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/panes/properties/VantorPropertyEditHost.h"
#include "views/panes/properties/VantorPropertyEditPhrases.h"
#include "views/panes/properties/VantorPropertyEditProgress.h"
#include "views/panes/properties/VantorPropertyEditStep.h"
#include "vocabulary/PhraseLookup.h"

namespace phrases = property_edit_phrases;

namespace {

// An edit of a property is turned into one typed value by ParseValue and then set on the
// selection, skipping objects of another kind than the first. Where the pane has shown a list,
// only the difference from it is applied, so each object keeps the rest of its own list. Before
// that, the selection may be swapped for activities of a daily change, and a placeholder in a set
// list for a newly created set. These steps run between the begin of the step and Finish, because
// they change data too.
constexpr wchar_t kInfinity[] = L"\u221E";

bool IsListType(int type)
{
    // For these types an edit can be applied as a difference; values of other types are replaced
    // whole.
    return type == PROP_TYPE_OBJS || type == PROP_TYPE_OBJS_MAP || type == PROP_TYPE_ENUMS;
}

bool IsPeriodTime(int propId)
{
    return propId == kPropPeriodStartTime || propId == kPropPeriodEndTime;
}

int IntOf(const CObjProperty& value)
{
    // The number starts at 0, which stays the result if the value has no integer to copy.
    int number = 0;
    value.CopyValueTo(&number);
    return number;
}

CObjProperty IntProperty(int propId, int number)
{
    return CObjProperty(propId, CObjPropertyValue(number));
}

// A participation tag on a reference list; other values keep theirs.
void SetListTag(CObjProperty& value, WORD tag)
{
    if (tag != 0 && value.GetValueType() == PROP_TYPE_OBJS && value.HasValue()) {
        // The list is made the value's own before it is written to, so that a list shared with
        // another value does not get the tag. The tag then replaces all flags of the list.
        value.MakeOwned();
        static_cast<CDataObjs*>(value.GetValuePtr())->SetFlags(tag);
    }
}

CDataObjs* ListOf(CObjProperty& value)
{
    // The pointer leads into the value itself, so changes through it change the value, and it is
    // good only as long as the value keeps that list. ReplaceNewSet relies on this.
    return value.GetValueType() == PROP_TYPE_OBJS && value.HasValue() ? static_cast<CDataObjs*>(value.GetValuePtr())
                                                                     : nullptr;
}

}  // namespace

void CVantorPropertyEdits::ApplyGeneric(CEditRun& run)
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    CDataObjs& selection = run.selection;
    if (selection.IsEmpty())
        return;
    DWORD mask = kStepMask;
    if (IsPeriodTime(propId))
        mask = 0;
    else if (propId == kPropSetType)
        mask &= ~DWORD{1};
    CVantorPropertyEditStep step = MakeStep(run, GetPhrase(phrases::kResource), mask);
    if (!BeginStep(run, step))
        return;
    // This has to come after the begin of the step, as it creates activities and moves cells,
    // which belong to the same step as the edit.
    if (GetScheduleMode() == kChangesMode && edit.kind == kKindCell)
        MakeDailyChangeSelection(run);
    // An activity's property may be edited while sets are selected. The row's object then decides:
    // an activity becomes the only target, and a set narrows the selection to its sets.
    if (edit.kind == kKindActivity && FirstKind(selection) == kKindSet && edit.rowObject != nullptr) {
        if (edit.rowObject->m_kind == kKindActivity)
            selection = CDataObjs(edit.rowObject->m_selfRef);
        else if (edit.rowObject->m_kind == kKindSet)
            selection = selection.SelectKind(kKindSet, false);
    }
    // A subject's name and code come together from the dictionary.
    CString text = edit.text;
    // A choice from the dictionary sets the partner property here, and the edited one follows in
    // the common loop below. If the code is edited, the text is also swapped for the dictionary's
    // code; if the name is edited, the text stays.
    if ((propId == kPropName || propId == kPropShortName) && FirstKind(selection) == kKindSubject
        && edit.editor == CVantorPropertyEditInput::kChoicesEditor && edit.dictionaryName.has_value()) {
        CObj* subject = selection.GetPtrAt(0)->m_pObj;
        if (propId == kPropShortName) {
            text = edit.dictionaryCode;
            subject->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(*edit.dictionaryName)));
        } else {
            subject->SetPropertyValue(CObjProperty(kPropShortName, CObjPropertyValue(edit.dictionaryCode)));
        }
    }

    // The selection can be empty by now, although it was not at the start, for instance when no
    // cell gave a change activity. The step is already open, so it is still finished.
    CObj* first = selection.IsEmpty() ? nullptr : selection.GetPtrAt(0)->m_pObj;
    if (first == nullptr) {
        Finish(run, step);
        return;
    }
    // The first object's property info is used for reading the value and for the caption. It may
    // be missing, and both uses allow for null.
    const CObjs* schema = first->GetObjs(first->m_kind);
    const CObjPropertyInfo* info = schema != nullptr ? schema->m_infos.Find(propId) : nullptr;
    CObjProperty value = ParseValue(run, text, info);

    CListDelta delta;
    int shift = 0;
    bool timeShift = false;
    // The shown value is the base for a difference. Without a usable one the parsed value simply
    // replaces what the objects have.
    if (const CObjProperty* shown = FindUsableShown(edit, propId)) {
        if (value.GetValueType() == PROP_TYPE_OBJS_MAP && edit.rowOwners != nullptr && !edit.rowOwners->IsEmpty()) {
            // Only the owner's list is edited: the other owners keep theirs.
            CObjProperty ownerShown(*shown);
            // The copy is detached before the other keys are dropped from it, since the pane still
            // needs the shown map in full.
            ownerShown.MakeOwned();
            static_cast<CDataObjsMapObjs*>(ownerShown.GetValuePtr())->KeepOnlyKey(*edit.rowOwners->GetPtrAt(0));
            // The parsed value holds just this owner's list. Compared with the full map, the lists
            // of all other owners would count as removed.
            delta = MakeDelta(value, ownerShown);
        } else if (IsListType(value.GetValueType())) {
            delta = MakeDelta(value, *shown);
        } else if (IsPeriodTime(propId) && selection.CountKind(kKindPeriod) > 1) {
            // With several periods a typed time is a shift and not a common time: 480 shown and
            // 490 typed move each period by 10 minutes, so 540-585 becomes 550-595.
            timeShift = true;
            shift = IntOf(value) - IntOf(*shown);
        }
    }
    CObj* newSet = nullptr;
    // This runs after the delta is made, as the placeholder can stand in the value and in the
    // delta, and both must name the new set.
    if (propId == kPropActivitySet && first->m_kind == kKindActivity && !ReplaceNewSet(*first, value, delta, newSet)) {
        // Without the new set the activities would only leave theirs.
        run.refused = true;
        Finish(run, step);
        return;
    }
    WORD tag = 0;
    // 1 stands for taking part in all and 2 for not doing so. Without an answer the tag stays 0,
    // and SetListTag then leaves the list's flags alone.
    if ((propId == kPropGroupStudents || propId == kPropGroupTeachers) && edit.participateInAll.has_value())
        tag = *edit.participateInAll ? 1 : 2;
    SetListTag(value, tag);

    {
        CVantorPropertyEditProgress progress(m_host, info != nullptr ? info->GetCaption().GetText() : CString());
        const int count = selection.GetCount();
        for (int i = 0; i < count; ++i) {
            progress.Step(count - i);
            CObj* obj = selection.GetPtrAt(i)->m_pObj;
            // The value was read for the first object's kind, so objects of other kinds in a mixed
            // selection are left out.
            if (obj == nullptr || obj->m_kind != first->m_kind)
                continue;
            // For the set type, -1 is no value to store: it deletes the set.
            if (propId == kPropSetType && IntOf(value) == -1) {
                run.document.DeleteSet(obj);
            } else if (IsPeriodTime(propId)) {
                // Both times are read from the period and moved by the same amount, so each period
                // keeps its length. They are set in one call, so the document sees the new pair
                // together.
                if (timeShift) {
                    CObjProperty start;
                    CObjProperty end;
                    obj->GetPropertyValue(start, kPropPeriodStartTime);
                    obj->GetPropertyValue(end, kPropPeriodEndTime);
                    const CObjProperty newStart = IntProperty(kPropPeriodStartTime, IntOf(start) + shift);
                    const CObjProperty newEnd = IntProperty(kPropPeriodEndTime, IntOf(end) + shift);
                    run.document.SetPeriodTimes(obj, &newStart, &newEnd);
                } else {
                    // The value carries its property id, which tells whether it is the start or
                    // the end.
                    run.document.SetPeriodTimes(obj, &value, nullptr);
                }
            } else if (delta.used) {
                CObjProperty own;
                // The difference is applied to a fresh copy of each object's own list, so one
                // object's entries do not get into the next.
                obj->GetPropertyValue(own, propId);
                CObjProperty changed = ApplyDelta(own, delta);
                // The list now comes from the object and not from the parsed value, so the tag has
                // to be set on it once more.
                SetListTag(changed, tag);
                obj->SetPropertyValue(changed);
            } else {
                obj->SetPropertyValue(value);
            }
        }
    }
    // The move to the new set's row waits until the activities have been put into it.
    if (newSet != nullptr && m_host != nullptr)
        m_host->GoToActivityRow(newSet);
    Finish(run, step);
}

void CVantorPropertyEdits::MakeDailyChangeSelection(CEditRun& run)
{
    CDataObjs changes;
    // Without cells in the row the loop does not run, and the selection ends up empty.
    const CSchedCell* first = run.edit.rowCells != nullptr ? run.edit.rowCells->GetFirst() : nullptr;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        CObjActivity* activity = cell->GetActivity();
        if (activity == nullptr)
            continue;
        // An activity that is already a change is edited directly; another change made from it
        // would only double it.
        if (activity->m_isChange) {
            changes.Add(activity->m_selfRef);
            continue;
        }
        CObjActivity* change = run.document.NewChangeActivityFromCell(*cell);
        // If no change activity can be made, the cell stays where it is and its activity stays out
        // of the edit.
        if (change == nullptr)
            continue;
        // The original cell leaves before its copy is placed at the same time, so that the two do
        // not meet in the schedule.
        run.document.GetSchedules().RemoveCell(*cell);
        CSchedCell copy(*cell);
        // The copy keeps the time and the other data of the cell but belongs to the change
        // activity. The choices and the mark of a display copy are dropped, as it is now a placed
        // cell in its own right.
        copy.m_activity = change->m_selfRef;
        copy.CopyChoices(nullptr);
        copy.m_flags &= static_cast<BYTE>(~CSchedCell::kDisplayCopy);
        run.document.PlaceCell(copy, false, false, nullptr, nullptr, nullptr);
        changes.Add(change->m_selfRef);
    }
    // The change activities replace the selection, so the edit that follows leaves the regular
    // activities as they are.
    run.selection = changes;
}

CObjProperty CVantorPropertyEdits::ParseValue(const CEditRun& run, const CString& text, const CObjPropertyInfo* info) const
{
    const CVantorPropertyEditInput& edit = run.edit;
    const int propId = edit.propertyId;
    const bool choices = edit.editor == CVantorPropertyEditInput::kChoicesEditor && edit.choices != nullptr;
    const bool calendar = edit.editor == CVantorPropertyEditInput::kCalendarEditor;
    // The property's type decides how the input is read: some types use the text, others the
    // choices or dates of the editor. A case whose editor does not fit breaks out to the null
    // value at the end.
    switch (GetPropertyValueType(propId)) {
    case PROP_TYPE_BOOL:
        // Only the translated word for yes counts as true; any other text, an empty one too, gives
        // false.
        return CObjProperty(propId, CObjPropertyValue(text == GetPhrase(phrases::kYes)));
    case PROP_TYPE_COLOR: {
        CObjPropertyValue color;
        color.m_color = static_cast<COLORREF>(IntegerOf(text));
        return CObjProperty(propId, color);
    }
    case PROP_TYPE_OBJ:
        if (choices && !edit.choices->IsEmpty()) {
            CObj* chosen = edit.choices->GetAt(0).object;
            // A choice without an object gives an empty reference, which clears the property. An
            // empty choice list gives no reference but the null value at the end.
            return CObjProperty(propId, CObjPropertyValue(chosen != nullptr ? chosen->m_selfRef : CDataObj()));
        }
        break;
    case PROP_TYPE_OBJS:
        if (choices) {
            CDataObjs checked;
            checked.SetFromCountedList(*edit.choices, -1);
            return CObjProperty(propId, CObjPropertyValue(checked));
        }
        if (calendar && !edit.dates.empty()) {
            // Weeks and selection objects are stored as weeks, other lists as the day schedules of
            // the dates. Both are limited by the number of days the editor allows.
            const CDataObjs days = propId == kPropWeeks || propId == kPropSelectionObjects
                                       ? run.document.GetDatesWeeks(edit.dates, false, edit.maxSelCount)
                                       : run.document.GetDatesSchedules(0, edit.dates, false, edit.maxSelCount);
            return CObjProperty(propId, CObjPropertyValue(days));
        }
        break;
    case PROP_TYPE_OBJS_MAP:
        // A map needs an owner to file the choices under. Only the first owner of the row is used,
        // which matches the key kept in ApplyGeneric.
        if (choices && edit.rowOwners != nullptr && !edit.rowOwners->IsEmpty()) {
            CObjProperty value(propId, CObjPropertyValue());
            value.FromTreeChoices(*edit.choices, -1, edit.rowOwners->GetPtrAt(0)->m_pObj);
            return value;
        }
        break;
    case PROP_TYPE_INT: {
        const bool unbounded = info != nullptr && (info->m_bNegativeIsInfinite || info->m_bZeroIsInfinite);
        const CString trimmed = CString(text).Trim();
        // For properties where a negative or zero value means no limit, an empty text or the
        // infinity sign is read as -1. Without the info, or for bounded properties, the text goes
        // through IntegerOf like any other.
        if (unbounded && (trimmed.IsEmpty() || trimmed == kInfinity))
            return IntProperty(propId, -1);
        return IntProperty(propId, IntegerOf(text));
    }
    case PROP_TYPE_DECIMAL: {
        CObjPropertyValue decimal;
        decimal.m_decimal.Parse(text);
        return CObjProperty(propId, decimal);
    }
    case PROP_TYPE_ENUM:
        // -1 stands for no choice.
        return IntProperty(propId, choices && !edit.choices->IsEmpty() ? edit.firstItemData : -1);
    case PROP_TYPE_ENUMS:
        if (choices) {
            CDataEnums values;
            values.FromChoices(*edit.choices);
            return CObjProperty(propId, CObjPropertyValue(values));
        }
        break;
    case PROP_TYPE_TIME:
    case PROP_TYPE_DURATION:
        return IntProperty(propId, ParseTimeOfDay(text));
    case PROP_TYPE_DATE:
        if (calendar && !edit.dates.empty()) {
            CObjPropertyValue date;
            // A single date is stored, so of several picked dates the first one counts.
            date.m_date = edit.dates.front();
            return CObjProperty(propId, date);
        }
        break;
    case PROP_TYPE_TEXT:
        return CObjProperty(propId, CObjPropertyValue(text));
    default:
        break;
    }
    // The value is null but still carries the property id.
    return CObjProperty(propId, nullptr);
}

bool CVantorPropertyEdits::ReplaceNewSet(CObj& first, CObjProperty& value, CListDelta& delta, CObj*& newSet) const
{
    const auto* activities = dynamic_cast<const CObjsActivities*>(first.GetObjs(kKindActivity));
    CObj* placeholder = activities != nullptr ? activities->m_pNewSet : nullptr;
    CDataObjs* chosen = ListOf(value);
    // The added list counts only if the delta is in use; otherwise the value itself is what gets
    // set.
    CDataObjs* added = delta.used ? ListOf(delta.added) : nullptr;
    const auto holds = [placeholder](const CDataObjs* list) {
        return list != nullptr && list->Find(placeholder->m_selfRef) >= 0;
    };
    // The placeholder is tested for null first, because the lambda reads its reference. An edit
    // that does not name it returns true and leaves newSet null, so the caller goes on as usual.
    if (placeholder == nullptr || (!holds(chosen) && !holds(added)))
        return true;
    const CDataObj parent = first.GetParent();
    // The new set is created in the container two levels above the activity: the parent of its
    // parent. If the activity has no parent, the host gets null.
    CObj* container = parent.m_pObj != nullptr ? parent.m_pObj->GetParent().m_pObj : nullptr;
    newSet = m_host != nullptr ? m_host->CreateNewSet(container) : nullptr;
    // False is kept for this one case, and the lists still hold the placeholder then. The caller
    // refuses the edit before any activity is changed.
    if (newSet == nullptr)
        return false;
    for (CDataObjs* list : {chosen, added}) {
        if (list != nullptr) {
            // The swap is made in place in both lists, so it holds whether the caller then sets
            // the value or applies the delta.
            list->Remove(placeholder->m_selfRef);
            list->Add(newSet->m_selfRef);
        }
    }
    return true;
}
