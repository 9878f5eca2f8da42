// The tree paints everything itself, into one buffer copied to the screen: the header strip, the
// column colours, the empty text and the rows in view with their lines, buttons, boxes, selection and
// cells. Geometry is already mirrored right to left, so the buffer is not.

#include "controls/tree/CtrlTree.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "graphics/theme/ThemeColors.h"
#include "foundation/files/UtilPath.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxDottedLine.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxGradient.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxStatusBadge.h"
#include "graphics/GrfxTextWithNote.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

constexpr int kColumnBlendPercent = 20;
constexpr COLORREF kRandomColor = 0x7FFFFFFF;
constexpr COLORREF kNoTextColor = static_cast<COLORREF>(-1);
constexpr wchar_t kInfinity = L'\x221E';
constexpr wchar_t kPasswordBullet = L'\x2022';
// The hovered row and a hot button link: the rounded element at full strength.
constexpr int kHighlightElementType = 6;
constexpr int kHighlightLevel = 10;
constexpr int kHighlightRadius = 10;
// Badges of highlighted cells: the status box's looks.
constexpr int kBadge = -4;
constexpr int kBadgeRed = -5;
constexpr int kBadgeInEditFrame = -6;
constexpr int kSmallestBadge = 5;
constexpr int kBadgePadding = 12;
constexpr int kWidestBadgeMinimum = 49;
constexpr int kBadgeTextInset = 5;
constexpr int kCellImageInset = 2;
// The text-button check: its tick, and the words of the choices' flags.
constexpr int kTickGlyph = 11;
constexpr int kTickInset = 6;
constexpr WORD kChoicesAll = 0x01;
constexpr WORD kChoicesAny = 0x02;
constexpr WORD kChoicesOnly = 0x08;
// Image option bits: the row's text greyed, the texts of the rows below it greyed.
constexpr DWORD kGreyedImage = 0x100;
constexpr DWORD kGreyedDescendantsImage = 0x200;
// State markers 1 to 6; 7 keeps the marker's place blank.
constexpr COLORREF kStateColors[] = {RGB(0, 255, 0), RGB(255, 255, 0), RGB(255, 192, 255), RGB(0, 192, 255),
    RGB(255, 96, 96), RGB(255, 192, 0)};
constexpr int kMarkerShadePercent = 40;
constexpr int kMarkerEdgePercent = 25;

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
    int covered = 0;
    item = GetPaintedTopItem(covered);
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    for (int rows = CountRowsInView(false) + covered; item != nullptr && rows > 0;) {
        DrawItem(dc, item);
        --rows;
        for (int merged = GetNode(item)->GetItem().GetMergedRows(); merged > 0 && item != nullptr; --merged) {
            item = GetNextDisplayedItem(item, true);
            --rows;
        }
        if (item != nullptr)
            item = GetNextDisplayedItem(item, true);
    }
    dc.RestoreGraphics(previous);
}

void CCtrlTree::OnNcPaint()
{
    Default();
    if ((GetExStyle() & WS_EX_STATICEDGE) == 0)
        return;
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CBrush frame(GetThemeColor(THEME_WINDOW, m_nTheme));
    dc.FrameRect(&window, &frame);
    // The bars' own edges take the line colour, once.
    const CDataColor line(THEME_LINE, m_nTheme);
    bool changed = false;
    for (int entry = CCtrlScrollBarColors::kHorizontalBorders; entry < CCtrlScrollBarColors::kGlyph; ++entry) {
        if (!(m_scrollBars.m_colors[entry] == line)) {
            m_scrollBars.m_colors[entry] = line;
            changed = true;
        }
    }
    if (changed)
        m_scrollBars.ApplyColors();
}

void CCtrlTree::DrawItem(CGrfxDC& dc, HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return;
    const CDataTreeItem& record = node->GetItem();
    const int merged = std::max(record.GetMergedRows(), 0);
    const CRect row = GetRowRect(item, false, -1, false, merged);
    CRect clip;
    dc.GetClipBox(&clip);
    if (row.top >= clip.bottom || !CRect().IntersectRect(row, clip))
        return;
    CFont* const previousFont = dc.SelectFont(&m_fonts[0]->screenFont);
    const int levels = GetLevels(node);
    const CRect firstRow(row.left, row.top, row.right, row.top + m_nRowHeight);
    const CRect head = HeadIn(node, firstRow, true);
    CRect text = row;
    SkipHead(text, head);

    if (record.GetBackground() != kTreeNoColor)
        dc.FillRect(text.left, text.top, text.right, text.bottom, record.GetBackground());
    if (m_nTreeLines != 0)
        DrawTreeLines(dc, node, firstRow, levels);
    const UINT strip = GetGlyphStripId(m_nTheme);
    if (HasExpandButton(node))
        DrawExpandButton(dc, GetExpandButtonRect(firstRow, levels).TopLeft(), node->IsExpanded(), strip);
    if (record.GetStyle() != 0)
        DrawItemCheckBox(dc, node, CheckBoxIn(node, firstRow));
    const bool greyed = IsItemGreyed(node);
    DrawItemImage(dc, node, head);
    dc.SetBkMode(TRANSPARENT);

    bool selected = false;
    bool hovered = false;
    if (m_bFullRowMode) {
        hovered = item == m_hHotItem && !record.IsCellLink(0) && !record.HasFlag(CDataTreeItem::kReadOnlyCheck);
        selected = m_bCheckedAsSelected && IsItemChecked(item);
    } else {
        selected = IsItemSelected(item);
    }
    if (selected)
        DrawSelection(dc, node, text, m_bFullRowMode);
    if (hovered)
        PaintHighlight(dc, text);

    const COLORREF lineColor = GetThemeColor(THEME_FRAME, m_nTheme);
    const bool rowLine = (m_nRowLines != 0 || record.HasFlag(CDataTreeItem::kRowLineOn))
        && !record.HasFlag(CDataTreeItem::kRowLineOff);
    const bool columnLines = m_nColumnLines != 0 || record.HasFlag(CDataTreeItem::kColumnLines);
    if (record.HasFlag(CDataTreeItem::kColumnLines)) {
        const int x = g_bRightToLeft ? text.right : text.left - 1;
        DrawDottedLineV(dc.m_pDC, OnDot(row.top), row.bottom - 1, x, lineColor);
    }

    // Cells whose text the owner gives first, so that what it draws lies under the others.
    for (const bool fromOwner : {true, false}) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (IsColumnHidden(column))
                continue;
            const int span = GetCellSpan(node, column);
            if (IsCellCallback(item, column) == fromOwner)
                DrawCell(dc, node, column, CellIn(row, head, column, span), selected, greyed, rowLine);
            if (!fromOwner && columnLines && column > 0) {
                const CRect extent = GetColumnsExtent(column, column);
                const int x = g_bRightToLeft ? extent.right : extent.left - 1;
                DrawDottedLineV(dc.m_pDC, OnDot(row.top), row.bottom - 1, x, lineColor);
            }
            column += span;
        }
    }

    if (rowLine)
        DrawDottedLineH(dc.m_pDC, text.left, text.right - 1, row.bottom - 1, lineColor);
    if (m_nRowLines == 0 && record.HasFlag(CDataTreeItem::kRowLineOn) && node->GetPrevious() == nullptr
        && !(node->GetParent()->GetParent() != nullptr
             && node->GetParent()->GetItem().HasFlag(CDataTreeItem::kRowLineOn)))
        DrawDottedLineH(dc.m_pDC, text.left, text.right - 1, row.top, lineColor);
    dc.SelectFont(previousFont);
}

bool CCtrlTree::IsItemGreyed(const CDataTreeNode* node) const
{
    const CDataTreeItem& record = node->GetItem();
    if (IsItemReadOnlyChoice(const_cast<CDataTreeNode*>(node)))
        return true;
    if (record.GetImageStamp() != m_nImageGeneration)
        return false;
    if ((record.GetImageOptions() & kGreyedImage) != 0)
        return true;
    for (const CDataTreeNode* parent = node->GetParent(); parent != nullptr && parent->GetParent() != nullptr;
         parent = parent->GetParent())
        if ((parent->GetItem().GetImageOptions() & kGreyedDescendantsImage) != 0)
            return true;
    return false;
}

void CCtrlTree::PaintHighlight(CGrfxDC& dc, const CRect& rect) const
{
    if (rect.Width() < 2 || rect.Height() < 2)
        return;
    Gdiplus::GraphicsPath outline;
    CGrfxDC::AddRoundRectPath(&outline, rect.left, rect.top, rect.Width() - 1, rect.Height() - 1,
        kHighlightRadius);
    dc.PaintThemedElement(nullptr, nullptr, MakeGdipRect(rect.left, rect.top, rect.right, rect.bottom), false,
        kHighlightElementType, true, false, false, kHighlightLevel, &outline);
}

void CCtrlTree::DrawItemCheckBox(CGrfxDC& dc, const CDataTreeNode* node, const CRect& box) const
{
    const CDataTreeItem& record = node->GetItem();
    const DWORD style = record.GetStyle();
    const bool checked = IsItemChecked(const_cast<CDataTreeNode*>(node));
    if ((style & kTextButtonCheck) == 0) {
        DrawCheckBox(dc, box, style, checked ? 1 : 0, record.IsCellDisabled(0), GetGlyphStripId(m_nTheme), m_nTheme);
        return;
    }
    const CRect face(box.left, box.top + 2, box.right, box.bottom - 2);
    if (face.IsRectEmpty())
        return;
    dc.FillRect(face.left, face.top, face.right, face.bottom, GetThemeColor(THEME_SELECTION, m_nTheme));
    dc.GradientFill(CRect(face.left + 1, face.top + 1, face.right - 1, face.bottom - 1),
        GetThemeColor(THEME_WINDOW_SOFT, m_nTheme), RGB(255, 255, 255), GRADIENT_BOTTOM_TO_TOP, -1);
    if (!checked)
        return;
    if (m_choices.GetCount() < 2) {
        const int size = UiIconSize;
        const int top = (face.top + face.bottom) / 2 - size / 2;
        GetGlyphImages(GetGlyphStripId(m_nTheme))->DrawOnDC(dc.m_pDC, kTickGlyph,
            g_bRightToLeft ? face.right - kTickInset - size : face.left + kTickInset, top, size, false,
            static_cast<COLORREF>(-1), false, 0);
        return;
    }
    const WORD tag = m_choices.GetFlags();
    const wchar_t* const word = (tag & kChoicesAll) != 0 ? L"All"
        : (tag & kChoicesAny) != 0                        ? L"Any"
        : (tag & kChoicesOnly) != 0                       ? L"Only"
                                                          : nullptr;
    if (word == nullptr)
        return;
    const CGrfxFontDesc ui;
    CFont* const previous = dc.SelectFont(&GetGrfxFont(ui.size, ui.face, true, false, false, false, 0)->screenFont);
    const COLORREF color = dc.SetTextColor(GetThemeColor(THEME_EDIT_TEXT, 0));
    CRect area = face;
    dc.m_pDC->DrawText(word, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SetTextColor(color);
    dc.SelectFont(previous);
}

void CCtrlTree::DrawItemImage(CGrfxDC& dc, const CDataTreeNode* node, const CRect& head)
{
    CGrfxImage image;
    if (!GetItemDrawImage(const_cast<CDataTreeNode*>(node), image))
        return;
    CRect area = ImageIn(node, head);
    area.bottom = area.top + m_nRowHeight;
    if (const int state = image.GetExtra(); state != 0) {
        // The marker stands at the trailing end; the image ends two pixels before it.
        const CRect marker = g_bRightToLeft ? CRect(area.left, area.top, area.left + kStateMarkerWidth, area.bottom)
                                            : CRect(area.right - kStateMarkerWidth, area.top, area.right, area.bottom);
        if (g_bRightToLeft)
            area.left = marker.right + kStateMarkerGap;
        else
            area.right = marker.left - kStateMarkerGap;
        if (state >= 1 && state <= static_cast<int>(std::size(kStateColors))) {
            const COLORREF light = kStateColors[state - 1];
            const COLORREF dark = BlendColor(light, RGB(0, 0, 0), kMarkerShadePercent);
            dc.GradientFill(marker, light, dark, g_bRightToLeft ? GRADIENT_RIGHT_TO_LEFT : GRADIENT_LEFT_TO_RIGHT, -1);
            const int edge = g_bRightToLeft ? marker.left : marker.right - 1;
            dc.FillRect(edge, marker.top, edge + 1, marker.bottom, BlendColor(dark, RGB(0, 0, 0), kMarkerEdgePercent));
        }
    }
    if (image.GetIndex() == -1 || area.IsRectEmpty())
        return;
    if (image.GetDrawFlag()) {
        DrawColorSwatch(dc, static_cast<COLORREF>(image.GetIndex()), area, 0);
        return;
    }
    const int size = kImageClassPixels[std::clamp(image.GetSizeClass(), 0, kImageClassCount - 1)];
    const int x = g_bRightToLeft ? area.right - size : area.left;
    const int y = area.top + (area.Height() - size) / 2;
    const COLORREF tint = image.IsTinted() && node->GetItem().IsCellDisabled(0)
        ? GetThemeColor(THEME_TEXT_ACCENT, m_nTheme)
        : static_cast<COLORREF>(-1);
    if (!m_bCachedImages) {
        image.GetImageList()->DrawOnDC(dc.m_pDC, image.GetIndex(), x, y, size, false, tint, false, 0);
        return;
    }
    // Prepared again only when the image, its tint or the background changed.
    const COLORREF background = m_background.GetRgbForTheme(m_nTheme);
    CachedImage& cached = m_imageCache[node];
    const bool stale = !(cached.image == image) || cached.tint != tint || cached.background != background;
    if (stale || !cached.image.HasCache()) {
        cached.image = image;
        cached.tint = tint;
        cached.background = background;
        cached.image.RenderToCache(background, tint);
    }
    cached.image.BlitCache(dc.m_pDC, x, y, -1, -1, 0, 0, SRCCOPY);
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

void CCtrlTree::DrawSelection(CGrfxDC& dc, const CDataTreeNode* node, const CRect& text, bool checkedLook) const
{
    const auto isSelected = [&](HTREEITEM item) {
        return item != nullptr && (checkedLook ? IsItemChecked(item) : IsItemSelected(item));
    };
    dc.FillRect(text.left, text.top, text.right, text.bottom,
        GetThemeColor(checkedLook ? THEME_PANE_BACK : THEME_WINDOW_SOFT, m_nTheme));
    const COLORREF frame = GetThemeColor(checkedLook ? THEME_FRAME_OR_SOFT : THEME_SELECTION, m_nTheme);
    dc.FillRect(text.left, text.top, text.left + 1, text.bottom, frame);
    dc.FillRect(text.right - 1, text.top, text.right, text.bottom, frame);
    // An edge shared with a selected neighbour is drawn only where the neighbour does not cover it.
    const auto edge = [&](HTREEITEM neighbour, int y) {
        if (!isSelected(neighbour)) {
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

bool CCtrlTree::GetPaintedEditKind(HTREEITEM item, int column, int& kind) const
{
    return GetItemEditKind(item, column, kind, true) && kind != kEditReadOnlyColor && kind != kEditReadOnlyChoices;
}

void CCtrlTree::DrawCell(CGrfxDC& dc, const CDataTreeNode* node, int column, const CRect& cell, bool selected,
    bool greyed, bool rowLine)
{
    const CDataTreeItem& record = node->GetItem();
    HTREEITEM const item = const_cast<CDataTreeNode*>(node);
    const int merged = std::max(record.GetMergedRows(), 0);
    int kind = 0;
    const bool editable = GetPaintedEditKind(item, column, kind);
    // The owner or the parent may draw the cell itself, and leave a text colour for the rest.
    dc.SetTextColor(kNoTextColor);
    CRect ownerRect = cell;
    CString text = GetItemText(item, column, true, &dc, &ownerRect);
    COLORREF override = dc.GetTextColor();
    bool white = false;
    bool underline = false;
    const bool hot = item == m_hHotItem && column == m_nHotColumn;
    if (record.IsCellLinkButton(column)) {
        // Hot, it is a button with a white caption.
        white = hot && (m_nHotPart & kHitCells) != 0;
        override = white ? kNoTextColor : m_linkButtonColor.GetRgbForTheme(m_nTheme);
        if (white)
            PaintHighlight(dc, cell);
    } else if (record.IsCellLink(column)) {
        override = m_linkColor.GetRgbForTheme(m_nTheme);
        underline = hot && (m_nHotPart & kHitCells) != 0;
    }
    const bool editFrame = !m_bFullRowMode && editable
        && (hot || (item == m_hEditItem && column == m_nEditColumn));
    if (editFrame) {
        const CRect inside(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1 - (rowLine ? 1 : 0));
        dc.FillRect(inside.left, inside.top, inside.right, inside.bottom, m_editCellFill.GetRgbForTheme(m_nTheme));
        dc.DrawFrame(inside, m_editCellFrame.GetRgbForTheme(m_nTheme), 1);
    }
    if (kind == kEditPassword)
        text = CString(std::wstring(text.GetLength(), kPasswordBullet).c_str());
    if (record.IsCellHighlight(column) && !text.IsEmpty()) {
        const int state = editFrame ? kBadgeInEditFrame : record.GetCellColor(column) == RGB(255, 0, 0) ? kBadgeRed
                                                                                                       : kBadge;
        if (editFrame)
            dc.SetTextColor(m_editCellText.GetRgbForTheme(m_nTheme));
        CFont* const previous = dc.SelectFont(&GetItemFontHandle(item, column)->screenFont);
        DrawButtonCell(dc, state, text, cell, GetCellAlignment(item, column), true);
        dc.SelectFont(previous);
        return;
    }
    DrawCellText(dc, item, text, cell, selected, white, editFrame, greyed, underline, column, merged, override);
}

void CCtrlTree::DrawCellText(CGrfxDC& dc, HTREEITEM item, const CString& text, const CRect& cell, bool selected,
    bool whiteText, bool editFrame, bool greyed, bool underline, int column, int mergedRows, COLORREF textColor)
{
    const CDataTreeNode* const node = GetNode(item);
    const CDataTreeItem& record = node->GetItem();
    const CDataTreeColumn& columnRecord = *m_pTree->GetColumn(column);
    const CDataTreeCell* const own = record.GetCell(column);
    const bool ownColor = own != nullptr && own->color != kTreeNoColor;
    COLORREF color = ownColor ? own->color
        : m_textColor             ? m_textColor->GetRgbForTheme(m_nTheme)
                                  : GetThemeColor(THEME_EDIT_TEXT, m_nTheme);
    if (textColor != kNoTextColor)
        color = textColor;
    else if (whiteText)
        color = RGB(255, 255, 255);
    else if (editFrame)
        color = ownColor ? color : m_editCellText.GetRgbForTheme(m_nTheme);
    else if (selected)
        color = GetThemeColor(THEME_EDIT_TEXT, m_nTheme);
    else if (greyed || record.IsCellDisabled(column))
        color = GetThemeColor(THEME_TEXT_ACCENT, m_nTheme);
    else if (record.IsCellHighlight(column))
        color = GetThemeColor(THEME_EDIT_TEXT, m_nTheme);

    int kind = 0;
    const bool editable = GetPaintedEditKind(item, column, kind);
    const bool colorKind = kind == kEditColor || kind == kEditReadOnlyColor;
    const COLORREF number = static_cast<COLORREF>(std::wcstoul(text, nullptr, 10));
    const bool empty = text.IsEmpty() || (colorKind && (number == RGB(255, 255, 255) || number == 0));
    const bool prompt = empty && editable && m_bPromptsShown && !m_prompts[kind].IsEmpty();
    // An empty check cell is an unchecked box.
    if (empty && !prompt && kind != kEditAtOnce)
        return;

    CGrfxFont* font = prompt ? m_fonts[0] : GetItemFontHandle(item, column);
    // A hot link is underlined; a lone infinity sign takes Tahoma's.
    const bool infinity = text.GetLength() == 1 && text[0] == kInfinity;
    if (underline || infinity) {
        const CGrfxFontDesc& desc = font->desc;
        font = GetGrfxFont(desc.size, infinity ? CString(L"Tahoma") : desc.face, desc.bold, desc.underline || underline,
            desc.strikeout, desc.italic, 0);
    }
    CFont* const previous = dc.SelectFont(&font->screenFont);
    dc.SetTextColor(prompt && !editFrame ? m_promptColor.GetRgbForTheme(m_nTheme) : color);

    const int alignment = prompt ? GetColumnAlignment(column) : GetCellAlignment(item, column);
    UINT flags = mergedRows > 0 ? DT_WORDBREAK : DT_VCENTER;
    flags |= alignment == 2 ? DT_CENTER : alignment == 1 ? DT_RIGHT : 0;
    CRect rect = cell;
    rect.DeflateRect(columnRecord.horizontalInset, columnRecord.verticalInset);
    const COLORREF note = selected || editFrame || whiteText ? 0 : GetThemeColor(THEME_TEXT_ACCENT, m_nTheme);
    if (prompt) {
        DrawTextWithNote(dc.m_pDC, m_prompts[kind], rect, flags, note);
    } else if (colorKind) {
        DrawColorSwatch(dc, number, cell, alignment);
    } else if (kind == kEditReadOnlyChoices || kind == kEditChoices) {
        DrawCellImage(dc, text, cell, alignment, whiteText || editFrame ? color : kNoTextColor);
    } else if (kind == kEditFile || kind == kEditFolder) {
        const CString shortened = CompactPathForDisplay(text, dc.m_pDC, cell.Width() - 4);
        dc.m_pDC->DrawText(shortened, &rect, flags | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    } else {
        if (kind == kEditAtOnce) {
            // The box at the side the alignment gives, the text beside it.
            const CSize box = UiCheckBoxSize;
            const bool trailing = alignment == 1;
            const int left = trailing ? rect.right - box.cx : rect.left;
            DrawCheckBox(dc, CRect(left, cell.top, left + box.cx, cell.bottom), 1, text.IsEmpty() ? 0 : 1, greyed,
                GetGlyphStripId(m_nTheme), m_nTheme);
            if (trailing)
                rect.right -= box.cx + 2;
            else
                rect.left += box.cx + 2;
        }
        if (mergedRows > 0) {
            rect.bottom -= 2;
            dc.m_pDC->DrawText(text, &rect, flags | DT_NOPREFIX | (g_bRightToLeft ? DT_RTLREADING : 0));
        } else {
            DrawTextWithNote(dc.m_pDC, text, rect, flags, note);
        }
    }
    dc.SelectFont(previous);
}

void CCtrlTree::DrawCellImage(CGrfxDC& dc, const CString& key, const CRect& cell, int alignment, COLORREF tint) const
{
    CGrfxImage image;
    image.SetFromKeyText(key);
    CGrfxImageList* const list = image.GetImageList() != nullptr ? image.GetImageList() : m_pImageList;
    if (list == nullptr || image.GetIndex() < 0)
        return;
    const int size = image.GetImageList() != nullptr || m_nImageSize == 0 ? image.GetSize().cy
                                                                          : kImageClassPixels[m_nImageSize];
    const int x = alignment == 2    ? cell.left + (cell.Width() - size) / 2
        : g_bRightToLeft             ? cell.right - kCellImageInset - size
                                     : cell.left + kCellImageInset;
    list->DrawOnDC(dc.m_pDC, image.GetIndex(), x, cell.top + (cell.Height() - size) / 2, size, false, tint, false, 0);
}

void CCtrlTree::DrawButtonCell(CGrfxDC& dc, int state, const CString& text, const CRect& rect, int alignment,
    bool drawText) const
{
    if (rect.Width() <= kSmallestBadge || rect.Height() <= kSmallestBadge)
        return;
    int width = dc.GetTextExtent(text).cx + kBadgePadding;
    if (state != kBadge && state != kBadgeRed && state != kBadgeInEditFrame)
        width = std::max(width, std::min(rect.Width(), kWidestBadgeMinimum));
    UINT flags = DT_CENTER;
    if (width > rect.Width()) {
        width = rect.Width();
        flags = g_bRightToLeft ? DT_RIGHT : DT_LEFT;
    }
    CRect badge = rect;
    if (alignment == 1)
        badge.left = badge.right - width;
    else if (alignment != 2)
        badge.right = badge.left + width;
    CRect inside = badge;
    PaintStatusBadge(dc.m_pDC, &inside, state, true, g_bRightToLeft);
    if (!drawText)
        return;
    // Five pixels in, one fewer on the leading side.
    CRect area = badge;
    area.DeflateRect(g_bRightToLeft ? kBadgeTextInset : kBadgeTextInset - 1, 0,
        g_bRightToLeft ? kBadgeTextInset - 1 : kBadgeTextInset, 0);
    DrawTextWithNote(dc.m_pDC, text, area, flags | DT_VCENTER, 0);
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
