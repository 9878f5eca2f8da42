#include "platform/grid/GridCoreStyles.h"

#include <algorithm>
#include <vector>

CGXGridCoreStyles::CGXGridCoreStyles()
{
    SetParam(new CGXGridParam, true);
    SetStylesMap(new CGXStylesMap, true);
    SetProperties(new CGXProperties, true);
}

CGXGridCoreStyles::~CGXGridCoreStyles() = default;

template <class Part>
void CGXGridCoreStyles::Hand(Handed<Part>& handed, Part* part, bool own)
{
    if (!part)
        return;
    std::unique_ptr<Part> taken(own ? part : nullptr);
    handed.part = part;
    handed.owned = std::move(taken);
}

void CGXGridCoreStyles::SetParam(CGXGridParam* param, bool own)
{
    Hand(m_param, param, own);
}

void CGXGridCoreStyles::SetStylesMap(CGXStylesMap* styles, bool own)
{
    Hand(m_styles, styles, own);
}

void CGXGridCoreStyles::SetProperties(CGXProperties* properties, bool own)
{
    Hand(m_properties, properties, own);
}

void CGXGridCoreStyles::ComposeStyleRowCol(int row, int col, CGXStyle& style) const
{
    style = CGXStyle();
    if (m_cells.IsValidCell(row, col)) {
        if (const CGXStyle* own = m_cells.GetCellStyle(row, col))
            style = *own;
        if (const CString value = m_cells.GetValue(row, col); !value.IsEmpty())
            style.m_value = value;
        for (const CGXStyle* line : {m_cells.GetRowStyle(row), m_cells.GetColStyle(col)}) {
            if (line)
                style.InheritFrom(*line);
        }
    }
    // Each base style may name another; a base named twice ends the walk.
    std::vector<UINT> named;
    while (style.m_baseStyle) {
        const UINT id = *style.m_baseStyle;
        style.m_baseStyle.reset();
        if (std::find(named.begin(), named.end(), id) != named.end())
            break;
        named.push_back(id);
        if (const CGXStyle* base = m_styles.part->LookupStyle(id))
            style.InheritFrom(*base);
    }
    style.m_baseStyle.reset();
    if (m_cells.IsValidCell(row, col) && (row <= m_cells.GetHeaderRows() || col <= m_cells.GetHeaderCols()))
        style.InheritFrom(m_styles.part->GetHeaderStyle());
    style.InheritFrom(GetStandardStyle());
}

CGXStyle CGXGridCoreStyles::LookupStyleRowCol(int row, int col) const
{
    CGXStyle style;
    ComposeStyleRowCol(row, col, style);
    return style;
}

bool CGXGridCoreStyles::IsInGrid(const CGXRange& range) const
{
    if (!range.IsWellFormed())
        return false;
    const bool rows = range.IsColumns() || range.IsTable() || range.m_nBottom <= GetRowCount();
    const bool cols = range.IsRows() || range.IsTable() || range.m_nRight <= GetColCount();
    return rows && cols;
}

BOOL CGXGridCoreStyles::SetStyleRange(const CGXRange& range, const CGXStyle& style, GridStyleMode mode, UINT redraw)
{
    if (!IsInGrid(range))
        return FALSE;
    const bool replace = mode == GridStyleMode::replace;
    if (range.IsCells()) {
        for (int row = range.m_nTop; row <= range.m_nBottom; ++row) {
            for (int col = range.m_nLeft; col <= range.m_nRight; ++col)
                m_cells.ChangeCellStyle(row, col, style, replace);
        }
    } else if (range.IsRows()) {
        for (int row = range.m_nTop; row <= range.m_nBottom; ++row)
            m_cells.ChangeRowStyle(row, style, replace);
    } else if (range.IsColumns()) {
        for (int col = range.m_nLeft; col <= range.m_nRight; ++col)
            m_cells.ChangeColStyle(col, style, replace);
    } else {
        CGXStyle& standard = m_styles.part->GetStandardStyle();
        if (replace)
            standard = style;
        else
            standard.Override(style);
    }
    RedrawRange(range, redraw);
    return TRUE;
}

BOOL CGXGridCoreStyles::SetValueRange(const CGXRange& range, const CString& value, UINT redraw)
{
    CGXStyle style;
    style.m_value = value;
    return SetStyleRange(range, style, GridStyleMode::override, redraw);
}

void CGXGridCoreStyles::RedrawRange(const CGXRange&, UINT) {}
