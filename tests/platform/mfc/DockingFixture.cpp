#include "tests/platform/mfc/DockingFixture.h"

#include "platform/mfc/WindowClasses.h"
#include "platform/ui/windows/WindowClass.h"
#include "tests/support/ui/InputScript.h"

namespace docking_test {

BOOL COrientedBar::CreateIn(CWnd* parent, UINT id, LPCTSTR text, DWORD barStyle)
{
    if (!CreateBar(parent, barStyle | WS_CHILD | WS_VISIBLE, id))
        return FALSE;
    SetWindowText(text);
    EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

CSize COrientedBar::CalcDynamicLayout(int length, DWORD mode)
{
    asked.push_back({length, mode});
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) == 0 || (mode & (LM_HORZDOCK | LM_VERTDOCK)) != 0)
        return CControlBar::CalcDynamicLayout(length, mode);
    if ((mode & (LM_MRUWIDTH | LM_COMMIT)) == 0)
        ((mode & LM_LENGTHY) != 0 ? m_sizeFloat.cy : m_sizeFloat.cx) = length;
    return m_sizeFloat;
}

DockingFixture::DockingFixture()
{
    MakeFrame();
}

DockingFixture::~DockingFixture()
{
    DestroyFrame();
}

void DockingFixture::RebuildFrame()
{
    DestroyFrame();
    MakeFrame();
}

void DockingFixture::MakeFrame()
{
    m_frame = new CFrameWnd;
    m_frame->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"Docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 800,
        500, nullptr, nullptr);
    CRect window;
    CRect client;
    m_frame->GetWindowRect(window);
    m_frame->GetClientRect(client);
    m_frame->SetWindowPos(nullptr, 0, 0, 800 + window.Width() - client.Width(), 500 + window.Height() - client.Height(),
        SWP_NOMOVE | SWP_NOZORDER);
    m_frame->EnableDocking(CBRS_ALIGN_ANY);
    PumpUntilIdle();
}

void DockingFixture::DestroyFrame()
{
    // The tests' bars have gone before, and their floating frames are closing.
    PumpUntilIdle();
    m_frame->DestroyWindow();
    PumpUntilIdle();
}

CDockBar& DockingFixture::DockBarOf(UINT id) const
{
    return *static_cast<CDockBar*>(m_frame->GetControlBar(id));
}

CPoint DockingFixture::Screen(CPoint client) const
{
    m_frame->ClientToScreen(&client);
    return client;
}

std::vector<CControlBar*> DockingFixture::BarsOf(const CDockBar& dockBar)
{
    std::vector<CControlBar*> bars;
    for (INT_PTR index = 0; index < dockBar.m_arrBars.GetSize(); ++index)
        bars.push_back(dockBar.m_arrBars[index]);
    return bars;
}

std::vector<UINT> DockingFixture::IdsOf(const CDockBar& dockBar)
{
    std::vector<UINT> ids;
    for (const CControlBar* const bar : BarsOf(dockBar))
        ids.push_back(bar != nullptr ? static_cast<UINT>(bar->GetDlgCtrlID()) : 0);
    return ids;
}

CFrameWnd* DockingFixture::FloatingFrameOf(const CControlBar& bar)
{
    return bar.IsFloating() ? bar.m_pDockBar->GetParentFrame() : nullptr;
}

}  // namespace docking_test
