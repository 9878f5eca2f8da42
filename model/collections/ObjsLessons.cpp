/*
 * Holds the periods together with their period lists and time scales, and loads, saves and shows
 * the three as one hierarchy. Loading descends level by level and gives each new object the one
 * above it as parent; saving starts from the time scales. All three share one stored part, so
 * their modified marks are tested together and cleared together. A separate two-row tree takes a
 * start and an end time for drop-downs, and its text is made from those two cells.
 */
#include "model/collections/ObjsLessons.h"

#include "foundation/color/ColorServices.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjPropertyInfo.h"
#include "model/SchedTime.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/dates/TimeOfDayText.h"
#include "model/dates/WeekdayChoices.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjTreeControls.h"

#include <memory>

namespace {

constexpr int kBreakColorSlot = 9;
constexpr int kTimeRangeValueColumn = 1;
constexpr BYTE kTimeEditWithSpin = 13;
constexpr COLORREF kMovedTimeColor = 0x0000FF;  // red
// The states of a drop-down that shows the periods.
constexpr int kDropShowsHierarchy = 0;
constexpr int kDropShowsTimeRange = 1;

// The constructor looks up rows by id and uses them at once, so each id it names, and each in
// kUnlistedPeriodRows, must have a row here. The last six ids are an offset plus the object kind,
// which gives each kind an id of its own.
constexpr CObjsSchemaRow kPeriodRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"70%"},
    {kPropParents, L"daylessons", 5318, 0, 5958, L"M", kKindPeriodList, 1, L""},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropColor, L"color", 2043, 0, 5950, L"z", -1, 0, L""},
    {kPropPeriodStartTime, L"starttime", 3355, 0, 5959, L"I", -1, 0, L"15%"},
    {kPropPeriodEndTime, L"endtime", 3356, 0, 5960, L"E", -1, 0, L"15%"},
    {kPropRangeLength, L"length", 2580, 0, 5961, L"", -1, 0, L"50"},
    {kPropPeriodBreak, L"break", 5928, 0, 5962, L"br", -1, 0x400, L""},
    {kPropPeriodBlocked, L"block", 3723, 0, 6435, L"b", -1, 0, L""},
    {kPropPeriodOnline, L"online", 6321, 0, 6423, L"on", -1, 0, L""},
    {kPropPeriodFilledStart, L"filledstarttime", 3355, 0, 0, L"Ig", -1, 0, L""},
    {kPropPeriodFilledEnd, L"filledendtime", 3356, 0, 0, L"Eg", -1, 0, L""},
    {kPropSelectionDays, L"days", 3765, 0, 0, L"", kKindDay, 2, L""},
    {kPropSelectionWeekdays, L"weekdays", 3874, 0, 0, L"", -1, 0, L""},
    {kPropScaleObjsFirst + kKindSubject, L"subjects", 2500, 0, 0, L"", kKindSubject, 6, L""},
    {kPropScaleObjsFirst + kKindGroup, L"groups", 2501, 0, 0, L"", kKindGroup, 6, L""},
    {kPropScaleObjsFirst + kKindStudent, L"students", 2486, 0, 0, L"", kKindStudent, 6, L""},
    {kPropScaleObjsFirst + kKindTeacher, L"teachers", 2504, 0, 0, L"", kKindTeacher, 6, L""},
    {kPropScaleObjsFirst + kKindRoom, L"rooms", 2502, 0, 0, L"", kKindRoom, 6, L""},
    {kPropScaleObjsFirst + kKindEquipment, L"equipment", 2505, 0, 0, L"", kKindEquipment, 6, L""},
};

// The rows kept out of the property pane and the lists of columns.
constexpr int kUnlistedPeriodRows[] = {
    kPropPeriodFilledStart, kPropPeriodFilledEnd, kPropSelectionDays, kPropSelectionWeekdays,
    kPropScaleObjsFirst + kKindSubject, kPropScaleObjsFirst + kKindGroup, kPropScaleObjsFirst + kKindStudent,
    kPropScaleObjsFirst + kKindTeacher, kPropScaleObjsFirst + kKindRoom, kPropScaleObjsFirst + kKindEquipment,
};

// The kind is tested too, so text and comment nodes between the elements are passed over.
bool IsElementNamed(CDataXml::xml_node node, const CString& name)
{
    return node.kind() == CDataXml::node_element && node.name_equals(name);
}

// The entered time, where the document moved it, is shown highlighted in red.
void ShowMovedTime(CDataTree* tree, CDataTreeItem& item, int propId, bool moved)
{
    // A tree need not show this property; without a column for it there is no cell to mark.
    const int column = tree->FindColumn(propId, -1);
    if (column < 0)
        return;
    // Set in both cases, so a mark from an earlier update goes away once the time is no longer
    // moved.
    item.SetCellHighlight(moved, column);
    if (moved)
        item.SetCellColor(kMovedTimeColor, column);
}

// The order matters: the loop first gives every cell the break colour or none, which also wipes an
// old red, and only then are moved times coloured. The other way round the loop would paint over
// the red.
void ShowPeriodRow(CDataTree* tree, CDataTreeItem& item, const CObjLesson& period)
{
    // The theme service may be absent; a break is then shown without a colour, like any other
    // period.
    const auto themeColor = GetDataColorServices().getThemeColor;
    const COLORREF color =
        period.m_break != CObjLesson::kNoBreak && themeColor != nullptr ? themeColor(kBreakColorSlot, 0) : kTreeNoColor;
    for (int i = 0; i < item.GetCellCount(); ++i)
        item.SetCellColor(color, i);
    // -1 stands for no normalized time. With m_start 480, a normalized start of 485 marks the
    // cell, while 480 or -1 leaves it plain.
    ShowMovedTime(tree, item, kPropPeriodStartTime,
                  period.m_normalizedStart != -1 && period.m_normalizedStart != period.m_start);
    // An end of 0 is marked as soon as there is a normalized end, even one of 0; for the start,
    // two equal values are never marked.
    ShowMovedTime(tree, item, kPropPeriodEndTime,
                  period.m_normalizedEnd != -1 && (period.m_normalizedEnd != period.m_end || period.m_end == 0));
}

}  // namespace

CObjsLessons::CObjsLessons(CObjInstitution* school)
    : CObjs(school, kKindPeriod, L"L", L"l"), m_lists(school), m_timeScales(school)
{
    AddSchemaRows(*this, kPeriodRows);
    for (const int propId : {kPropPeriodStartTime, kPropPeriodEndTime})
        m_infos.Find(propId)->m_bAlwaysEnabled = true;
    CObjPropertyInfo& length = *m_infos.Find(kPropRangeLength);
    length.m_bEnabled = false;
    length.m_bReadOnly = true;
    m_infos.Find(kPropPeriodOnline)->m_bEnabled = false;
    m_infos.Find(kPropSelectionWeekdays)->m_pChoices = &g_WeekdayChoices;
    // Without an institution the break row simply has no choices.
    m_infos.Find(kPropPeriodBreak)->m_pChoices = school != nullptr ? school->GetBreakChoices() : nullptr;
    for (const int propId : kUnlistedPeriodRows)
        m_infos.Find(propId)->m_bExcluded = true;

    m_timeRangeTree.AddColumn(0, CDataStringID(5244).GetText(), 0, 50);
    m_timeRangeTree.AddColumn(0, CDataStringID(3891).GetText(), 0, 50);
    // The start row goes in before the end row, and GetChoicesText relies on that order and on
    // there being two rows.
    for (const int caption : {3355, 3356}) {
        CDataTreeNode* row = m_timeRangeTree.InsertItem(CDataStringID(caption), nullptr, TVI_LAST, nullptr, false);
        row->GetItem().SetCellEditKind(true, kTimeEditWithSpin, kTimeRangeValueColumn);
    }

    // A change of a period list refreshes the hierarchy; one of a time scale both trees above it.
    m_lists.m_trees.Add(&m_tree);
    m_timeScales.m_trees.Add(&m_lists.m_tree);
    m_timeScales.m_trees.Add(&m_tree);
}

void CObjsLessons::RemoveAll()
{
    CObjs::RemoveAll();
    m_timeScales.RemoveAll();
    m_lists.RemoveAll();
}

void CObjsLessons::LoadXml(CDataContainerFile& container)
{
    // All three collections are emptied first, so nothing of an earlier load can mix with the new
    // hierarchy.
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    ReadXmlLevel(part.GetRootElement(), nullptr, nullptr);
    // Comes last, since adding the objects read is no edit and must not cause a save.
    ClearModified();
}

// The two pointers tell the level: both null reads time scales, a time scale alone reads its
// lists, both set reads periods. A time scale with one list of two periods takes three nested
// calls, the innermost adding both periods. That level does not call again, so the depth ends
// there. Elements with another name are skipped together with their content.
void CObjsLessons::ReadXmlLevel(CDataXml::xml_node element, CObjObjectLessons* timeScale, CObjDayLessons* list)
{
    for (unsigned i = 0; i < element.child_count(); ++i) {
        const CDataXml::xml_node child = element.child_at(i);
        if (timeScale == nullptr) {
            if (!IsElementNamed(child, m_timeScales.m_strItemTag))
                continue;
            auto* read = new CObjObjectLessons();
            read->ReadXml(child);
            // Added before its content is read, so the time scale is already in its collection
            // when its lists refer to it.
            m_timeScales.Add(read, true, nullptr, false);
            ReadXmlLevel(child, read, nullptr);
        } else if (list == nullptr) {
            if (!IsElementNamed(child, m_lists.m_strItemTag))
                continue;
            auto read = std::make_unique<CObjDayLessons>(timeScale->m_selfRef);
            read->ReadXml(child);
            // The parent is given at construction but tested only after ReadXml, because the
            // attributes can change it. On continue the unique_ptr frees the list, and its periods
            // are never visited.
            if (read->GetParent().IsNull())
                continue;
            // The collection takes over the object here; the plain pointer is kept to read the
            // periods into it.
            CObjDayLessons* added = read.release();
            m_lists.Add(added, true, nullptr, false);
            ReadXmlLevel(child, timeScale, added);
            // Can only be told after the call above, when the periods have been added. A list with
            // no periods, or with none that were kept, ends up false.
            added->m_filled = !added->GetChildren()->IsEmpty();
        } else {
            if (!IsElementNamed(child, m_strItemTag))
                continue;
            auto read = std::make_unique<CObjLesson>(list->m_selfRef);
            read->ReadXml(child);
            if (read->GetParent().IsNull())
                continue;
            Add(read.release(), true, nullptr, false);
        }
    }
}

void CObjsLessons::SaveXml(CDataContainerFile& container)
{
    // One modified collection is enough to write all three, since the part is replaced as a whole.
    if (!IsModified() && !m_lists.IsModified() && !m_timeScales.IsModified())
        return;
    CDataMemoryXml part;
    // Only the time scales are asked to write; the lists and periods are stored inside their
    // elements.
    m_timeScales.WriteXmlItems(part.CreateRoot(m_strTag));
    container.WriteXml(part, CString());
    ClearModified();
}

void CObjsLessons::ClearModified()
{
    SetModified(false);
    m_timeScales.SetModified(false);
    m_lists.SetModified(false);
}

void CObjsLessons::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    // A null node gives a null object, and the casts below then give null as well, so the node is
    // not touched before the early return.
    CObj* obj = node != nullptr ? node->GetItem().GetObject() : nullptr;
    auto* timeScale = dynamic_cast<CObjObjectLessons*>(obj);
    auto* list = dynamic_cast<CObjDayLessons*>(obj);
    // Names are made afresh before the base class updates the row, so that it already works with
    // the new ones.
    if (timeScale != nullptr)
        timeScale->UpdateName();
    if (list != nullptr)
        list->UpdateName();
    const bool branch = timeScale != nullptr || list != nullptr;
    // Branches are opened at each update, but not while the collection itself is marked deleted.
    if (branch && !m_deleted)
        tree->SetExpanded(node, true);
    CObjs::UpdateItem(tree, node);
    if (obj == nullptr)
        return;
    CDataTreeItem& item = node->GetItem();
    if (timeScale != nullptr) {
        for (int i = 0; i < item.GetCellCount(); ++i)
            item.SetCellBold(true, i);
    } else if (branch) {
        item.SetCellBold(true, 0);
    } else if (const auto* period = dynamic_cast<const CObjLesson*>(obj)) {
        ShowPeriodRow(tree, item, *period);
    }
}

// Only the hierarchy is affected; the same time scale in another tree keeps its state. Nothing is
// expanded here when the row is shown again; UpdateItem does that.
void CObjsLessons::OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden)
{
    CObjs::OnItemHidden(tree, node, hidden);
    const CObj* obj = node->GetItem().GetObject();
    if (hidden && tree == &m_tree && obj != nullptr && (obj->m_kind == kKindTimeScale || obj->m_kind == kKindPeriodList))
        tree->SetExpanded(node, false);
}

bool CObjsLessons::OnBeforeSort(CDataTree* tree, int column, CDataTreeCompare compare, bool* ascending, bool quiet,
                                const RECT* questionRect)
{
    // Written through the caller's pointer before the base class is called, so both the base sort
    // and the caller see ascending. A null pointer is passed on as it is.
    if (ascending != nullptr)
        *ascending = true;
    return CObjs::OnBeforeSort(tree, column, compare, ascending, quiet, questionRect);
}

void CObjsLessons::OnDropStateChange(CCtrlTree* control, int state, int /*flag*/)
{
    CObjTreeControls* controls = GetTreeControls();
    if (control == nullptr || controls == nullptr)
        return;
    // Any other state leaves the control with the tree it has.
    if (state == kDropShowsHierarchy)
        controls->SetDataTree(*control, &m_tree);
    else if (state == kDropShowsTimeRange)
        controls->SetDataTree(*control, &m_timeRangeTree);
}

// The closed field shows text derived from the two time cells, so it goes stale with each edit of
// them; edits in other trees need nothing here.
void CObjsLessons::OnItemEdited(CCtrlTree* control, CDataTreeNode* /*item*/, int /*column*/)
{
    CObjTreeControls* controls = GetTreeControls();
    if (control != nullptr && controls != nullptr && controls->GetDataTree(*control) == &m_timeRangeTree)
        controls->RefreshDropField(*control);
}

bool CObjsLessons::GetChoicesText(CCtrlTree* control, CDataTree* tree, const CCtrlTreeChoices& choices, int maxCount,
                                  CString& text)
{
    if (tree != &m_timeRangeTree)
        return CObjs::GetChoicesText(control, tree, choices, maxCount, text);
    // The constructor put in the start row and then the end row, so the first child and its
    // neighbour are the two times. Removing either row would leave a null pointer here.
    const CDataTreeNode* startRow = m_timeRangeTree.GetRoot()->GetFirstChild();
    const CDataTreeNode* endRow = startRow->GetNext();
    // The day is left empty, so the range carries the two times alone.
    const CSchedTime range(CDataObj(), ParseTimeOfDay(startRow->GetItem().GetCellText(kTimeRangeValueColumn)),
                           ParseTimeOfDay(endRow->GetItem().GetCellText(kTimeRangeValueColumn)));
    text = range.Format();
    return true;
}

// Stops at the first match; an empty list, or one with only breaks and deleted periods, gives
// false.
bool CObjsLessons::HasNonBreakPeriods() const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos != nullptr;) {
        const auto* period = dynamic_cast<const CObjLesson*>(m_list.GetNext(pos));
        if (period != nullptr && !period->m_deleted && period->m_break == CObjLesson::kNoBreak)
            return true;
    }
    return false;
}
