/*
 * Supplies the default behaviour of a cell control: painting, measuring, reading and storing text,
 * and declining input. Draw and CalcSize both ask GetControlText for the text, so a subclass that
 * overrides it changes what is shown and what is measured together. GetTextRect and AddBorderSize
 * apply the same margins in opposite directions and must be kept in step. Values are read from and
 * stored into the grid, so the control holds no text of its own.
 */
#include "platform/grid/controls/GridControl.h"

#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridText.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CGXControl, CObject)

CGXControl::CGXControl(CGXGridCore* grid)
    : m_grid(grid)
{
}

CGXControl::~CGXControl() = default;

void CGXControl::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    DrawBackground(dc, rect, style, false);
    CString text;
    if (!GetControlText(text, row, col, nullptr, style) || text.IsEmpty())
        return;
    RECT where = GetTextRect(row, col, &rect, &style);
    GridDrawText(*dc, text, text.GetLength(), where,
        style.m_horizontalAlignment.value_or(DT_LEFT) | style.m_verticalAlignment.value_or(DT_VCENTER) | DT_NOPREFIX);
}

CSize CGXControl::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    CString text;
    GetControlText(text, row, col, nullptr, style);
    CRect measured(0, 0, 0, 0);
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
    if (vertical && style.m_wrapText.value_or(false)) {
        const CSize margins = AddBorderSize(CSize(0, 0), style);
        // Wrapping needs the width left for text: a column of 80 with 6 for margins and borders
        // leaves 74. DT_CALCRECT with DT_WORDBREAK then extends the height to fit.
        measured.right = m_grid->GetColWidth(col) - margins.cx;
        format = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;
    }
    dc->DrawText(text, &measured, format);
    return AddBorderSize(CSize(measured.Width(), measured.Height()), style);
}

CRect CGXControl::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    // The grid is asked for the style only when the caller gives none; looked must outlive used,
    // which may refer to it.
    const CGXStyle looked = style ? CGXStyle() : m_grid->LookupStyleRowCol(row, col);
    const CGXStyle& used = style ? *style : looked;
    CRect text = rect ? *rect : m_grid->GetInnerRect(row, col, m_grid->GetCellRect(row, col), used);
    text.DeflateRect(kMarginX, kMarginY);
    return text;
}

CSize CGXControl::AddBorderSize(CSize content, const CGXStyle& style)
{
    // An empty rectangle turns the borders into a difference: one unit off each side gives left 1
    // and right -1, so 2 is added. Content of 50 by 13 then needs 50 + 4 + 2 = 56 by 13 + 2 + 2 =
    // 17.
    const CRect inner = m_grid->GetInnerRect(0, 0, CRect(0, 0, 0, 0), style);
    return {content.cx + 2 * kMarginX + inner.left - inner.right, content.cy + 2 * kMarginY + inner.top - inner.bottom};
}

void CGXControl::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    m_grid->DrawBackground(dc, rect, style, erase);
}

bool CGXControl::GetControlText(CString& text, int, int, const CString* value, const CGXStyle& style)
{
    text = value ? *value : style.m_value.value_or(CString());
    return true;
}

bool CGXControl::IsReadOnlyCell(int row, int col) const
{
    // Any one of the three locks is enough; the style is looked up last, only when neither flag
    // has settled it.
    return m_bReadOnly || m_grid->GetParam().m_bReadOnly || m_grid->LookupStyleRowCol(row, col).m_readOnly.value_or(false);
}

BOOL CGXControl::SetCurrentText(int row, int col, const CString& text)
{
    return m_grid->StoreCellText(row, col, text);
}

CString CGXControl::GetCurrentText(int row, int col) const
{
    return m_grid->GetCells().GetValue(row, col);
}

void CGXControl::OnClickedButton(int, int) {}

BOOL CGXControl::OnLButtonDown(int, int, UINT, CPoint, bool)
{
    return FALSE;
}

BOOL CGXControl::OnChar(int, int, UINT)
{
    return FALSE;
}

BOOL CGXControl::ValidateControl(int, int)
{
    return TRUE;
}

BOOL CGXControl::Store(int, int)
{
    return TRUE;
}

void CGXControl::Hide() {}

BOOL CGXControl::OnKeyDown(int, int, UINT, UINT)
{
    return FALSE;
}

BOOL CGXControl::OnSysKeyDown(int, int, UINT, UINT)
{
    return FALSE;
}
