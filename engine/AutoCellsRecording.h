#pragma once
// What a run of operations on a delta read of it and left in it: the stamp of every slot's changes it
// read, as they were before it, and the changes, amounts and count it left. Run again on a delta whose
// slots read hold the same changes, the same operations would read and do the same, so the recording
// is laid over it instead: the combinations of a choice place the same block again and again over
// combinations that differ only in slots the block never looks at.
// The operations' reads of the amounts are not noted: those recorded only add to them.

#include "engine/AutoCellsDelAdd.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CAutoCellsRecording {
public:
    // The delta's reads and amount changes are noted from here until Finish or Abandon.
    void Start(CAutoCellsDelAdd& cells);
    // What the operations left is kept; nothing is when they read the delta as a whole.
    void Finish();
    void Abandon();
    bool IsKept() const { return m_kept; }
    void Forget() { m_kept = false; }
    // Kept, and every slot read holds the changes it held then, over the same parent and run.
    bool Matches(const CAutoCellsDelAdd& cells) const;
    // The changes kept laid over the delta, under its innermost undo mark as the operations would be.
    void Replay(CAutoCellsDelAdd& cells) const;

private:
    friend class CAutoCellsDelAdd;
    void NoteRead(uint32_t key, const CAutoCellDelAdd* changes);
    void NoteAmount(CAutoIDInfo* record, int change) { m_amounts.emplace_back(record, change); }
    void NoteWholeRead() { m_wholeRead = true; }

    struct SlotRead {
        uint32_t key;
        // 0 for a slot without changes.
        uint64_t stamp;
    };

    CAutoCellsDelAdd* m_pCells = nullptr;
    bool m_kept = false;
    bool m_wholeRead = false;
    const CAutoCellsDelAdd* m_pParent = nullptr;
    int m_runStamp = 0;
    int m_checkConflicts = 0;
    int m_checkPatterns = 0;
    int m_removedCount = 0;
    std::vector<SlotRead> m_reads;
    // The slots changed, each as the operations left it; the storage of those past the count stays.
    std::vector<std::pair<uint32_t, std::unique_ptr<CAutoCellDelAdd>>> m_changes;
    size_t m_changeCount = 0;
    // While noting, every change; once kept, the net change of each record, in record order.
    std::vector<std::pair<CAutoIDInfo*, int>> m_amounts;
};
