/*
 * Keeps the items of a side list, paints one page of them at a time and turns mouse input into
 * hover, fade and page activation. Two numberings run side by side: an entry counts all items, as
 * m_nEntry and m_nSelected do, while a row counts only items that are not hidden, as m_nHover and
 * RowAt do. A mouse move finds the row and repaints the items that lose or gain the hover; a
 * completed click passes the hovered item to the sheet. Painting brings each visible item's
 * selected state up to date just before drawing it.
 */
#include "controls/sheet/CtrlBarSheetSideView.h"

#include "controls/sheet/CtrlBarSheet.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "platform/mfc/DC.h"
#include "platform/gdi/DcState.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowGeometry.h"

#include <algorithm>
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr int kSideFullHover = 10;
constexpr int kFadeStep = 3;
constexpr int kItemLeft = 4;
constexpr int kRowExtra = 10;

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlBarSheetSideView, CView)

BEGIN_MESSAGE_MAP(CCtrlBarSheetSideView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlBarSheetSideView::OnFadeStep)
END_MESSAGE_MAP()

CCtrlBarSheetSideView::CCtrlBarSheetSideView()
    : m_backgroundColor(GetThemeColor(THEME_WINDOW))
    , m_fontFaces(GetPhrase(kPhraseUiFontFaces))
{
}

// Font and colours are copied into the item here, so the list's own fields must be set before its
// items are added. The entry equals the item's index in m_items, which GetItem and OnDraw's
// selection test both rely on.
int CCtrlBarSheetSideView::AddItem(const CString& title, const CGrfxImage& image)
{
    auto item = std::make_unique<CCtrlBarSheetSideItem>(this, title, image);
    item->m_fontFace = m_fontFaces;
    item->m_fontSize = m_nFontSize;
    item->m_textColor = m_textColor;
    item->m_backgroundColor = m_backgroundColor;
    item->m_nEntry = m_nCount;
    m_items.push_back(std::move(item));
    ++m_nCount;
    Repaint();
    return m_nCount - 1;
}

// The rectangle includes the gap below the row, so that neighbouring rows touch just as RowAt
// divides them. With a row height of 50, a gap of 30 and no margin, item 3 with one hidden item
// before it gets (3 - 1) * 80 = 160 as its top and 240 as its bottom.
CRect CCtrlBarSheetSideView::GetItemRect(int n) const
{
    int hiddenBefore = 0;
    for (int i = 0; i < n && i < m_nCount; ++i)
        hiddenBefore += m_items[i]->m_bHidden ? 1 : 0;
    const int top = (n - hiddenBefore) * (m_nRowHeight + m_nGap) + m_nMargin;
    return CRect(0, top, m_nItemWidth, top + m_nRowHeight + m_nGap);
}

CRect CCtrlBarSheetSideView::GetItemScreenRect(int n) const
{
    CRect rect = GetItemRect(n);
    ClientToScreen(&rect);
    return rect;
}

CCtrlBarSheetSideItem* CCtrlBarSheetSideView::GetItem(int n, bool skipHidden) const
{
    // A hover of -1 means no row, so callers can pass m_nHover unchecked and get null.
    if (n < 0)
        return nullptr;
    for (const auto& item : m_items) {
        if (skipHidden && item->m_bHidden)
            continue;
        // The parameter itself counts down over the items that pass the filter; the one met at
        // zero is the answer.
        if (n-- == 0)
            return item.get();
    }
    return nullptr;
}

void CCtrlBarSheetSideView::SetItemHidden(CCtrlBarSheetSideItem& item, bool hide)
{
    // An unchanged state must not reach the counter, or m_nHidden would drift and RowAt would
    // accept too many or too few rows. Nothing is repainted here.
    if (item.m_bHidden == hide)
        return;
    item.m_bHidden = hide;
    m_nHidden += hide ? 1 : -1;
}

void CCtrlBarSheetSideView::SetItemHeight(int height)
{
    m_nItemHeight = height;
    m_nRowHeight = height + kRowExtra;
}

void CCtrlBarSheetSideView::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// The margin test has to come before the division, which rounds toward zero and would turn a point
// slightly above the first row into row 0. Points in the gap below a row still count as that row.
int CCtrlBarSheetSideView::RowAt(CPoint point) const
{
    if (point.y < m_nMargin)
        return -1;
    const int row = (point.y - m_nMargin) / (m_nRowHeight + m_nGap);
    return row < m_nCount - m_nHidden ? row : -1;
}

// Takes an entry, not a row: GetItemRect takes off the hidden items itself, so a row number would
// have them subtracted twice.
void CCtrlBarSheetSideView::InvalidateItem(int n)
{
    const CRect rect = GetItemRect(n);
    InvalidateRect(&rect, FALSE);
}

void CCtrlBarSheetSideView::OnPaint()
{
    CPaintDC paint(this);
    OnDraw(&paint);
}

void CCtrlBarSheetSideView::OnDraw(CDC* target)
{
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, target, client, 0);
    dc.FillRect(client.left, client.top, client.right, client.bottom, m_backgroundColor);
    dc.SetTextColor(m_textColor);
    dc.SetBkMode(TRANSPARENT);

    const int pitch = m_nRowHeight + m_nGap;
    // Only whole rows count: a client height of 600 with no margin and a pitch of 80 gives 7. A
    // client too low for one row shows just the background.
    const int rowsThatFit = std::max(0, (client.Height() - 2 * m_nMargin) / pitch);
    if (rowsThatFit == 0)
        return;
    if (m_nFirstPage < 0)
        m_nFirstPage = 0;
    // A page index past the end falls back to the count divided by the rows: 7 items at 3 rows
    // turn page 5 into page 2. If that quotient still starts past the last item, as in an empty
    // list, the first page is shown.
    if (m_nFirstPage * rowsThatFit >= m_nCount) {
        m_nFirstPage = m_nCount / rowsThatFit;
        if (m_nFirstPage * rowsThatFit >= m_nCount)
            m_nFirstPage = 0;
    }
    const int firstRow = m_nFirstPage * rowsThatFit;
    int row = 0;
    int y = m_nMargin;
    for (const auto& item : m_items) {
        if (item->m_bHidden)
            continue;
        if (row >= firstRow + rowsThatFit)
            break;
        if (row >= firstRow) {
            const bool selected = item->m_nEntry == m_nSelected;
            item->m_checked = selected;
            item->SetSelected(selected);
            // The selected item never shows a hover level, even one that a running fade has just
            // set.
            if (selected)
                item->m_hoverLevel = 0;
            item->Draw(dc, CRect(kItemLeft, y, m_nItemWidth, y + m_nRowHeight), false, false, false);
            y += pitch;
        }
        ++row;
    }
}

// OnDraw fills the whole client area, so erasing first would only add flicker.
BOOL CCtrlBarSheetSideView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlBarSheetSideView::OnMouseMove(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    CPoint screen = point;
    ClientToScreen(&screen);
    // The second test rules out points where another window lies over the list.
    const bool inside = client.PtInRect(point) && ::WindowFromPoint(screen) == m_hWnd;
    // Capture keeps mouse moves coming after the pointer has left, which is how the list learns
    // that the hover is over. It is released only if this window still holds it.
    if (inside)
        ::SetCapture(m_hWnd);
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();

    const int hover = inside ? RowAt(point) : -1;
    if (hover == m_nHover)
        return;
    if (CCtrlBarSheetSideItem* const lost = GetItem(m_nHover, true)) {
        // The fade is started with the entry because OnFadeStep looks its index up among all
        // items, hidden ones included.
        if (g_pFadeThread != nullptr)
            g_pFadeThread->StartFade(m_hWnd, static_cast<DWORD>(lost->m_nEntry), true, 0, kSideFullHover, kFadeStep);
        InvalidateItem(lost->m_nEntry);
    }
    m_nHover = hover;
    if (CCtrlBarSheetSideItem* const gained = GetItem(hover, true)) {
        gained->m_hoverLevel = kSideFullHover;
        InvalidateItem(gained->m_nEntry);
    }
}

LRESULT CCtrlBarSheetSideView::OnFadeStep(WPARAM index, LPARAM level)
{
    if (CCtrlBarSheetSideItem* const item = GetItem(static_cast<int>(index), false)) {
        item->m_hoverLevel = static_cast<int>(level);
        InvalidateItem(item->m_nEntry);
        // Painted at once, so that each step of the fade can be seen.
        UpdateWindow();
    }
    return 0;
}

void CCtrlBarSheetSideView::OnLButtonDown(UINT, CPoint)
{
    if (CCtrlBarSheetSideItem* const item = GetItem(m_nHover, true)) {
        m_bPressed = true;
        InvalidateItem(item->m_nEntry);
    }
    SetFocus();
}

void CCtrlBarSheetSideView::OnLButtonUp(UINT flags, CPoint point)
{
    CCtrlBarSheetSideItem* const item = GetItem(m_nHover, true);
    if (!m_bPressed || item == nullptr)
        return;
    m_bPressed = false;
    InvalidateItem(item->m_nEntry);
    if (m_pSheet != nullptr)
        m_pSheet->ActivateItem(item);
    // Activation may have changed what lies under the pointer, so hover and capture are worked out
    // again from the release point.
    OnMouseMove(flags, point);
}

int CCtrlBarSheetSideView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_ACTIVATE;
}

// The base view would delete itself here, but the list belongs to its sheet.
void CCtrlBarSheetSideView::PostNcDestroy() {}
