// The subject rows of a student or a teacher: the person's subjects in their hierarchy, under each the
// activities of that subject that concern the person, checked where the person takes part; and the
// background update that marks each activity with what the person would meet in its cells and each
// subject with the sum of its activities.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "document/VantorDoc.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/data/DataTreeT.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjActivity.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/VantorView.h"
#include "views/panes/model/VantorConflictStates.h"
#include "views/panes/properties/UpdateSubjectStatesData.h"

#include <cstdint>

namespace {

// The state of an activity the selected persons take part in, and the gravest one of a conflict.
constexpr int kSubjectTakesPartState = 4;
// The page of the view whose selected terms the activity rows keep to.
constexpr int kSubjectTermsPage = 1;

bool TakesPartThroughGroup(CObj& person, const CObjActivity& activity)
{
    for (int index = 0; index < activity.m_groups.GetCount(); ++index)
        if (person.BelongsTo(*activity.m_groups.GetPtrAt(index)))
            return true;
    return false;
}

bool TakesPartInActivity(CObj& person, const CObjActivity& activity)
{
    return person.m_activities.Find(activity.m_selfRef) >= 0 || TakesPartThroughGroup(person, activity);
}

// A subject that only groups others: deleted, or named by no activity.
bool IsSubjectGroup(CObj& subject)
{
    return subject.IsDeleted() || (subject.m_activities.IsEmpty() && subject.m_activitiesTagged.IsEmpty());
}

// The parent's state from its children's, the first child of state 4 deciding at once.
int SumSubjectStates(const CDataTreeNode* first)
{
    // From strongest to weakest the states rank 1, 3, 2, 6, 5, 0, and a weaker one never replaces
    // a stronger. Children 5, 2, 6, 3 take the sum to 5, then 2, leave it at 2, and end at 3. A
    // child of state 4 gives 0 whatever the others hold.
    int sum = 0;
    for (const CDataTreeNode* child = first; child != nullptr; child = child->GetNext()) {
        const int state = static_cast<int>(child->GetItem().GetImageOptions()) & 0xFF;
        if (state == 4)
            return 0;
        if (state == 1)
            sum = 1;
        else if (state == 2 && (sum == 0 || sum == 5 || sum == 6))
            sum = 2;
        else if (state == 3 && (sum == 0 || sum == 5 || sum == 6 || sum == 2))
            sum = 3;
        else if (state == 6 && (sum == 0 || sum == 5))
            sum = 6;
        else if (state == 5 && sum == 0)
            sum = 5;
    }
    return sum;
}

void SendSubjectRepaint(HWND window, CDataTreeNode* node, CDataTree* model, int generation)
{
    // The data may live on the stack because SendMessage returns only after the window has handled
    // it; a posted message would point at a dead object. The worker waits meanwhile, so the
    // window's thread must keep handling messages.
    CUtilWorkingThreadMessageData repaint(false, 0);
    repaint.m_slots[0] = node;
    repaint.m_slots[1] = model;
    repaint.m_slots[2] = reinterpret_cast<void*>(static_cast<std::intptr_t>(generation));
    ::SendMessage(window, WM_APP_THREAD_CALL, CVantorBarMiniProperties::kCallRepaintNode, reinterpret_cast<LPARAM>(&repaint));
}

}  // namespace

// Works in two stages. A pending row that is not remembered as open only learns whether it has
// live subjects to offer; otherwise its children are rebuilt from nothing, and the states are
// started once all rows stand.
void CVantorBarMiniProperties::FillSubjectRows(CObj& person, HTREEITEM row)
{
    const CDataObjs* const related = GetItemRelated(row);
    // A list row can be tied to one term through its related objects. Without one, the periods
    // further down come from the terms selected in the view.
    CObj* const term = related != nullptr && !related->IsEmpty() ? related->GetPtrAt(0)->m_pObj : nullptr;
    CDataObjs subjects;
    // Only a student's subjects depend on the term; a teacher's are taken whole, and any other
    // kind leaves the list empty.
    if (auto* const student = dynamic_cast<CObjStudent*>(&person))
        student->GetTermSubjects(term != nullptr ? CDataObjs(term->m_selfRef) : CDataObjs(), subjects);
    else if (auto* const teacher = dynamic_cast<CObjTeacher*>(&person))
        subjects = teacher->m_subjects;
    if (m_tree.IsItemChildrenPending(row) && !IsItemExpanded(row)) {
        m_tree.SetItemChildrenPending(row, subjects.CountLive() > 0);
        return;
    }
    m_tree.DeleteChildItems(row);
    m_tree.SetItemChildrenPending(row, false);
    m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
    SetItemExpanded(row, true);
    CObjs* const collection = Doc()->GetSchool()->GetObjs(kKindSubject);
    if (collection == nullptr)
        return;
    // The tree can also hold subjects that are not among the person's own. The test against
    // subjects below tells them apart, and they appear disabled, without activity rows.
    CDataTreeT<CDataObj> hierarchy;
    collection->BuildRefTree(hierarchy, &subjects, nullptr, nullptr);
    CDataObjs periods;
    if (term != nullptr)
        periods.Add(term->m_selfRef);
    else
        m_view.GetSelectedObjects(periods, kSubjectTermsPage);
    const int columns = m_tree.GetColumnCount();
    // A lambda cannot call itself by name, so it is handed in as self. One call adds a run of
    // siblings under parent and goes down from each.
    const auto addLevel = [&](const auto& self, const CDataTreeTNode<CDataObj>* node, HTREEITEM parent) -> void {
        for (; node != nullptr; node = node->GetNext()) {
            const CDataObj& subject = node->GetItem();
            if (subject.m_pObj == nullptr)
                continue;
            const HTREEITEM child = m_tree.InsertItemWithImage(
                CDataStringID(subject.Format(CObjTextFormat())), GetKindImage(kKindSubject, UiIconSizeClass), parent, TVI_LAST);
            m_tree.SetItemSpan(child, 0, columns);
            m_tree.SetItemObject(child, subject.m_pObj);
            m_tree.SetItemBold(child, 0, true);
            m_tree.Expand(child, CCtrlTree::kExpand, true, false, false);
            bool ownRows = true;
            // Child rows can come from two places. For a group, AddSubjectActivityRows adds the
            // children and returns false, so ownRows turns false and the recursion is left out;
            // otherwise child C of group G could get two rows under G. Any other subject gets its
            // activities first and then its children from the hierarchy.
            if (subjects.Find(subject) >= 0) {
                // A subject that groups others lists them itself.
                ownRows = AddSubjectActivityRows(person, *subject.m_pObj, child, periods) || !IsSubjectGroup(*subject.m_pObj);
                m_tree.Expand(child, CCtrlTree::kExpand, true, false, false);
            } else {
                m_tree.SetItemDisabled(child, 0, true, columns - 1);
            }
            if (ownRows)
                self(self, node->GetFirstChild(), child);
        }
    };
    addLevel(addLevel, hierarchy.GetRoot()->GetFirstChild(), row);
    if (person.m_kind == kKindStudent)
        AddEnrollLinkRow(row);
    m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
    StartSubjectStatesUpdate(row);
}

// Returns true for a subject that is no group, even if none of its activities concerns the person,
// and false for a group or for a row whose children are still pending.
bool CVantorBarMiniProperties::AddSubjectActivityRows(CObj& person, CObj& subject, HTREEITEM row, const CDataObjs& periods)
{
    if (m_tree.IsItemChildrenPending(row))
        return false;
    const int columns = m_tree.GetColumnCount();
    if (IsSubjectGroup(subject)) {
        const CDataObjs children = *subject.GetChildren();
        // Runs parallel to children, so a null or deleted child must fill its place too, and it
        // gets the parent's row. For A, a deleted B and C it holds A's row, row, C's row. In the
        // second loop B, which counts as a group, then puts its own children straight under row,
        // after C.
        std::vector<HTREEITEM> rows;
        for (int index = 0; index < children.GetCount(); ++index) {
            CObj* const child = children.GetPtrAt(index)->m_pObj;
            if (child == nullptr || child->IsDeleted()) {
                rows.push_back(row);
                continue;
            }
            const HTREEITEM childRow = m_tree.InsertItemWithImage(
                CDataStringID(child->m_selfRef.Format(CObjTextFormat())), GetKindImage(kKindSubject, UiIconSizeClass), row, TVI_LAST);
            m_tree.SetItemSpan(childRow, 0, columns);
            m_tree.SetItemObject(childRow, child);
            m_tree.Expand(childRow, CCtrlTree::kExpand, false, false, false);
            rows.push_back(childRow);
        }
        m_tree.SetItemBold(row, 0, true);
        for (int index = 0; index < children.GetCount(); ++index)
            if (CObj* const child = children.GetPtrAt(index)->m_pObj)
                AddSubjectActivityRows(person, *child, rows[static_cast<size_t>(index)], periods);
        return false;
    }
    CCtrlTree::SetItemImage(row, CGrfxImage());
    m_tree.SetItemBold(row, 0, true);
    CDataObjsMapObjs bySubject;
    if (!Doc()->GetSubjectActivities(person, subject, periods, bySubject))
        return true;
    const CDataObjs* const activities = bySubject.Lookup(subject.m_selfRef);
    for (int index = 0; activities != nullptr && index < activities->GetCount(); ++index) {
        auto* const activity = dynamic_cast<CObjActivity*>(activities->GetPtrAt(index)->m_pObj);
        if (activity == nullptr)
            continue;
        const HTREEITEM activityRow = m_rows.InsertObjectItem(activity, row, TVI_LAST, false);
        m_tree.SetItemData(activityRow, static_cast<DWORD>(kKindActivity));
        m_tree.SetItemSpan(activityRow, 0, columns);
        FormatMembershipRow(person.m_kind, *activity, activityRow);
        CCtrlTree::SetItemImage(activityRow, CGrfxImage());
        // The two links are kept apart because one through a group disables the row even when the
        // person is also linked directly.
        const bool direct = person.m_activities.Find(activity->m_selfRef) >= 0;
        const bool throughGroup = TakesPartThroughGroup(person, *activity);
        const bool checked = direct || throughGroup;
        if (person.m_kind == kKindStudent)
            m_tree.SetItemCheckBoxAlt(activityRow, true, checked, false);
        else
            m_tree.SetItemCheckBox(activityRow, true, checked, false);
        m_tree.SetItemBold(activityRow, 0, checked);
        m_tree.SetItemColor(activityRow, 0, GetThemeColor(checked ? kCheckedColorSlot : kUncheckedColorSlot));
        // Membership through a group is changed in the group.
        if (throughGroup)
            m_tree.SetItemDisabled(activityRow, 0, true, columns - 1);
    }
    return true;
}

void CVantorBarMiniProperties::FormatMembershipRow(int kind, CObjActivity& activity, HTREEITEM row)
{
    CString text;
    if (kind == kKindStudent) {
        CString most;
        // The maximum shows only when it is set: 12 students with a maximum of 30 read "(12/30)"
        // after the name, with a maximum of 0 just "(12)".
        if (activity.m_maxStudents > 0)
            most.Format(L"/%d", activity.m_maxStudents);
        text.Format(L"%s (%d%s)", static_cast<const wchar_t*>(activity.Describe(false, -1, kPropName)),
                    activity.CollectPersons(kKindStudent, nullptr), static_cast<const wchar_t*>(most));
    } else if (kind == kKindTeacher) {
        text.Format(L"%s (%d)", static_cast<const wchar_t*>(activity.Describe(false, -1, kPropName)),
                    activity.CollectPersons(kKindTeacher, nullptr));
    } else {
        return;
    }
    m_tree.SetItemText(row, 0, CDataStringID(text));
}

// With a row given, the update covers that list alone. Null stands for the lists of the current
// tab, found among the top rows by their item data.
void CVantorBarMiniProperties::StartSubjectStatesUpdate(HTREEITEM row)
{
    const int kind = m_browses.GetCurrentType();
    if ((kind != kKindStudent && kind != kKindTeacher) || m_tree.m_hWnd == nullptr)
        return;
    const DWORD listId = kind == kKindStudent ? kPropStudentSubjects : kPropTeacherSubjects;
    HTREEITEM start = row;
    for (HTREEITEM top = m_tree.GetRootItem(); start == nullptr && top != nullptr; top = CCtrlTree::GetNextSiblingItem(top, false))
        if (m_tree.GetItemData(top) == listId)
            start = top;
    if (start == nullptr)
        return;
    auto request = std::make_unique<CUpdateSubjectStatesData>();
    request->document = Doc();
    request->window = m_hWnd;
    request->tree = &m_tree;
    request->objects = m_browses.GetSelection();
    const DWORD startId = m_tree.GetItemData(start);
    // Ends after one pass when a row was given; otherwise it runs on through the siblings and
    // takes those with the same item data as the first.
    for (HTREEITEM item = start; item != nullptr; item = row != nullptr ? nullptr : CCtrlTree::GetNextSiblingItem(item, false)) {
        if (item != start && m_tree.GetItemData(item) != startId)
            continue;
        // A pending row has no child rows to mark yet; FillSubjectRows starts an update itself
        // once it has filled one.
        if (!m_tree.IsItemChildrenPending(item) && !m_tree.IsItemHidden(item))
            request->items.Add(item);
    }
    // The request is handed over to the tree here and must not be used after the move.
    if (!request->items.IsEmpty())
        m_tree.UpdateImages(&CVantorBarMiniProperties::UpdateSubjectStates, std::move(request), true);
}

// Runs beside the window's thread: states are written straight into the nodes, while repaints and
// checks go to the window as sent messages. A null stop means that the run cannot be broken off.
void CVantorBarMiniProperties::UpdateSubjectStates(CDataTree* model, CCtrlTreeUpdateImagesParam* request, int generation,
                                                   const std::atomic<bool>* stop)
{
    auto* const data = dynamic_cast<CUpdateSubjectStatesData*>(request);
    if (model == nullptr || data == nullptr || data->document == nullptr)
        return;
    CVantorDoc& document = *data->document;
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    // Every selected object must pass. A null object fails, and so does an empty selection, which
    // would otherwise count as taking part in everything.
    const auto allSelected = [&](const auto& test) {
        for (int index = 0; index < data->objects.GetCount(); ++index) {
            CObj* const selected = data->objects.GetPtrAt(index)->m_pObj;
            if (selected == nullptr || !test(*selected))
                return false;
        }
        return !data->objects.IsEmpty();
    };
    // Flags are gathered with OR over days, cells and selected persons, so what one person would
    // meet counts for the whole selection, even if the others are free.
    const auto conflictsOf = [&](CObjActivity& activity) {
        int flags = CSchedConflicts::kCellFree;
        const CSchedTime range = document.GetDayRange();
        for (const CSchedDay* const day : document.GetScheduleDays()) {
            // State 4 is the gravest, so further days need no look. A stopped run leaves with
            // flags gathered only in part, which visit then throws away.
            if ((ConflictFlagsToState(flags) & 0xFF) == kSubjectTakesPartState || stopped())
                break;
            if (day == nullptr || day->m_spare || !day->IsLoaded())
                continue;
            const CSchedCellPtr cells = document.GetSchedules().GetCells(
                activity.m_selfRef, CSchedTime(day->m_day, range.m_start, range.m_end), CSchedCellQuery());
            for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
                if (cell->m_activity.IsNull())
                    continue;
                // The filter holds the time of this one cell, so each cell is judged by itself.
                CSchedFilter times;
                times.AddTime(cell->m_time);
                times.m_times.AddUnique(cell->m_time);
                for (int index = 0; index < data->objects.GetCount(); ++index)
                    flags |= document.GetConflicts().GetCellConflicts(*data->objects.GetPtrAt(index), times,
                                                                     cell->m_activity, nullptr, stop);
            }
        }
        return ConflictFlagsToState(flags);
    };
    // Subject rows are passed over here; they get their state from the sum at the end, as parents.
    const auto visit = [&](CDataTreeNode* node) {
        CObj* const object = node->GetItem().GetObject();
        if (object == nullptr || (object->m_kind != kKindGroup && object->m_kind != kKindActivity))
            return;
        auto* const activity = dynamic_cast<CObjActivity*>(object);
        const bool takesPart = activity != nullptr
            ? allSelected([&](CObj& person) { return TakesPartInActivity(person, *activity); })
            : allSelected([&](CObj& person) { return person.BelongsTo(object->m_selfRef); });
        // If two of three selected persons take part, takesPart is false and an activity gets its
        // conflict state instead. A group has no conflicts worked out here and gets 1.
        const int state = takesPart ? kSubjectTakesPartState : activity != nullptr ? conflictsOf(*activity) : 1;
        // Must stand before the write, since conflictsOf may have broken off halfway.
        if (stopped())
            return;
        node->GetItem().SetImageOptions(static_cast<DWORD>(state));
        node->GetItem().SetImageStamp(generation);
        SendSubjectRepaint(data->window, node, model, generation);
        // AddSubjectActivityRows checked the row for the one person it was filled for; this
        // message sends the check that holds for the whole selection.
        CUtilWorkingThreadMessageData check(false, 0);
        check.m_slots[0] = data->tree;
        check.m_slots[1] = node;
        check.m_slots[2] = reinterpret_cast<void*>(static_cast<std::uintptr_t>(takesPart ? 1 : 0));
        ::SendMessage(data->window, WM_APP_THREAD_CALL, kCallSetCheck, reinterpret_cast<LPARAM>(&check));
        // Siblings are visited in order, so at the last one the earlier states are already written
        // and the sum is complete. Summing sooner could take in states left from an earlier run.
        if (CDataTreeNode* const parent = node->GetParent(); node->GetNext() == nullptr && parent != nullptr) {
            parent->GetItem().SetImageOptions(static_cast<DWORD>(SumSubjectStates(parent->GetFirstChild())));
            parent->GetItem().SetImageStamp(generation);
            SendSubjectRepaint(data->window, parent, model, generation);
        }
    };
    const auto walk = [&](const auto& self, CDataTreeNode* node) -> void {
        for (; node != nullptr && !stopped(); node = node->GetNext()) {
            visit(node);
            self(self, node->GetFirstChild());
        }
    };
    // The row handles gathered by StartSubjectStatesUpdate are the model's nodes themselves, hence
    // the cast. The walk begins below the list row.
    for (int index = 0; index < data->items.GetCount() && !stopped(); ++index)
        if (auto* const item = static_cast<CDataTreeNode*>(data->items.GetAt(index)))
            walk(walk, item->GetFirstChild());
}
