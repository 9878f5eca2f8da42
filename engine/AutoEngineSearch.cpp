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
    // The signals are read before each look at the queue, for the idle wait to end at once on any
    // that comes after it.
    for (CAutoBestFirst::Signals seen = queue->GetSignals();
         !queue->HasSolution() && !queue->IsBudgetSpent() && !IsStopRequested(); seen = queue->GetSignals()) {
        // The choices of a position being made come first: the oldest is that of the best entry taken,
        // whose children would otherwise wait for one worker to score them all.
        if (queue->HelpEvaluate())
            continue;
        CAutoMove* taken = nullptr;
        CAutoEnumMoveRef entry;
        CAutoScore key;
        if (!queue->Take(taken, entry, key)) {
            entry.Clear();
            queue->WaitForEntry(seen, kIdleWaitMilliseconds);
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
        const CAutoScore score = queue->Evaluate(child.GetMove(), deltas);
        if (score < CAutoScore()) {
            queue->SetSolution(child.GetMove());
            queue->EndTake();
            break;
        }
        position->Advance();
        // The key text is made once, outside the lock, for both the look-up and the admission.
        const CAutoBestFirst::Key childKey = CAutoBestFirst::MakeKey(child.GetMove());
        CAutoEnumPosition* newPosition = nullptr;
        if (!queue->IsKnown(childKey))
            queue->MakePosition(child.GetMove(), position, score, deltas, newPosition);
        // The take ends once both are in: the queue is never seen exhausted while either is on its way.
        queue->GiveBack(taken, position, child.GetMove(), newPosition, childKey);
        queue->EndTake();
    }
}
