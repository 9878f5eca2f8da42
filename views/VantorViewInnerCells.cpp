// The blocks of a grid cell, one per lesson, and the single labels of headers and bands.
#include "views/VantorView.h"

#include "foundation/data/ObjPropertyIds.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/OptFormatTextCellPart.h"
#include "options/OptFormatTextCellProperty.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCellComposer.h"
#include "views/VantorCellLabel.h"
#include "vocabulary/ProgramLanguage.h"

void CVantorView::FillInnerCells(const CSchedBrowse& browse, CGridTextCell& target, const CSchedCell* first,
                                 const CDataObjs& headerObjects, const CDataMapPtrToString* fieldMap) const
{
    target.m_innerCells.RemoveAll();
    const bool printed = browse.m_printed != 0;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        const bool blocked = cell->IsBlocked();
        if (blocked ? printed && !m_printGridOptions.blockedCells : cell->m_activity.IsNull())
            continue;
        CGridInnerTextCell block;
        block.m_cells = CSchedCellPtr(*cell, false);
        FillGridCell(browse, block, false, cell, headerObjects, nullptr, fieldMap, -1, nullptr, nullptr);
        if (blocked) {
            CDataColor text;
            GetBlockedCellColors(&browse, cell, text, block.m_bkColors);
            block.SetTextColor(text);
        } else {
            CDataColor text;
            GetCellColors(&browse, *cell, text, block.m_bkColors);
            block.SetTextColor(text);
            block.m_bCornerMark = (cell->m_flags & CSchedCell::kFixated) != 0 && !cell->IsDisplayCopy() && !printed;
            if (cell->IsOnline())
                block.m_nStatusMark = 1;
        }
        if ((cell->m_flags & CSchedCell::kGridMark) != 0)
            target.m_innerCells.AddHead(block);
        else
            target.m_innerCells.AddTail(block);
    }
}

void CVantorView::SetCellLabel(const CVantorCellLabel& label) const
{
    const COptFormatTextCell* format = label.format;
    if (format == nullptr) {
        const COptCellSettings* const options = GetCellOptions(*label.browse);
        if (options == nullptr)
            return;
        format = &options->GetFormat(COptCellSettings::kKeyCell);
    }
    const COptFormatTextCellObj& entries = format->GetTextCellFormat(label.kind);
    const COptFormatTextCellProperty* entry = nullptr;
    if (label.propId == kPropShortOrName) {
        entry = entries.FindPropertyFormat(kPropShortName);
        if (entry == nullptr || !entry->m_visible)
            entry = entries.FindPropertyFormat(kPropName);
    } else {
        entry = entries.FindPropertyFormat(label.propId);
    }
    CGridInnerTextCell& block = *label.block;
    for (CGrfxFormattedText& text : block.m_blocks)
        text.Clear();
    // An entry the format never had shows nothing, as a fresh one would.
    if (entry == nullptr || !entry->m_visible)
        return;
    CGrfxFormattedText& text = block.m_blocks[0];
    text.defaultFlags = static_cast<UINT>(GetPositionAlignment(entry->m_position));
    text.SetAngle(label.forcedAngle != -1 ? label.forcedAngle : entry->m_angle);
    if (label.background.has_value()) {
        block.m_bkColors.RemoveAll();
        block.m_bkColors.Add(*label.background);
    }
    if (label.text.IsEmpty())
        return;
    const bool mini = BrowseHost(*label.browse) == kBrowseHostMiniSchedule;
    CGrfxFont* const font = CVantorCellComposer::FontFor(*entry, {.bold = entry->m_bold}, label.forcedAngle, mini);
    const CDataColor color = label.textColor.value_or(CDataColor(entry->m_textColor));
    const int key = entry->m_propId * 65536 + label.kind * 256 + format->m_viewKey;
    text.AppendFormattedTextSection(CGrfxFormattedTextSection(
        entry->m_prefix, label.text, entry->m_suffix, font, color, entry->m_wordWrap, key,
        CDataColor(CGrfxFormattedTextSection::kNoBackground), 1, entry->m_newLine, false, false,
        g_programLanguage.IsRightToLeft()));
}
