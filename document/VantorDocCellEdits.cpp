#include "document/VantorDoc.h"

#include "schedule/SchedCell.h"

void CVantorDoc::EditPlacedCell(CSchedCell& cell, CSchedCellPtr* out, const std::function<void(CSchedCell&)>& change)
{
    m_Schedules.RemoveCell(cell);
    change(cell);
    PlaceCell(cell, false, false, nullptr, nullptr, nullptr);
    if (out != nullptr)
        out->AddCell(cell);
}

void CVantorDoc::SetCellChoices(CSchedCell& cell, int kind, const CDataObjs& choices, CSchedCellPtr* out)
{
    if (cell.GetActivity() == nullptr)
        return;
    EditPlacedCell(cell, out, [kind, &choices](CSchedCell& edited) { edited.SetChoices(kind, choices); });
}
