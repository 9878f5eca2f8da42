#include "controls/panes/CtrlPaneTabs.h"

#include "controls/tabs/CtrlTabs.h"
#include "graphics/GrfxSetRedraw.h"

void CCtrlPaneTabs::DeleteAllTabs()
{
    m_tabs.DeleteAllTabs();
    m_objects.clear();
}

void CCtrlPaneTabs::AddTab(const CString& title, const CDataObjs& objects)
{
    m_objects.push_back(std::make_unique<CDataObjs>(objects));
    m_tabs.AddTab(CDataStringID(title), CGrfxImage(), nullptr, nullptr, m_objects.back().get(), CDataStringID());
}

int CCtrlPaneTabs::GetTabCount()
{
    return m_tabs.GetTabCount();
}

void CCtrlPaneTabs::ActivateTab(int index)
{
    m_tabs.ActivateTab(index);
}

bool CCtrlPaneTabs::IsTabShown(int index)
{
    return m_tabs.IsTabShown(index);
}

CDataObjs CCtrlPaneTabs::GetTabObjects(int index)
{
    return *static_cast<const CDataObjs*>(m_tabs.GetTabData(index));
}

void CCtrlPaneTabs::SetRedraw(bool redraw)
{
    SetWindowRedraw(m_tabs.m_hWnd, redraw, true, false);
}
