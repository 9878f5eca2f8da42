#pragma once
// The best entries of a best-first search up to a capacity, each a move with its position, in two
// heaps of the same entries: the best on top of one, the worst on top of the other, so that taking
// the best and evicting the worst both cost a logarithm. The key of an entry pairs its score with its
// change against the parent's stored score, in the order of the kind. The queue holds a reference to
// every queued move and to its position. No lock: a shared queue is used under its owner's.

#include "engine/patterns/AutoScore.h"
#include "foundation/data/DataPriorityQueue.h"

class CAutoEnumMoveRef;
class CAutoMove;

class CAutoTopMoves {
public:
    // Kind 0: the score, then its change; kind 1: the change, then the score.
    CAutoTopMoves(int kind, int capacity) : m_kind(kind), m_capacity(capacity) {}
    CAutoTopMoves(const CAutoTopMoves&) = delete;
    CAutoTopMoves& operator=(const CAutoTopMoves&) = delete;
    virtual ~CAutoTopMoves();

    // Never the none score; with the queue full, only below the worst entry's first part.
    bool Accept(const CAutoScore& score) const;
    // False when refused, or when the move itself is the worst entry of a full queue; otherwise the
    // worst entry of a full queue is freed first.
    bool Push(CAutoMove* move, const CAutoScore& score, const CAutoMove* parent);
    // A move already queued takes the new key.
    void Insert(CAutoMove* move, const CAutoScore& score, const CAutoMove* parent);
    // The best entry leaves the queue into the holder; the score is its key's first part.
    bool PopBest(CAutoEnumMoveRef& ref, CAutoScore& score);
    bool PeekWorst(CAutoMove*& move, CAutoScore& primary) const;
    // The none score when the queue is empty.
    CAutoScore WorstScore() const;
    bool Contains(CAutoMove* move) const { return m_worst.Contains(move); }
    // The entry leaves the queue with its references.
    virtual void FreeMove(CAutoMove* move);
    void ReleaseAll();

    int GetKind() const { return m_kind; }
    int GetCapacity() const { return m_capacity; }
    int GetCount() const { return m_worst.GetCount(); }

    static CAutoScore NoneScore() { return CAutoScore(0, 32000, 0, 0, 0); }

protected:
    // The entry leaves the heaps, its references the caller's to release; false when it is not queued.
    bool Remove(CAutoMove* move);
    // The queue's references to the move and its position.
    static void ReleaseEntry(CAutoMove* move);

private:
    // Moves are freed by their references, never by the heaps.
    using Heap = CDataPriorityQueue<CAutoMove*, CAutoScore2, void>;

    CAutoScore2 MakeKey(const CAutoScore& score, const CAutoMove* parent) const;

    int m_kind;
    int m_capacity;
    Heap m_worst{true};
    Heap m_best{false};
};
