/*
 * Builds the shown frame and dock bars that the bar tests run in, and a bar that records what
 * happens to it. The constructor sizes the frame and adds the four dock bars; a test then calls
 * DockInOneRow, which creates its bars, docks them and lays the frame out. Layout runs the idle
 * update before the recalculation, so work the bars put off until idle time is included.
 */
#include "tests/controls/bars/DockedBarsFixture.h"

#include "controls/bars/DockBarInsert.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "tests/support/ui/InputScript.h"

#include <array>

namespace bars_test {

BEGIN_MESSAGE_MAP(CTestBar, CCtrlBar)
    ON_MESSAGE(WM_ENTERSIZEMOVE, &CTestBar::OnEnterSizeMove)
    ON_MESSAGE(WM_EXITSIZEMOVE, &CTestBar::OnExitSizeMove)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

BOOL CTestBar::CreateIn(CWnd* parent, UINT id, LPCTSTR title)
{
    if (!Create(title, parent, id, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

LRESULT CTestBar::OnEnterSizeMove(WPARAM, LPARAM)
{
    sizeMoves.push_back(WM_ENTERSIZEMOVE);
    return 0;
}

LRESULT CTestBar::OnExitSizeMove(WPARAM, LPARAM)
{
    sizeMoves.push_back(WM_EXITSIZEMOVE);
    return 0;
}

// Notes the redraw counter before the base class reacts. Changes that neither move nor size the
// window, such as showing it, are skipped, and so is a bar that has no dock site yet.
void CTestBar::OnWindowPosChanged(WINDOWPOS* position)
{
    if (m_pDockSite != nullptr && (position->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        guardsWhenMoved.push_back(GetRedrawCounter(m_pDockSite->m_hWnd, false));
    CCtrlBar::OnWindowPosChanged(position);
}

DockedBarsFixture::DockedBarsFixture()
{
    m_frame = new CFrameWnd;
    m_frame->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 800, 600,
        nullptr, nullptr);
    CRect window;
    CRect client;
    m_frame->GetWindowRect(window);
    m_frame->GetClientRect(client);
    // Grows the window by the thickness of its borders and caption. If an 800 x 600 window had a
    // client area of 784 x 561, it would become 816 x 639.
    m_frame->SetWindowPos(nullptr, 0, 0, 800 + window.Width() - client.Width(), 600 + window.Height() - client.Height(),
        SWP_NOMOVE | SWP_NOZORDER);
    // As the main frame makes them: the frame's docking then finds every side taken.
    constexpr std::array<std::pair<UINT, DWORD>, 4> kSides{{{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
        {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT}}};
    for (const auto& [id, style] : kSides) {
        auto* const dockBar = new CVantorDockBar;
        // The dock bar deletes itself with its window, so nothing here keeps the pointer.
        dockBar->m_bAutoDelete = TRUE;
        dockBar->Create(m_frame, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | style, id);
    }
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    PumpUntilIdle();
}

DockedBarsFixture::~DockedBarsFixture()
{
    PumpUntilIdle();
    // The frame object is freed by its own window destruction, as MFC frames are, hence no delete.
    m_frame->DestroyWindow();
    PumpUntilIdle();
}

// The id must be one of the four sides made in the constructor; the cast relies on that.
CVantorDockBar& DockedBarsFixture::DockBarOf(UINT id) const
{
    return *static_cast<CVantorDockBar*>(m_frame->GetControlBar(id));
}

CRect DockedBarsFixture::PlaceOf(const CWnd& bar) const
{
    CRect rect;
    bar.GetWindowRect(rect);
    m_frame->ScreenToClient(rect);
    return rect;
}

void DockedBarsFixture::IdleUpdate()
{
    m_frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // Reaches nested windows too, but only those with a permanent CWnd object.
    m_frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void DockedBarsFixture::Layout()
{
    IdleUpdate();
    m_frame->RecalcLayout();
}

void DockedBarsFixture::DockInOneRow(const std::vector<CTestBar*>& bars, UINT dockBarId)
{
    UINT id = 0xE810;
    for (CTestBar* const bar : bars) {
        bar->CreateIn(m_frame, id++);
        // The first bar opens the row through the frame; the later ones are inserted into the dock
        // bar directly.
        if (bar == bars.front())
            m_frame->DockControlBar(bar, dockBarId);
        else
            DockBarInsert(&DockBarOf(dockBarId), bar, false);
    }
    Layout();
}

}  // namespace bars_test
