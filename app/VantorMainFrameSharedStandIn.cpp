// The anchors and the notice form of the file operations, and the start area's operations on its lists.

#include "app/VantorMainFrame.h"

#include "controls/message/IntelliHelpParams.h"

namespace {

constexpr UINT kFileNoticeAnimation = 33603;
constexpr int kFileNoticeWidth = 300;
constexpr int kFileNoticeHeight = 170;

}  // namespace

RECT CVantorMainFrame::GetStartAreaAnchor(int linkId) const
{
    const CRect link = m_mdiClient.GetLinkScreenRect(linkId);
    return link.IsRectEmpty() ? m_wndCaptionStrip.GetButtonScreenRect(ID_MENU_FILE) : link;
}

void CVantorMainFrame::ShowFileNotice(const CString& title, const CString& markup, const RECT& anchor, int placement)
{
    CIntelliHelpParams params;
    params.animationBitmap = kFileNoticeAnimation;
    params.SetButtons(4, 6, 6, 6, 6);
    params.width = kFileNoticeWidth;
    params.height = kFileNoticeHeight;
    params.anchorRect = anchor;
    params.preferredSide = placement;
    params.parentWnd = this;
    ShowIntelliHelp(CDataStringID(markup), CDataStringID(title), &params);
}

void CVantorMainFrame::OpenListedFile(int) {}
void CVantorMainFrame::DownloadListedFile(int) {}
void CVantorMainFrame::DuplicateListedFile(int, const RECT&) {}
void CVantorMainFrame::RenameListedFile(int, const RECT&) {}
void CVantorMainFrame::DeleteListedFile(int) {}
void CVantorMainFrame::ForgetRecentServer(int) {}
