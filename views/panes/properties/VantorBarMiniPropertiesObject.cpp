// The rows of an object in the properties pane: one row per property of its kind's schema that the
// institution uses, in schema order, some gathered under group rows, with the sub-rows of their
// column-width entries; a deleted object shows only its names and the deleted mark.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/collections/ObjsSemesters.h"
#include "model/institution/ObjSchool.h"
#include "views/VantorView.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "vocabulary/PhraseLookup.h"

#include <functional>
#include <vector>

namespace values = property_row_values;

namespace {

constexpr UINT kDeletedPhrase = 3809;
constexpr UINT kRecurrencePhrase = 5741;
constexpr UINT kCapacityPhrase = 5932;

// A set takes its schema row for these properties from the activities, as IsPropertyShown
// arranges.
bool IsTimeProperty(int propId)
{
    return values::IsIn(propId, kPropDays, kPropTerms) || values::IsIn(propId, kPropOccurrences, kPropWeekInterval);
}

// GetGroupRow gathers these rows under the recurrence group row when the view has recurrence
// properties; otherwise they stay at the parent's level.
bool IsRecurrenceRow(int propId)
{
    return IsTimeProperty(propId) || propId == kPropWeekdays || propId == kPropStartTime || propId == kPropEndTime
        || propId == kPropFromDate || propId == kPropToDate || propId == kPropTimes;
}

// A time scale has periods through a periods list that is not deleted.
bool HasLivePeriods(CObj& scale)
{
    // The child list may be null, both for the scale and for a periods list, and null counts as no
    // periods. The first list with a live period ends the search.
    const CDataObjs* const lists = scale.GetChildren();
    for (int index = 0; lists != nullptr && index < lists->GetCount(); ++index) {
        CObj* const list = lists->GetPtrAt(index)->m_pObj;
        const CDataObjs* const periods = list != nullptr && !list->IsDeleted() ? list->GetChildren() : nullptr;
        if (periods != nullptr && periods->CountLive() > 0)
            return true;
    }
    return false;
}

}  // namespace

// Returns null when there is no document, no school, no collection for the kind or no row for the
// property, so callers test the result. The row belongs to the collection's m_infos, not to the
// caller.
const CObjPropertyInfo* CVantorBarMiniProperties::FindInfo(int kind, int propId) const
{
    CVantorDoc* const document = Doc();
    CObjs* const objs = document != nullptr && document->GetSchool() != nullptr ? document->GetSchool()->GetObjs(kind)
                                                                              : nullptr;
    return objs != nullptr ? objs->m_infos.Find(propId) : nullptr;
}

// Called with TVI_ROOT it rebuilds the whole pane; called with another parent it only appends the
// object's rows under that item. Each schema row passes through IsPropertyShown, GetGroupRow and
// AddObjectRow, in that order, because the first may replace the schema row that the other two
// work with.
void CVantorBarMiniProperties::ShowObjectRows(CObj* object, HTREEITEM parent)
{
    if (object == nullptr || m_tree.m_hWnd == nullptr)
        return;
    const bool fromRoot = parent == TVI_ROOT;
    int redraw = 0;
    if (fromRoot) {
        // An open editor belongs to a row that ClearRows is about to remove, so the edit ends
        // first.
        if (m_tree.GetEditItem() != nullptr)
            m_tree.EndEdit(true, false, false, false);
        redraw = m_tree.SetRedraw(FALSE);
        ClearRows();
    }
    if (CObjs* const objs = object->GetObjs(object->m_kind)) {
        // The short form needs the whole selection of this kind to agree on the deleted mark. When
        // deleted and live objects are selected together, the full set of rows appears.
        if (object->IsDeleted() && m_edits.IsSelectionValueUniform(object->m_kind, kPropDeleted)) {
            AddDeletedRows(*object, *objs, parent);
        } else {
            // Rows whose group row is still missing wait for the second pass; after it they stand at
            // the parent's level, so the passes end.
            std::vector<const CObjPropertyInfo*> waiting;
            HTREEITEM recurrence = nullptr;
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<const CObjPropertyInfo*> rows;
                if (pass == 0)
                    for (int index = 0; index < objs->m_infos.GetCount(); ++index)
                        rows.push_back(objs->m_infos.GetAt(index));
                else
                    rows.swap(waiting);
                for (const CObjPropertyInfo* const schemaRow : rows) {
                    // IsPropertyShown can point info at another schema row. The loop keeps
                    // schemaRow unchanged, so a row that waits is judged again from its own schema
                    // entry in the second pass.
                    const CObjPropertyInfo* info = schemaRow;
                    if (!IsPropertyShown(*object, info))
                        continue;
                    bool ok = true;
                    HTREEITEM group = GetGroupRow(ok, *object, *info, parent);
                    if (!ok) {
                        // If the schema lists kPropListFilled before kPropParents, the first pass
                        // finds no parents' row and puts the entry in waiting; the second pass
                        // finds the row and nests under it. If the parents' row is hidden, the
                        // second pass falls back to parent.
                        if (pass == 0) {
                            waiting.push_back(schemaRow);
                            continue;
                        }
                        group = parent;
                    }
                    // Group rows made from a phrase carry the phrase number as item data, while
                    // property rows carry their property id. This is how the recurrence group is
                    // told from the others.
                    if (group != parent && m_tree.GetItemData(group) == kRecurrencePhrase)
                        recurrence = group;
                    AddObjectRow(*object, *info, group);
                }
            }
            // This has to follow both passes: the link is inserted last within the group and the
            // group is then moved to the end of its level, so a row added later would land behind
            // them.
            if (recurrence != nullptr)
                AddScheduleByPatternRow(*object, recurrence);
        }
    }
    if (fromRoot) {
        // Redraw comes back on only if it was on before, so a caller that had already switched it
        // off keeps control of it.
        if (redraw != 0)
            m_tree.SetRedraw(TRUE);
        m_tree.RefreshLayout();
    }
}

void CVantorBarMiniProperties::RefillObjectRows(CObj* object)
{
    if (object == nullptr || m_tree.m_hWnd == nullptr)
        return;
    // One layout for the whole rebuild.
    const int layout = m_tree.EnableLayout(FALSE);
    ShowObjectRows(object, TVI_ROOT);
    if (layout != 0) {
        m_tree.EnableLayout(TRUE);
        m_tree.RefreshLayout();
    }
}

// Adds two rows that cannot be edited. The names row needs an enabled schema entry, while the
// deleted row uses an entry built here and does not depend on the one in the schema.
void CVantorBarMiniProperties::AddDeletedRows(CObj& object, CObjs& objs, HTREEITEM parent)
{
    const int nameId = object.m_kind == kKindActivity ? kPropShortName : kPropName;
    if (const CObjPropertyInfo* const nameInfo = objs.m_infos.Find(nameId); nameInfo != nullptr && nameInfo->m_bEnabled)
        if (const HTREEITEM row = AddPropertyRow(object, *nameInfo, parent, nullptr)) {
            // The list's text form leaves deleted objects out.
            const CDataObjs shown = m_browses.GetSelection().SelectKind(object.m_kind, true);
            // Two deleted objects A and B of this kind give the text "A, B"; the separator goes
            // before each name but the first.
            CString names;
            for (int index = 0; index < shown.GetCount(); ++index) {
                CString name;
                shown.GetPtrAt(index)->m_pObj->GetPropertyText(name, nameId);
                names += (index > 0 ? L", " : L"") + name;
            }
            m_tree.SetItemObject(row, &object);
            m_tree.SetItemText(row, values::kValueColumn, CDataStringID(names));
            // AddPropertyRow has already chosen an editor from the schema, so the cell is locked
            // afterwards. The reverse order would let the editor come back.
            m_tree.SetItemEditKind(row, values::kValueColumn, values::kEditNone);
        }
    CObjPropertyInfo deleted(kPropDeleted, object.m_kind, CString(), CDataStringID(static_cast<int>(kDeletedPhrase)),
                             CString(), -1, 0, nullptr, CString(), false);
    if (const HTREEITEM row = AddPropertyRow(object, deleted, parent, nullptr)) {
        FillPropertyRow(row, &object, &deleted);
        m_tree.SetItemEditKind(row, values::kValueColumn, values::kEditNone);
    }
}

// Adds the row, fills it and then places its sub-rows. AddPropertyRow may refuse the property and
// return null, in which case nothing is added.
void CVantorBarMiniProperties::AddObjectRow(CObj& object, const CObjPropertyInfo& info, HTREEITEM parent)
{
    const int propId = info.GetPropertyId();
    CVantorDoc* const document = Doc();
    CObjs* const students = document->GetSchool()->GetObjs(kKindStudent);
    if ((propId == kPropStudentSubjects || propId == kPropSubjectStudents) && students != nullptr
        && values::FlagOf(*students, kPropSubjectsPerTerm)) {
        // One row for the list, and under it one row per term.
        const HTREEITEM list = AddPropertyRow(object, info, parent, nullptr);
        if (list == nullptr)
            return;
        FillPropertyRow(list, &object, &info);
        m_tree.Expand(list, CCtrlTree::kExpand, false, false, false);
        // The list property and its per-term counterpart are two entries of the same kind's
        // schema: the first fills the heading row, the second supplies a row for each visible
        // term.
        const int termId = propId == kPropStudentSubjects ? kPropStudentTermSubjects : kPropSubjectTermStudents;
        const CObjPropertyInfo* const termInfo = FindInfo(object.m_kind, termId);
        auto* const terms = dynamic_cast<CObjsSemesters*>(document->GetSchool()->GetObjs(kKindTerm));
        // Without a per-term schema entry or a terms collection, the heading row stands alone.
        if (termInfo == nullptr || terms == nullptr)
            return;
        CDataObjs visible;
        terms->GetVisible(visible);
        // The term goes in as the extra object, so AddPropertyRow captions the row with the term
        // instead of the property and ties the term to the row. FillPropertyRow later uses it to
        // pick that term's part of the value.
        for (int index = 0; index < visible.GetCount(); ++index)
            if (const HTREEITEM row = AddPropertyRow(object, *termInfo, list, visible.GetPtrAt(index)->m_pObj)) {
                FillPropertyRow(row, &object, termInfo);
                AddSubPropertyRows(object, *termInfo, row);
            }
        return;
    }
    if (const HTREEITEM row = AddPropertyRow(object, info, parent, nullptr)) {
        FillPropertyRow(row, &object, &info);
        AddSubPropertyRows(object, info, row);
    }
}

// The data is either a property id or a phrase number, since a group can be headed by an ordinary
// property row or by a row made only for grouping. Null means that no such row has been added yet.
HTREEITEM CVantorBarMiniProperties::FindGroupRow(HTREEITEM parent, DWORD data)
{
    return m_tree.FindItemByData(data, parent, true);
}

// The first property of a group creates the row and the following ones find it by its phrase, so
// calling this repeatedly for one parent yields a single row.
HTREEITEM CVantorBarMiniProperties::MakeGroupRow(HTREEITEM parent, UINT phrase, Group group)
{
    if (const HTREEITEM found = FindGroupRow(parent, phrase))
        return found;
    const HTREEITEM row = m_tree.InsertItem(CDataStringID(static_cast<int>(phrase)), parent, TVI_LAST);
    // The row has no value of its own, so its caption runs across the columns.
    m_tree.SetItemSpan(row, 0, m_tree.GetColumnCount());
    m_tree.SetItemData(row, phrase);
    if (IsGroupExpanded(group))
        m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
    return row;
}

// The rows under a flag such as kPropScaleAllObjects matter when the flag is off, so the group
// opens then and is remembered as open in m_expanded. With the flag on, it opens only if the group
// already counts as expanded.
void CVantorBarMiniProperties::OpenFlagGroup(HTREEITEM row, CObj& object, int flagId, Group group)
{
    if (IsGroupExpanded(group) || !values::FlagOf(object, flagId)) {
        m_expanded[static_cast<size_t>(group)] = true;
        m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
    }
}

// There are three outcomes: parent with ok true when the property has no group, the group row with
// ok true, or null with ok false when the heading row does not exist yet. The caller must pass ok
// as true, because only the lookup of an existing row writes it.
HTREEITEM CVantorBarMiniProperties::GetGroupRow(bool& ok, CObj& object, const CObjPropertyInfo& info, HTREEITEM parent)
{
    const int propId = info.GetPropertyId();
    HTREEITEM group = parent;
    // For groups headed by a property row, which this method cannot create itself. It sets both
    // group and ok, and a failed lookup makes the caller postpone the row.
    const auto existing = [&](DWORD data) {
        group = FindGroupRow(parent, data);
        ok = group != nullptr;
        return ok;
    };
    if (values::IsIn(propId, kPropScaleAllFirst, kPropScaleAllLast) || values::IsIn(propId, kPropScaleObjsFirst, kPropScaleObjsLast)) {
        if (existing(kPropScaleAllObjects))
            OpenFlagGroup(group, object, kPropScaleAllObjects, kGroupResources);
    } else if (propId == kPropListFilled) {
        existing(kPropParents);
    } else if (propId == kPropSelectionDays || propId == kPropSelectionObjects || propId == kPropSelectionWeekdays
               || propId == kPropSelectionStart || propId == kPropSelectionEnd) {
        if (existing(kPropListAllDays))
            OpenFlagGroup(group, object, kPropListAllDays, kGroupDays);
    } else if (IsRecurrenceRow(propId)) {
        // Without recurrence properties in the view, group stays equal to parent and ok stays
        // true, so these rows are added at once without a heading.
        if (m_view.HasRecurrenceProperties())
            group = MakeGroupRow(parent, kRecurrencePhrase, kGroupRecurrence);
    } else if (propId == kPropGroupMaleLimit || propId == kPropGroupFemaleLimit) {
        existing(kPropGroupStudentLimit);
    } else if (propId == kPropMaxStudentsMale || propId == kPropMaxStudentsFemale) {
        existing(kPropMaxStudents);
    } else if (values::IsIn(propId, kPropRoomMaxStudents, kPropRoomMaxActivities)) {
        group = MakeGroupRow(parent, kCapacityPhrase, kGroupCapacity);
    }
    // The static call asks the tree whether the item is open now, the member asks the pane whether
    // it should be. The group is opened only when the two differ that way.
    if (ok && group != nullptr && group != parent && group != TVI_ROOT && !CCtrlTree::IsItemExpanded(group)
        && IsItemExpanded(group))
        m_tree.Expand(group, CCtrlTree::kExpand, true, false, false);
    return ok ? group : nullptr;
}

// The info parameter goes in and out: on return it may point at a different schema row, and the
// caller must build the row from that one. The property id tested here stays that of the row
// passed in.
bool CVantorBarMiniProperties::IsPropertyShown(CObj& object, const CObjPropertyInfo*& info) const
{
    int propId = info->GetPropertyId();
    // If the activities have no entry for the property, the set's own row stays in use.
    if (object.m_kind == kKindSet && IsTimeProperty(propId))
        if (const CObjPropertyInfo* const activities = FindInfo(kKindActivity, propId))
            info = activities;
    // The first teachers' row only ever stands for the teachers' row.
    if (propId == kPropMainTeachers && object.m_kind == kKindActivity)
        return false;
    bool shown = propId != kPropId && propId != kPropDeleted && info->m_bEnabled && !info->m_deleted && !info->m_bHidden;
    if (shown && (object.m_kind == kKindPeriod || object.m_kind == kKindPeriodList || object.m_kind == kKindTimeScale))
        shown = IsKindRowShown(object, propId);
    CObjInstitution* const school = Doc()->GetSchool();
    // The periods row appears only if the school has a period to choose.
    if (propId == kPropPeriods) {
        CObjs* const periods = school->GetObjs(kKindPeriod);
        shown = shown && periods != nullptr && periods->FindFirstObj(false, nullptr, true) != nullptr;
    }
    // A limit by gender needs the students' gender property and the row of the overall limit,
    // under which it is nested. The recursion ends after one step, as neither overall limit is
    // itself one of these four ids.
    if (propId == kPropMaxStudentsMale || propId == kPropMaxStudentsFemale || propId == kPropGroupMaleLimit
        || propId == kPropGroupFemaleLimit) {
        const CObjPropertyInfo* const gender = FindInfo(kKindStudent, kPropGender);
        // The comparison relies on the order of the ids: both group limits lie at or below
        // kPropGroupFemaleLimit, and both student maximums lie above it.
        const int maximum = propId <= kPropGroupFemaleLimit ? kPropGroupStudentLimit : kPropMaxStudents;
        shown = shown && gender != nullptr && gender->m_bEnabled && IsPropertyIdShown(object, maximum);
    }
    // Once assistants or observers are in use, the main teachers' entry takes the place of the
    // teachers' entry. It also replaces the result so far, so its own flags alone decide whether
    // the row is shown.
    if (propId == kPropActivityTeachers) {
        const CObjs* const activities = school->GetObjs(kKindActivity);
        if (activities != nullptr
            && (activities->m_infos.IsEnabled(kPropAssistants) || activities->m_infos.IsEnabled(kPropObservers)))
            if (const CObjPropertyInfo* const mainTeachers = activities->m_infos.Find(kPropMainTeachers)) {
                info = mainTeachers;
                shown = mainTeachers->m_bEnabled && !mainTeachers->m_deleted && !mainTeachers->m_bHidden;
            }
    }
    return shown;
}

// Works on a local pointer, so a replaced schema row does not reach the caller; only the answer
// does.
bool CVantorBarMiniProperties::IsPropertyIdShown(CObj& object, int propId) const
{
    const CObjPropertyInfo* info = FindInfo(object.m_kind, propId);
    return info != nullptr && IsPropertyShown(object, info);
}

// Holds the rules that depend on the object's current values and applies to periods, periods lists
// and time scales only. IsPropertyShown asks it after the schema flags have passed, so it can hide
// a row but not bring back one that is switched off.
bool CVantorBarMiniProperties::IsKindRowShown(CObj& object, int propId) const
{
    if (values::IsIn(propId, kPropScaleAllFirst, kPropScaleAllLast))
        return false;
    if (propId == kPropScaleContinuous)
        return !Doc()->GetSchool()->IsCurrentMode();
    switch (object.m_kind) {
    case kKindPeriod:
        return propId != kPropPeriodBlocked || values::IntOf(object, kPropPeriodBreak) != 0;
    case kKindPeriodList: {
        // Five selection rows depend on the list's settings; other properties of a list are shown.
        // The flag kPropListAllDays hides all five, and the two date rows have a further condition
        // on the terms.
        const bool dateRow = propId == kPropSelectionStart || propId == kPropSelectionEnd;
        if (!dateRow && propId != kPropSelectionDays && propId != kPropSelectionObjects
            && propId != kPropSelectionWeekdays)
            return true;
        if (values::FlagOf(object, kPropListAllDays))
            return false;
        // Terms that are all cycles of days have no dates to limit a list to.
        auto* const terms = dynamic_cast<CObjsSemesters*>(Doc()->GetSchool()->GetObjs(kKindTerm));
        return !dateRow || terms == nullptr || !terms->AllTermsHaveDays();
    }
    case kKindTimeScale: {
        if (values::IsIn(propId, kPropScaleObjsFirst, kPropScaleObjsLast))
            return !values::FlagOf(object, kPropScaleAllObjects);
        // With live periods, units 0 shows the column and size rows, 1 the interval range, 3 the
        // column row and the interval range, and 2 none of these. Without live periods only the
        // interval range remains, whatever the units are.
        const bool hasPeriods = HasLivePeriods(object);
        const int units = values::IntOf(object, kPropScaleTimeUnits);
        if (propId == kPropScaleTimeUnits)
            return hasPeriods;
        if (propId == kPropScalePeriodsColumn)
            return hasPeriods && (units == 0 || units == 3);
        if (propId == kPropScalePeriodsSize)
            return hasPeriods && units == 0;
        if (values::IsIn(propId, kPropScaleInterval, kPropScalePrecision))
            return !hasPeriods || units == 1 || units == 3;
        return true;
    }
    default:
        return true;
    }
}

// The sub-rows become siblings of the row, not children, and use the same schema entry. They
// differ in the property of the referenced objects that they print.
void CVantorBarMiniProperties::AddSubPropertyRows(CObj& object, const CObjPropertyInfo& info, HTREEITEM row)
{
    const HTREEITEM parent = CCtrlTree::GetParentItem(row);
    PlaceSubRows(info, row, [&](int shownId) {
        const HTREEITEM sub = AddPropertyRow(object, info, parent != nullptr ? parent : TVI_ROOT, nullptr);
        if (sub != nullptr) {
            // FillPropertyRow looks up m_rowProperty to choose the text and the caption, so the
            // entry must be there before the call.
            m_rowProperty[sub] = shownId;
            FillPropertyRow(sub, &object, &info);
        }
        return sub;
    });
}

// Places the sub-rows of a timetable cell's property. Here the shown property is handed to
// AddActivityPropertyRow directly, and m_rowProperty is set once the row exists.
void CVantorBarMiniProperties::AddCellSubPropertyRows(const CObjPropertyInfo& info, HTREEITEM row, bool dated,
                                                      const CSchedCell* cells)
{
    PlaceSubRows(info, row, [&](int shownId) {
        const HTREEITEM sub = AddActivityPropertyRow(info, dated, cells, nullptr, shownId);
        if (sub != nullptr)
            m_rowProperty[sub] = shownId;
        return sub;
    });
}

// Expects the row to be the last of its siblings so far, since addRow appends at the end and most
// sub-rows stay where they are added. With P before the row and entries for code, container and
// one other property, the order becomes P, code, container, row, other.
void CVantorBarMiniProperties::PlaceSubRows(const CObjPropertyInfo& info, HTREEITEM row,
                                            const std::function<HTREEITEM(int shownId)>& addRow)
{
    // Read before any sub-row is added. Null means the row is the first of its level, and then the
    // first moved sub-row goes to TVI_FIRST.
    HTREEITEM before = CCtrlTree::GetPrevSiblingItem(row, false);
    const HTREEITEM parent = CCtrlTree::GetParentItem(row);
    for (int index = 0; index < info.m_colWidths.GetCount(); ++index) {
        const CObjPropertyColWidth entry = info.m_colWidths.GetAt(index);
        if (!entry.IsSet())
            continue;
        const HTREEITEM sub = addRow(entry.m_nPropertyId);
        if (sub == nullptr)
            continue;
        if (entry.m_nPropertyId != kPropShortName)
            m_tree.SetItemEditKind(sub, values::kValueColumn, values::kEditNone);
        // The code and the container name the objects: they stand before the row.
        if (entry.m_nPropertyId == kPropShortName || entry.m_nPropertyId == kPropParents) {
            m_tree.MoveItem(sub, parent != nullptr ? parent : TVI_ROOT, before != nullptr ? before : TVI_FIRST, false);
            // The next moved sub-row goes behind this one, which keeps the order of the entries.
            before = sub;
        }
    }
}

// Adds the command link if it applies, and moves the group to the end of its level in either case.
// Objects other than sets count as set type 0 and so pass the test of the type.
void CVantorBarMiniProperties::AddScheduleByPatternRow(CObj& object, HTREEITEM group)
{
    const int setType = object.m_kind == kKindSet ? values::IntOf(object, kPropSetType) : 0;
    CVantorDoc* const document = Doc();
    if (m_view.HasRecurrenceProperties() && setType != 3 && setType != 4
        && document->IsCommandEnabled(kScheduleByPatternCommand)) {
        const HTREEITEM link = m_tree.InsertItem(
            CDataStringID(LowerCaseAfterFirst(GetPhrase(kScheduleByPatternCommand)) + L" \u00BB"), group, TVI_LAST);
        m_tree.SetItemSpan(link, 0, m_tree.GetColumnCount());
        // The item data holds the command number in place of a property id.
        m_tree.SetItemData(link, kScheduleByPatternCommand);
        CCtrlTree::SetItemImage(link, GetPhraseImage(kScheduleByPatternCommand, std::max(0, UiIconSizeClass - 1)));
        m_tree.SetItemBold(link, 0, true);
        m_tree.SetItemLinkButton(link, 0, true);
    }
    const HTREEITEM parent = CCtrlTree::GetParentItem(group);
    // A group at the top level has no parent item, so TVI_ROOT stands in for it.
    m_tree.MoveItem(group, parent != nullptr ? parent : TVI_ROOT, TVI_LAST, false);
}
