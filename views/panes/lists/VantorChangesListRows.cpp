/*
 * Writes an object's stored changes to the sink as rows, joining adjoining sections of one type.
 * Both public adders fetch a handle on the object's changes and pass it to AddSections, which
 * writes the rows. The row number goes in by value and comes back as the next free one, so a
 * caller can chain calls over several objects.
 */
#include "views/panes/lists/VantorChangesListRows.h"

#include "model/Obj.h"
#include "schedule/SchedObjectChanges.h"
#include "views/panes/lists/PaneRowRules.h"

CVantorChangesListRows::CVantorChangesListRows(CSchedChanges& changes, CSink& sink)
    : m_changes(changes)
    , m_sink(sink)
{
}

int CVantorChangesListRows::AddObjectRows(int row, const CDataObj& object)
{
    // Held until the visit ends, since the lists and sections read below are reached through it.
    const CSchedChanges::CLocked changes = m_changes.GetObjectChanges(object, false);
    if (!changes || changes->m_object.IsDeleted())
        return row;
    changes->m_table.ForEachList([&](const CSchedComparisonSectionList& list) {
        row = AddSections(row, changes, list.GetObject());
    });
    return row;
}

int CVantorChangesListRows::AddSectionRows(int row, const CDataObj& object, const CDataObj& key)
{
    const CSchedChanges::CLocked changes = m_changes.GetObjectChanges(object, false);
    return changes ? AddSections(row, changes, key) : row;
}

int CVantorChangesListRows::AddSections(int row, const CSchedChanges::CLocked& changes, const CDataObj& key)
{
    const CSchedComparisonSectionList* list = changes->m_table.GetSectionList(key, false);
    if (list == nullptr)
        return row;
    const auto& sections = list->GetSections();
    // No step in the loop's head: the inner loop leaves the section at the first one outside the
    // run. Sections 100 to 200 and 200 to 300 of one type give one row, 100 to 300; one from 310
    // starts another row.
    for (auto section = sections.begin(); section != sections.end();) {
        CChangeData data{changes->m_object, section->m_time, MakeTypeWord(section->m_value, changes->m_object)};
        // A run goes on while the next section starts where it ends with the same type, whatever its day.
        for (++section; section != sections.end() && section->m_time.m_start == data.range.m_end
                        && MakeTypeWord(section->m_value, changes->m_object) == data.typeWord;
             ++section)
            data.range.m_end = section->m_time.m_end;
        m_sink.SetChangeRow(row++, changes, data);
    }
    return row;
}

int CVantorChangesListRows::MakeTypeWord(int type, const CDataObj& object)
{
    const int kind = object.GetKind();
    // Type 3 and kind 2 give 0x30004. A negative kind sets no bit, as shifting by it would be
    // undefined.
    return type << 16 | (kind >= 0 ? 1 << kind : 0);
}

int CVantorChangesListRows::CompareRows(const CChangeData& first, const CChangeData& second)
{
    if (const int days = ComparePaneRefs(first.range.m_obj, second.range.m_obj); days != 0)
        return days;
    if (const int starts = ComparePaneStarts(first.range, second.range); starts != 0)
        return starts;
    return ComparePaneRefs(first.object, second.object);
}
