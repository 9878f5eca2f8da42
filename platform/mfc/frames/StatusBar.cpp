#include "platform/mfc/frames/StatusBar.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextMetrics.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/dialogs/DialogPhrases.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SETTEXT()
    ON_WM_GETTEXT()
    ON_WM_GETTEXTLENGTH()
    ON_MESSAGE(WM_SETFONT, &CStatusBar::OnSetFontMessage)
    ON_MESSAGE(WM_GETFONT, &CStatusBar::OnGetFontMessage)
END_MESSAGE_MAP()

namespace {

// The pane's frame line and the space between it and the text, on each side.
constexpr int kPaneInset = 2;
// The space between neighbouring panes.
constexpr int kPaneGap = 2;

// The state of an indicator pane as its update handlers set it.
class CStatusPaneCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        Restyle(SBPS_DISABLED, !on);
    }
    void SetCheck(int check) override { Restyle(SBPS_POPOUT, check != 0); }
    void SetText(LPCTSTR text) override { Bar().SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& Bar() const { return *static_cast<CStatusBar*>(m_pOther); }
    void Restyle(UINT bit, bool set) const
    {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        Bar().GetPaneInfo(static_cast<int>(m_nIndex), id, style, width);
        Bar().SetPaneInfo(static_cast<int>(m_nIndex), id, set ? style | bit : style & ~bit, width);
    }
};

}  // namespace

CStatusBar::CStatusBar()
{
    SetBorders(0, 2, 0, 0);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateBar(parent, style, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (ids == nullptr && count > 0)
        return FALSE;
    m_panes.clear();
    for (int index = 0; index < count; ++index) {
        Pane pane;
        pane.id = ids[index];
        if (pane.id == 0) {
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            pane.text = DialogItemText(static_cast<int>(pane.id), L"").c_str();
            pane.width = TextWidth(pane.text);
        }
        m_panes.push_back(pane);
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    const auto found = std::find_if(m_panes.begin(), m_panes.end(), [id](const Pane& pane) { return pane.id == id; });
    return found != m_panes.end() ? static_cast<int>(found - m_panes.begin()) : -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return IsPane(index) ? m_panes[static_cast<size_t>(index)].id : 0;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    *rect = RECT{};
    if (!IsPane(index) || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    CRect inside = client;
    CalcInsideRect(inside, TRUE);
    // The stretching panes share what the fixed ones leave.
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes)
        if ((pane.style & SBPS_STRETCH) != 0)
            ++stretching;
        else
            fixed += pane.width + 2 * kPaneInset;
    const int gaps = kPaneGap * static_cast<int>(m_panes.size() - 1);
    const int share = stretching > 0 ? std::max(0, (inside.Width() - fixed - gaps) / stretching) : 0;
    int left = inside.left;
    for (size_t pane = 0; pane <= static_cast<size_t>(index); ++pane) {
        const int width = (m_panes[pane].style & SBPS_STRETCH) != 0 ? share : m_panes[pane].width + 2 * kPaneInset;
        *rect = RECT{left, inside.top, left + width, inside.bottom};
        left += width + kPaneGap;
    }
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
    if (!IsPane(index))
        return FALSE;
    CString& shown = m_panes[static_cast<size_t>(index)].text;
    const CString next = text != nullptr ? text : L"";
    if (shown == next)
        return TRUE;
    shown = next;
    if (update && m_hWnd != nullptr) {
        CRect rect;
        GetItemRect(index, rect);
        InvalidateRect(rect);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return IsPane(index) ? m_panes[static_cast<size_t>(index)].text : CString();
}

void CStatusBar::GetPaneText(int index, CString& text) const
{
    text = GetPaneText(index);
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!IsPane(index))
        return;
    Pane& pane = m_panes[static_cast<size_t>(index)];
    const bool moved = pane.width != width || ((pane.style ^ style) & SBPS_STRETCH) != 0;
    const bool restyled = pane.style != style;
    pane.id = id;
    pane.style = style;
    pane.width = width;
    if (m_hWnd == nullptr || !(moved || restyled))
        return;
    // A new width moves the panes after it too.
    if (moved) {
        Invalidate();
    } else {
        CRect rect;
        GetItemRect(index, rect);
        InvalidateRect(rect);
    }
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    const Pane pane = IsPane(index) ? m_panes[static_cast<size_t>(index)] : Pane{};
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    TEXTMETRIC metrics{};
    {
        CClientDC dc(this);
        CFont* const previous = dc.SelectObject(CFont::FromHandle(FontHandle()));
        dc.GetTextMetrics(&metrics);
        dc.SelectObject(previous);
    }
    CSize size = CControlBar::CalcFixedLayout(stretch, horz);
    size.cy += metrics.tmHeight + 2 * kPaneInset;
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL)
{
    CStatusPaneCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_panes[state.m_nIndex].id;
        // Indicators have no commands: an indicator without an update handler stays as it is.
        if (state.m_nID != 0)
            state.DoUpdate(target, FALSE);
    }
}

void CStatusBar::DoPaint(CDC* dc)
{
    CControlBar::DoPaint(dc);
    CFont* const previous = dc->SelectObject(CFont::FromHandle(FontHandle()));
    dc->SetBkMode(TRANSPARENT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (size_t index = 0; index < m_panes.size(); ++index) {
        const Pane& pane = m_panes[index];
        CRect rect;
        GetItemRect(static_cast<int>(index), rect);
        if ((pane.style & SBPS_NOBORDERS) == 0) {
            const bool raised = (pane.style & SBPS_POPOUT) != 0;
            dc->Draw3dRect(rect, raised ? light : shadow, raised ? shadow : light);
        }
        rect.DeflateRect(kPaneInset, 0);
        dc->SetTextColor(GetSysColor((pane.style & SBPS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        dc->DrawText(pane.text, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->SelectObject(previous);
}

int CStatusBar::OnSetText(LPCTSTR text)
{
    return SetPaneText(CommandToIndex(0), text);
}

int CStatusBar::OnGetText(int capacity, LPTSTR buffer)
{
    if (capacity <= 0 || buffer == nullptr)
        return 0;
    const CString text = GetPaneText(CommandToIndex(0));
    const int count = std::min(text.GetLength(), capacity - 1);
    std::copy_n(static_cast<LPCTSTR>(text), count, buffer);
    buffer[count] = L'\0';
    return count;
}

UINT CStatusBar::OnGetTextLength()
{
    return static_cast<UINT>(GetPaneText(CommandToIndex(0)).GetLength());
}

LRESULT CStatusBar::OnSetFontMessage(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    for (Pane& pane : m_panes)
        if (pane.id != 0)
            pane.width = TextWidth(pane.text);
    if (LOWORD(lParam) != 0)
        Invalidate();
    return 0;
}

LRESULT CStatusBar::OnGetFontMessage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

HFONT CStatusBar::FontHandle() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int CStatusBar::TextWidth(const CString& text) const
{
    if (m_hWnd == nullptr)
        return 0;
    CClientDC dc(const_cast<CStatusBar*>(this));
    CFont* const previous = dc.SelectObject(CFont::FromHandle(FontHandle()));
    const SIZE size = dc.GetTextExtent(text);
    dc.SelectObject(previous);
    return size.cx;
}
