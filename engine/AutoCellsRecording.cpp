/*
 * Turns a run of operations on a delta into a result that can be laid over another delta. Start
 * hooks the recording into the delta, whose operations then report through the Note methods until
 * Finish condenses the notes or Abandon unhooks. Replay checks nothing itself, so Matches has to
 * hold for the target first.
 */
#include "engine/AutoCellsRecording.h"

#include "engine/AutoIDInfo.h"

#include <algorithm>

void CAutoCellsRecording::Start(CAutoCellsDelAdd& cells)
{
    m_pCells = &cells;
    m_kept = false;
    m_wholeRead = false;
    m_pParent = cells.GetParent();
    m_runStamp = cells.m_runStamp;
    m_checkConflicts = cells.m_checkConflicts;
    m_checkPatterns = cells.m_checkPatterns;
    // Holds the count at the start until Finish turns it into a difference: 3 here and 5 at Finish
    // keep 2, which Replay adds to the target's count.
    m_removedCount = cells.m_removedCount;
    m_reads.clear();
    m_amounts.clear();
    m_changeCount = 0;
    cells.m_pRecording = this;
}

void CAutoCellsRecording::Abandon()
{
    if (m_pCells)
        m_pCells->m_pRecording = nullptr;
    m_pCells = nullptr;
    m_kept = false;
}

void CAutoCellsRecording::Finish()
{
    CAutoCellsDelAdd& cells = *m_pCells;
    // Abandon clears m_pCells, so the reference is taken first; m_kept stays false through each
    // early return below.
    Abandon();
    if (m_wholeRead)
        return;
    // Every change of a slot begins with a read of it, so the slots read hold all that changed.
    for (const SlotRead& read : m_reads) {
        const CAutoCellDelAdd* changes = cells.SearchChanges(read.key);
        if ((changes ? changes->m_stamp : 0) == read.stamp)
            continue;
        // A slot whose changes vanished has nothing to copy, so the run is not kept.
        if (!changes)
            return;
        if (m_changeCount == m_changes.size())
            m_changes.emplace_back(0, std::make_unique<CAutoCellDelAdd>());
        auto& [key, kept] = m_changes[m_changeCount++];
        key = read.key;
        *kept = *changes;
    }
    std::sort(m_amounts.begin(), m_amounts.end(),
              [](const auto& a, const auto& b) { return CAutoRecordOrder()(a.first, b.first); });
    // Merges in place, as equal records are now neighbours: (A,1), (A,-1), (B,2) becomes (A,0),
    // (B,2), and A is dropped below.
    size_t net = 0;
    for (const auto& [record, change] : m_amounts) {
        if (net > 0 && m_amounts[net - 1].first == record)
            m_amounts[net - 1].second += change;
        else
            m_amounts[net++] = {record, change};
    }
    m_amounts.resize(net);
    // A record whose changes cancel out leaves its amount as it was.
    std::erase_if(m_amounts, [](const auto& entry) { return entry.second == 0; });
    m_removedCount = cells.m_removedCount - m_removedCount;
    m_kept = true;
}

bool CAutoCellsRecording::Matches(const CAutoCellsDelAdd& cells) const
{
    if (!m_kept || cells.GetParent() != m_pParent || cells.m_runStamp != m_runStamp ||
        cells.m_checkConflicts != m_checkConflicts || cells.m_checkPatterns != m_checkPatterns)
        return false;
    return std::all_of(m_reads.begin(), m_reads.end(), [&cells](const SlotRead& read) {
        const CAutoCellDelAdd* changes = cells.SearchChanges(read.key);
        return (changes ? changes->m_stamp : 0) == read.stamp;
    });
}

void CAutoCellsRecording::Replay(CAutoCellsDelAdd& cells) const
{
    for (size_t i = 0; i < m_changeCount; ++i)
        cells.ReplaceChanges(m_changes[i].first, *m_changes[i].second);
    cells.ChangeAmounts(m_amounts);
    cells.m_removedCount += m_removedCount;
}

void CAutoCellsRecording::NoteRead(uint32_t key, const CAutoCellDelAdd* changes)
{
    // The operations read a few slots, most often the one read last.
    if (!m_reads.empty() && m_reads.back().key == key)
        return;
    // Only the first read counts: a later stamp could already include the run's own changes.
    if (std::any_of(m_reads.begin(), m_reads.end(), [key](const SlotRead& read) { return read.key == key; }))
        return;
    m_reads.push_back({key, changes ? changes->m_stamp : 0});
}
