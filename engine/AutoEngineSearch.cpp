#include "engine/AutoBestFirst.h"
#include "engine/AutoEngine.h"
#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoMove.h"

namespace {

// The longest an idle worker waits for the queue to signal.
constexpr DWORD kIdleWaitMilliseconds = 10;

}  // namespace

void CAutoEngine::SearchLoop(CAutoBestFirst* queue)
{
    CAutoBestFirst::Scores deltas;
    CAutoBestFirst::Scores newScores;
    while (!queue->HasSolution() && !queue->IsBudgetSpent() && !IsStopRequested()) {
        CAutoMove* taken = nullptr;
        CAutoEnumMoveRef entry;
        CAutoScore key;
        if (!queue->Take(taken, entry, key)) {
            entry.Clear();
            queue->WaitForEntry(kIdleWaitMilliseconds);
            continue;
        }
        CAutoEnumPosition* position = entry.GetPosition();
        CAutoEnumMoveRef child;
        if (!position->IsFinished()) {
            CAutoMove* move = position->NextMove();
            child.SetMove(move);
            if (move)
                move->Release();
        }
        if (!child.GetMove()) {
            queue->EndTake();
            continue;
        }
        // Scored, advanced and expanded outside the lock: each takes it only where it changes the queue.
        const CAutoScore score = queue->Evaluate(child.GetMove(), deltas, newScores);
        if (score < CAutoScore()) {
            queue->SetSolution(child.GetMove());
            queue->EndTake();
            break;
        }
        position->Advance();
        CAutoEnumPosition* newPosition = nullptr;
        const bool made =
            !queue->IsKnown(child.GetMove()) && queue->MakePosition(child.GetMove(), position, score, deltas, newPosition);
        if (made)
            queue->Admit(child.GetMove(), position, newPosition);
        // Given back and ended at once, so that the queue is never seen empty with nothing held
        // while the entry is on its way back.
        CUtilThreadSafeLock guard(*queue);
        if (!position->IsFinished())
            queue->Requeue(taken, position);
        queue->EndTake();
    }
}
