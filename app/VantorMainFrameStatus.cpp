// The main frame's status bar: the message pane's texts, the date pane, the connection indicator, and
// the texts that the sharing client posts.

#include "app/VantorMainFrame.h"

#include "app/VantorUIThread.h"
#include "controls/fields/CtrlStatic.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorFrameMessages.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/dates/DateTexts.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/Static.h"
#include "vocabulary/ProgramLanguage.h"

#include <array>
#include <memory>

namespace {

constexpr int kIndicatorSize = 16;
// The label and a margin either side of it.
constexpr int kIndicatorRoom = kIndicatorSize + 4;
constexpr COLORREF kIndicatorBackground = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kLocalFileTint = RGB(255, 0, 0);
// The indicator's images.
constexpr int kIdleImage = 0;
constexpr int kLocalFileImage = 2;
constexpr int kBothWaysImage = 3;
constexpr int kOneWayImage = 4;
constexpr int kServerTextTime = 4000;
// The indicators' spare entries.
constexpr std::array kSpareIndicators{3, 4};

CString StatusTextOf(CString text)
{
    text.Replace(L"[br][br]", L" ");
    text.Replace(L"[br]", L"");
    return text;
}

}  // namespace

void CVantorMainFrame::PrepareStatusIndicators()
{
    m_nDatePane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_DATE);
    m_wndStatusBar.SetPaneExtraWidth(m_wndStatusBar.CommandToIndex(ID_INDICATOR_CONNECTION), kIndicatorRoom);
    CCtrlStatic& label = *m_pIndicatorLabel;
    label.Create(L"", WS_CHILD | SS_NOTIFY, CRect(0, 0, kIndicatorSize, kIndicatorSize), &m_wndStatusBar,
        ID_INDICATOR_CONNECTION);
    label.SetBkColor(kIndicatorBackground);
    label.SetClickNotify(true, this);
    label.SetImage(CGrfxImage(FindImageList(kIndicatorImages), kIdleImage, 1));
    SetStatusPane(m_nDatePane, CString(), false);
}

void CVantorMainFrame::ResetSpareIndicators()
{
    for (const int entry : kSpareIndicators) {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        m_wndStatusBar.GetPaneInfo(entry, id, style, width);
        // A pane the bar lacks is not set.
        m_wndStatusBar.SetPaneInfo(entry, static_cast<UINT>(-1), style, width);
    }
}

void CVantorMainFrame::ShowStatusText(const CString& text, const CGrfxImage& image)
{
    if (m_wndStatusBar.m_hWnd != nullptr)
        m_wndStatusBar.SetPaneTextNow(0, StatusTextOf(text), TRUE, image);
}

void CVantorMainFrame::SetStatusPane(int id, const CString& text, bool fade)
{
    CCtrlStatusBar& bar = m_wndStatusBar;
    if (bar.m_hWnd == nullptr)
        return;
    if (id == m_nDatePane) {
        const CString today = FormatDate(COleDateTime(MessageClock::LocalNow()), false, true, false, nullptr);
        if (fade)
            bar.SetPaneText(m_nDatePane, today);
        else
            bar.SetPaneTextNow(m_nDatePane, today);
        return;
    }
    {
        CGrfxSetRedraw guard(bar.m_hWnd);
        if (id != kStatusRepaintOnly && (id == 0 || id == static_cast<int>(ID_INDICATOR_DATE))) {
            const int pane = bar.CommandToIndex(static_cast<UINT>(id));
            if (fade)
                bar.SetPaneText(pane, text);
            else
                bar.SetPaneTextNow(pane, text);
        }
    }
    bar.Invalidate();
}

void CVantorMainFrame::UpdateConnectionIndicator()
{
    CCtrlStatic& label = *m_pIndicatorLabel;
    const int pane = m_wndStatusBar.m_hWnd != nullptr ? m_wndStatusBar.CommandToIndex(ID_INDICATOR_CONNECTION) : -1;
    if (label.m_hWnd == nullptr || pane < 0)
        return;
    const CRect rect = m_wndStatusBar.GetPaneRect(pane);
    label.MoveWindow((rect.left + rect.right - 13) / 2, (rect.top + rect.bottom - 1) / 2 - 7, kIndicatorSize,
        kIndicatorSize, FALSE);
    const auto show = [&label](COLORREF tint, int image) {
        label.SetImageTint(tint);
        label.SetImage(CGrfxImage(FindImageList(kIndicatorImages), image, 1));
        label.ShowWindow(SW_SHOW);
    };
    const bool sending = m_connectionActivity[1];
    const bool receiving = m_connectionActivity[2];
    // The frame's view is its thread's.
    const bool view = m_thread.GetView() != nullptr;
    if (m_thread.GetConnection() != nullptr)
        show(GetThemeColor(THEME_TEXT_SOFT), sending ? (receiving ? kBothWaysImage : kOneWayImage) : kIdleImage);
    else if (view && !g_programLanguage.GetOrientations().IsSampleFile(m_currentFile.m_path))
        show(kLocalFileTint, kLocalFileImage);
    else if (!view)
        label.ShowWindow(SW_HIDE);
    // A sample shown offline keeps what the indicator showed.
    label.Redraw();
}

RECT CVantorMainFrame::GetSaveButtonRect()
{
    constexpr UINT kSave = 3908;
    CVantorThreadView* const view = m_thread.GetView();
    if (view == nullptr)
        return {};
    CCtrlToolBar& bar = view->GetViewPage() == CVantorThreadView::kPageReports ? m_wndReportsBar : m_wndEditBar;
    const int index = bar.CommandToIndex(kSave);
    if (index < 0)
        return {};
    CRect rect = bar.GetItemRect(index);
    bar.ClientToScreen(&rect);
    rect.DeflateRect(2, 2);
    return rect;
}

LRESULT CVantorMainFrame::OnRecalcFrameLayout(WPARAM, LPARAM)
{
    UpdateConnectionIndicator();
    return 0;
}

void CVantorMainFrame::OnTimer(UINT_PTR id)
{
    if (id == kDateTimer)
        SetStatusPane(m_nDatePane, CString(), true);
    CMDIFrameWnd::OnTimer(id);
}

LRESULT CVantorMainFrame::OnServerStatusText(WPARAM text, LPARAM placeAndTime)
{
    const std::unique_ptr<CString> owned(reinterpret_cast<CString*>(text));
    const int time = HIWORD(placeAndTime) != 0 ? HIWORD(placeAndTime) : kServerTextTime;
    if (owned == nullptr)
        return 0;
    switch (LOWORD(placeAndTime)) {
    case 0:
        ShowFileButtonNotice(*owned, time);
        break;
    case 1:
        ShowConnectionNotice(*owned, time);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CVantorMainFrame::OnServerStatusChanged(WPARAM, LPARAM)
{
    m_mdiClient.RefreshStartArea(CVantorMDIClient::kRedrawStartArea);
    return 0;
}
