/*
 * Both setters exchange one counted reference for another, and clearing and destruction run
 * through them with null.
 */
#include "engine/AutoEnumMoveRef.h"

#include "engine/AutoEnumPosition.h"
#include "engine/AutoMove.h"

CAutoEnumMoveRef::~CAutoEnumMoveRef() { Clear(); }

void CAutoEnumMoveRef::SetPosition(CAutoEnumPosition* position)
{
    // The new one first: it may be the one held.
    if (position)
        position->AddRef();
    if (m_pPosition)
        m_pPosition->Release();
    m_pPosition = position;
}

void CAutoEnumMoveRef::SetMove(CAutoMove* move)
{
    if (move)
        move->AddRef();
    if (m_pMove)
        m_pMove->Release();
    m_pMove = move;
}

void CAutoEnumMoveRef::Clear()
{
    // Null adds no reference but still drops the held one; a second call finds null and releases
    // nothing.
    SetPosition(nullptr);
    SetMove(nullptr);
}
