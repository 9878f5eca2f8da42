/*
 * Changes single attributes of cells that are already placed. The setters pass their change as a
 * function to EditPlacedCell, which takes the cell out of the schedules, applies the change and
 * places it again. Notes and property texts of display copies go to the block functions instead.
 */
#include "document/VantorDoc.h"

#include "schedule/cells/SchedCell.h"

void CVantorDoc::EditPlacedCell(CSchedCell& cell, CSchedCellPtr* out, const std::function<void(CSchedCell&)>& change)
{
    // The cell is removed before the change, while it still has the values it was placed with, and
    // placed only once the change is complete.
    m_Schedules.RemoveCell(cell);
    change(cell);
    PlaceCell(cell, false, false, nullptr, nullptr, nullptr);
    if (out != nullptr)
        out->AddCell(cell);
}

void CVantorDoc::SetCellChoices(CSchedCell& cell, int kind, const CDataObjs& choices, CSchedCellPtr* out)
{
    // A cell without an activity is left as it is, and nothing is added to out.
    if (cell.GetActivity() == nullptr)
        return;
    EditPlacedCell(cell, out, [kind, &choices](CSchedCell& edited) { edited.SetChoices(kind, choices); });
}

void CVantorDoc::SetCellProperty(CSchedCell& cell, const CObjProperty& value, CSchedCellPtr* out)
{
    if (cell.GetActivity() == nullptr)
        return;
    EditPlacedCell(cell, out, [&](CSchedCell& edited) { edited.SetPropertyValue(value); });
}

void CVantorDoc::SetCellNote(CSchedCell& cell, const CString& text)
{
    if (cell.IsDisplayCopy()) {
        SetBlockNote(cell, text);
        return;
    }
    EditPlacedCell(cell, nullptr, [&](CSchedCell& edited) { edited.SetText(text); });
}

void CVantorDoc::SetCellPropertyText(CSchedCell& cell, int propId, const CString& text)
{
    const CObjProperty value(propId, CObjPropertyValue(text));
    // A display copy is not taken out and placed again; the value is handed to SetBlockProperty.
    if (cell.IsDisplayCopy()) {
        SetBlockProperty(cell, value);
        return;
    }
    EditPlacedCell(cell, nullptr, [&](CSchedCell& edited) { edited.SetPropertyValue(value); });
}

void CVantorDoc::SetCellType(CSchedCell& cell, const CString& text)
{
    EditPlacedCell(cell, nullptr, [&](CSchedCell& edited) { edited.SetType(text); });
}

void CVantorDoc::SetCellLink(CSchedCell& cell, const CString& text)
{
    EditPlacedCell(cell, nullptr, [&](CSchedCell& edited) { edited.SetLink(text); });
}

void CVantorDoc::SetCellSequence(CSchedCell& cell, int number)
{
    EditPlacedCell(cell, nullptr, [&](CSchedCell& edited) { edited.SetSequenceNumber(number); });
}

void CVantorDoc::SetCellColor(CSchedCell& cell, int color)
{
    // Only a blocked cell keeps a colour of its own.
    if (!cell.IsBlocked())
        return;
    EditPlacedCell(cell, nullptr, [&](CSchedCell& edited) { edited.SetColor(color); });
}
