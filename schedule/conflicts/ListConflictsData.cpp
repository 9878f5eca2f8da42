/*
 * Holds a counted reference to the conflict record from construction to destruction, and limits
 * the colour marks to one or two.
 */
#include "schedule/conflicts/ListConflictsData.h"

#include "schedule/conflicts/SchedConflict.h"

#include <algorithm>

CListConflictsData::CListConflictsData(CSchedConflict& record) : m_kind(record.GetKind()), m_record(record)
{
    m_record.AddRef();
}

CListConflictsData::~CListConflictsData()
{
    m_record.Release();
}

void CListConflictsData::SetColorCount(int count)
{
    m_count = std::clamp(count, 1, 2);
}
