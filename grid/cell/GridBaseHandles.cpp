// The edge handles beside the primary selected range: two at a time, placed where they neither cover
// each other nor leave the body, each a box with the owner's text and two step arrows.

#include "grid/cell/GridBase.h"

#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridOwner.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Pen.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kFocusFrameSlot = 6;
constexpr int kFrameSlot = 7;
constexpr int kHandleTextSlot = 16;
constexpr int kHandleSlot = 20;
constexpr int kHotHandleSlot = 21;
constexpr int kFramePenWidth = 2;
constexpr int kCandidates = 8;
constexpr wchar_t kWidestLabel[] = L"55:55 PM";

// The top-left corners that an edge handle of size (w, h) may take around the frame, in order.
void Candidates(int edge, const CRect& frame, int w, int h, CPoint (&corners)[kCandidates])
{
    const int l = frame.left;
    const int t = frame.top;
    const int r = frame.right;
    const int b = frame.bottom;
    switch (edge) {
    case 0:
        corners[0] = {l + 1, b}, corners[1] = {l + 1, t - h - 5}, corners[2] = {l - w + 1, b};
        corners[3] = {l - w + 1, t - h + 1}, corners[4] = {l + 1, b - h}, corners[5] = {l + 1, t + 1};
        corners[6] = {l - w + 1, b - h}, corners[7] = {l - w + 1, t + 1};
        break;
    case 1:
        corners[0] = {r, t + 1}, corners[1] = {l - w + 1, t + 1}, corners[2] = {r, t - h + 1};
        corners[3] = {l - w + 1, t - h + 1}, corners[4] = {r - w, t - h + 1}, corners[5] = {l + 1, t - h + 1};
        corners[6] = {r - w, t + 1}, corners[7] = {l + 1, t + 1};
        break;
    case 2:
        corners[0] = {r - w, b}, corners[1] = {r - w, t - h}, corners[2] = {r, b}, corners[3] = {r, t - h + 1};
        corners[4] = {r - w, b - h}, corners[5] = {r - w, t + 1}, corners[6] = {r, b - h}, corners[7] = {r, t + 1};
        break;
    default:
        corners[0] = {r, b - h}, corners[1] = {l - w + 1, b - h}, corners[2] = {r, b}, corners[3] = {l - w + 1, b};
        corners[4] = {r - w, b}, corners[5] = {l + 1, b}, corners[6] = {r - w, b - h}, corners[7] = {l + 1, b - h};
        break;
    }
}

bool Inside(const CRect& area, const CRect& rect)
{
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right && rect.bottom <= area.bottom;
}

// The first pair of candidates, the same index first, that do not meet and both lie in the area.
std::optional<std::pair<CRect, CRect>> ChoosePair(const CRect (&first)[kCandidates], const CRect (&second)[kCandidates],
                                                  const CRect& area)
{
    const auto fits = [&](int i, int j) {
        CRect common;
        return !common.IntersectRect(&first[i], &second[j]) && Inside(area, first[i]) && Inside(area, second[j]);
    };
    for (int i = 0; i < kCandidates; ++i) {
        if (fits(i, i))
            return std::pair(first[i], second[i]);
    }
    for (int i = 0; i < kCandidates; ++i) {
        for (int j = 0; j < kCandidates; ++j) {
            if (fits(i, j))
                return std::pair(first[i], second[j]);
        }
    }
    return std::nullopt;
}

}  // namespace

void CGridBase::DrawRangeSelection(const CGridCellRange& range, CRect* edgeRects, CDC* dc)
{
    if (&range == m_selection.GetPrimary()) {
        for (CRect& rect : m_stepArrowRects)
            rect.SetRectEmpty();
        for (CRect& rect : m_edgeRects)
            rect.SetRectEmpty();
        if (!m_bHandlesEnabled)
            return;
    }
    CRect frame = GetRangeRect(range, false);
    frame.left -= m_nGridLineWidth;
    frame.top -= m_nGridLineWidth;
    DrawSelectionFrame(frame, GetRangeUnits(range), edgeRects, dc);
}

void CGridBase::DrawSelectionFrame(CRect frame, CRect units, CRect* edgeRects, CDC* dc)
{
    if (edgeRects) {
        for (int edge = 0; edge < 4; ++edge)
            edgeRects[edge].SetRectEmpty();
    }
    if (!m_bEdgeLabels[0] || !m_bEdgeLabels[1] || !GetSafeHwnd())
        return;
    // Without the caller's context the handles are placed, not drawn.
    const bool draw = dc != nullptr;
    std::optional<CClientDC> windowDC;
    if (!dc) {
        windowDC.emplace(this);
        dc = &*windowDC;
    }
    const COLORREF penColour = GetThemeColor(GetFocus() == this ? kFocusFrameSlot : kFrameSlot, m_nTheme);
    CPen pen(PS_SOLID, kFramePenWidth, penColour);
    CBrush background(GetThemeColor(kHandleSlot, m_nTheme));
    CBrush hot(GetThemeColor(kHotHandleSlot, m_nTheme));
    CPen* oldPen = dc->SelectObject(&pen);
    CFont* oldFont = dc->SelectObject(m_pTextFont);
    CBrush* oldBrush = dc->SelectObject(&background);
    const COLORREF oldColour = dc->SetTextColor(GetThemeColor(kHandleTextSlot, m_nTheme));
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    CRect visible;
    GetClientRect(&visible);
    visible.left += GetFixedColsWidth();
    visible.top += GetFixedRowsHeight();
    ++visible.right;
    ++visible.bottom;
    CRect full;
    full.left = visible.left - GetScrolledOffWidth();
    full.top = visible.top - GetScrolledOffHeight();
    full.right = full.left + GetBodyWidth() + 1;
    full.bottom = full.top + GetBodyHeight() + 1;

    CString texts[4];
    if (m_pOwner)
        m_pOwner->GetSelectionLabels(this, units, texts);
    int width = 0;
    int height = 0;
    int lastHeight = 0;
    for (const CString& text : texts) {
        const CSize extent = dc->GetTextExtent(text);
        width = std::max(width, static_cast<int>(extent.cx + 2 * extent.cy + 4));
        height = std::max(height, static_cast<int>(extent.cy + 1));
        lastHeight = extent.cy;
    }
    if (m_edgeLabelSize == CSize(0, 0)) {
        const CSize extent = dc->GetTextExtent(CString(kWidestLabel));
        m_edgeLabelSize = CSize(extent.cx + 2 * (lastHeight + 1) + 4, extent.cy + 1);
    }

    const int edges[2] = {m_bUnitsAcross ? 0 : 1, m_bUnitsAcross ? 2 : 3};
    CRect handles[2][kCandidates];
    for (int k = 0; k < 2; ++k) {
        CPoint corners[kCandidates];
        Candidates(edges[k], frame, width, height, corners);
        for (int i = 0; i < kCandidates; ++i)
            handles[k][i] = CRect(corners[i].x, corners[i].y, corners[i].x + width, corners[i].y + height);
    }
    std::optional<std::pair<CRect, CRect>> chosen = ChoosePair(handles[0], handles[1], visible);
    if (!chosen)
        chosen = ChoosePair(handles[0], handles[1], full);
    if (chosen) {
        for (int k = 0; k < 2; ++k) {
            const int edge = edges[k];
            const CRect& handle = k == 0 ? chosen->first : chosen->second;
            m_edgeRects[edge] = handle;
            if (edgeRects)
                edgeRects[edge] = handle;
            const int x = handle.left;
            const int y = handle.top;
            m_stepArrowRects[2 * edge] = CRect(x + 4, y + 2, x + height - 1, y + height - 2);
            m_stepArrowRects[2 * edge + 1] = CRect(x + width - height + 1, y + 2, x + width - 4, y + height - 2);
            if (!draw)
                continue;
            dc->SelectObject(edge == m_nHoverEdge ? &hot : &background);
            dc->Rectangle(handle.left, handle.top, handle.right, handle.bottom);
            CRect textRect = handle;
            dc->DrawText(texts[edge], &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            const bool sideways = edge == 0 || edge == 2;
            DrawTriangle(dc, m_stepArrowRects[2 * edge], penColour, sideways ? 0 : 2);
            DrawTriangle(dc, m_stepArrowRects[2 * edge + 1], penColour, sideways ? 1 : 3);
        }
    }
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

CRect CGridBase::DrawSelectionHandle(const CGridCellRange& /*range*/, CDC* /*dc*/, bool /*fill*/, bool /*outline*/,
                                     CRgn* /*region*/, bool /*mirror*/)
{
    return CRect(0, 0, 0, 0);
}

void CGridBase::DrawTriangle(CDC* dc, CRect rect, COLORREF colour, int direction)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* oldPen = dc->SelectObject(&pen);
    // Each line shorter by one at both ends than the one before; lines leave out their end points.
    switch (direction) {
    case 0:
    case 1: {
        const int half = (rect.bottom - rect.top - 1) / 2 - (direction == 1 ? 1 : 0);
        --rect.bottom;
        const int middle = (rect.left + rect.right) / 2;
        int x = direction == 0 ? middle + half / 2 : middle - half / 2 - 1;
        while ((direction == 0 ? x >= rect.left : rect.right >= x) && rect.bottom >= rect.top) {
            dc->MoveTo(x, rect.top);
            dc->LineTo(x, rect.bottom);
            ++rect.top;
            --rect.bottom;
            x += direction == 0 ? -1 : 1;
        }
        break;
    }
    default: {
        const int half = (rect.right - rect.left) / 2;
        const int middle = (rect.top + rect.bottom) / 2;
        int y = direction == 2 ? middle + half / 2 : middle - half / 2 - 1;
        while ((direction == 2 ? y >= rect.top : rect.bottom >= y) && rect.right >= rect.left) {
            dc->MoveTo(rect.left, y);
            dc->LineTo(rect.right, y);
            ++rect.left;
            --rect.right;
            y += direction == 2 ? -1 : 1;
        }
        break;
    }
    }
    dc->SelectObject(oldPen);
}
