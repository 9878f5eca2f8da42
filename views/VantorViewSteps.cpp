/*
 * Brings the view up to date after an edit step, an undo or a redo, and serves the undo and redo
 * commands. OnStepApplied reads the step's records and refreshes list rows, tree, cells and
 * constraint rows while OnStepBegin and OnStepEnd hold back the painting of list and tree; along
 * the way it gathers flags that say how deep the change goes. RefreshStepGrids turns those flags
 * into a cell refresh or a full one for each grid. The objects are already in their new state by
 * then, so old values come from the records and present ones from the objects.
 */
#include "views/VantorView.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/menu/CtrlMenuItemTexts.h"
#include "controls/tree/CtrlTree.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/painting/Invalidation.h"
#include "schedule/Schedule.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr UINT kActivityPhrase = 3842;
constexpr UINT kAppliedToOneCell = 5914;
constexpr UINT kAppliedToCells = 5915;
constexpr int kAppliedTipTime = 2000;
constexpr UINT kUndoPhrase = 2965;
constexpr UINT kRedoPhrase = 2964;

// The activity records' mask bits that bring a row of the lists up to date, the objects tree and the
// activities list's order.
constexpr int kActivityRowMask = 0x70;
constexpr int kListRowMask = 0x4;
// Counts only while the activity is not deleted.
constexpr int kLiveListRowMask = 0x80;
constexpr int kOtherListRowMask = 0x108;
// Shares bit 0x4 with kListRowMask and 0x10 with kActivityRowMask, so a record with either bit
// refreshes the activity's row as well as the tree.
constexpr int kTreeMask = 0x14;
constexpr int kOrderMask = 0x1;
// The recorded activities whose lessons a browse of activities shows.
constexpr int kActivityLessonsMask = 4;

// The properties whose old and present values name objects whose cells change with them.
constexpr std::array kLinkProperties{kPropStudentGroups, kPropTeacherGroups, kPropGroupStudents, kPropGroupTeachers,
                                     kPropParents};
// Of a vocabulary: the switches that change what cells show.
constexpr std::array kVocabularyLayoutProperties{6834, 6835};
// Objects whose change rebuilds every grid.
constexpr std::array kStructuralKinds{kKindDay, kKindChangesDay, kKindWeek, kKindTerm, kKindPeriod, kKindPeriodList,
                                      kKindTimeScale, kKindHoliday};
constexpr int kCellsSelection = 7;
// The schema row whose display the objects tree shows.
constexpr int kTreeShownProperty = kPropUnassignedQty;

constexpr int kCellsRefreshSteps = 4;
constexpr int kFullRefreshSteps = 7;

template <class List, class Value>
bool IsListed(const List& list, Value value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Says whether one changed property calls for a full refresh of the grids. Without settings, the
// test for used properties and the one for possible values are skipped, but the vocabulary
// switches and the two mode properties still count.
bool IsStructural(const CObj& object, int propId, const COptViewSettings* settings)
{
    if (settings != nullptr && settings->UsesProperty(propId))
        return true;
    if (object.m_kind == kKindVocabulary && IsListed(kVocabularyLayoutProperties, propId))
        return true;
    // The property that matters here is the one the info object describes: new possible values
    // count only if the settings use that property.
    if (object.m_kind == kKindPropertyInfo && propId == kPropPossibleValues && settings != nullptr) {
        const auto* const info = dynamic_cast<const CObjPropertyInfo*>(&object);
        return info != nullptr && settings->UsesProperty(info->GetPropertyId());
    }
    return propId == kPropStudentsMode || propId == kPropTeachersMode;
}

// The present references of the object's property.
CDataObjs PresentRefs(CObj& object, int propId)
{
    CObjProperty present;
    object.GetProperty(present, propId);
    return present.GetRefs();
}

void AddAll(CDataObjs& target, const CDataObjs& objects)
{
    for (int index = 0; index < objects.GetCount(); ++index)
        target.Add(objects.GetAt(index));
}

// The 'Undo "title"' text of the menu item, or the item's own text without a step.
void UpdateStepCommand(CCmdUI& item, bool enabled, UINT phrase, const CString& title)
{
    item.Enable(enabled ? TRUE : FALSE);
    if (!enabled) {
        g_mapMenuItemTexts.Remove(item.m_nID);
        return;
    }
    // A toolbar button or another target outside a menu comes with a null m_pMenu; enabling is all
    // it needs.
    if (item.m_pMenu == nullptr)
        return;
    CString text;
    // The casts hand Format plain string pointers, which a variadic call needs for %s. The phrase
    // Undo with the title Move gives Undo "Move".
    text.Format(L"%s \"%s\"", static_cast<LPCTSTR>(GetPhrase(phrase)), static_cast<LPCTSTR>(title));
    item.m_pMenu->ModifyMenu(item.m_nID, MF_BYCOMMAND | MF_STRING, item.m_nID, text);
    g_mapMenuItemTexts.Set(item.m_nID, text);
}

}  // namespace

// OnStepEnd has to follow, or the list stays frozen and the tree stops painting.
void CVantorView::OnStepBegin()
{
    if (m_pObjectsBar == nullptr)
        return;
    if (CVantorActivitiesList* const list = m_pObjectsBar->GetActivitiesList())
        list->SetFrozen(true);
    if (CWnd* const tree = m_pObjectsBar->GetResourcesTree(); tree != nullptr && tree->m_hWnd != nullptr)
        tree->SetRedraw(FALSE);
}

void CVantorView::OnStepEnd()
{
    if (m_pObjectsBar == nullptr)
        return;
    if (CVantorActivitiesList* const list = m_pObjectsBar->GetActivitiesList()) {
        list->SetFrozen(false);
        list->Refresh();
    }
    // Switching redraw back on does not repaint what changed in between, so the tree is
    // invalidated with its children and painted at once.
    if (CWnd* const tree = m_pObjectsBar->GetResourcesTree(); tree != nullptr && tree->m_hWnd != nullptr) {
        tree->SetRedraw(TRUE);
        tree->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

// Ends any editing still open in a tree or in the mini bar's properties. The message is sent, not
// posted, so the tree has dealt with it before the next line runs.
void CVantorView::OnEditBegin()
{
    if (CCtrlTree* const tree = CCtrlTree::GetEditingTree(); tree != nullptr && tree->m_hWnd != nullptr)
        tree->SendMessage(WM_APP_TREE_END_EDIT, 0, 0);
    if (m_pMiniBar != nullptr)
        m_pMiniBar->EndPropertiesEdit();
}

// The tip shows the sum of both counts: 3 and 2 give the plural phrase with 5 in place of its [2]
// mark. An activity edit needs a non-empty rectangle, a count above 0 and the matching title; a
// lesson count other than 0 is enough alone. The mini bar is refreshed with or without a tip.
void CVantorView::ShowAppliedTip(const CSchedUndoDepth& step)
{
    const bool activityEdit =
        !CRect(step.m_rect).IsRectEmpty() && step.m_recalcCount > 0 && step.m_title == GetPhrase(kActivityPhrase);
    if (activityEdit || step.m_lessonRecalcCount != 0) {
        const int count = step.m_recalcCount + step.m_lessonRecalcCount;
        CString text = GetPhrase(count == 1 ? kAppliedToOneCell : kAppliedToCells);
        CString number;
        number.Format(L"%d", count);
        text.Replace(L"[2]", number);
        ShowTip(text, &step.m_rect, kAppliedTipTime, 0, 0, m_hWnd);
    }
    if (m_pMiniBar != nullptr)
        m_pMiniBar->RefreshPanes();
}

// Passes the slot's time along with the object; for changes not tied to one time, OnStepApplied
// hands over null instead.
void CVantorView::RefreshSlotCells(const CSchedUndoDepth&, CSchedule& schedule, const CSchedSlot& slot)
{
    const CSchedTime time = slot.GetTime();
    RefreshChangedObject(schedule.GetObject(), &time);
}

void CVantorView::OnStepApplied(const CSchedUndoDepth& step)
{
    // Its combinations were found on the timetable as it was.
    if (m_pCombinationsBar != nullptr)
        m_pCombinationsBar->StopAndDeselect();
    // Between here and OnStepEnd the function must not return early, or list and tree stay frozen.
    OnStepBegin();
    CVantorActivitiesList* const list = m_pObjectsBar != nullptr ? m_pObjectsBar->GetActivitiesList() : nullptr;
    const CSchedPropBrowse selection = GetPropertiesSelection();
    const auto selected = [&selection](CObj* object) {
        return object != nullptr && selection.m_objects.Find(CDataObj(object)) >= 0;
    };
    COpts* const opts = GetOpts();
    COptView* const optionsView = opts != nullptr ? opts->GetActiveView(0) : nullptr;
    const COptViewSettings* const settings = optionsView != nullptr ? &optionsView->m_viewSettings : nullptr;
    // The student counts that the lists show go out of date with the memberships.
    const bool activityCounts = list != nullptr && list->ShowsColumn(kPropActivityStudentsTotal);
    const bool groupCounts = m_pObjectsBar != nullptr && m_pObjectsBar->ShowsGroupsColumn(kPropGroupStudentsTotal);
    const bool counts = activityCounts || groupCounts;
    CDataObjs counted;

    bool propertiesMarked = false;
    bool treeMarked = false;
    bool resort = false;
    bool structural = step.m_allActivities;
    bool dayRelated = false;
    bool setRelated = false;
    CDataObjs newDays;
    std::vector<UINT> phrases;
    if (const CSchedUndoRecords* const records = step.GetData()) {
        for (const auto& [object, members] : records->m_electives) {
            RefreshChangedObject(CDataObj(object), nullptr);
            if (counts) {
                AddAll(counted, members);
                AddAll(counted, PresentRefs(*object, kPropStudentGroups));
            }
        }

        for (const auto& [object, properties] : records->m_objects) {
            // The properties of an object marked as added are not looked at; a day is noted so
            // that the browses can take it up.
            if (object->m_undoAdded) {
                if (object->m_kind == kKindDay)
                    newDays.Add(CDataObj(object));
                continue;
            }
            propertiesMarked = propertiesMarked || selected(object);
            for (int index = 0; index < properties.GetCount(); ++index) {
                const CObjProperty property = properties.GetAt(index);
                const int propId = property.GetPropertyId();
                if (object->m_kind == kKindPropertyInfo && propId == kPropEnabled) {
                    propertiesMarked = true;
                    const auto* const info = dynamic_cast<const CObjPropertyInfo*>(object);
                    treeMarked = treeMarked || (info != nullptr && info->GetPropertyId() == kTreeShownProperty && !info->m_bHidden);
                } else if (object->m_kind == kKindVocabulary) {
                    // Phrases are only collected here and reported to the school in one call at
                    // the very end, after the grids.
                    phrases.push_back(CLangVocabulary::PhraseOfProperty(propId));
                } else if (object->m_kind == kKindDay && propId == kPropDeleted && !object->m_deleted) {
                    // A day whose deletion was taken back counts as new, just like an added one.
                    newDays.Add(CDataObj(object));
                } else if (IsListed(kLinkProperties, propId)) {
                    RefreshChangedObject(CDataObj(object), nullptr);
                    // If the groups go from A and B to B and C, A is named only by the old value
                    // and C only by the present one, yet the cells of both change.
                    for (const CDataObjs& linked : {property.GetRefs(), PresentRefs(*object, propId)}) {
                        for (int link = 0; link < linked.GetCount(); ++link)
                            RefreshChangedObject(linked.GetAt(link), nullptr);
                    }
                } else if (propId == kPropActivityOnline) {
                    RefreshChangedObject(CDataObj(object), nullptr);
                }
                // The rest of the loop serves the student counts alone. When the deleted mark of a
                // student or teacher changes, the affected groups are taken from that object's
                // present references.
                if (!counts)
                    continue;
                if (propId == kPropStudentGroups) {
                    AddAll(counted, property.GetRefs());
                    AddAll(counted, PresentRefs(*object, propId));
                } else if (propId == kPropGroupStudents) {
                    counted.Add(CDataObj(object));
                } else if (propId == kPropDeleted && object->m_kind == kKindStudent) {
                    AddAll(counted, PresentRefs(*object, kPropStudentGroups));
                } else if (propId == kPropDeleted && object->m_kind == kKindTeacher) {
                    AddAll(counted, PresentRefs(*object, kPropTeacherGroups));
                }
            }
        }

        // Runs once after the loop, so groups gathered from several records are handled in one
        // call.
        if (!counted.IsEmpty())
            RefreshStudentCounts(counted, groupCounts, activityCounts ? list : nullptr);

        for (const auto& [activity, record] : records->m_activities) {
            // For example, 0x10 refreshes the row and marks the tree; 0x1 alone asks for a new
            // sort and leaves the shown properties as they are; 0x80 refreshes the row only if the
            // activity is not deleted.
            const int mask = record.m_mask;
            if (list != nullptr && list->HasRow(*activity)) {
                const bool listRow = (mask & kListRowMask) != 0 || ((mask & kLiveListRowMask) != 0 && !activity->m_deleted) ||
                                     (mask & kOtherListRowMask) != 0;
                if ((mask & kActivityRowMask) != 0 || listRow)
                    list->RefreshRow(*activity);
            }
            treeMarked = treeMarked || (mask & kTreeMask) != 0;
            resort = resort || (mask & kOrderMask) != 0;
            // A selected parent counts as well, so its properties are refreshed when a child
            // activity changes.
            if (mask != kOrderMask && (selected(activity) || selected(activity->GetParent().m_pObj)))
                propertiesMarked = true;
        }

        for (const auto& [schedule, slots] : records->m_cells) {
            for (const auto& [slot, cells] : slots)
                RefreshSlotCells(step, *schedule, slot);
        }

        // A second pass over the same objects, for the list's properties and for the flags that
        // RefreshStepGrids works from. The flags are only ever switched on, so one matching
        // property among many is enough.
        for (const auto& [object, properties] : records->m_objects) {
            if (object->m_undoAdded)
                continue;
            for (int index = 0; index < properties.GetCount(); ++index) {
                const int propId = properties.GetAt(index).GetPropertyId();
                if (list != nullptr)
                    list->RefreshProperty(*object, propId);
                structural = structural || IsStructural(*object, propId, settings);
                dayRelated = dayRelated || (object->m_kind == kKindSubject && propId == kPropParents);
                setRelated = setRelated || (object->m_kind == kKindActivity && propId == kPropActivityTypes) ||
                             (object->m_kind == kKindSubject && propId == kPropSubjectTypes);
            }
            structural = structural || IsListed(kStructuralKinds, object->m_kind);
        }

        if (m_pObjectsBar != nullptr) {
            for (const auto& [instance, kinds] : records->m_constraints) {
                for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
                    for (const auto& [key, values] : kinds[kind])
                        m_pObjectsBar->RefreshConstraintRow(*instance, static_cast<int>(kind), key);
                }
            }
        }
    }

    if (m_pObjectsBar != nullptr)
        m_pObjectsBar->FinishUpdate(step);
    // The list and the tree are released before the sort and the tree's repaint below, so those
    // work on controls that paint again.
    OnStepEnd();
    if (m_pCombinationsBar != nullptr)
        m_pCombinationsBar->OnDocumentChanged();
    if (resort && list != nullptr)
        list->Resort();
    if (CWnd* const tree = m_pObjectsBar != nullptr ? m_pObjectsBar->GetResourcesTree() : nullptr;
        (treeMarked || resort) && tree != nullptr && tree->m_hWnd != nullptr)
        tree->Invalidate();

    RefreshStepGrids(step, structural, dayRelated, setRelated, newDays);

    // With cells selected, a step that leaves cells of its own refreshes the properties even if no
    // selected object was changed.
    if (selection.m_kind == kCellsSelection && !step.m_cellsAfter.IsEmpty())
        propertiesMarked = true;
    if (propertiesMarked && m_pMiniBar != nullptr)
        m_pMiniBar->RefreshProperties(true);
    // A vocabulary entry set by a step, its undo or its redo: its trees and every view follow it.
    if (CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr; !phrases.empty() && school != nullptr)
        school->OnVocabularyChanged(&phrases);
}

// The objects are the groups whose counts went out of date. Their tree nodes are refreshed
// directly, while the activity rows are found by going through the school's activities and
// comparing their groups. A null list skips that search.
void CVantorView::RefreshStudentCounts(const CDataObjs& objects, bool groupRows, CVantorActivitiesList* list)
{
    if (groupRows) {
        for (int index = 0; index < objects.GetCount(); ++index)
            objects.GetAt(index).m_pObj->RefreshTreeNodes();
    }
    CObjs* const activities = list != nullptr && m_pDoc != nullptr && m_pDoc->GetSchool() != nullptr
                                  ? m_pDoc->GetSchool()->GetObjs(kKindActivity)
                                  : nullptr;
    if (activities == nullptr)
        return;
    for (POSITION position = activities->m_list.GetHeadPosition(); position != nullptr;) {
        auto* const activity = dynamic_cast<CObjActivity*>(activities->m_list.GetNext(position));
        if (activity == nullptr || !list->HasRow(*activity))
            continue;
        // One matching group is enough: the break keeps a row with several changed groups from
        // being refreshed more than once.
        for (int index = 0; index < activity->m_groups.GetCount(); ++index) {
            if (objects.Find(activity->m_groups.GetAt(index)) >= 0) {
                list->RefreshRow(*activity);
                break;
            }
        }
    }
}

// Picks depth and manner for each grid. The grid the step came from is refreshed unthreaded with
// its selection if the step left cells or is an inverse one. Otherwise the refresh is threaded
// when it is full, when the step was received or when the grid is not the active one; a plain cell
// refresh of the active grid stays unthreaded.
void CVantorView::RefreshStepGrids(const CSchedUndoDepth& step, bool structural, bool dayRelated, bool setRelated,
                                   const CDataObjs& newDays)
{
    // The filters take in new days first, so the grid refreshes below already work with them.
    if (!newDays.IsEmpty()) {
        for (int tab = 0; CSchedBrowse* const browse = GetTabBrowse(tab); ++tab)
            TakeNewDays(*browse, newDays);
    }
    // Each grid with the browse it shows: tabs that share a grid are refreshed as they come up.
    const std::vector<CGridCells*> grids = m_grids;
    for (CGridCells* const grid : grids) {
        // The loop runs over a copy of m_grids, so a grid may be gone by its turn; IsLiveGrid is
        // asked before the pointer is used, and again after UpdateGrid.
        CSchedBrowse* const browse = IsLiveGrid(grid) ? grid->m_pCurrentBrowse : nullptr;
        if (browse == nullptr)
            continue;
        const bool full = structural || IsGridMarkedForRebuild(*grid) ||
                          (browse->m_viewKind == kKindActivity && step.HasActivityData(browse->m_objects, kActivityLessonsMask)) ||
                          (dayRelated && browse->m_viewKind == kKindDay) || (setRelated && browse->m_viewKind == kKindSet);
        // The grid the step was made in selects its cells again, at once.
        const bool select = (!step.m_cellsAfter.IsEmpty() || step.m_inverse) &&
                            step.m_browse.m_owner == static_cast<const CSchedBrowseOwner*>(grid);
        const bool threaded = !select && (full || step.m_received || grid != m_pActiveGrid);
        // The step lives only as long as this answer: the refresh takes copies.
        CGridCellRanges ranges;
        if (select && step.m_rangesAfter != nullptr)
            ranges = *step.m_rangesAfter;
        UpdateGrid(*browse, full ? kFullRefreshSteps : kCellsRefreshSteps, threaded, select ? &step.m_cellsAfter : nullptr,
                   select ? &ranges : nullptr);
        // An undo or redo without cells of its own selects the ranges it left.
        if (select && step.m_cellsAfter.IsEmpty() && !ranges.IsEmpty() && IsLiveGrid(grid))
            grid->SetSelection(ranges, true, 0, nullptr);
        if (full && grid == m_pActiveGrid)
            UpdateBrowseTitle(browse);
    }
}

// A new day joins a browse whose filter already has days under the same parent. If no parent
// matches, the filter moves to the parents of the new days, except in kModeChanges, where it
// stays. A filter on days of parent A takes in a new day of A, while a new day of B alone turns
// the filter into B.
void CVantorView::TakeNewDays(CSchedBrowse& browse, const CDataObjs& newDays)
{
    const CDataObjs parents = browse.m_filter.m_days.CollectParents(false);
    CDataObjs common;
    for (int index = 0; index < newDays.GetCount(); ++index) {
        if (parents.Find(newDays.GetAt(index).m_pObj->GetParent()) >= 0)
            common.Add(newDays.GetAt(index));
    }
    if (!common.IsEmpty()) {
        AddAll(browse.m_filter.m_days, common);
    } else if (GetScheduleMode() != kModeChanges) {
        browse.m_filter.m_days = newDays.CollectParents(false);
        browse.m_filter.ResolveObjects();
    }
    RefreshBrowse(false, false, &browse, false);
}

// The cast gives null when there is no current undo or it is of another class; the command then
// does nothing.
void CVantorView::OnUndo()
{
    if (CSchedUndo* const undo = dynamic_cast<CSchedUndo*>(GetCurrentUndo()))
        undo->UndoLastStep();
}

void CVantorView::OnRedo()
{
    if (CSchedUndo* const undo = dynamic_cast<CSchedUndo*>(GetCurrentUndo()))
        undo->RedoLastStep();
}

// The title is read behind the same null test as the count; with a count of 0 the item is disabled
// and the title goes unused.
void CVantorView::OnUpdateUndo(CCmdUI* item)
{
    const CSchedUndo* const undo = dynamic_cast<CSchedUndo*>(GetCurrentUndo());
    UpdateStepCommand(*item, undo != nullptr && undo->GetUndoCount() > 0, kUndoPhrase,
                      undo != nullptr ? undo->GetUndoTitle() : CString());
}

void CVantorView::OnUpdateRedo(CCmdUI* item)
{
    const CSchedUndo* const undo = dynamic_cast<CSchedUndo*>(GetCurrentUndo());
    UpdateStepCommand(*item, undo != nullptr && undo->GetRedoCount() > 0, kRedoPhrase,
                      undo != nullptr ? undo->GetRedoTitle() : CString());
}
