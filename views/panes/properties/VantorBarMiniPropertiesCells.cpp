// The rows of a cell selection in the properties pane: the day, period and times of the cells, their
// activity's rows, the blocked cells' objects and colour, and the cells' own texts; for an empty time
// slot the rows that make a new activity there. The rows work on the pane's copy of the selection
// record, whose chain the cell edits re-place.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "document/VantorDoc.h"
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/institution/ObjSchool.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/cells/SchedLessonArrayHold.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "views/panes/properties/VantorPropertyRows.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <array>
#include <memory>
#include <utility>

namespace values = property_row_values;
namespace rows = property_rows;

namespace {

// GetScheduleMode is compared with this value; in this mode the selection counts as dated, which
// picks the date captions, the dated row ids and the editable activity rows.
constexpr int kChangesMode = 2;
constexpr int kSelectionObjectList = 4;
constexpr UINT kNewActivityCommand = 3357;
constexpr UINT kDayPhrase = 3615;
constexpr UINT kDatePhrase = 3867;
constexpr UINT kDatesPhrase = 3866;
constexpr UINT kPeriodPhrase = 3616;
constexpr UINT kPeriodsPhrase = 2503;
constexpr UINT kStartTimePhrase = 3355;
constexpr UINT kEndTimePhrase = 3356;
constexpr UINT kColorPhrase = 2043;
constexpr UINT kNonePhrase = 5238;
constexpr UINT kNoSequencePhrase = 6558;
constexpr UINT kAutoSequencePhrase = 6556;
// The period's name takes most of the drop-down, its times the rest.
constexpr int kPeriodColumnShare = 70;
// The period column takes 70 and each of the two time columns 15, so the three shares make up 100.
constexpr int kTimeColumnShare = 15;
constexpr DWORD kTwoStateCheck = 2;
// Given to the colour cell when the blocked cells differ in colour or have none.
constexpr int kAutomaticColor = -1;
// A COLORREF keeps red in its lowest byte, so 255 is pure red.
constexpr COLORREF kMissingColor = 255;
// An activity's list of a kind that every cell must still fill from its choices.
constexpr WORD kTagMustChoose = 0x02;

// The rows a resource property of the activities stands as in a planned and in a dated cell
// selection, and the rows' object kind.
struct CResourceRow {
    // The activity's own property. The rows of an empty slot carry this id instead of one of the
    // two selection ids.
    int propId;
    int planned;
    int dated;
    int kind;
};

// The resources of kinds 0 to 5, and the teacher roles.
constexpr CResourceRow KindRow(int kind)
{
    // The additions hold only while the ids of the six kinds run in the same order, without gaps,
    // in all three id blocks. Kind 2, for example, stands two places after the first id of each
    // block.
    return {kPropActivityTeachers + kind, kPropCellChoicesFirst + kind, rows::kCellChosenFirst + kind, kind};
}

constexpr CResourceRow RoleRow(int role)
{
    // The same arithmetic for the roles, but here the kind is shifted too: role 1 becomes kind
    // kKindMainTeachers + 1, which BaseResourceKind leads back to teachers.
    return {kPropMainTeachers + role, kPropChosenMainTeachers + role, rows::kCellChosenMainTeachers + role,
            kKindMainTeachers + role};
}

// One table serves both directions: from a property to its row ids when rows are built, and from a
// row id back to its kind when a drop-down opens. A new resource property needs an entry here, or
// its row is built as a plain text row.
constexpr std::array kResourceRows{
    KindRow(0), KindRow(1), KindRow(2), KindRow(3), KindRow(4), KindRow(5), RoleRow(0), RoleRow(1), RoleRow(2),
    CResourceRow{kPropStartRoom, kPropCellStartRoom, rows::kCellChosenStartRoom, kKindStartRoom},
    CResourceRow{kPropEndRoom, kPropCellEndRoom, rows::kCellChosenEndRoom, kKindEndRoom},
};

const CResourceRow* FindResourceRow(int propId)
{
    // The pointer leads into a constant table of static lifetime, so callers may keep it. Null
    // tells AddActivityPropertyRow that the property does not hold resources.
    const auto found = std::ranges::find(kResourceRows, propId, &CResourceRow::propId);
    return found != kResourceRows.end() ? &*found : nullptr;
}

// The resource row of a row id of either selection, or of an activity's own resource property.
const CResourceRow* FindResourceRowById(int rowId)
{
    const auto found = std::ranges::find_if(kResourceRows, [rowId](const CResourceRow& row) {
        return row.planned == rowId || row.dated == rowId || row.propId == rowId;
    });
    return found != kResourceRows.end() ? &*found : nullptr;
}

bool IsLeftOutOfCells(int propId, bool dated)
{
    // Days, times and names are kept from the activity rows; the days and times of the cells have
    // rows of their own. The online property passes this test for a dated selection only.
    static constexpr std::array kLeftOut{kPropName,     kPropParents,  kPropMaxStudentsPerGroup, 128, 142, 143, 144,
                                         kPropWeekdays, kPropStartTime, kPropEndTime,            226, 227, 252, 290,
                                         291};
    return std::ranges::find(kLeftOut, propId) != kLeftOut.end() || values::IsIn(propId, kPropDays, kPropTerms)
        || values::IsIn(propId, 272, 276) || (propId == kPropActivityOnline && !dated);
}

// The distinct days of the chain, and the distinct periods its cells cover.
int CountCellDays(const CSchedCell* first)
{
    CDataObjs days;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        days.Add(cell->m_time.m_obj);
    return days.GetCount();
}

int CountCellPeriods(const CSchedCell* first)
{
    CDataObjs periods;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        CSchedLessonArrayHold lessons;
        // The range starts out empty, with the end before the start. A cell whose lessons are not
        // found adds no periods, so the count can be 0 and the row then takes the singular
        // caption.
        int from = 0;
        int to = -1;
        if (cell->FindLessons(lessons, from, to))
            periods.AddArray(lessons->GetPeriods(from, to));
    }
    return periods.GetCount();
}

}  // namespace

// An empty slot is a cell selection without cells that still names objects. When there are cells,
// ShowCellProperties puts their activities into m_objects, so the test for the empty chain has to
// stay.
bool CVantorBarMiniProperties::IsNewActivitySelected() const
{
    return m_browses.GetCurrentType() == kKindCell && m_cellRecord.m_cells.IsEmpty()
        && !m_cellRecord.m_objects.IsEmpty();
}

void CVantorBarMiniProperties::ShowCellProperties(const CSchedPropBrowse& selection)
{
    m_cellRecord = selection;
    // Comes before anything reads the chain, so that the rows, counts and activities below are
    // taken from the split chain.
    SplitDisplayCopies();
    // Drawing is turned on again further down only if this call returned a nonzero value; without
    // a window the result is 0.
    const int redraw = m_tree.m_hWnd != nullptr ? m_tree.SetRedraw(FALSE) : 0;
    // Stands before the window test, so the rows are cleared even when there is no window to fill.
    ClearRows();
    if (m_tree.m_hWnd == nullptr)
        return;
    const bool timed = m_cellRecord.m_filter.HasTimeRestriction();
    if (timed) {
        // Has to run before the activities are gathered, otherwise m_objects would still list
        // activities of cells that are left out.
        DropCellsOutsideDepartment();
        const CDataObjs activities = m_cellRecord.m_cells.GetActivities();
        const bool dated = GetScheduleMode() == kChangesMode;
        if (!m_cellRecord.m_cells.IsEmpty()) {
            m_cellRecord.m_objects = activities;
            AddCellTimeRows(dated);
        } else if (!m_cellRecord.m_objects.IsEmpty() && Doc()->IsCommandEnabled(kNewActivityCommand)) {
            // Reached with no cells but with selected objects, and only while the command for a
            // new activity is enabled; otherwise a timed selection leaves the pane without rows.
            AddEmptySlotRows(dated);
        }
    }
    if (redraw != 0)
        m_tree.SetRedraw(TRUE);
    if (timed) {
        m_tree.RefreshLayout();
    } else if (!m_cellRecord.m_objects.IsEmpty()) {
        // Without times the cells stand for their objects.
        ShowProperties(CSchedPropBrowse(kSelectionObjectList, m_cellRecord.m_objects), true, true, false);
    }
}

// Takes the display copies out of the chain that the rows work on and keeps the first of them in
// m_secondCells. Of five cells with two display copies, three stay in m_cells, one copy goes to
// m_secondCells and the other copy to neither.
void CVantorBarMiniProperties::SplitDisplayCopies()
{
    const CSchedCell* first = m_cellRecord.m_cells.GetFirst();
    const int all = m_cellRecord.m_cells.GetCount(true);
    const int counted = m_cellRecord.m_cells.GetCount(false);
    // The chain is left alone when both counts agree, or when the second count is 0 and the split
    // would have nothing to keep.
    if (first == nullptr || counted == all || counted == 0)
        return;
    CSchedCellPtr kept;
    CSchedCellPtr copy;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (!cell->IsDisplayCopy())
            kept.AddCell(*cell);
        else if (copy.IsEmpty())
            copy.AddCell(*cell);
    }
    // Replaced only after the loop, because the loop still follows m_next through the old chain.
    m_cellRecord.m_cells = kept;
    m_cellRecord.m_secondCells = copy;
}

void CVantorBarMiniProperties::DropCellsOutsideDepartment()
{
    const CDataObjs activities = m_cellRecord.m_cells.GetActivities();
    if (activities.IsEmpty() || !activities.AnyOutsideDepartment(CString()))
        return;
    // Cells of another department only are shown, not edited; beside others they are left out.
    if (activities.AllOutsideDepartment(CString())) {
        // The whole chain stays in place here, so its rows are still built, on a tree that is no
        // longer editable.
        m_tree.m_bEditable = false;
        return;
    }
    CSchedCellPtr kept;
    // Cells without an activity are kept as well. Of three cells, one with an activity of this
    // department, one with an activity wholly outside it and one with none, the first and the
    // third remain.
    for (const CSchedCell* cell = m_cellRecord.m_cells.GetFirst(); cell != nullptr; cell = cell->m_next)
        if (cell->m_activity.m_pObj == nullptr || !CDataObjs(cell->m_activity).AllOutsideDepartment(CString()))
            kept.AddCell(*cell);
    m_cellRecord.m_cells = kept;
}

HTREEITEM CVantorBarMiniProperties::AddCellRow(const CString& caption, const CString& value, int propId, int editKind)
{
    // Each row goes to the end of the top level, so the order of the calls is the order on screen.
    const HTREEITEM row = m_tree.InsertItem(CDataStringID(caption), TVI_ROOT, TVI_LAST);
    if (row == nullptr)
        return nullptr;
    // The item data is the row's identity: BuildCellChoices reads it back to find out which list
    // the drop-down needs.
    m_tree.SetItemData(row, static_cast<DWORD>(propId));
    m_tree.SetItemText(row, values::kValueColumn, CDataStringID(value));
    if (editKind != values::kEditNone)
        m_tree.SetItemEditKind(row, values::kValueColumn, editKind);
    return row;
}

HTREEITEM CVantorBarMiniProperties::AddCountedCellRow(UINT one, UINT many, int count, const CString& value, int propId,
                                                      int editKind)
{
    // The plural caption starts at two; counts of 0 and 1 both take the singular.
    const HTREEITEM row = AddCellRow(GetPhrase(count > 1 ? many : one), value, propId, editKind);
    if (row != nullptr)
        SetRowCountCaption(row, count);
    return row;
}

// Needs a chain with at least one cell, since the first cell is dereferenced without a test; the
// caller checks this.
void CVantorBarMiniProperties::AddCellTimeRows(bool dated)
{
    const CSchedCell* const first = m_cellRecord.m_cells.GetFirst();
    CString days;
    // Only the text is used here. Whether the cells agree is not asked, so the returned flag is
    // dropped.
    m_edits.IsCellsValueUniform(first, kPropCellDays, &days);
    if (const HTREEITEM row = AddCountedCellRow(dated ? kDatePhrase : kDayPhrase, dated ? kDatesPhrase : kDaysPhrase,
                                                CountCellDays(first), days, kPropCellDays,
                                                dated ? values::kEditDate : values::kEditChoices)) {
        m_tree.SetItemBold(row, 0, true);
        m_tree.SetItemBold(row, values::kValueColumn, true);
    }
    // When the first cell lies off the period grid there is no period to name, so the period row
    // is left out and the start and end times alone describe the cell.
    bool offGrid = false;
    Doc()->GetCellLessonArray(*first, first->m_time.m_obj, &offGrid);
    if (!offGrid) {
        CString periods;
        m_edits.IsCellsValueUniform(first, kPropCellPeriods, &periods);
        AddCountedCellRow(kPeriodPhrase, kPeriodsPhrase, CountCellPeriods(first), periods, kPropCellPeriods,
                          values::kEditChoices);
    }
    AddCellRow(GetPhrase(kStartTimePhrase), m_edits.FormatCellsTime(first, kPropCellStartTime, true),
               kPropCellStartTime, values::kEditTime);
    AddCellRow(GetPhrase(kEndTimePhrase), m_edits.FormatCellsTime(first, kPropCellEndTime, false), kPropCellEndTime,
               values::kEditTime);

    // The first cell decides for the chain: without an activity there, the list is null and no
    // activity rows appear. Rows for sub-properties follow only where the property itself got a
    // row.
    if (CObjs* const activities = first->GetActivity() != nullptr ? Doc()->GetSchool()->GetObjs(kKindActivity) : nullptr)
        for (int index = 0; index < activities->m_infos.GetCount(); ++index)
            if (const CObjPropertyInfo* const info = activities->m_infos.GetAt(index);
                info->m_bEnabled && !info->m_bHidden)
                if (const HTREEITEM row = AddActivityPropertyRow(*info, dated, first, nullptr, kPropName))
                    AddCellSubPropertyRows(*info, row, dated, first);

    if (first->IsBlocked()) {
        const CDataObjs blocked = first->GetBlockedForObjects(true);
        // The kind for the caption is read from the first object, so the list must not be empty.
        // The row has id 0 and no edit kind, as it only informs.
        if (!blocked.IsEmpty())
            AddCellRow(FormatKindCount(blocked.GetCount(), KindOf(*blocked.GetPtrAt(0)), false, CString(), CString()),
                       blocked.Format(CObjTextFormat()), 0, values::kEditNone);
        CString color;
        const bool uniform = m_edits.IsCellsValueUniform(first, kPropCellBlockColor, &color);
        // The uniform colour arrives as decimal text and is parsed in base 10: "255" becomes 255.
        // Differing cells or an empty text give the automatic colour instead.
        if (const HTREEITEM row = AddCellRow(GetPhrase(kColorPhrase), CString(), kPropCellBlockColor, values::kEditColor))
            m_tree.SetItemColorCell(row, values::kValueColumn,
                                    uniform && !color.IsEmpty() ? static_cast<int>(std::wcstol(color, nullptr, 10))
                                                                : kAutomaticColor);
    }
    AddCellPropertyRows(first);
}

void CVantorBarMiniProperties::AddEmptySlotRows(bool dated)
{
    // This is a reference into the record, not a copy, so the periods that CollectSlotPeriods adds
    // to the same filter are seen through it.
    const CSchedFilter& filter = m_cellRecord.m_filter;
    if (filter.m_periods.IsEmpty())
        CollectSlotPeriods();
    const int dayCount = filter.m_days.GetCount();
    // The day, period and time rows of an empty slot are read-only: they describe where the new
    // activity will go.
    if (const HTREEITEM row = AddCountedCellRow(kDayPhrase, kDaysPhrase, dayCount, filter.FormatObjects(false, false, 0),
                                                kPropCellDays, values::kEditNone)) {
        m_tree.SetItemBold(row, 0, true);
        m_tree.SetItemBold(row, values::kValueColumn, true);
    }
    if (const int periods = m_cellRecord.m_filter.m_periods.GetCount(); periods > 0)
        AddCountedCellRow(kPeriodPhrase, kPeriodsPhrase, periods, m_cellRecord.m_filter.FormatPeriods(),
                          kPropCellPeriods, values::kEditNone);
    AddCellRow(GetPhrase(kStartTimePhrase), filter.FormatStart(false), kPropCellStartTime, values::kEditNone);
    AddCellRow(GetPhrase(kEndTimePhrase), filter.FormatEnd(false), kPropCellEndTime, values::kEditNone);

    const CDataObjs& objects = m_cellRecord.m_objects;
    // The caller has made sure that the selection holds objects. The kind of the first one stands
    // for all of them.
    const int selectedKind = KindOf(*objects.GetPtrAt(0));
    if (CObjs* const activities = Doc()->GetSchool()->GetObjs(kKindActivity))
        for (int index = 0; index < activities->m_infos.GetCount(); ++index) {
            const CObjPropertyInfo* const info = activities->m_infos.GetAt(index);
            const int propId = info->GetPropertyId();
            // Besides being enabled and visible, the property must lie in the id range from
            // teachers to subjects; other activity properties get no row for an empty slot.
            if (!info->m_bEnabled || info->m_bHidden || !values::IsIn(propId, kPropActivityTeachers, kPropActivitySubjects))
                continue;
            // The distance from the first resource property is the kind. With objects of kind 2
            // selected, the property at kPropActivityTeachers + 2 shows them and the other rows
            // start out empty.
            const bool ofSelection = selectedKind == propId - kPropActivityTeachers;
            const CObjProperty value(propId, CObjPropertyValue(ofSelection ? objects : CDataObjs()));
            // The new activity takes the row's resource by the activity's own property.
            if (const HTREEITEM row = AddActivityPropertyRow(*info, dated, nullptr, &value, kPropName)) {
                // Replaces the selection row id that AddActivityPropertyRow has set. The
                // remembered value carries this same property id, so BuildCellChoices finds it by
                // the id of the row.
                m_tree.SetItemData(row, static_cast<DWORD>(propId));
                // The selected objects are given by the slot itself, so their row cannot be
                // edited.
                if (ofSelection)
                    m_tree.SetItemEditKind(row, values::kValueColumn, values::kEditNone);
            }
        }
    AddCellPropertyRows(nullptr);
}

// Gathers into the filter the periods that the slot's times meet, over every pair of selected
// object and day, because each pair may have a lesson array of its own.
void CVantorBarMiniProperties::CollectSlotPeriods()
{
    CSchedFilter& filter = m_cellRecord.m_filter;
    CVantorDoc* const document = Doc();
    const CDataObjs& objects = m_cellRecord.m_objects;
    for (int index = 0; index < objects.GetCount(); ++index)
        for (int day = 0; day < filter.m_days.GetCount(); ++day) {
            const CDataObj& dayRef = *filter.m_days.GetPtrAt(day);
            const CSchedLessonArray* const lessons = document->GetLessonArray(*objects.GetPtrAt(index), dayRef,
                                                                              false, false, true);
            // Arrays that are not made of periods have none to offer and are passed over.
            if (lessons == nullptr || lessons->m_kind != CSchedLessonArray::kPeriods)
                continue;
            int from = 0;
            int to = -1;
            bool covered = false;
            // Both the result and the covered flag must hold; a time that is found without being
            // covered adds nothing. A range from 2 to 3 adds the periods of both lessons, as the
            // end is included.
            if (lessons->FindLessons(CSchedTime(dayRef, filter.m_start, filter.m_end), from, to, &covered) && covered)
                filter.m_periods.AddArray(lessons->GetPeriods(from, to));
        }
}

// Builds the row of one activity property, or returns null if it gets none. Without cells the row
// belongs to an empty slot; a given value takes the place of what the cells would supply. Resource
// properties get a selection row id and a remembered value, others a plain text row.
HTREEITEM CVantorBarMiniProperties::AddActivityPropertyRow(const CObjPropertyInfo& info, bool dated,
                                                           const CSchedCell* cells, const CObjProperty* value,
                                                           int textProperty)
{
    int propId = info.GetPropertyId();
    if (IsLeftOutOfCells(propId, dated))
        return nullptr;
    CObjActivity* const activity = cells != nullptr ? cells->GetActivity() : nullptr;
    // The short name gets a row only if the first cell's activity has a nonempty one, so an empty
    // slot does not show it.
    if (propId == kPropShortName) {
        CObjProperty code;
        if (activity == nullptr || activity->GetPropertyValue(code, kPropShortName).Format(CObjTextFormat()).IsEmpty())
            return nullptr;
    }
    CObjSchool* const school = Doc()->GetSchool();
    CObjs* const activities = school->GetObjs(kKindActivity);
    // A property that refers to no other kind has a negative m_nRefKind and skips the last test;
    // one that does refer needs a kind the school uses.
    if (activities == nullptr || !activities->m_infos.IsEnabled(propId) || info.m_bHidden
        || (info.m_nRefKind >= 0 && !school->IsKindUsed(info.m_nRefKind)))
        return nullptr;
    const CObjPropertyInfo* shown = &info;
    // Once assistants or observers are enabled, the general teacher row becomes the row of the
    // main teachers. The id must change before the table lookup, since row id and kind come from
    // it; the caption falls back to the general one if there is no info for main teachers.
    if (propId == kPropActivityTeachers
        && (activities->m_infos.IsEnabled(kPropAssistants) || activities->m_infos.IsEnabled(kPropObservers))) {
        propId = kPropMainTeachers;
        if (const CObjPropertyInfo* const main = activities->m_infos.Find(kPropMainTeachers))
            shown = main;
    }
    const CResourceRow* const resource = FindResourceRow(propId);
    if (resource == nullptr) {
        if (propId >= kPropFirstExtra || propId == kPropActivityTypes || propId == kPropDepartments
            || propId == kPropLevels)
            return nullptr;
        const HTREEITEM row = AddCellRow(shown->GetCaption().GetText(), CString(), propId, values::kEditNone);
        // For an empty slot the caption is all there is to show.
        if (row == nullptr || cells == nullptr)
            return row;
        const CString text = propId == kPropActivityStudentsTotal
            ? cells->GetPropertyText(kKindActivity, propId)
            : m_edits.GetCellsValue(cells, propId).FormatWith(activities, kPropName, activity, 0, 0);
        m_tree.SetItemText(row, values::kValueColumn, CDataStringID(text));
        // Plain properties can be edited for dated cells; in a planned selection they stay
        // read-only.
        if (dated)
            if (const int kind = GetPropertyEditKind(nullptr, *shown); kind != values::kEditNone)
                m_tree.SetItemEditKind(row, values::kValueColumn, kind);
        return row;
    }

    const int rowId = dated ? resource->dated : resource->planned;
    // Dated cells and empty slots can be given resources in any case; planned cells only if the
    // activities carry the flag for this kind.
    const bool choosable = dated || cells == nullptr || activities->HasFlag(resource->kind);
    bool differs = false;
    CObjProperty shownValue = value != nullptr ? *value : m_edits.GetCellsObjects(cells, resource->kind, rowId, &differs);
    shownValue.MakeOwned();
    const HTREEITEM row =
        AddCellRow(shown->GetCaption().GetText(), CString(), rowId, choosable ? values::kEditChoices : values::kEditNone);
    if (row == nullptr)
        return nullptr;
    // Kept for the drop-down: BuildCellChoices later searches m_values by row id to tick the
    // current resources.
    RememberValue(shownValue);
    // Role and start or end room kinds have no object list of their own here, so the list of their
    // base kind is used to format the names.
    CObjs* const referenced = school->GetObjs(BaseResourceKind(resource->kind));
    m_tree.SetItemText(row, values::kValueColumn,
                       CDataStringID(shownValue.FormatWith(referenced, textProperty, nullptr, 0, 0)));
    SetRowCountCaption(row, shownValue.HasValue() ? shownValue.GetRefs().CountLive() : 0);
    // If the objects are shown by something other than their name, the caption names that
    // property, provided the referenced kind has it.
    if (textProperty != kPropName && referenced != nullptr)
        if (const CObjPropertyInfo* const caption = referenced->m_infos.Find(textProperty))
            m_tree.SetItemText(row, 0, caption->GetCaption());
    // An underlined value tells the user that the cells do not agree.
    if (differs)
        m_tree.SetItemUnderline(row, values::kValueColumn, true);
    // Reads back the text set above, so it has to come after it. Only an empty row that can be
    // chosen from, with at least one cell still to fill, gets the red underlined phrase.
    if (choosable && m_tree.GetItemText(row, values::kValueColumn).IsEmpty() && HasCellToFill(cells, resource->kind)) {
        m_tree.SetItemText(row, values::kValueColumn, CDataStringID(GetPhrase(kNonePhrase)));
        m_tree.SetItemColor(row, values::kValueColumn, kMissingColor);
        m_tree.SetItemUnderline(row, values::kValueColumn, true);
    }
    return row;
}

int CVantorBarMiniProperties::BaseResourceKind(int kind)
{
    // The two room kinds are tested first, so the comparison below cannot take them for teacher
    // roles. Kind 2 stays 2, and kKindMainTeachers + 2 becomes the teacher kind.
    if (kind == kKindStartRoom || kind == kKindEndRoom)
        return kKindRoom;
    return kind >= kKindMainTeachers ? kKindTeacher : kind;
}

// The list comes from the lesson array of the first cell, and the times of all cells are looked up
// in that same array.
void CVantorBarMiniProperties::BuildPeriodChoices(HTREEITEM row, CCtrlTree& choices)
{
    const CSchedCell* const first = m_cellRecord.m_cells.GetFirst();
    CObjs* const periods = Doc()->GetSchool()->GetObjs(kKindPeriod);
    const CSchedLessonArray* const lessons =
        first != nullptr && periods != nullptr ? Doc()->GetCellLessonArray(*first, CDataObj(), nullptr) : nullptr;
    if (lessons == nullptr)
        return;
    // The drop-down lets go of the last list before that goes.
    auto tree = std::make_unique<CDataTree>(periods, kKindPeriod);
    tree->AddColumn(0, CDataStringID(static_cast<int>(kPeriodPhrase)), 0, -1, kPeriodColumnShare);
    tree->AddColumn(0, CDataStringID(static_cast<int>(kStartTimePhrase)), 0, -1, kTimeColumnShare);
    tree->AddColumn(0, CDataStringID(static_cast<int>(kEndTimePhrase)), 0, -1, kTimeColumnShare);
    for (INT_PTR index = 0; index < lessons->GetCount(); ++index) {
        const CSchedLesson& lesson = lessons->GetAt(index);
        CObjLesson* const period = lesson.GetPeriod();
        // Lessons without a period get no entry, so the list can be shorter than the array.
        if (period == nullptr)
            continue;
        CDataTreeNode* const node =
            tree->InsertItem(CDataStringID(period->m_strName), nullptr, nullptr, period, false);
        node->GetItem().SetCellText(1, CDataStringID(FormatTimeOfDay(lesson.m_start)));
        node->GetItem().SetCellText(2, CDataStringID(FormatTimeOfDay(lesson.m_end)));
        node->GetItem().SetData(static_cast<DWORD>(kKindPeriod));
        node->GetItem().SetStyle(kTwoStateCheck);
    }
    choices.SetDataTree(tree.get(), true, false, true);
    // The drop-down was handed a bare pointer, so the member has to own the tree for as long as
    // the list is in use.
    m_periodsTree = std::move(tree);
    // A row without text keeps the list but starts with nothing ticked.
    if (m_tree.GetItemText(row, values::kValueColumn).IsEmpty())
        return;
    CCtrlTreeChoices chosen;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        int from = 0;
        int to = -1;
        // The range includes its end: from 2 to 4 ticks up to three periods. A cell whose time is
        // not found in this array ticks none.
        if (lessons->FindLessons(cell->m_time, from, to))
            for (int index = from; index <= to; ++index)
                if (CObjLesson* const period = lessons->GetAt(index).GetPeriod())
                    chosen.Add(CCtrlTreeChoice(period, 1));
    }
    choices.SetChoices(chosen, false);
}

// Gives -1 for rows that do not stand for resources, such as the day and time rows.
int CVantorBarMiniProperties::CellRowKind(int rowId)
{
    const CResourceRow* const resource = FindResourceRowById(rowId);
    return resource != nullptr ? resource->kind : -1;
}

// One cell is enough: its activity's list must carry the tag and the cell must have no choices of
// that kind yet. An empty slot has no chain, so the answer is false. Roles are judged by the base
// kind, the teachers as a whole.
bool CVantorBarMiniProperties::HasCellToFill(const CSchedCell* cells, int kind)
{
    const int base = BaseResourceKind(kind);
    for (const CSchedCell* cell = cells; cell != nullptr; cell = cell->m_next) {
        const CObjActivity* const activity = cell->GetActivity();
        // Tests the single bit, so flags of 0x03 count as well while 0x01 does not.
        if (activity != nullptr && (activity->GetRefs(base).GetFlags() & kTagMustChoose) != 0
            && cell->GetChoices(base).IsEmpty())
            return true;
    }
    return false;
}

void CVantorBarMiniProperties::RememberValue(const CObjProperty& value)
{
    // Runs from the end because removing an entry shifts those after it. Dropping the old entries
    // first leaves one value per property id, so a drop-down does not tick stale resources.
    for (int index = m_values.GetCount() - 1; index >= 0; --index)
        if (m_values.GetPtrAt(index)->GetPropertyId() == value.GetPropertyId())
            m_values.RemoveAt(index, false);
    m_values.Add(value);
}

// Adds the rows of the cells' own properties; a null chain means an empty slot, which gets the
// text rows but no sequence number row.
void CVantorBarMiniProperties::AddCellPropertyRows(const CSchedCell* cells)
{
    CObjs* const cellObjs = Doc()->GetSchool()->GetObjs(kKindCell);
    if (cellObjs == nullptr)
        return;
    const int mode = GetScheduleMode();
    for (int index = 0; index < cellObjs->m_infos.GetCount(); ++index) {
        CObjPropertyInfo& info = *cellObjs->m_infos.GetAt(index);
        const int propId = info.GetPropertyId();
        const bool custom = propId >= kPropFirstExtra;
        // An empty mode list means the property applies in all modes; otherwise the current mode
        // must be listed. The checks for excluded, hidden and deleted apply to custom properties
        // only.
        if (!info.m_bEnabled || (info.m_modes.GetCount() > 0 && info.m_modes.Find(mode) < 0)
            || (custom && (info.m_bExcluded || info.m_bHidden || info.IsDeleted())))
            continue;
        if (propId == kPropCellNote || propId == kPropCellType || propId == kPropCellLink || custom)
            AddCellTextRow(info, cells);
        else if (propId == kPropCellManualSeqNum && cells != nullptr)
            AddCellSequenceRow(info, cells);
    }
}

void CVantorBarMiniProperties::AddCellTextRow(const CObjPropertyInfo& info, const CSchedCell* cells)
{
    const int propId = info.GetPropertyId();
    // An empty slot gets an empty value that still carries the property id, so it is remembered
    // under the same id as its row.
    CObjProperty value = cells != nullptr ? m_edits.GetCellsValue(cells, propId) : CObjProperty(propId, nullptr);
    value.MakeOwned();
    RememberValue(value);
    // A note can be edited in any case, with a choice list if it has one; for the other properties
    // GetPropertyEditKind decides.
    const int kind = propId == kPropCellNote ? (info.m_pChoices != nullptr ? values::kEditTextWithChoices : values::kEditText)
                                             : GetPropertyEditKind(nullptr, info);
    AddCellRow(info.GetCaption().GetText(), value.Format(CObjTextFormat()), propId, kind);
}

void CVantorBarMiniProperties::AddCellSequenceRow(const CObjPropertyInfo& info, const CSchedCell* cells)
{
    CObjProperty value = m_edits.GetCellsValue(cells, kPropCellManualSeqNum);
    value.MakeOwned();
    RememberValue(value);
    const int number = values::IntOf(value);
    CString text;
    // The sign carries the meaning: -1 shows the phrase for no sequence, 0 the one for automatic
    // numbering, and 7 is shown as "7".
    if (number < 0)
        text = GetPhrase(kNoSequencePhrase);
    else if (number == 0)
        text = GetPhrase(kAutoSequencePhrase);
    else
        text.Format(L"%d", number);
    // Whatever edit kind the property reports, the row offers a drop-down, because two of its
    // states are phrases and not numbers.
    const int kind = GetPropertyEditKind(nullptr, info) != values::kEditNone ? values::kEditChoices : values::kEditNone;
    const HTREEITEM row = AddCellRow(info.GetCaption().GetText(), text, kPropCellManualSeqNum, kind);
    if (row == nullptr)
        return;
    // The number the document gives stands beside "Auto".
    const CString automatic = number == 0 ? cells->GetPropertyText(kKindCell, kPropCellSeqNum) : CString();
    // Empty for a negative or a fixed number, and also when the first cell has no number from the
    // document; the scheduled column then stays unused.
    if (automatic.IsEmpty()) {
        m_tree.SetItemSpan(row, values::kValueColumn, 1);
        return;
    }
    m_tree.SetItemSpan(row, values::kValueColumn, 0);
    m_tree.SetItemText(row, values::kScheduledColumn, CDataStringID(automatic));
    m_tree.SetItemUnderline(row, values::kScheduledColumn, true);
}

// False means that the selection is not one of cells and the row was not handled here. For cells
// the result is true even if no list could be filled.
bool CVantorBarMiniProperties::BuildCellChoices(HTREEITEM row, CCtrlDrop& drop)
{
    if (m_browses.GetCurrentType() != kKindCell)
        return false;
    CCtrlTree* const choices = drop.GetDropTree();
    if (choices == nullptr)
        return true;
    const int rowId = static_cast<int>(m_tree.GetItemData(row));
    CObjSchool* const school = Doc()->GetSchool();
    const CSchedCell* const first = m_cellRecord.m_cells.GetFirst();
    CCtrlTreeChoices chosen;
    if (rowId == kPropCellDays) {
        CObjs* const days = school->GetObjs(kKindDay);
        if (days == nullptr)
            return true;
        choices->SetDataTree(&days->m_tree, true, false, true);
        CDataObjs shown;
        // The days are gathered over the whole chain first and turned into ticks afterwards, so
        // the ticks follow the gathered list and not the single cells.
        for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
            shown.Add(cell->m_time.m_obj);
        for (int index = 0; index < shown.GetCount(); ++index)
            chosen.Add(CCtrlTreeChoice(shown.GetPtrAt(index)->m_pObj, 1));
        choices->SetChoices(chosen, false);
        return true;
    }
    if (rowId == kPropCellPeriods) {
        BuildPeriodChoices(row, *choices);
        return true;
    }
    const CResourceRow* const resource = FindResourceRowById(rowId);
    const int base = resource != nullptr ? BaseResourceKind(resource->kind) : -1;
    CObjs* const referenced = base >= 0 ? school->GetObjs(base) : nullptr;
    CObjs* const activities = school->GetObjs(kKindActivity);
    // Rows that do not stand for resources end here, as their base kind is -1 and no object list
    // is found.
    if (referenced == nullptr || activities == nullptr)
        return true;
    choices->SetDataTree(&referenced->m_tree, true, false, true);
    // The value must have been remembered under the row's id when the row was built. The property
    // info is looked up by the activity's own property, because the row may carry a selection id.
    for (int index = 0; index < m_values.GetCount(); ++index)
        if (const CObjProperty& value = *m_values.GetPtrAt(index); value.GetPropertyId() == rowId && value.HasValue())
            value.ToTreeChoices(chosen, activities->m_infos.Find(resource->propId), true, nullptr);
    choices->SetChoices(chosen, false);
    BuildResourcePages(*choices, drop, *referenced, base);
    // An empty slot has no first cell and so no activity whose states could be set.
    if (CObjActivity* const activity = first != nullptr ? first->GetActivity() : nullptr)
        StartChoiceStates(*choices, *activity, base);
    return true;
}
