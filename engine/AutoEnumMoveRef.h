#pragma once
// A counted hold on a position enumerator and a move, either of which may be empty: what a worker
// keeps of a queue entry it has taken.

class CAutoEnumPosition;
class CAutoMove;

class CAutoEnumMoveRef {
public:
    CAutoEnumMoveRef() = default;
    CAutoEnumMoveRef(const CAutoEnumMoveRef&) = delete;
    CAutoEnumMoveRef& operator=(const CAutoEnumMoveRef&) = delete;
    virtual ~CAutoEnumMoveRef();

    // Each releases the object held so far and takes a reference to the new one.
    void SetPosition(CAutoEnumPosition* position);
    void SetMove(CAutoMove* move);
    void Clear();

    CAutoEnumPosition* GetPosition() const { return m_pPosition; }
    CAutoMove* GetMove() const { return m_pMove; }

private:
    CAutoEnumPosition* m_pPosition = nullptr;
    CAutoMove* m_pMove = nullptr;
};
