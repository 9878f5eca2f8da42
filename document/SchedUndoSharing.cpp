/*
 * Exchanges undo steps with the other users of a shared document and asks the server for the write
 * lock. An outgoing step is built from the last one in the journal by recording the values present
 * now under the same keys, and is sent as XML. An incoming one is queued for the calling thread,
 * runs once that thread does not hold the document's write lock, and goes through RestoreStep like
 * an undo before the journal is cleared. The queues in m_keptWork are shared between threads and
 * guarded by the map's own lock.
 */
#include "document/SchedUndo.h"

#include "document/SchedUndoDocument.h"
#include "document/VantorAppThread.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "foundation/xml/DataXmlWriter.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/win/processes/Thread.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "vocabulary/LangIconText.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <tuple>

namespace {

constexpr UINT kServerWaitPhrase = 5455;
constexpr UINT kWaitForUserPhrase = 5489;
constexpr UINT kUserNamePhrase = 3827;
constexpr UINT kAutomaticPhrase = 3433;
constexpr UINT kClosePhrase = 3677;
constexpr int kWaitForUserIconSize = 2;

CString WaitForUserImageKey(UINT phrase)
{
    return IconTextFromImages({GetPhraseImage(phrase, kWaitForUserIconSize)});
}

}  // namespace

// Steps to and from the other users.

void CSchedUndo::SendStep()
{
    CVantorRemoteConnection* client = GetCurrentSharingClient();
    if (client == nullptr)
        return;
    // The step in the journal holds the values from before the edit, which would take the others
    // backwards, so its counterpart is sent.
    CSchedUndoDepth after = MakeAfterStep();
    CDataMemoryXml xml;
    const CDataXml::xml_node document = xml.CreateEmpty().create_document();
    after.WriteXml(document);
    client->SendText(CVantorRemoteConnection::kMessageStep, FormatXmlMessageText(document));
    after.ReleaseData();
}

// Turns the last step into one that leads to the present state. If a property went from 3 to 5,
// the last step keeps 3 and the result keeps 5, so a receiver that applies it arrives at 5. With
// no last step, or one without data, the result has data but no records.
CSchedUndoDepth CSchedUndo::MakeAfterStep()
{
    CSchedUndoDepth after;
    after.CreateData();
    if (m_undo.empty() || m_undo.back().GetData() == nullptr)
        return after;
    // A copy, because the entry pushed below becomes the back of m_undo while the recorded step is
    // still being read.
    const CSchedUndoDepth last = m_undo.back();
    after.m_title = last.m_title;
    after.m_activitiesOnly = last.m_activitiesOnly;
    after.m_allActivities = last.m_allActivities;
    after.m_allActivitiesDays = last.m_allActivitiesDays;
    // The conflicts were brought up to date as the step was applied.
    after.m_updateMask = 0;

    // The recording calls write into the open step: the after-state is it for the time being.
    const bool wasOpen = m_open;
    m_undo.push_back(after);
    m_open = true;
    RecordAfterState(last);
    // The recording went to the entry in the journal, not to the local step, so it is fetched
    // before the entry is popped.
    after = m_undo.back();
    m_undo.pop_back();
    m_open = wasOpen;
    return after;
}

// Walks the keys of the given step, which must have data, and records what each holds now. The old
// values are not read, except for the activities' masks and days and the order moves.
void CSchedUndo::RecordAfterState(const CSchedUndoDepth& last)
{
    const CSchedUndoRecords& records = *last.GetData();
    // Properties, then the order moves from the latest back, each the other way, as applying a move
    // moves back.
    std::vector<std::tuple<int, CObj*, int>> moves;
    // An object is handled once even if the order names it again; otherwise its moves would be
    // collected twice.
    std::set<CObj*> seen;
    for (CObj* obj : records.m_objectOrder) {
        const auto found = records.m_objects.find(obj);
        if (found == records.m_objects.end() || !seen.insert(obj).second)
            continue;
        const CSchedUndoObjectData& record = found->second;
        record.ForEachMove([&moves, obj](int index, int bits) { moves.emplace_back(index, obj, bits); });
        for (int i = 0; i < record.GetCount(); ++i)
            RecordObject(*obj, record.GetPtrAt(i)->GetPropertyId());
    }
    // Moves are collected object by object, but their indexes run through the whole step. With A
    // moved at 1 and 3 and B at 2, they arrive as 1, 3, 2 and must be recorded as 3, 2, 1.
    std::ranges::sort(moves, [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
        const auto& [index, obj, bits] = *move;
        if ((bits & CSchedUndoObjectData::kMovedUp) != 0)
            RecordObjectMove(*obj, CSchedUndoObjectData::kMovedDown);
        if ((bits & CSchedUndoObjectData::kMovedDown) != 0)
            RecordObjectMove(*obj, CSchedUndoObjectData::kMovedUp);
    }

    if (last.m_allActivities) {
        RecordAllActivityCells(last.m_allActivitiesDays.IsEmpty() ? nullptr : &last.m_allActivitiesDays);
    } else {
        for (const auto& [schedule, slots] : records.m_cells) {
            for (const auto& [slot, cell] : slots)
                RecordSlotCells(*schedule, slot);
        }
    }
    // The activities' cells are in the slots already: none is taken out of the timetable.
    for (const auto& [obj, record] : records.m_activities) {
        // The recorded mask is passed on, so the new record covers the same aspects of the
        // activity as the old one.
        if (auto* activity = dynamic_cast<CObjActivity*>(obj))
            RecordActivityIn(m_undo.back(), *activity, record.m_mask, record.m_days, false);
    }
    for (const auto& [obj, electives] : records.m_electives)
        RecordObject(*obj, kPropStudentElectives);
    RecordPresentConstraintValues(last);
}

void CSchedUndo::ReceiveStep(const CString& xml)
{
    // The text is captured by value, since the work may run long after the caller's string is
    // gone.
    RunOutsideDepths([this, xml] { return ApplyReceivedText(xml); });
}

// Queues the work for the calling thread and runs the queue at once unless the thread holds the
// write lock. Called from inside a running work item, it only adds to the queue, and the loop
// already under way picks the item up.
void CSchedUndo::RunOutsideDepths(std::function<bool()> work)
{
    {
        CUtilThreadSafeLock lock(m_keptWork);
        m_keptWork[GetCurrentThreadId()].work.push_back(std::move(work));
    }
    if (!m_document.HoldsWriteLock())
        RunKeptWork();
}

void CSchedUndo::HandOnKeptWork(DWORD from, DWORD to)
{
    CUtilThreadSafeLock lock(m_keptWork);
    const auto kept = m_keptWork.find(from);
    // A running queue must stay where it is, because RunKeptWork looks its entry up again on each
    // round. Handing a queue to its own thread would end in erasing it.
    if (kept == m_keptWork.end() || kept->second.running || from == to)
        return;
    std::deque<std::function<bool()>>& heir = m_keptWork[to].work;
    std::ranges::move(kept->second.work, std::back_inserter(heir));
    m_keptWork.erase(kept);
}

// Runs the calling thread's queue in order. The map's lock is held only while an item is taken, so
// the work itself may queue more, and the running mark turns away a nested call.
void CSchedUndo::RunKeptWork()
{
    const DWORD threadId = GetCurrentThreadId();
    {
        CUtilThreadSafeLock lock(m_keptWork);
        const auto kept = m_keptWork.find(threadId);
        if (kept == m_keptWork.end() || kept->second.running)
            return;
        kept->second.running = true;
    }
    for (;;) {
        std::function<bool()> work;
        {
            CUtilThreadSafeLock lock(m_keptWork);
            const auto kept = m_keptWork.find(threadId);
            // The check for emptiness and the removal share one lock, so work handed on by another
            // thread cannot fall between them and be lost.
            if (kept->second.work.empty()) {
                m_keptWork.erase(kept);
                return;
            }
            work = std::move(kept->second.work.front());
            kept->second.work.pop_front();
        }
        // Work that could not run goes back to the front and the loop stops. If the second of a,
        // b, c fails, the queue is b, c for the next call.
        if (!work()) {
            CUtilThreadSafeLock lock(m_keptWork);
            CKeptWork& kept = m_keptWork.at(threadId);
            kept.work.push_front(std::move(work));
            kept.running = false;
            return;
        }
    }
}

// False means only that the depth could not be begun; RunKeptWork then keeps the text for another
// try.
bool CSchedUndo::ApplyReceivedText(const CString& xml)
{
    // Reading makes objects and enters them in their collections, which readers may be walking: it
    // waits for the write lock like the step itself.
    if (!BeginDepth(CString(), false, RECT{}))
        return false;
    CSchedUndoDepth step;
    step.ReadXmlText(xml);
    ApplyReceivedStep(step);
    step.ReleaseData();
    EndDepth();
    return true;
}

void CSchedUndo::ApplyReceivedStep(CSchedUndoDepth& step)
{
    if (!BeginStep(nullptr, step.m_title, 0, RECT{}, true))
        return;
    RestoreStep(step);
    EndStep();
    // Undoing past another user's change would undo it for this copy alone.
    ClearAll();
    // Sent after the journal is cleared, so that the views update their commands against its new
    // state.
    m_document.SendToViews(kOpUpdateCommandState);
}

// The server's write lock.

bool CSchedUndo::RequestServerLock(const CString& title, const RECT& rect)
{
    CVantorRemoteConnection* client = GetCurrentSharingClient();
    if (client == nullptr)
        return true;
    if (client->IsStopping())
        return false;
    const int sequence = client->RequestWriteLock(title);
    const bool answered = client->WaitForReply(CVantorRemoteConnection::kMessageLockReply, sequence,
                                               GetPhrase(kServerWaitPhrase), rect)
        != CVantorRemoteConnection::kReplyTimedOut;
    // Without an answer there is no refusal to read; the granted value merely keeps the message
    // below from showing, and the answered flag tells the two cases apart.
    const int refusal = answered ? client->GetLockRefusal() : CVantorRemoteConnection::kLockGranted;
    if (answered && refusal == CVantorRemoteConnection::kLockGranted) {
        ++m_serverLockCount;
        return true;
    }
    // The server may have granted what this side no longer waits for.
    if (client->IsOpen()) {
        // Counted first because the release counts down again: with one lock already held, the
        // count goes from 1 to 2 and back to 1.
        ++m_serverLockCount;
        ReleaseServerLock();
    }
    if (refusal == CVantorRemoteConnection::kLockHeldAutomatic)
        ShowWaitForUser(client->GetLockRefusalUser(), rect);
    return false;
}

bool CSchedUndo::ReleaseServerLock()
{
    if (CVantorRemoteConnection* client = GetCurrentSharingClient())
        client->ReleaseWriteLock();
    int count = m_serverLockCount;
    // A failed exchange reloads the count and tries again. The count stops at 0, so a release
    // without a counted lock leaves it there.
    while (!m_serverLockCount.compare_exchange_weak(count, std::max(count - 1, 0))) {
    }
    return true;
}

void CSchedUndo::ShowWaitForUser(const CString& userName, const RECT& rect)
{
    CString text = GetPhrase(kWaitForUserPhrase);
    if (!userName.IsEmpty())
        text += L"\n" + GetPhrase(kUserNamePhrase) + L": " + userName + L".";
    CSchedMessageParams params;
    params.m_caption = GetPhrase(kAutomaticPhrase);
    params.m_text.Format(L"|{[%s]}+{}+{%s}@{}+{[%s] %s}+{%d}", WaitForUserImageKey(kAutomaticPhrase), text,
                         WaitForUserImageKey(kClosePhrase), GetPhrase(kClosePhrase), 2);
    params.m_options = 29505;
    params.m_buttons = {4, 10, 10, 10, 10};
    params.m_size = SIZE{300, 170};
    params.m_anchor = rect;
    // Null on a worker thread, which shares its owner's document but not its windows.
    params.m_owner = GetThreadMainWnd();
    ShowSchedMessageModeless(params);
}
