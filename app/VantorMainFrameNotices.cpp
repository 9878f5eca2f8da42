// The main frame's notices: balloons, each at the element it concerns, and the message windows that
// tell the outcome of a file operation.

#include "app/VantorMainFrame.h"

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/UtilString.h"
#include "platform/ui/Rectangles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr UINT kImportedPhrase = 5225;
constexpr UINT kRestoreNotePhrase = 6623;
constexpr int kImportResultTime = 7000;
constexpr int kFileButtonStyle = 1;

// The file notices' form.
constexpr UINT kFileNoticeAnimation = 33603;
constexpr int kFileNoticeFrameTicks = 6;
constexpr int kFileNoticeWidth = 300;
constexpr int kFileNoticeHeight = 170;
constexpr int kPlaceRight = 1;
constexpr int kPlaceLeft = 3;
constexpr int kFileNoticeIconSizeClass = 2;
constexpr UINT kOkPhrase = 1;
constexpr UINT kRenamePhrase = 5470;
constexpr UINT kNameChangedPhrase = 5500;
constexpr UINT kSharingPhrase = 6601;
constexpr UINT kSharedFilePhrase = 6611;
constexpr UINT kFileNoticeIconPhrase = 3918;
constexpr UINT kInUsePhrase = 5707;
constexpr UINT kSavedOnServerPhrase = 5510;
constexpr UINT kRestoreNoticePhrase = 3912;
constexpr UINT kRestoredPhrase = 6308;

CString FileNoticeIcon(UINT phrase)
{
    return GetPhraseImage(phrase, kFileNoticeIconSizeClass).GetKeyText();
}

// The closing link, which every file notice ends with.
CString FileNoticeOkLink()
{
    CString link;
    link.Format(L"@{}+{[%s]> %s}+{2}", static_cast<LPCTSTR>(FileNoticeIcon(kOkPhrase)),
        static_cast<LPCTSTR>(GetPhrase(kOkPhrase)));
    return link;
}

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

RECT CVantorMainFrame::GetStartAreaAnchor(int linkId) const
{
    const RECT link = m_mdiClient.GetLinkScreenRect(linkId);
    if (!IsRectEmpty(&link))
        return link;
    return GetFileButtonAnchor();
}

RECT CVantorMainFrame::GetFileButtonAnchor() const
{
    return m_wndCaptionStrip.GetButtonScreenRect(ID_MENU_FILE);
}

void CVantorMainFrame::ShowFileNotice(const CString& title, const CString& markup, const RECT& anchor, int placement)
{
    CIntelliHelpParams params;
    params.animationBitmap = kFileNoticeAnimation;
    params.SetButtons(4, kFileNoticeFrameTicks, kFileNoticeFrameTicks, kFileNoticeFrameTicks, kFileNoticeFrameTicks);
    params.width = kFileNoticeWidth;
    params.height = kFileNoticeHeight;
    params.anchorRect = anchor;
    params.preferredSide = placement;
    params.parentWnd = this;
    ShowIntelliHelp(CDataStringID(markup), CDataStringID(title), &params);
}

void CVantorMainFrame::ShowRenamedNotice(const CString& requested, const CString& given, const RECT& anchor)
{
    CString markup;
    markup.Format(L"|{[%s]}+{%s}+{%s\n%s}", static_cast<LPCTSTR>(FileNoticeIcon(kRenamePhrase)),
        static_cast<LPCTSTR>(EscapeMarkup(requested)), static_cast<LPCTSTR>(GetPhrase(kNameChangedPhrase)),
        static_cast<LPCTSTR>(EscapeMarkup(given)));
    ShowFileNotice(GetPhrase(kRenamePhrase), markup + FileNoticeOkLink(), anchor, 0);
}

void CVantorMainFrame::ShowSharedFileNotice(const CString& fileTitle)
{
    ShowFirstEntryNotice(kSharingPhrase, fileTitle, kSharedFilePhrase);
}

void CVantorMainFrame::ShowFileInUseNotice(const CString& title, int code, const CString& users, const RECT& anchor)
{
    if (code != CVantorRemoteConnection::kRefusedInUse)
        return;
    CString markup;
    markup.Format(L"|{[%s]}+{}+{%s %s.}", static_cast<LPCTSTR>(FileNoticeIcon(kFileNoticeIconPhrase)),
        static_cast<LPCTSTR>(GetPhrase(kInUsePhrase)), static_cast<LPCTSTR>(EscapeMarkup(users)));
    ShowFileNotice(title, markup + FileNoticeOkLink(), anchor, 0);
}

void CVantorMainFrame::ShowSavedOnServerNotice(const CString& path, const RECT& anchor)
{
    CString markup;
    markup.Format(L"|{[%s]}+{}+{%s}", static_cast<LPCTSTR>(FileNoticeIcon(kFileNoticeIconPhrase)),
        static_cast<LPCTSTR>(GetPhrase(kSavedOnServerPhrase)));
    ShowFileNotice(GetPathFileTitle(path), markup + FileNoticeOkLink(), anchor, 0);
}

void CVantorMainFrame::ShowCopyNameChanged(const CString& requested, const CString& given, const RECT& at)
{
    ShowRenamedNotice(requested, given, at);
}

void CVantorMainFrame::ShowCopySaved(const CString& path, const RECT& at)
{
    ShowSavedOnServerNotice(path, at);
}

void CVantorMainFrame::ShowRestoredNotice(const CString& fileTitle)
{
    ShowFirstEntryNotice(kRestoreNoticePhrase, fileTitle, kRestoredPhrase);
}

void CVantorMainFrame::ShowFirstEntryNotice(UINT titlePhrase, const CString& fileTitle, UINT textPhrase)
{
    CString markup;
    markup.Format(L"|{[%s]}+{%s}+{%s}", static_cast<LPCTSTR>(FileNoticeIcon(titlePhrase)),
        static_cast<LPCTSTR>(EscapeMarkup(fileTitle)), static_cast<LPCTSTR>(GetPhrase(textPhrase)));
    ShowFileNotice(GetPhrase(titlePhrase), markup + FileNoticeOkLink(), GetStartAreaAnchor(kFirstFileLink),
        g_bRightToLeft ? kPlaceLeft : kPlaceRight);
}
