#include "views/dialogs/VantorDlgIntelliHelp.h"

#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/windows/WindowState.h"

#include <memory>

BEGIN_MESSAGE_MAP(CVantorDlgIntelliHelp, CVantorDlgMessage)
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_HELP_LAYOUT, &CVantorDlgIntelliHelp::OnHelpLayout)
END_MESSAGE_MAP()

namespace {

constexpr int kGrowthMargin = 10;
// Theme slots of the view's colours.
constexpr int kWindowSlot = 1;
constexpr int kTextSlot = 8;
constexpr int kAccentTextSlot = 9;
constexpr int kArrowSlot = 29;

}  // namespace

CVantorDlgIntelliHelp::CVantorDlgIntelliHelp(const CString& caption, const CString& markup, UINT style, int extraHeight)
    : CVantorDlgMessage(CString(), CDataStringID(caption), style, CString()), m_markup(markup), m_extraHeight(extraHeight)
{
    skin.ButtonState(SKIN_CLOSE) = SKIN_NORMAL;
}

BOOL CVantorDlgIntelliHelp::OnInitDialog()
{
    CVantorDlgMessage::OnInitDialog();
    ShowWindow(SW_HIDE);
    m_textLabel.ShowWindow(SW_HIDE);
    m_iconLabel.ShowWindow(SW_HIDE);

    const int growth = m_extraHeight + kGrowthMargin;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + growth, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (CCtrlButton& button : m_buttons) {
        const CRect place = ControlRect(button);
        button.SetWindowPos(nullptr, place.left, place.top + growth, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    auto view = std::make_unique<CIntelliHelpView>(0);
    view->m_clrBackground = CDataColor(kWindowSlot, 0);
    view->m_clrButtonLight = CDataColor(kWindowSlot, 0);
    view->m_clrButtonDark = CDataColor(kWindowSlot, 0);
    view->m_clrTree1 = CDataColor(kWindowSlot, 0);
    view->m_clrTree2 = CDataColor(kTextSlot, 0);
    view->m_clrLink = view->m_clrTree2;
    view->m_clrScrollThumb = CDataColor(kAccentTextSlot, 0);
    view->m_clrArrow = CDataColor(kArrowSlot, 0);
    CRect client;
    GetClientRect(&client);
    const CRect area(0, kTopMargin, client.Width(), client.Height() - UiHelpMargin - kTopMargin);
    if (RegisterIntelliHelpClass() != nullptr
        && view->Create(kIntelliHelpClassName, L"IntelliHelp", WS_CHILD | WS_VISIBLE, area, this, kViewId)) {
        m_view = view.release();
        m_view->SendMessage(WM_INITIALUPDATE);
        m_view->m_host = m_hWnd;
        m_view->m_sectionPictureSize = kViewPictureSize;
        m_view->SetText(m_markup);
    }
    OnHelpLayout(0, 0);
    return FALSE;
}

void CVantorDlgIntelliHelp::OnSize(UINT type, int cx, int cy)
{
    CVantorDlgMessage::OnSize(type, cx, cy);
    if (m_view != nullptr && m_view->m_hWnd != nullptr)
        m_view->MoveWindow(0, kTopMargin, cx, std::max(0, cy - UiHelpMargin - kTopMargin));
}

LRESULT CVantorDlgIntelliHelp::OnHelpLayout(WPARAM, LPARAM)
{
    if (m_shown || m_view == nullptr)
        return 0;
    const int content = m_view->GetContentHeight();
    // The view reports again once it has laid its content out.
    if (content <= 0)
        return 0;
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    const int height = window.Height() - client.Height() + content + UiHelpMargin + kTopMargin;
    SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_shown = true;
    ShowWindow(SW_SHOW);
    return 0;
}

int ShowVantorDlgIntelliHelp(const CString& caption, const CString& markup, UINT style, int extraHeight)
{
    CVantorDlgIntelliHelp box(caption, markup, style, extraHeight);
    return static_cast<int>(box.DoModal());
}
