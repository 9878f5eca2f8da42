// The anchors and the notice form of the file operations.

#include "app/VantorMainFrame.h"

#include "controls/message/IntelliHelpParams.h"
#include "vocabulary/PhraseLookup.h"

namespace {

constexpr UINT kFileNoticeAnimation = 33603;
constexpr int kFileNoticeWidth = 300;
constexpr int kFileNoticeHeight = 170;
constexpr UINT kRenamedNoticePhrase = 5500;

}  // namespace

RECT CVantorMainFrame::GetStartAreaAnchor(int /*linkId*/) const
{
    // The start area's links have no places of their own yet.
    return m_wndCaptionStrip.GetButtonScreenRect(ID_MENU_FILE);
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

void CVantorMainFrame::ShowRenamedNotice(const CString& requested, const CString& given, const RECT& anchor)
{
    ShowFileNotice(requested, GetPhrase(kRenamedNoticePhrase) + L"\n" + given, anchor, 0);
}
