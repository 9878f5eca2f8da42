// One property row of the properties pane: whether the property gets a row, the editor of its value
// cell, the value common to the selection, the count in its caption, the Scheduled column, the mark
// of an invalid value, the enroll link, and the texts the collections give callback cells.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjHuman.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/collections/ObjsSubjectsDictionary.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorView.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "views/panes/properties/VantorPropertyRows.h"
#include "views/panes/properties/VantorJobCodes.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <array>

namespace values = property_row_values;

namespace {

constexpr COLORREF kInvalidColor = 255;

bool IsActivityOrSet(const CObj& object)
{
    return object.m_kind == kKindActivity || object.m_kind == kKindSet;
}

}  // namespace

// Decides whether the property gets a row, then inserts it with caption, editor and child rows,
// but without its value, which FillPropertyRow sets afterwards. Returns null if the property does
// not apply, so callers must test the result.
HTREEITEM CVantorBarMiniProperties::AddPropertyRow(CObj& object, const CObjPropertyInfo& info, HTREEITEM parent,
                                                   CObj* extra)
{
    const int propId = info.GetPropertyId();
    CObjSchool* const school = Doc()->GetSchool();
    // The order follows the property ids from kPropRoomMaxPeople on: offset 0 is checked against
    // teachers, 1 against groups and 2 against activities. A change to either order must be made
    // in both.
    static constexpr std::array kCapacityKinds{kKindTeacher, kKindGroup, kKindActivity};
    // These planned and scheduled figures get a row only while a single object is selected.
    if (m_browses.GetSelection().GetCount() > 1
        && (values::IsIn(propId, kPropTotalPlannedQty, kPropUnscheduled) || propId == kPropUnassignedQty
            || propId == kPropActivityScheduled || propId == kPropActivityUnscheduled))
        return nullptr;
    if (values::IsIn(propId, kPropRoomMaxPeople, kPropRoomMaxActivities)
        && (!object.IsActive()
            || !school->IsKindUsed(kCapacityKinds[static_cast<size_t>(propId - kPropRoomMaxPeople)])))
        return nullptr;
    // In both ranges the distance from the first id is the kind number, so the id
    // kPropScaleAllFirst + 2 asks whether kind 2 is used.
    if ((values::IsIn(propId, kPropScaleAllFirst, kPropScaleAllLast) && !school->IsKindUsed(propId - kPropScaleAllFirst))
        || (values::IsIn(propId, kPropScaleObjsFirst, kPropScaleObjsLast) && !school->IsKindUsed(propId - kPropScaleObjsFirst)))
        return nullptr;
    if (propId == kPropListOnline) {
        const CObjs* const periods = school->GetObjs(kKindPeriod);
        if (periods == nullptr || !periods->m_infos.IsEnabled(kPropPeriodOnline))
            return nullptr;
    }
    // A negative m_nRefKind means the property refers to no kind. Otherwise the row is dropped
    // when the institution does not use that kind.
    if (info.m_nRefKind >= 0 && !school->IsKindUsed(info.m_nRefKind))
        return nullptr;

    const HTREEITEM row = m_tree.InsertItem(
        extra != nullptr ? CDataStringID(extra->m_selfRef.Format(CObjTextFormat())) : info.GetCaption(), parent, TVI_LAST);
    if (row == nullptr)
        return nullptr;
    // The property id as item data is what group lookup, count captions and computed texts later
    // read back from the row.
    m_tree.SetItemData(row, static_cast<DWORD>(propId));
    if (extra != nullptr) {
        m_tree.SetItemBold(row, 0, true);
        // Keeps the extra object with the row, which lets later steps choose its entry from a
        // value that maps objects to lists.
        m_rowRelated[row] = CDataObjs(extra->m_selfRef);
    }
    if (propId == kPropTerms && m_view.HasRecurrenceProperties())
        m_tree.SetItemBold(row, values::kValueColumn, true);
    if (propId == kPropDeleted || (propId == kPropName && !info.m_bReadOnly) || propId == kPropScaleAllObjects
        || propId == kPropListAllDays) {
        m_tree.SetItemBold(row, 0, true);
        m_tree.SetItemBold(row, values::kValueColumn, true);
    }
    if (const int kind = GetPropertyEditKind(&object, info); kind != values::kEditNone)
        m_tree.SetItemEditKind(row, values::kValueColumn, kind);

    // Rows whose values are listed as child rows beneath them, provided the whole selection shares
    // the value.
    const bool listRow = propId == kPropStudentGroups || propId == kPropTeacherGroups
        || propId == property_rows::kActivityStudents || propId == kPropGroupStudents || propId == kPropGroupTeachers
        || (propId == kPropMaxStudentsPerGroup && object.m_kind == kKindActivity);
    CObjs* const students = school->GetObjs(kKindStudent);
    // The students' subjects are left out when they are kept per term, since AddObjectRow then
    // puts term rows under that row. No students collection counts as not per term, as it does
    // there.
    const bool subjectRow = propId == kPropTeacherSubjects || propId == kPropStudentTermSubjects
        || (propId == kPropStudentSubjects && (students == nullptr || !values::FlagOf(*students, kPropSubjectsPerTerm)));
    // Child rows are filled only for a value common to the selection, because with differing
    // values there is no single list to show.
    if (subjectRow && m_edits.IsSelectionValueUniform(object.m_kind, propId)) {
        m_tree.SetItemChildrenPending(row, true);
        m_tree.SetItemObject(row, &object);
        FillSubjectRows(object, row);
    } else if (subjectRow) {
        // With differing subjects, a student's row offers the enroll link in place of the list.
        if (object.m_kind == kKindStudent)
            AddEnrollLinkRow(row);
        if (IsItemExpanded(row))
            m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
    } else if (listRow && m_edits.IsSelectionValueUniform(object.m_kind, propId)) {
        m_tree.SetItemChildrenPending(row, true);
        m_tree.SetItemObject(row, &object);
        FillListRow(propId, object, row);
    } else if (propId == kPropMaxPlannedQty && object.m_kind == kKindTeacher) {
        m_tree.SetItemObject(row, &object);
        FillEmployerRows(object, row);
    }
    return row;
}

// The value type gives a first answer and the tests after it override it in turn, so their order
// matters. A null object stops after the tests that need only the schema.
int CVantorBarMiniProperties::GetPropertyEditKind(CObj* object, const CObjPropertyInfo& info)
{
    const int propId = info.GetPropertyId();
    const CObjPropertyInfo* typed = &info;
    // Subject types and levels take their value type and choices from the activities' schema. The
    // read-only flag below is still that of the property's own entry.
    if (propId == kPropSubjectTypes || propId == kPropSubjectLevels)
        if (const CObjPropertyInfo* const activities
            = FindInfo(kKindActivity, propId == kPropSubjectTypes ? kPropActivityTypes : kPropLevels))
            typed = activities;
    int kind = values::kEditNone;
    switch (typed->GetValueType()) {
    case PROP_TYPE_BOOL:
        kind = values::kEditYesNo;
        break;
    case PROP_TYPE_COLOR:
        kind = values::kEditColor;
        break;
    case PROP_TYPE_INT:
    case PROP_TYPE_DECIMAL:
        kind = values::kEditNumber;
        break;
    case PROP_TYPE_TIME:
        kind = values::kEditTime;
        break;
    case PROP_TYPE_DURATION:
        kind = values::kEditDuration;
        break;
    case PROP_TYPE_DATE:
        kind = values::kEditDate;
        break;
    case PROP_TYPE_TEXT:
        // A text property with predefined choices is picked from a list instead of typed.
        kind = typed->m_pChoices != nullptr ? values::kEditChoices : values::kEditText;
        break;
    case PROP_TYPE_OBJ:
    case PROP_TYPE_OBJS:
    case PROP_TYPE_OBJS_MAP:
    case PROP_TYPE_ENUM:
    case PROP_TYPE_ENUMS:
        kind = values::kEditChoices;
        break;
    default:
        break;
    }
    if (propId == kPropActivityStudentsTotal || propId == kPropGroupStudentsTotal || info.m_bReadOnly)
        kind = values::kEditNone;
    if (propId == kPropTeacherJobCode && HasJobCodeFiles())
        kind = values::kEditTextWithChoices;
    if (object == nullptr)
        return kind;
    // If the selection may not be edited, every value cell of an activity is locked, whatever its
    // type.
    if (object->m_kind == kKindActivity) {
        CDataObjs selection = m_browses.GetSelection();
        if (!m_edits.CanEditSelection(selection, nullptr))
            return values::kEditNone;
    }
    const bool nameOrCode = propId == kPropName || propId == kPropShortName;
    if (nameOrCode && object->m_kind == kKindSubject && m_subjects->HasDictionary())
        kind = values::kEditTextWithChoices;
    // Must come after the dictionary test: with two subjects selected, the name first gets the
    // editor with choices and then loses it, as one name cannot be given to several objects at
    // once.
    if (nameOrCode && CountSelected(object->m_kind) > 1)
        kind = values::kEditNone;
    return kind;
}

// Fetches the value, sets the text, and then adds count, Scheduled column and invalid mark, which
// all build on the row's object and value. Any null argument makes it do nothing.
void CVantorBarMiniProperties::FillPropertyRow(HTREEITEM row, CObj* object, const CObjPropertyInfo* info)
{
    if (row == nullptr || object == nullptr || info == nullptr)
        return;
    const int propId = info->GetPropertyId();
    CObjProperty value;
    // Activity rows shown while a set is selected, and the rows of a collection, take the object's
    // own value. In other cases the value is the one for the whole selection.
    const bool inSelectedSet = object->m_kind == kKindActivity && m_browses.GetSelection().CountKind(kKindSet) > 0;
    if (inSelectedSet || object->m_kind == kKindCollection) {
        object->GetPropertyValue(value, propId);
        value.MakeOwned();
    } else {
        value = m_edits.GetSelectionValue(object->m_kind, propId, nullptr);
        if (value.HasValue()) {
            // An earlier value of the same property is dropped before the new one is added, so
            // refilling a row does not pile up entries. Counting down keeps the remaining indexes
            // right while entries are removed.
            for (int index = m_values.GetCount() - 1; index >= 0; --index)
                if (m_values.GetPtrAt(index)->GetPropertyId() == propId)
                    m_values.RemoveAt(index, false);
            m_values.Add(value);
        }
    }
    // Set before the early return below, because OnTreeGetDispText finds the object through the
    // row when the tree asks for a computed text.
    m_tree.SetItemObject(row, object);
    // Computed texts are fetched on demand, so such a row gets no count, Scheduled column or
    // invalid mark. The two subject lists are exempt and go on to the steps below.
    if (info->m_bComputed && propId != kPropSubjectStudents && propId != kPropStudentSubjects) {
        m_tree.SetItemTextCallback(row, values::kValueColumn, true);
        return;
    }
    const auto shown = m_rowProperty.find(row);
    // A row without an entry in m_rowProperty shows its objects by name; sub-rows have the id of
    // the property they print instead.
    const int shownId = shown != m_rowProperty.end() ? shown->second : kPropName;
    const CDataObjs* const related = GetItemRelated(row);
    // On a term's row this is the term, which selects the part of the value to print; on other
    // rows without a related object it is null.
    CObj* const owner = related != nullptr && !related->IsEmpty() ? related->GetPtrAt(0)->m_pObj : nullptr;
    m_tree.SetItemText(row, values::kValueColumn,
                       CDataStringID(value.FormatWith(object->GetObjs(object->m_kind), shownId, owner, 0, 0)));
    // The shown property belongs to the referenced objects, so its caption comes from the schema
    // of their kind.
    if (shownId != kPropName)
        if (const CObjPropertyInfo* const caption = FindInfo(info->m_nRefKind, shownId))
            m_tree.SetItemText(row, 0, caption->GetCaption());
    if (value.GetValueType() == PROP_TYPE_BOOL && m_tree.GetItemCheckKind(row) != 0) {
        bool checked = false;
        value.CopyValueTo(&checked);
        m_tree.SetItemCheckBox(row, true, checked, false);
        m_tree.SetItemBold(row, 0, checked);
    }
    // The count is worked into the caption the row has at this point, so this must follow the
    // change of caption above.
    UpdateRowCountCaption(row, *object, value);
    ShowScheduledColumn(row, *object, propId);
    MarkInvalidValue(row, *object, propId, value);
}

// Returns whether the caption changed. It can be called again on the same row: an unchanged text
// is not written.
bool CVantorBarMiniProperties::SetRowCountCaption(HTREEITEM row, int count)
{
    const CString current = m_tree.GetItemText(row, 0);
    const int propId = static_cast<int>(m_tree.GetItemData(row));
    // A caption that names a kind is the schema row's phrase; the cell itself may hold a count already.
    CObj* const object = m_tree.GetItemObject(row);
    // A row with a related object, such as a term, is captioned with that object and not with the
    // schema's phrase, so it skips the search for a kind and goes through FormatNameCount.
    const CObjPropertyInfo* const info = object != nullptr && GetItemRelated(row) == nullptr
        ? FindInfo(object->m_kind, propId)
        : nullptr;
    const int phrase = info != nullptr ? info->GetCaption().GetPhraseId() : 0;
    const int kind = phrase > 0 ? GetKindFromPhrase(static_cast<UINT>(phrase)) : -1;
    CString caption;
    if (kind >= 0 && count >= 1) {
        caption = FormatKindCount(count, kind, false, CString(), CString());
    } else {
        // At a count of 1 the flag is false for these two properties and true for the others; at 0
        // it is true for all of them.
        const bool onlyZeroHidden = propId == kPropActivityScheduled || propId == kPropMaxStudentsPerGroup;
        caption = FormatNameCount(count, current, onlyZeroHidden ? count < 1 : true, CString(), CString());
    }
    if (caption == current)
        return false;
    m_tree.SetItemText(row, 0, CDataStringID(caption));
    return true;
}

// Lists, maps and enum lists are counted from the value, and the male and female rows of an
// activity from its students. Other rows return early and keep their caption, as does the row of a
// student's groups.
void CVantorBarMiniProperties::UpdateRowCountCaption(HTREEITEM row, CObj& object, const CObjProperty& value)
{
    const int propId = static_cast<int>(m_tree.GetItemData(row));
    // An empty value has no type of its own, so the property's type is used. A list row without a
    // value then still reaches the caption, with a count of 0.
    const int type = value.GetValueType() != PROP_TYPE_NONE ? value.GetValueType() : GetPropertyValueType(propId);
    int count = 0;
    if ((type != PROP_TYPE_OBJS && type != PROP_TYPE_OBJS_MAP && type != PROP_TYPE_ENUMS)
        || propId == kPropStudentGroups) {
        if ((propId != kPropMaxStudentsMale && propId != kPropMaxStudentsFemale) || object.m_kind != kKindActivity)
            return;
        // The distance from kPropMaxStudents is compared with m_gender directly: the row with id
        // kPropMaxStudents + 1 counts live students whose m_gender is 1. The ids must therefore
        // stay in step with the gender values.
        const int gender = propId - kPropMaxStudents;
        const auto& students = static_cast<CObjActivity&>(object).m_students;
        for (int index = 0; index < students.GetCount(); ++index)
            if (auto* const student = dynamic_cast<CObjHuman*>(students.GetPtrAt(index)->m_pObj);
                student != nullptr && !student->IsDeleted() && student->m_gender == gender)
                ++count;
    } else if (value.HasValue() && type == PROP_TYPE_OBJS) {
        const auto& list = *static_cast<const CDataObjs*>(value.GetValuePtr());
        if (propId == kPropMaxStudentsPerGroup) {
            // Sums quantities instead of counting entries, and a quantity below 1 counts as 1:
            // entries with 0, 1 and 3 give 5.
            for (int index = 0; index < list.GetCount(); ++index)
                count += std::max(1, static_cast<int>(list.GetPtrAt(index)->m_qty));
        } else {
            count = list.CountLive();
        }
    } else if (value.HasValue() && type == PROP_TYPE_OBJS_MAP) {
        const CDataObjs* const related = GetItemRelated(row);
        const auto& map = *static_cast<const CDataObjsMapObjs*>(value.GetValuePtr());
        // A map is counted for the row's related object alone. Without one, or without an entry
        // for it, the count stays 0.
        if (const CDataObjs* const list = related != nullptr && !related->IsEmpty() ? map.Lookup(*related->GetPtrAt(0)) : nullptr)
            count = list->CountLive();
    } else if (value.HasValue() && type == PROP_TYPE_ENUMS) {
        count = static_cast<const CDataEnums*>(value.GetValuePtr())->GetCount();
    }
    SetRowCountCaption(row, count);
    if (propId == kPropStudentSubjects)
        m_tree.SetItemBold(row, 0, count > 0);
}

// Turns on the Scheduled cell only while exactly one object is selected, for an activity's
// resource rows and for the time rows of activities and sets.
void CVantorBarMiniProperties::ShowScheduledColumn(HTREEITEM row, CObj& object, int propId)
{
    if (m_browses.GetSelection().GetCount() != 1)
        return;
    bool shown = false;
    if (object.m_kind == kKindActivity && (values::IsIn(propId, kPropActivityTeachers, kPropObservers)
                                           || propId == kPropActivityStudentsTotal)) {
        // From kPropMainTeachers up to the end of the range, the rows stand for teachers. Below
        // it, the distance from kPropActivityTeachers is the kind number, so the id
        // kPropActivityTeachers + 3 means kind 3.
        const int kind = propId == kPropActivityStudentsTotal ? kKindStudent
            : propId >= kPropMainTeachers                     ? kKindTeacher
                                                              : propId - kPropActivityTeachers;
        CObjs* const activities = object.GetObjs(kKindActivity);
        shown = activities != nullptr && activities->HasFlag(kind) && static_cast<CObjActivity&>(object).IsRefsOpen(kind);
    } else if (IsActivityOrSet(object)) {
        static constexpr std::array kTimeRows{kPropDays,     kPropPeriods,   kPropWeeks,    kPropTerms,
                                              kPropOccurrences, kPropWeekdays, kPropStartTime, kPropEndTime,
                                              kPropFromDate, kPropToDate};
        shown = std::ranges::find(kTimeRows, propId) != kTimeRows.end();
    }
    if (!shown)
        return;
    m_tree.SetItemSpan(row, values::kValueColumn, 0);
    // The text is not stored in the row; the tree asks for it through OnTreeGetDispText.
    m_tree.SetItemTextCallback(row, values::kScheduledColumn, true);
}

// Marks the value cell and nothing else: the value stays as entered. The rules differ by kind, and
// a time or date that is not given does not lead to a mark.
void CVantorBarMiniProperties::MarkInvalidValue(HTREEITEM row, CObj& object, int propId, const CObjProperty& value)
{
    bool invalid = false;
    if (IsActivityOrSet(object) && (propId == kPropStartTime || propId == kPropEndTime)) {
        const CSchedTime day = Doc()->GetDayRange();
        const int start = values::IntOf(object, kPropStartTime);
        const int end = values::IntOf(object, kPropEndTime);
        // The value -1 stands for no time. With a day from 480 to 1080, 470 and 1090 are outside,
        // while 480, 1080 and -1 are not.
        const auto outside = [&](int minutes) { return minutes != -1 && (minutes < day.m_start || minutes > day.m_end); };
        // A start is checked only against the day, so when the two are out of order the mark falls
        // on the end. Equal start and end are marked too.
        invalid = propId == kPropStartTime ? outside(start)
                                           : (start != -1 && end != -1 && start >= end) || outside(end);
    } else if (object.m_kind == kKindTimeScale && propId == kPropScaleEndTime) {
        const int start = values::IntOf(object, kPropScaleStartTime);
        const int end = values::IntOf(value);
        // Unlike an activity's times, a scale whose end equals its start is not marked.
        invalid = value.HasValue() && start != -1 && end != -1 && end < start;
    } else if (object.m_kind == kKindPeriod && (propId == kPropPeriodStartTime || propId == kPropPeriodEndTime)) {
        // The document moves a period's times onto its scale as it builds the lesson times.
        const auto& period = static_cast<const CObjLesson&>(object);
        // A time the document had to move is marked: a start of 470 normalized to 480 differs and
        // so counts as invalid. An end of 0 is marked whenever a normalized end exists, even if
        // the two are equal.
        invalid = propId == kPropPeriodStartTime
            ? period.m_start != -1 && period.m_normalizedStart != -1 && period.m_normalizedStart != period.m_start
            : period.m_end != -1 && period.m_normalizedEnd != -1
                && (period.m_normalizedEnd != period.m_end || period.m_end == 0);
    } else if ((IsActivityOrSet(object) && propId == kPropToDate)
               || ((object.m_kind == kKindTerm || object.m_kind == kKindHoliday) && propId == kPropEndDate)) {
        CObjProperty startValue;
        object.GetPropertyValue(startValue, propId == kPropToDate ? kPropFromDate : kPropStartDate);
        COleDateTime start = NoDate();
        COleDateTime end = NoDate();
        startValue.CopyValueTo(&start);
        value.CopyValueTo(&end);
        // Both dates need a valid status, so an open start or end passes. An end on the start date
        // passes as well.
        invalid = start.GetStatus() == COleDateTime::valid && end.GetStatus() == COleDateTime::valid && end < start;
    }
    if (!invalid)
        return;
    m_tree.SetItemUnderline(row, values::kValueColumn, true);
    m_tree.SetItemColor(row, values::kValueColumn, kInvalidColor);
}

// Puts the link first among the row's children. A row whose children are still pending gets none,
// nor does any row while the command is disabled.
void CVantorBarMiniProperties::AddEnrollLinkRow(HTREEITEM parent)
{
    if (!Doc()->IsCommandEnabled(kEnrollCommand) || m_tree.IsItemChildrenPending(parent))
        return;
    const HTREEITEM link
        = m_tree.InsertItem(CDataStringID(LowerCaseAfterFirst(GetPhrase(kEnrollCommand)) + L" \u00BB"), parent, TVI_FIRST);
    m_tree.SetItemSpan(link, 0, m_tree.GetColumnCount());
    m_tree.SetItemData(link, kEnrollCommand);
    CCtrlTree::SetItemImage(link, GetPhraseImage(kEnrollCommand, std::max(0, UiIconSizeClass - 1)));
    m_tree.SetItemLinkButton(link, 0, true);
    m_tree.SetItemBold(link, 0, true);
}

// Supplies the texts of cells set to callback. Rows without an object, such as group and link
// rows, leave the record as it was.
void CVantorBarMiniProperties::OnTreeGetDispText(CCtrlTreeNotify& record)
{
    CObj* const object = m_tree.GetItemObject(record.item);
    CObjs* const objs = object != nullptr ? object->GetObjs(object->m_kind) : nullptr;
    if (objs == nullptr)
        return;
    // The collections compute the texts of their counted columns; they give no count of their own.
    CDataObjStr text;
    objs->GetComputedText(text, object, static_cast<int>(m_tree.GetItemData(record.item)), !record.drawing);
    record.text = text.m_strText;
}

// Returns true only if the collection has drawn the cell. Other controls, rows without an object
// and the caption column return false before the collection is asked.
bool CVantorBarMiniProperties::DrawCellText(CCtrlTree* control, CDataTree*, CDataTreeNode* node, int column,
                                            const CString& text, CGrfxDC* dc, const RECT& cell, int alignment)
{
    if (control != &m_tree || node == nullptr)
        return false;
    CObj* const object = m_tree.GetItemObject(node);
    CObjs* const objs = object != nullptr ? object->GetObjs(object->m_kind) : nullptr;
    return objs != nullptr && column >= values::kValueColumn
        && objs->DrawComputedCell(object, static_cast<int>(m_tree.GetItemData(node)), text, dc, cell,
                                  column == values::kScheduledColumn ? -alignment : alignment);
}
