#pragma once
// The rows of the side pane's conflicts list, without the grid: one row per stored conflict of an
// object, at most 1000 of each conflict kind, written to a sink that the list window implements over
// its grid (and tests in memory); the rows' order and the order of conflicts in texts.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/SchedTime.h"

#include <array>

class CSchedConflict;
class CSchedConflicts;

class CVantorConflictsListRows {
public:
    static constexpr int kKindRowLimit = 1000;

    // A row's data, holding a reference on its conflict.
    class CConflictData {
    public:
        CConflictData() = default;
        explicit CConflictData(CSchedConflict& conflict);
        CConflictData(const CConflictData& other);
        CConflictData& operator=(const CConflictData& other);
        ~CConflictData();

        CSchedConflict* GetConflict() const { return m_conflict; }
        // The conflict kind's bits.
        int GetKindBits() const { return kindWord >> 8; }

        CDataObj object;
        CSchedTime range;  // unset for a conflict without a time
        CDataObj partner;
        int kindWord = 0;  // the kind's bits << 8 | the object kinds' bits in the low 7

    private:
        CSchedConflict* m_conflict = nullptr;
    };

    // Where rows are written; row numbers start at 1.
    class CSink {
    public:
        // Writes the row, growing the list to it.
        virtual void SetConflictRow(int row, const CConflictData& data) = 0;

    protected:
        ~CSink() = default;
    };

    CVantorConflictsListRows(CSchedConflicts& conflicts, CSink& sink);

    // Each writes from the row given and answers the next free row: the object's conflicts under every
    // key, under one key (a day, changes day, week or term; the empty one for those without a time), or
    // under each key of a list. Nothing for a deleted object or one without conflicts.
    int AddObjectRows(int row, const CDataObj& object);
    int AddPartnerRows(int row, const CDataObj& object, const CDataObj& key);
    int AddPartnerListRows(int row, const CDataObj& object, const CDataObjs& keys);

    // The per-kind counts of the rows present: a removed row's kinds count one less, a cleared list none.
    bool IsKindFull(int kindBits) const;
    void CountKindRows(int kindBits, int delta);
    void ClearKindRows() { m_kindRows.fill(0); }
    // A conflict was refused since its kind was full; cleared as an update begins and as the list refills.
    bool IsTruncated() const { return m_truncated; }
    void ClearTruncated() { m_truncated = false; }

    // By the object, the range's day, the partner, then the start.
    static int CompareRows(const CConflictData& first, const CConflictData& second);
    // The order of conflicts in texts and the store's listings: by kind bits, the object, the day, the start.
    static int CompareConflicts(const CSchedConflict& first, const CSchedConflict& second);

private:
    // False, marking the truncation, when a kind of the conflict is full.
    bool SetConflictRow(int row, CSchedConflict& conflict);

    CSchedConflicts& m_conflicts;
    CSink& m_sink;
    std::array<int, 24> m_kindRows{};
    bool m_truncated = false;
};
