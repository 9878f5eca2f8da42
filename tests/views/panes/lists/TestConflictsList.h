#pragma once
// The conflicts list in memory over the document tests' timetable: a dated day beside the weekly
// ones, conflicts stored by hand, and rows written by the list's row rules.

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectConflicts.h"
#include "tests/document/TestDocTimetable.h"
#include "views/panes/lists/VantorConflictsListRows.h"

#include <algorithm>
#include <vector>

namespace test {

class TestConflictsList : public DocTimetableTest, public CVantorConflictsListRows::CSink {
protected:
    using CConflictData = CVantorConflictsListRows::CConflictData;

    void SetConflictRow(int row, const CConflictData& data) override
    {
        if (static_cast<int>(rows.size()) < row)
            rows.resize(static_cast<std::size_t>(row));
        rows[static_cast<std::size_t>(row - 1)] = data;
    }

    // A stored conflict of the object's kind, on the day (none for one without a time).
    CSchedConflict& AddConflict(CObj& obj, const CObj* day, int start, int kindBits, const CObj* partner = nullptr)
    {
        const CDataObj key = day != nullptr ? day->m_selfRef : CDataObj();
        CSchedConflicts& store = m_document->GetConflicts();
        CSchedConflict& conflict = CSchedConflicts::AppendConflict(
            *store.GetObjectConflicts(obj.m_selfRef, true)->GetList(key, true), obj.m_selfRef,
            day != nullptr ? CSchedTime(key, start, start + 45) : CSchedTime(), MakeConflictCode(kindBits, obj.m_kind));
        if (partner != nullptr)
            conflict.m_objOther = partner->m_selfRef;
        return conflict;
    }
    void SortRows()
    {
        std::stable_sort(rows.begin(), rows.end(), [](const CConflictData& first, const CConflictData& second) {
            return CVantorConflictsListRows::CompareRows(first, second) < 0;
        });
    }
    // The start of each row, -1 for one without a time.
    std::vector<int> Starts() const
    {
        std::vector<int> starts;
        for (const CConflictData& row : rows)
            starts.push_back(row.range.m_obj.IsSet() ? row.range.m_start : -1);
        return starts;
    }

    CObj* datedDay = &AddObject(kKindChangesDay, L"C1");
    CVantorConflictsListRows writer{m_document->GetConflicts(), *this};
    std::vector<CConflictData> rows;
};

}  // namespace test
