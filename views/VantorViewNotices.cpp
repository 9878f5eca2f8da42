/*
 * Takes the operations that reach the view as thread call messages and turns them into refreshes
 * of its grids, lists, panes and reports. OnThreadCall unpacks the record's slots and hands them
 * to the handler for the operation code; most handlers then work on the activities list, which is
 * reached through the objects bar and may be absent. A record that owns its slots belongs to the
 * receiver, so both OnThreadCall and DiscardPostedThreadCalls delete it, and both also release the
 * reference that a recalculation's record carries. A record that does not own its slots stays with
 * its sender.
 */
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/SchedChangesRecalcData.h"
#include "schedule/conflicts/SchedConflictsRecalcData.h"
#include "schedule/seams/SchedRecalcRecord.h"
#include "views/VantorListRedrawPause.h"
#include "views/VantorThreadCallSlots.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The activities list's columns: the time, a further text and the count of an activity; the objects
// of kind k in column kKindColumns + k; the other teacher roles.
constexpr std::array kActivityTextColumns{274, 272, 273};
constexpr int kKindColumns = 76;
constexpr std::array kOtherTeacherColumns{82, 83, 84};

// The phrases of the kind switches: a change shows or hides whole kinds in every grid.
constexpr UINT kFirstKindSwitch = 3854;
constexpr UINT kLastKindSwitch = 3859;
constexpr UINT kInstitutionPhrase = 5295;
// The mini bar's caption, and the titles of the mode strip and the mini bar's pages.
constexpr UINT kResourcesPhrase = 3606;
constexpr std::array<UINT, 11> kPageTitlePhrases{3436, 5483, 3576, 6527, 3432, 3433, 3423, 3422, 6206, 3865, 5295};

// A null list holds no phrase. A caller that takes null to mean that anything may have changed has
// to test for it separately.
bool Holds(const std::vector<UINT>* phrases, UINT phrase)
{
    return phrases != nullptr && std::find(phrases->begin(), phrases->end(), phrase) != phrases->end();
}

// Both ends of the range count: 3854, 3859 and the separate 5295 match, 3860 does not.
bool HoldsKindSwitch(const std::vector<UINT>& phrases)
{
    return std::any_of(phrases.begin(), phrases.end(), [](UINT phrase) {
        return (phrase >= kFirstKindSwitch && phrase <= kLastKindSwitch) || phrase == kInstitutionPhrase;
    });
}

}  // namespace

// Empties the queue of this window's thread calls without carrying them out. Just dropping the
// messages would leak the records that were allocated for them.
void CVantorView::DiscardPostedThreadCalls()
{
    MSG message;
    while (::PeekMessage(&message, m_hWnd, WM_APP_THREAD_CALL, WM_APP_THREAD_CALL, PM_REMOVE)) {
        auto* const data = reinterpret_cast<CUtilWorkingThreadMessageData*>(message.lParam);
        if (data == nullptr || !data->OwnsSlots())
            continue;
        const std::unique_ptr<CUtilWorkingThreadMessageData> owned(data);
        const int operation = static_cast<int>(message.wParam);
        // Deleting the message record does not give back the recalculation's own reference in slot
        // 0, so it is released by hand. The operation code must be checked first, since the slot
        // of another operation holds something else.
        if ((operation == kOpChangesRecalculated || operation == kOpConflictsRecalculated) && data->m_slots[0] != nullptr)
            static_cast<CSchedRecalcRecord*>(data->m_slots[0])->Release();
    }
}

// The result is 0 for every operation; an answer travels back through a slot of the record. An
// owned record lives until the method returns, so slot pointers are valid for a handler while it
// runs but must not be kept by it.
LRESULT CVantorView::OnThreadCall(WPARAM operation, LPARAM record)
{
    auto* const data = reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    if (data == nullptr)
        return 0;
    // The sender allocated an owning record for this message alone.
    std::unique_ptr<CUtilWorkingThreadMessageData> owned(data->OwnsSlots() ? data : nullptr);
    switch (static_cast<int>(operation)) {
    case kOpFinishGridJob:
    case kOpBuildGrid:
    case kOpRedrawAllCells:
    case kOpUpdateChangeMarks:
    case kOpSetGridBrowse:
    case kOpTakePendingCells:
    case kOpCollectChangedCells:
    case kOpReleaseGridJob:
        RunGridJobOperation(static_cast<int>(operation), *data);
        break;
    case kOpStepApplied:
        if (const CSchedUndoDepth* const step = SlotPointer<const CSchedUndoDepth>(*data, 0))
            OnStepApplied(*step);
        break;
    case kOpRefreshChangedObject:
        if (CObj* const object = SlotPointer<CObj>(*data, 0))
            RefreshChangedObject(CDataObj(object), SlotValue<const CSchedTime>(*data, 1));
        break;
    case kOpRefreshDaySchedules: {
        // The changes mode's end sends no answer slot: the view only lets its jobs finish.
        const bool agreed = WaitForPendingJobs();
        if (bool* const answer = SlotValue<bool>(*data, 0))
            *answer = agreed;
        break;
    }
    case kOpChangesRecalculated:
    case kOpConflictsRecalculated:
        // A record without ownership brings no reference to give back, so it is neither shown nor
        // released.
        if (data->OwnsSlots() && data->m_slots[0] != nullptr) {
            auto* record = static_cast<CSchedRecalcRecord*>(data->m_slots[0]);
            // The operation code alone decides which type the record is cast to, with no check at
            // run time. A sender must therefore pair each code with its own kind of record.
            if (m_pObjectsBar != nullptr && static_cast<int>(operation) == kOpChangesRecalculated)
                m_pObjectsBar->UpdateAllChanges(static_cast<const CSchedChangesRecalcData&>(*record));
            else if (m_pObjectsBar != nullptr)
                m_pObjectsBar->UpdateAllConflicts(static_cast<const CSchedConflictsRecalcData&>(*record));
            // The lists keep what they need of the run; its reference goes whether a pane took it or not.
            record->Release();
        }
        break;
    case kOpRefreshActivityRowTexts:
        RefreshActivityRowTexts(SlotPointer<CObj>(*data, 0));
        break;
    case kOpObjectPropertyChanged:
        OnObjectPropertyChanged(SlotPointer<CObj>(*data, 0), SlotInt(*data, 1));
        break;
    case kOpRefreshObjectRow:
    case kOpRefreshObjectRowAlso:
        RefreshObjectRow(SlotPointer<CObj>(*data, 0));
        break;
    case kOpRefreshPropertiesPane:
        RefreshPropertiesPane();
        break;
    case kOpRefreshViews:
        RefreshAllGrids();
        break;
    case kOpUpdateCommandState:
        UpdateToolBars();
        break;
    case kOpOptionsChanged:
        OnOptionsChanged();
        break;
    case kOpRebuildReport:
        RebuildReport(true);
        break;
    case kOpDepartmentChanged:
        OnDepartmentChanged();
        break;
    case kOpVocabularyChanged:
        OnVocabularyChanged(SlotPointer<const std::vector<UINT>>(*data, 0));
        break;
    case kOpActivityMovedSet:
        ForwardToActivitiesList(SlotPointer<CObj>(*data, 0), SlotPointer<CObj>(*data, 1), SlotPointer<CObj>(*data, 2));
        break;
    case kOpActivitiesMoved:
        // Without a first slot nothing moves. A missing second slot reads as false, so the rows
        // are not moved up.
        if (const CDataObjs* const moved = SlotValue<const CDataObjs>(*data, 0))
            OnActivitiesMoved(*moved, SlotValue<const bool>(*data, 1) != nullptr && *SlotValue<const bool>(*data, 1));
        break;
    case kOpActivityTreeSorted:
        RefreshActivitiesList();
        break;
    case kOpActivityChanged:
        OnActivityPropertyChanged(SlotPointer<CObj>(*data, 0), SlotInt(*data, 1));
        break;
    case kOpSetChanged:
        OnActivityRowsChanged(SlotPointer<CObj>(*data, 0), SlotInt(*data, 1));
        break;
    case kOpUndoStepBegun:
        OnStepBegin();
        break;
    case kOpUndoStepEnded:
        OnStepEnd();
        break;
    case kOpReloadLessonTimes:
        ClearBrowseCaches();
        break;
    case kOpEditBegun:
        OnEditBegin();
        break;
    case kOpShowSolverMessage:
        if (const CString* const text = SlotPointer<const CString>(*data, 0))
            ShowSolverMessage(*text, true, false);
        break;
    case kOpStepTip:
        if (const CSchedUndoDepth* const step = SlotPointer<const CSchedUndoDepth>(*data, 0))
            ShowAppliedTip(*step);
        break;
    case kOpFeasibleCellsBegin:
    case kOpFeasibleCellsResult:
    case kOpFeasibleCellsEnd:
        RunFeasibleCellsOperation(static_cast<int>(operation), *data);
        break;
    default:
        // The operations of the panes, reports and change marks come with their parts of the view;
        // codes above the last do nothing.
        break;
    }
    return 0;
}

// Sends the refresh to each view window of the document in turn and waits for it, so the grids
// have been refreshed when this returns.
void CVantorView::RefreshAllViewsOfDocument(CVantorDoc& document)
{
    for (POSITION position = document.GetFirstViewPos(); position != nullptr;) {
        const HWND view = document.GetNextViewWnd(position);
        if (view == nullptr)
            continue;
        // SendMessage returns after the view has handled the call, so the record can live on the
        // stack. It must not own its slots, because OnThreadCall would delete it.
        CUtilWorkingThreadMessageData data(false, 0);
        ::SendMessage(view, WM_APP_THREAD_CALL, kOpRefreshViews, reinterpret_cast<LPARAM>(&data));
    }
}

void CVantorView::RefreshConstraintsPane(bool all)
{
    if (m_pObjectsBar != nullptr)
        m_pObjectsBar->RefreshConstraints(all);
}

// Deleting, copying and pasting constraint values work in automatic mode alone; in another mode,
// or without the objects bar, the commands do nothing.
void CVantorView::OnDeleteConstraintValues()
{
    if (m_pObjectsBar != nullptr && GetScheduleMode() == kModeAutomatic)
        m_pObjectsBar->DeleteConstraintValues();
}

void CVantorView::OnCopyConstraintValues()
{
    if (m_pObjectsBar != nullptr && GetScheduleMode() == kModeAutomatic)
        m_pObjectsBar->CopyConstraintValues();
}

void CVantorView::OnPasteConstraintValues()
{
    if (m_pObjectsBar != nullptr && GetScheduleMode() == kModeAutomatic)
        m_pObjectsBar->PasteConstraintValues();
}

void CVantorView::RefreshGridsNow()
{
    RefreshAllGrids();
}

// Null while there is no objects bar, so callers test the result before each use.
CVantorActivitiesList* CVantorView::GetActivitiesList() const
{
    return m_pObjectsBar != nullptr ? m_pObjectsBar->GetActivitiesList() : nullptr;
}

// Only the activity is required here. The old and new set are handed on as they came, even when
// their slot was empty.
void CVantorView::ForwardToActivitiesList(CObj* activity, CObj* oldSet, CObj* newSet)
{
    CVantorActivitiesList* const list = GetActivitiesList();
    if (list != nullptr && activity != nullptr)
        list->MoveToSet(*activity, oldSet, newSet);
}

void CVantorView::OnActivitiesMoved(const CDataObjs& objects, bool up)
{
    CVantorActivitiesList* const list = GetActivitiesList();
    if (list == nullptr)
        return;
    // Lives to the end of the method and so spans both the move and the selection that follows.
    const CVantorListRedrawPause pause(*list);
    list->MoveRows(objects, up);
    // The user's own Move Up or Move Down keeps the moved rows selected; another user's step does not.
    bool received = false;
    // Without an open undo step the selection is left alone, just as for a received one.
    if (m_pDoc != nullptr && m_pDoc->GetUndo().GetOpenStep(&received) && !received)
        list->SelectObjects(objects, false);
}

void CVantorView::RefreshActivitiesList()
{
    if (CVantorActivitiesList* const list = GetActivitiesList())
        list->Rebuild();
}

// Touches only the cells whose columns are shown, and only if the activity has a row. An empty
// slot arrives as null and is ignored.
void CVantorView::RefreshActivityRowTexts(CObj* activity)
{
    CVantorActivitiesList* const list = GetActivitiesList();
    if (activity == nullptr || list == nullptr || !list->HasRow(*activity))
        return;
    for (const int column : kActivityTextColumns) {
        if (list->ShowsColumn(column))
            list->RefreshCell(*activity, column);
    }
}

// Works in three independent stages: the rows and cells of the activities list, the calendar for a
// term's dates, and the properties of a selected object. The last two run even when there is no
// activities list.
void CVantorView::OnObjectPropertyChanged(CObj* object, int propId)
{
    if (object == nullptr)
        return;
    const int kind = object->m_kind;
    CVantorActivitiesList* const list = GetActivitiesList();
    if (list != nullptr) {
        if (kind == kKindActivity && propId == kPropParents) {
            list->MarkRow(*object);
            // This is the parent at the time of the call, so the activity's row and the row it now
            // belongs to are both marked.
            if (CObj* const parent = object->GetParent().m_pObj)
                list->MarkRow(*parent);
        } else if (kind >= kKindTeacher && kind <= kKindLastResource) {
            // Stays empty when whole rows are marked instead, and then no activity is visited
            // below.
            std::vector<int> columns;
            const int kindColumn = kKindColumns + kind;
            // A name or deletion shows up in one of three places, tried in order: the kind's own
            // rows, the kind's column, and for teachers the columns of the other roles. The first
            // that applies ends the search. Other properties count only if a column is found for
            // them; a negative result means there is none.
            if (propId == kPropDeleted || propId == kPropName) {
                if (list->HasKindRows(kind))
                    list->MarkKindRows(kind);
                else if (list->ShowsColumn(kindColumn))
                    columns.push_back(kindColumn);
                else if (kind == kKindTeacher)
                    std::copy_if(kOtherTeacherColumns.begin(), kOtherTeacherColumns.end(), std::back_inserter(columns),
                                 [list](int column) { return list->ShowsColumn(column); });
            } else if (const int column = list->FindPropertyColumn(kindColumn, propId); column >= 0) {
                columns.push_back(column);
            }
            // The object's text appears in the rows of its activities, so each shown column is
            // refreshed for the activities of both lists. The column number goes where
            // OnThreadCall passes the value of slot 1.
            for (const int column : columns) {
                for (const CDataObjs* activities : {&object->m_activities, &object->m_activitiesTagged}) {
                    for (int index = 0; index < activities->GetCount(); ++index)
                        OnActivityPropertyChanged(activities->GetAt(index).m_pObj, column);
                }
            }
        } else if ((kind == kKindDay || kind == kKindWeek || kind == kKindTerm) &&
                   (propId == kPropDeleted || propId == kPropName || propId == kPropShortName)) {
            list->MarkKindRows(kind);
        }
    }
    // A term's dates and weekdays shape the calendar, which is given the selected objects again.
    // This happens whether or not the changed term is among them.
    if (kind == kKindTerm && (propId == kPropStartDate || propId == kPropEndDate || propId == kPropTermWeekdays)) {
        CDataObjs terms;
        GetSelectedObjects(terms, -1);
        SetCalendarTerms(terms, -1);
    }
    if (m_pMiniBar != nullptr && GetPropertiesSelection().m_objects.Find(CDataObj(object)) >= 0)
        m_pMiniBar->RefreshProperties(false);
}

void CVantorView::RefreshObjectRow(CObj* object)
{
    CVantorActivitiesList* const list = GetActivitiesList();
    if (object == nullptr || list == nullptr)
        return;
    // Redraw is switched back on whether or not a row was found. A return between the two calls
    // would leave the list without repainting.
    list->SetRedraw(false);
    if (list->HasRow(*object))
        list->RefreshRow(*object);
    list->SetRedraw(true);
}

void CVantorView::RefreshPropertiesPane()
{
    if (m_pMiniBar != nullptr)
        m_pMiniBar->RefreshProperties(true);
}

// Refreshes what the current page shows: the grids on the timetable page, the report on the
// others.
void CVantorView::OnOptionsChanged()
{
    if (GetViewPage() == kPageTimetable)
        RefreshAllGrids();
    else
        RebuildReport(true);
}

// Notes the new department beside the document in the recent files, then lays out the caption and
// refreshes trees, list and grids. Without a school or frame the steps that need them are skipped,
// but the grids are still refreshed.
void CVantorView::OnDepartmentChanged()
{
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    const CVantorUIThread* const thread = GetCurrentUIThread();
    // A headless thread leaves the user's recent files alone. A thread without a CVantorUIThread
    // object counts as one with a user interface.
    if (school != nullptr && frame != nullptr && (thread == nullptr || !thread->IsHeadless())) {
        CUtilRecentList& recent = frame->GetMDIClient().GetRecentFiles();
        const CString& path = m_pDoc->GetFileDesc().m_strPath;
        const CString& department = school->GetCurrentDepartment();
        // The profile is written only if the note differs and SetNote accepts it, so repeated
        // notices for the same department cost no write.
        if (recent.GetNote(path) != department && recent.SetNote(path, department))
            recent.SaveToProfile();
    }
    if (frame != nullptr && frame->m_hWnd != nullptr)
        frame->LayoutCaptionStrip();
    if (school != nullptr) {
        // The trees are marked before the flush so that the flush finds them pending; in the other
        // order the marks would be left over after it.
        school->MarkAllTreesPending();
        school->FlushTreeUpdates(true);
    }
    if (CVantorActivitiesList* const list = GetActivitiesList())
        list->Refresh();
    RefreshAllGrids();
}

// The list names the changed phrases and may be null. Null retitles the mini bar's pages but
// neither repaints its caption nor refreshes the grids.
void CVantorView::OnVocabularyChanged(const std::vector<UINT>* phrases)
{
    UpdateCaptionVocabulary();
    if (m_pObjectsBar != nullptr)
        m_pObjectsBar->OnVocabularyChanged(phrases);
    if (m_pBottomSchedule != nullptr)
        m_pBottomSchedule->OnVocabularyChanged(phrases);
    // The resources' and activities' rows may show the kind names.
    if (CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr) {
        // Relies on the kinds from teacher to activity being consecutive numbers; a kind without a
        // collection is passed over.
        for (int kind = kKindTeacher; kind <= kKindActivity; ++kind) {
            if (CObjs* const objects = school->GetObjs(kind))
                objects->RefreshTreeNodes();
        }
    }
    if (m_pMiniBar != nullptr) {
        if (Holds(phrases, kResourcesPhrase))
            m_pMiniBar->RepaintCaption();
        // With 3606 alone the caption is repainted and the titles stay. With 5295 alone the pages
        // are retitled and, further down, the grids refreshed, as that phrase stands in both sets.
        if (phrases == nullptr || std::any_of(kPageTitlePhrases.begin(), kPageTitlePhrases.end(),
                                              [phrases](UINT phrase) { return Holds(phrases, phrase); }))
            m_pMiniBar->RetitlePages();
        m_pMiniBar->RefreshProperties(true);
    }
    RefreshConstraintsPane(true);
    // The null test must come first, since HoldsKindSwitch takes a reference.
    if (phrases != nullptr && HoldsKindSwitch(*phrases))
        RefreshAllGrids();
}
