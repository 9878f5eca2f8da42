// The main frame's balloon notices, each at the element it concerns.

#include "app/VantorMainFrame.h"

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "foundation/text/UtilString.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kImportedPhrase = 5225;
constexpr UINT kRestoreNotePhrase = 6623;
constexpr int kImportResultTime = 7000;
constexpr int kFileButtonStyle = 1;

}  // namespace

void CVantorMainFrame::ShowToolbarButtonNotice(CCtrlToolBar& toolbar, UINT commandId, const CString& text, int ms,
    UINT titlePhrase, const CString& buttonText, UINT buttonCommand, int style)
{
    const int index = toolbar.CommandToIndex(commandId);
    if (toolbar.m_hWnd == nullptr || index < 0)
        return;
    CRect anchor = toolbar.GetItemRect(index);
    toolbar.ClientToScreen(&anchor);
    anchor.DeflateRect(2, 2);
    ShowTipEx(text, &anchor, ms, style, titlePhrase, toolbar.m_hWnd, 0, {buttonText, CGrfxImage(), buttonCommand}, 0,
        {}, 0);
}

void CVantorMainFrame::ShowFileButtonNotice(const CString& text, int ms)
{
    ShowToolbarButtonNotice(m_wndCaptionStrip, ID_MENU_FILE, text, ms, 0, CString(), 0, kFileButtonStyle);
}

void CVantorMainFrame::ShowConnectionNotice(const CString& text, int ms)
{
    CCtrlStatusBar& bar = m_wndStatusBar;
    const int pane = bar.m_hWnd != nullptr ? bar.CommandToIndex(ID_INDICATOR_CONNECTION) : -1;
    if (pane < 0)
        return;
    // The pane's place is the one painted last.
    bar.UpdateWindow();
    CRect rect = bar.GetPaneRect(pane);
    bar.ClientToScreen(&rect);
    const int flags = g_bRightToLeft ? CCtrlTip::kFollowBottom : CCtrlTip::kFollowBottom | CCtrlTip::kFollowRight;
    ShowTipAtPoint(text, CPoint((rect.left + rect.right) / 2, rect.top - 1), bar.m_hWnd, ms, flags);
}

void CVantorMainFrame::ShowWindowNotice(CWnd& window, const CString& text, bool below, int ms, UINT style)
{
    CRect rect;
    window.GetWindowRect(&rect);
    const CPoint point(rect.CenterPoint().x, below ? rect.bottom : rect.top);
    ShowTipAt(text, point, ms, below ? CCtrlTip::kBelow : CCtrlTip::kAbove, style, window.m_hWnd, 0);
}

void CVantorMainFrame::ShowStartPageNotice(int /*item*/, const CString& text, int ms)
{
    // The start page's elements have no places of their own: the notice points at the File button.
    const CRect rect = m_wndCaptionStrip.GetButtonScreenRect(ID_MENU_FILE);
    const bool rightToLeft = g_bRightToLeft;
    const CPoint point(rightToLeft ? rect.left : rect.right, rect.CenterPoint().y);
    ShowTipAt(text, point, ms, rightToLeft ? CCtrlTip::kLeftOf : CCtrlTip::kRightOf, 0, m_hWnd, 0);
}

void CVantorMainFrame::ShowImportResult(int count)
{
    CString number;
    number.Format(L"%d", count);
    CString text = GetPhrase(kImportedPhrase) + L"\r" + GetPhrase(kRestoreNotePhrase);
    StringReplace(text, L"5", number, true);
    ShowConnectionNotice(text, kImportResultTime);
}
