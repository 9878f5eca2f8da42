// Who takes part in a placed lesson: on a changes day through a change activity of the planned one,
// elsewhere through the lesson's choices; an object taken out of the lessons of a chain; and the cells
// that stand for an object's blocked time, whose note and properties are the blocks'.

#include "document/VantorDoc.h"

#include "foundation/data/ObjTextFormat.h"
#include "model/ObjProperties.h"
#include "model/ObjProperty.h"
#include "schedule/SchedCell.h"
#include "schedule/SchedCellEx.h"

#include <functional>

void CVantorDoc::SetBlockNote(CSchedCell& blockCell, const CString& text)
{
    EditBlocks(blockCell, [&text](CString& note, CObjProperties&) { note = text; });
}

void CVantorDoc::SetBlockProperty(CSchedCell& blockCell, const CObjProperty& value)
{
    EditBlocks(blockCell, [&value](CString&, CObjProperties& properties) {
        if (value.HasValue() && !value.Format(g_DefaultTextFormat).IsEmpty())
            properties.Set(value);
        else
            properties.Remove(value.GetPropertyId());
    });
}

void CVantorDoc::EditBlocks(const CSchedCell& blockCell, const std::function<void(CString&, CObjProperties&)>& change)
{
    const CDataObj object = blockCell.m_blockedFor;
    if (object.IsNull())
        return;
    CString note;
    CObjProperties properties;
    const CSchedCellPtr blocks = GetBlocks(object, blockCell.m_time);
    for (const CSchedCell* block = blocks.GetFirst(); block != nullptr; block = block->m_next) {
        if (block == blocks.GetFirst())
            note = block->GetText();
        const CObjProperties own = block->GetUserProperties();
        for (int i = 0; i < own.GetCount(); ++i)
            properties.Set(*own.GetPtrAt(i));
    }
    // The blocks go whole, the cell among them when it is one; a lesson that shows them stays.
    m_Schedules.RemoveBlocked(object, blockCell.m_time);
    change(note, properties);
    if (note.IsEmpty() && properties.IsEmpty())
        return;
    m_Schedules.SetBlocked(true, object, blockCell.m_time, note, -1, false);
    if (!properties.IsEmpty()) {
        // The schedules file a block with its text alone; its properties follow on the filed copies.
        CSchedCell block{CDataObj()};
        block.m_time = blockCell.m_time;
        block.m_blockedFor = object;
        block.m_flags = CSchedCell::kBlocked;
        block.SetText(note);
        block.SetUserProperties(properties);
        m_Schedules.UpdateCells(false, &block);
    }
}

CSchedCellPtr CVantorDoc::GetBlocks(const CDataObj& object, const CSchedTime& time)
{
    CSchedCellQuery query;
    query.withBlocked = true;
    query.blockedOnly = true;
    return m_Schedules.GetCells(object, time, query);
}

void CVantorDoc::RemoveBlocksUnder(const CSchedCellPtr& chain)
{
    for (const CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObj object = cell->m_blockedFor;
        if (object.IsSet() && m_Schedules.HasBlockedCell(object, cell->m_time))
            m_Schedules.RemoveBlocked(object, cell->m_time);
    }
}

CString CVantorDoc::GetBlockText(const CDataObj& object, const CSchedTime& time, CObjProperties* properties)
{
    const CSchedCellPtr blocks = GetBlocks(object, time);
    const CSchedCell* block = blocks.GetFirst();
    if (block == nullptr)
        return CString();
    if (properties != nullptr)
        *properties = block->GetUserProperties();
    return block->GetText();
}

void CVantorDoc::FillBlockCells(CSchedCellPtr& chain)
{
    for (CSchedCell* cell = chain.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CDataObj object = cell->m_blockedFor;
        if (object.IsNull())
            continue;
        CObjProperties properties;
        const CString note = GetBlockText(object, cell->m_time, &properties);
        if (!note.IsEmpty()) {
            cell->SetText(note);
            cell->SetChangeMark(CSchedCellEx::kChangedNote);
        }
        if (!properties.IsEmpty()) {
            for (int i = 0; i < properties.GetCount(); ++i)
                cell->SetUserProperty(*properties.GetPtrAt(i));
            cell->SetChangeMark(CSchedCellEx::kChangedUserProperties);
        }
    }
}
