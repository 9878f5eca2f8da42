// The tree paints everything itself, into one buffer copied to the screen: the header strip, the
// column colours, the empty text and the rows in view with their lines, buttons, boxes, selection and
// cells. Geometry is already mirrored right to left, so the buffer is not.

#include "controls/tree/CtrlTree.h"

#include "controls/theme/ThemeColors.h"
#include "foundation/files/UtilPath.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxDottedLine.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxTextWithNote.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

constexpr int kColumnBlendPercent = 20;
constexpr int kPasswordKind = 4;
constexpr int kColorKind = 5;
constexpr int kReadOnlyColorKind = 6;
constexpr int kFileKind = 9;
constexpr int kFolderKind = 10;
constexpr COLORREF kRandomColor = 0x7FFFFFFF;
constexpr wchar_t kInfinity = L'\x221E';

// Dots on every second pixel of the client area, so that rows next to each other line up.
int OnDot(int y)
{
    return y + (y & 1);
}

}  // namespace

void CCtrlTree::OnPaint()
{
    CPaintDC paint(this);
    if (m_nPaintingSuspended != 0)
        return;
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    const CRect items = GetItemsRect();
    const COLORREF background = m_background.GetRgbForTheme(m_nTheme);
    const COLORREF line = GetThemeColor(THEME_LINE, m_nTheme);

    dc.FillRect(items.left, items.top - m_nHeaderHeight, items.right, items.top,
        GetThemeColor(THEME_LIST_BACK, m_nTheme));
    if (HasVerticalScrollBar() && (GetExStyle() & WS_EX_STATICEDGE) == 0) {
        const int x = g_bRightToLeft ? items.left + 1 : items.right - 2;
        dc.FillRect(x, items.top - m_nHeaderHeight, x + 1, items.top, line);
    }
    dc.FillRect(items.left, items.top - 2, items.right, items.top - 1, line);
    dc.FillRect(items.left, items.top - 1, items.right, client.bottom, background);

    for (int column = 0; column < GetColumnCount(); ++column) {
        const CDataColor& color = m_pTree->GetColumn(column)->color;
        if (color == CDataColor() || color.EqualsRgb(background) || IsColumnHidden(column))
            continue;
        const CRect extent = GetColumnsExtent(column, column);
        dc.FillRect(extent.left, items.top, extent.right, items.bottom,
            BlendColor(color.GetRgbForTheme(m_nTheme), RGB(0, 0, 0), kColumnBlendPercent));
    }

    HTREEITEM item = GetFirstVisibleItem();
    if (item == nullptr) {
        if (m_strEmptyText.IsEmpty())
            return;
        dc.SelectFont(&m_pEmptyTextFont->screenFont);
        dc.SetTextColor(GetThemeColor(THEME_TEXT_ACCENT, m_nTheme));
        dc.SetBkMode(TRANSPARENT);
        const UINT reading = g_bRightToLeft ? DT_RTLREADING : 0;
        CRect block = items;
        dc.m_pDC->DrawText(m_strEmptyText, &block, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | reading);
        block.OffsetRect(items.CenterPoint() - block.CenterPoint());
        dc.m_pDC->DrawText(m_strEmptyText, &block, DT_NOPREFIX | DT_WORDBREAK | DT_CENTER | reading);
        return;
    }
    // A top item covered by a merged row is painted from the row that covers it.
    int rows = CountRowsInView(false);
    for (int covered = -GetNode(item)->GetItem().GetMergedRows(); covered > 0; --covered) {
        if (const HTREEITEM head = GetPrevDisplayedItem(item, true)) {
            item = head;
            ++rows;
        }
    }
    while (item != nullptr && rows > 0) {
        DrawItem(dc, item);
        --rows;
        for (int merged = GetNode(item)->GetItem().GetMergedRows(); merged > 0 && item != nullptr; --merged) {
            item = GetNextDisplayedItem(item, true);
            --rows;
        }
        if (item != nullptr)
            item = GetNextDisplayedItem(item, true);
    }
}

void CCtrlTree::DrawItem(CGrfxDC& dc, HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return;
    const CDataTreeItem& record = node->GetItem();
    CFont* const previousFont = dc.SelectFont(&m_fonts[0]->screenFont);
    const int levels = GetLevels(node);
    const int merged = std::max(record.GetMergedRows(), 0);
    const CRect row = GetRowRect(item, false, -1, false, merged);
    const CRect text = GetRowRect(item, true, -1, false, merged);
    CRect clip;
    dc.GetClipBox(&clip);
    if (row.top >= clip.bottom || !CRect().IntersectRect(row, clip)) {
        dc.SelectFont(previousFont);
        return;
    }
    if (record.GetBackground() != kTreeNoColor)
        dc.FillRect(text.left, text.top, text.right, text.bottom, record.GetBackground());
    if (m_nTreeLines != 0)
        DrawTreeLines(dc, node, GetRowRect(item, false, -1, false, 0), levels);

    const UINT strip = GetGlyphStripId(m_nTheme);
    if (const CRect button = GetExpandButtonRect(item); !button.IsRectEmpty())
        DrawExpandButton(dc, button.TopLeft(), node->IsExpanded(), strip);
    if (record.GetStyle() != 0)
        DrawCheckBox(dc, GetCheckBoxRect(item), record.GetStyle(), IsItemChecked(item) ? 1 : 0,
            record.IsCellDisabled(0), strip, m_nTheme);
    const bool greyed = record.IsReadOnly();

    dc.SetBkMode(TRANSPARENT);
    const bool selected = !m_bFullRowMode && IsItemSelected(item);
    if (selected)
        DrawSelection(dc, node, text);
    const COLORREF lineColor = GetThemeColor(THEME_FRAME, m_nTheme);
    const bool columnLines = m_nColumnLines != 0 || record.HasFlag(CDataTreeItem::kColumnLines);
    if (record.HasFlag(CDataTreeItem::kColumnLines)) {
        const int x = g_bRightToLeft ? text.right : text.left - 1;
        DrawDottedLineV(dc.m_pDC, OnDot(row.top), row.bottom - 1, x, lineColor);
    }

    for (int column = 0; column < GetColumnCount(); ++column) {
        if (IsColumnHidden(column))
            continue;
        const int span = GetCellSpan(node, column);
        const CRect cell = GetCellRect(item, column, span, merged);
        COLORREF override = static_cast<COLORREF>(-1);
        if (record.IsCellLinkButton(column))
            override = m_linkButtonColor.GetRgbForTheme(m_nTheme);
        else if (record.IsCellLink(column))
            override = m_linkColor.GetRgbForTheme(m_nTheme);
        CRect textRect = cell;
        CString cellText = GetItemText(item, column, true, &dc, &textRect);
        int kind = 0;
        GetItemEditKind(item, column, kind, true);
        if (kind == kPasswordKind)
            cellText = CString(std::wstring(cellText.GetLength(), L'\x2022').c_str());
        DrawCellText(dc, item, cellText, cell, selected, greyed, column, merged, override);
        if (columnLines && column > 0) {
            const CRect extent = GetColumnsExtent(column, column);
            const int x = g_bRightToLeft ? extent.right : extent.left - 1;
            DrawDottedLineV(dc.m_pDC, OnDot(row.top), row.bottom - 1, x, lineColor);
        }
        column += span;
    }

    const bool rowLine = (m_nRowLines != 0 || record.HasFlag(CDataTreeItem::kRowLineOn))
        && !record.HasFlag(CDataTreeItem::kRowLineOff);
    if (rowLine)
        DrawDottedLineH(dc.m_pDC, text.left, text.right - 1, row.bottom - 1, lineColor);
    if (m_nRowLines == 0 && record.HasFlag(CDataTreeItem::kRowLineOn) && node->GetPrevious() == nullptr
        && !(node->GetParent()->GetParent() != nullptr
             && node->GetParent()->GetItem().HasFlag(CDataTreeItem::kRowLineOn)))
        DrawDottedLineH(dc.m_pDC, text.left, text.right - 1, row.top, lineColor);
    dc.SelectFont(previousFont);
}

void CCtrlTree::DrawTreeLines(CGrfxDC& dc, const CDataTreeNode* node, const CRect& row, int levels) const
{
    // Column-space x of level k's line: the middle of the expand buttons one level further in.
    const int button = UiSmallCheckSize.cx;
    const auto lineX = [&](int k) {
        return AtLeadingEdge(row, button + k * (button + 2) + (button + 4) / 2 + 2, 1).left;
    };
    const COLORREF color = GetThemeColor(THEME_FRAME, m_nTheme);
    const int middle = (row.top + row.bottom) / 2;
    const auto hasFollowingSibling = [](const CDataTreeNode* n) {
        for (const CDataTreeNode* next = n->GetNext(); next != nullptr; next = next->GetNext())
            if (next->IsVisible() && next->GetItem().GetMergedRows() >= 0)
                return true;
        return false;
    };
    const CDataTreeNode* level = node;
    for (int k = levels - 1; k >= 0 && level != nullptr; --k) {
        if (hasFollowingSibling(level))
            DrawDottedLineV(dc.m_pDC, OnDot(row.top), row.bottom - 1, lineX(k), color);
        else if (level == node)
            DrawDottedLineV(dc.m_pDC, OnDot(row.top), OnDot(middle), lineX(k), color);
        do
            level = level->GetParent();
        while (level != nullptr && level->GetParent() != nullptr && !level->IsVisible());
    }
    if (levels > 0 && GetExpandButtonRect(const_cast<CDataTreeNode*>(node)).IsRectEmpty()) {
        const int from = lineX(levels - 1);
        const int to = AtLeadingEdge(row, (levels - 1) * (button + 2) + (button + 4) / 2 + 2 * button - 4, 1).left;
        DrawDottedLineH(dc.m_pDC, std::min(from, to), std::max(from, to), OnDot(middle), color);
    }
}

void CCtrlTree::DrawSelection(CGrfxDC& dc, const CDataTreeNode* node, const CRect& text) const
{
    dc.FillRect(text.left, text.top, text.right, text.bottom, GetThemeColor(THEME_WINDOW_SOFT, m_nTheme));
    const COLORREF frame = GetThemeColor(THEME_SELECTION, m_nTheme);
    dc.FillRect(text.left, text.top, text.left + 1, text.bottom, frame);
    dc.FillRect(text.right - 1, text.top, text.right, text.bottom, frame);
    // An edge shared with a selected neighbour is drawn only where the neighbour does not cover it.
    const auto edge = [&](HTREEITEM neighbour, int y) {
        if (neighbour == nullptr || !IsItemSelected(neighbour)) {
            dc.FillRect(text.left, y, text.right, y + 1, frame);
            return;
        }
        const CRect other = GetRowRect(neighbour, true, -1, false, 0);
        if (other.left > text.left)
            dc.FillRect(text.left, y, std::min(other.left, text.right), y + 1, frame);
        if (other.right < text.right)
            dc.FillRect(std::max(other.right, text.left), y, text.right, y + 1, frame);
    };
    CDataTreeNode* const item = const_cast<CDataTreeNode*>(node);
    edge(GetPrevDisplayedItem(item, true), text.top);
    edge(GetNextDisplayedItem(item, true), text.bottom - 1);
}

void CCtrlTree::DrawCellText(CGrfxDC& dc, HTREEITEM item, const CString& text, const CRect& cell, bool selected,
    bool greyed, int column, int mergedRows, COLORREF textColor)
{
    const CDataTreeItem& record = GetNode(item)->GetItem();
    const CDataTreeColumn& columnRecord = *m_pTree->GetColumn(column);
    const CDataTreeCell* const own = record.GetCell(column);
    COLORREF color = own != nullptr && own->color != kTreeNoColor ? own->color
        : m_textColor ? m_textColor->GetRgbForTheme(m_nTheme)
                      : GetThemeColor(THEME_EDIT_TEXT, m_nTheme);
    if (textColor != static_cast<COLORREF>(-1))
        color = textColor;
    else if (selected)
        color = GetThemeColor(THEME_EDIT_TEXT, m_nTheme);
    else if (greyed || record.IsCellDisabled(column))
        color = GetThemeColor(THEME_TEXT_ACCENT, m_nTheme);
    else if (record.IsCellHighlight(column))
        color = GetThemeColor(THEME_EDIT_TEXT, m_nTheme);

    CGrfxFont* font = GetItemFontHandle(item, column);
    if (text.GetLength() == 1 && text[0] == kInfinity) {
        const CGrfxFontDesc& desc = font->desc;
        font = GetGrfxFont(desc.size, L"Tahoma", desc.bold, desc.underline, desc.strikeout, desc.italic, 0);
    }
    CFont* const previous = dc.SelectFont(&font->screenFont);
    dc.SetTextColor(color);

    int kind = 0;
    GetItemEditKind(item, column, kind, true);
    const int alignment = GetCellAlignment(item, column);
    UINT flags = mergedRows > 0 ? DT_WORDBREAK : DT_VCENTER;
    flags |= alignment == 2 ? DT_CENTER : alignment == 1 ? DT_RIGHT : 0;
    CRect rect = cell;
    rect.DeflateRect(columnRecord.horizontalInset, columnRecord.verticalInset);
    if (kind == kColorKind || kind == kReadOnlyColorKind) {
        DrawColorSwatch(dc, static_cast<COLORREF>(std::wcstoul(text, nullptr, 10)), cell, alignment);
    } else if (kind == kFileKind || kind == kFolderKind) {
        const CString shortened = CompactPathForDisplay(text, dc.m_pDC, cell.Width() - 4);
        dc.m_pDC->DrawText(shortened, &rect, flags | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    } else if (mergedRows > 0) {
        rect.bottom -= 2;
        dc.m_pDC->DrawText(text, &rect, flags | DT_NOPREFIX | (g_bRightToLeft ? DT_RTLREADING : 0));
    } else {
        DrawTextWithNote(dc.m_pDC, text, rect, flags, selected ? 0 : GetThemeColor(THEME_TEXT_ACCENT, m_nTheme));
    }
    dc.SelectFont(previous);
}

void CCtrlTree::DrawColorSwatch(CGrfxDC& dc, COLORREF color, const CRect& rect, int alignment) const
{
    constexpr int kWidest = 30;
    if (color == RGB(255, 255, 255) || color == 0)
        return;
    CRect swatch = rect;
    swatch.DeflateRect(2, 3, 2, 3 + (m_nRowLines != 0 ? 1 : 0));
    if (swatch.Width() > kWidest) {
        const int spare = swatch.Width() - kWidest;
        swatch.left += alignment == 0 ? 0 : alignment == 1 ? spare : spare / 2;
        swatch.right = swatch.left + kWidest;
    }
    if (swatch.IsRectEmpty())
        return;
    if (color == kRandomColor) {
        static constexpr COLORREF kRainbow[] = {RGB(200, 67, 255), RGB(81, 151, 255), RGB(0, 255, 0),
            RGB(255, 255, 0), RGB(255, 127, 0), RGB(255, 0, 0)};
        constexpr int kStops = static_cast<int>(std::size(kRainbow)) - 1;
        const int width = std::max(swatch.Width() - 2, 1);
        for (int x = 0; x < width; ++x) {
            const int position = x * kStops * 100 / width;
            const int stop = std::min(position / 100, kStops - 1);
            const COLORREF here = BlendColor(kRainbow[stop], kRainbow[stop + 1], position - stop * 100);
            dc.FillRect(swatch.left + 1 + x, swatch.top + 1, swatch.left + 2 + x, swatch.bottom - 1, here);
        }
    } else {
        dc.FillRect(swatch.left, swatch.top, swatch.right, swatch.bottom, color);
    }
    dc.DrawFrame(swatch, GetThemeColor(THEME_LINE, m_nTheme), 1);
}
