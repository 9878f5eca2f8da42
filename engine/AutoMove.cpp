#include "engine/AutoMove.h"

#include "engine/AutoIDInfo.h"
#include "engine/AutoScoredMove.h"
#include "platform/win/Interlocked.h"

namespace {

void AppendKeyRecords(CString& out, const CAutoTimeSlot& slot, const CAutoCellDelAdd::Records& records,
                      const wchar_t* sign)
{
    for (const auto& [record, notes] : records)
        out.AppendFormat(L"%d,%d%s%ld|", slot.m_day, slot.m_lesson, sign, static_cast<long>(record->m_number));
}

}  // namespace

CAutoMove::CAutoMove(const CAutoMove& source) : CAutoCellsDelAdd(nullptr), m_pEngine(source.m_pEngine)
{
    CopyFrom(source);
}

void CAutoMove::Reset()
{
    m_depth = 0;
    m_failed = 0;
    Clear();
    m_groupPatterns.Clear();
    m_expandedChoices.clear();
    m_pChoiceScores.reset();
    m_choiceSlots.clear();
}

void CAutoMove::CopyFrom(const CAutoMove& source)
{
    if (&source == this)
        return;
    CAutoCellsDelAdd::CopyFrom(source);
    m_depth = source.m_depth;
    m_failed = source.m_failed;
    m_score = source.m_score;
    m_groupPatterns.CopyFrom(source.m_groupPatterns);
    m_expandedChoices = source.m_expandedChoices;
    m_pChoiceScores.reset();
    m_choiceSlots.clear();
}

bool CAutoMove::ApplyChoice(const CAutoCellsDelAdd& choice)
{
    if (!IsStop(ReplayMove(choice)))
        return true;
    m_failed = 1;
    return false;
}

bool CAutoMove::GetKeyText(CString& out) const
{
    out.Empty();
    for (const auto& [key, changes] : GetSlots()) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        AppendKeyRecords(out, slot, changes->m_deletedRecords, L"-");
        AppendKeyRecords(out, slot, changes->m_addedRecords, L"+");
    }
    return !out.IsEmpty();
}

uint64_t CAutoMove::PackChoiceKey(int instanceId, int day, int lesson, int value)
{
    return (static_cast<uint64_t>(instanceId) & 0xFFFFF) | ((static_cast<uint64_t>(day) & 0xFF) << 20) |
           ((static_cast<uint64_t>(lesson) & 0xFF) << 28) | (static_cast<uint64_t>(value) << 36);
}

void CAutoMove::AddRef() { InterlockedIncrement(&m_references); }

void CAutoMove::Release()
{
    if (InterlockedDecrement(&m_references) == 0)
        delete this;
}
