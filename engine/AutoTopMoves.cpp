/*
 * Keeps two heaps in step, so that an entry enters and leaves both under the same key. An entry
 * stands for one reference on its move and one on the move's position, if there is one: Push takes
 * them, and PopBest, FreeMove and ReleaseAll give them up. Insert takes none, so a move that is
 * not queued yet must come to it with both already taken for the queue.
 */
#include "engine/AutoTopMoves.h"

#include "engine/AutoEnumMoveRef.h"
#include "engine/AutoEnumPosition.h"
#include "engine/AutoMove.h"

#include <vector>

CAutoTopMoves::~CAutoTopMoves() { ReleaseAll(); }

bool CAutoTopMoves::Accept(const CAutoScore& score) const
{
    if (score == NoneScore())
        return false;
    // In a full queue a score equal to the worst is refused, so ties do not displace entries.
    return GetCount() < m_capacity || score < WorstScore();
}

bool CAutoTopMoves::Push(CAutoMove* move, const CAutoScore& score, const CAutoMove* parent)
{
    if (!Accept(score))
        return false;
    if (GetCount() >= m_capacity) {
        CAutoMove* worst = nullptr;
        CAutoScore primary;
        PeekWorst(worst, primary);
        // Evicting it could drop the last reference to the very move that is to be queued.
        if (worst == move)
            return false;
        FreeMove(worst);
    }
    // A move queued before already has its references; it only gets a new key.
    if (!Contains(move)) {
        move->AddRef();
        if (move->m_pEnumerator)
            move->m_pEnumerator->AddRef();
    }
    Insert(move, score, parent);
    return true;
}

CAutoScore2 CAutoTopMoves::MakeKey(const CAutoScore& score, const CAutoMove* parent) const
{
    const CAutoScore change = parent ? score.Difference(parent->m_score) : CAutoScore();
    return m_kind == 0 ? CAutoScore2(score, change) : CAutoScore2(change, score);
}

void CAutoTopMoves::Insert(CAutoMove* move, const CAutoScore& score, const CAutoMove* parent)
{
    const CAutoScore2 key = MakeKey(score, parent);
    m_worst.Set(move, key);
    m_best.Set(move, key);
}

bool CAutoTopMoves::PopBest(CAutoEnumMoveRef& ref, CAutoScore& score)
{
    CAutoMove* move = nullptr;
    CAutoScore2 key;
    if (!m_best.Top(move, key))
        return false;
    m_best.Remove(move);
    m_worst.Remove(move);
    // The holder is set before ReleaseEntry, which may delete a move that nothing else refers to.
    ref.SetMove(move);
    ref.SetPosition(move->m_pEnumerator);
    ReleaseEntry(move);
    score = key.m_first;
    return true;
}

bool CAutoTopMoves::PeekWorst(CAutoMove*& move, CAutoScore& primary) const
{
    CAutoScore2 key;
    if (!m_worst.Top(move, key))
        return false;
    primary = key.m_first;
    return true;
}

CAutoScore CAutoTopMoves::WorstScore() const
{
    CAutoMove* move = nullptr;
    // PeekWorst leaves this untouched on an empty queue, which is how the none score gets
    // returned.
    CAutoScore primary = NoneScore();
    PeekWorst(move, primary);
    return primary;
}

void CAutoTopMoves::FreeMove(CAutoMove* move)
{
    // A move that is not queued is left alone, so a second call can't release references the queue
    // no longer has.
    if (Remove(move))
        ReleaseEntry(move);
}

bool CAutoTopMoves::Remove(CAutoMove* move)
{
    if (!Contains(move))
        return false;
    m_best.Remove(move);
    m_worst.Remove(move);
    return true;
}

void CAutoTopMoves::ReleaseAll()
{
    std::vector<CAutoMove*> moves;
    // The moves are copied out and both heaps emptied first, so neither holds a pointer to a move
    // deleted below.
    m_worst.GetElements(moves);
    m_worst.Clear();
    m_best.Clear();
    for (CAutoMove* move : moves)
        ReleaseEntry(move);
}

void CAutoTopMoves::ReleaseEntry(CAutoMove* move)
{
    // The position first: the move's release may delete the move that names it.
    if (CAutoEnumPosition* position = move->m_pEnumerator)
        position->Release();
    move->Release();
}
