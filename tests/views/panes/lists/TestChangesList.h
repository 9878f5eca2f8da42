#pragma once
// The changes list in memory over the document tests' timetable: a changes day, the change tracking's
// sections of objects put in by hand, and rows written by the list's row rules.

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedObjectChanges.h"
#include "tests/document/TestDocTimetable.h"
#include "views/panes/lists/VantorChangesListRows.h"

#include <algorithm>
#include <vector>

namespace test {

class TestChangesList : public DocTimetableTest, public CVantorChangesListRows::CSink {
protected:
    using CChangeData = CVantorChangesListRows::CChangeData;

    void SetChangeRow(int row, const CSchedChanges::CLocked& changes, const CChangeData& data) override
    {
        EXPECT_TRUE(changes);
        if (static_cast<int>(rows.size()) < row)
            rows.resize(static_cast<std::size_t>(row));
        rows[static_cast<std::size_t>(row - 1)] = data;
    }

    // A section of the object's changes.
    void AddChange(CObj& obj, const CObj& day, int start, int end, int type)
    {
        const CSchedChanges::CLocked changes = m_document->GetChanges()->GetObjectChanges(obj.m_selfRef, true);
        ASSERT_TRUE(changes);
        changes->m_table.AddSection(CSchedTime(day.m_selfRef, start, end), type);
    }
    // Each row as day index (days[0] is 0, the changes day 9), start, end and type.
    std::vector<std::tuple<int, int, int, int>> Rows() const
    {
        std::vector<std::tuple<int, int, int, int>> out;
        for (const CChangeData& row : rows)
            out.emplace_back(row.range.m_obj.m_pObj == changesDay ? 9 : 0, row.range.m_start, row.range.m_end,
                             row.typeWord >> 16);
        return out;
    }
    void SortRows()
    {
        std::stable_sort(rows.begin(), rows.end(), [](const CChangeData& first, const CChangeData& second) {
            return CVantorChangesListRows::CompareRows(first, second) < 0;
        });
    }

    CObj* changesDay = &AddObject(kKindChangesDay, L"C1");
    CVantorChangesListRows writer{*m_document->GetChanges(), *this};
    std::vector<CChangeData> rows;
};

}  // namespace test
