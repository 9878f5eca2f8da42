/*
 * Copies the engine's timetable into the document as one undoable step. WriteBack opens the step,
 * clears the engine's days and hands the activity records to WriteBackRecord, which looks up their
 * occupied slots in the lesson group. WriteBackCell then turns a found slot into document cells,
 * one for each activity of the record. The days are cleared before anything is added, so the
 * document's cells there are rebuilt from m_infos and m_cells.
 */
#include "engine/AutoEngine.h"

#include "document/VantorDoc.h"
#include "engine/AutoCellEx.h"
#include "engine/AutoEngineView.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjActivity.h"
#include "platform/ui/input/Cursor.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr UINT kAutomaticPhrase = 3433;
constexpr UINT kSolveAllPhrase = 3610;
constexpr UINT kCopyingPhrase = 3550;
// Every part of the views follows the step.
constexpr DWORD kWriteBackUpdateMask = 0xFABFFF;
constexpr int kProgressRange = 150;
constexpr int kProgressStepSpan = 100;
// The resource kinds whose choices a cell keeps.
constexpr int kChoiceKinds = kKindSubject + 1;

// The activity takes whichever room the engine gives it.
bool LeavesRoomOpen(const CObjActivity& activity)
{
    // A fixed room list closes the choice unless it is also marked as a choice list; without the
    // fixed flag the room is open.
    const WORD flags = activity.GetRefs(kKindRoom).GetFlags();
    return (flags & CObjActivity::kListFixed) == 0 || (flags & CObjActivity::kListChoice) != 0;
}

}  // namespace

// The write flag matters only together with attach: attach without write just marks the state as
// written back, while Run passes false for both and still gets the full copy. If the undo step
// cannot begin, m_bWrittenBack keeps its value, so changes from ApplyMove still count as
// unwritten.
void CAutoEngine::WriteBack(bool attach, bool write)
{
    if (attach && !write) {
        m_bWrittenBack = true;
        return;
    }
    const RECT rect = m_pView->GetSolverTextRect();
    CSchedUndo& journal = m_pDoc->GetUndo();
    if (!journal.BeginStep(&m_pView->GetBrowse(), GetPhrase(attach ? kAutomaticPhrase : kSolveAllPhrase),
                           kWriteBackUpdateMask, rect))
        return;
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    HWND bar = nullptr;
    HWND text = nullptr;
    m_pDoc->GetProgressWindows(bar, text);
    BeginProgress(bar, text, kProgressRange, CString());

    // What the step records of the engine's days is what an undo puts back whole.
    journal.RecordAllActivityCells(&m_dayObjs);
    // Recording stops only after the days' cells are recorded and resumes before EndStep, so the
    // clearing and adding below are not recorded one by one.
    journal.SuspendRecording();
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    schedules.ClearDays(true, false, false, &m_dayObjs);

    BeginProgressSteps(static_cast<int>(m_infos.size()), kProgressStepSpan, GetPhrase(kCopyingPhrase), 0, 100);
    for (const auto& [id, record] : m_infos) {
        if (record->m_pObject != nullptr && record->m_pObject->m_kind == kKindActivity && record->m_timeScale != -1)
            WriteBackRecord(*record);
        // Skipped records step too, since the progress was announced with the count of all
        // records.
        StepProgress(CString());
    }
    if (!m_cells.IsEmpty())
        schedules.AddCells(m_cells.GetFirst());
    EndProgress();

    m_pView->RefreshSideLists();
    m_pView->RefreshBottomBar();
    m_pDoc->GetConflicts().RecalculateAll();
    SetCursor(cursor);
    m_bWrittenBack = true;
    journal.ResumeRecording();
    journal.EndStep();
}

void CAutoEngine::WriteBackRecord(CAutoIDInfo& record)
{
    const CAutoGroup* group = record.m_pLessonGroup;
    if (group == nullptr)
        return;
    const int scale = record.m_timeScale;
    CAutoIDInfo* twin = record.m_pSplitTwin;
    for (int day = 0; day < m_nDays; ++day) {
        // A lesson of several periods is one cell, written at its first period.
        int coveredUntil = 0;
        // A lesson of length 2 found at period 3 sets coveredUntil to 5, so period 4 is passed
        // over and the search goes on at 5.
        for (int period = 0; period < GetDayLessonCount(scale, day); ++period) {
            const CAutoTimeSlot slot(period, day, scale);
            if (period < coveredUntil || !group->IsOccupied(slot, nullptr))
                continue;
            const CAutoSlotCell* cells = group->m_cells.FindSlot(slot);
            if (cells == nullptr)
                continue;
            CAutoIDInfo* holder = &record;
            const CAutoCellEx* cell = cells->m_cells.Find(&record);
            // The split twin is asked only where the record itself has no cell; its own number and
            // length then apply.
            if (cell == nullptr && twin != nullptr) {
                holder = twin;
                cell = cells->m_cells.Find(twin);
            }
            if (cell == nullptr)
                continue;
            WriteBackCell(holder->m_number, period, day, scale, *cell);
            coveredUntil = period + std::max(1, holder->m_length);
        }
    }
}

void CAutoEngine::WriteBackCell(int id, int period, int day, int timeScale, const CAutoCellEx& cell)
{
    const auto found = m_infos.find(id);
    if (found == m_infos.end())
        return;
    const CAutoIDInfo& record = *found->second;
    // The document keeps its own fixed cell there.
    for (const CAutoIDInfo* fixed : std::initializer_list<const CAutoIDInfo*>{&record, record.m_pSplitTwin, record.m_pSecondTwin}) {
        if (fixed != nullptr && fixed->m_fixed.TestBit(day, period) != 0)
            return;
    }
    if (record.m_pLessonGroup == nullptr)
        return;
    const CSchedTime& first = GetLessonTime(CAutoTimeSlot(period, day, timeScale));
    // The last period is cut at the day's end: period 5 with length 3 in a day of 7 gives min(8,
    // 7) - 1 = 6. A length of 0 counts as 1.
    const int last = std::min(period + std::max(1, record.m_length), GetDayLessonCount(timeScale, day)) - 1;
    const CSchedTime& end = GetLessonTime(CAutoTimeSlot(last, day, timeScale));
    const CDataObjs activities = record.GetActivities();
    CSchedSchedules& schedules = m_pDoc->GetSchedules();
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto* activity = dynamic_cast<CObjActivity*>(activities.GetAt(i).m_pObj);
        if (activity == nullptr)
            continue;
        CSchedCell written(activity->m_selfRef);
        if (LeavesRoomOpen(*activity)) {
            const CAutoExCollection* rooms = record.m_exCollections.FindByReference(m_pRoomType, activity->m_selfRef);
            const CDataObjs chosen = rooms != nullptr ? cell.m_objects.SelectByOwner(rooms) : CDataObjs();
            const bool open = (activity->GetRefs(kKindRoom).GetFlags() & CObjActivity::kListOpen) != 0;
            // Without a matching collection chosen stays empty, which also keeps rooms from being
            // dereferenced as null. A m_chooseOne of 1 writes the first chosen room, 0 does so
            // only if the activity's room list is open, and other values write none.
            if (!chosen.IsEmpty() && (rooms->m_objects.m_chooseOne == 1 || (rooms->m_objects.m_chooseOne == 0 && open))) {
                CDataObjs room;
                room.Add(chosen.GetAt(0));
                written.SetChoices(kKindRoom, room);
            }
        }
        for (int kind = 0; kind < kChoiceKinds; ++kind) {
            const CDataObjs& own = activity->GetRefs(kind);
            // Rooms are left out because the engine's choice was settled above; copying the
            // activity's own list here would replace it.
            if (kind != kKindRoom && (own.GetFlags() & CObjActivity::kListChoice) != 0 && !own.IsEmpty())
                written.SetChoices(kind, own);
        }
        written.m_time = CSchedTime(m_days.at(static_cast<size_t>(day)).m_day, first.m_start, end.m_end);
        schedules.AddCell(written);
    }
}
