/*
 * Logs the ids that reach the application: command 103 adds "application 103", its update request
 * "application update 103". The update handler leaves the item's state alone.
 */
#include "tests/support/mfc/RoutedTargets.h"

BEGIN_MESSAGE_MAP(CRoutedApp, CWinApp)
    ON_COMMAND_RANGE(101, 105, &CRoutedApp::OnRouted)
    ON_UPDATE_COMMAND_UI_RANGE(101, 105, &CRoutedApp::OnUpdateRouted)
END_MESSAGE_MAP()

CRoutedApp::CRoutedApp()
    : CWinApp(L"App")
{
}

void CRoutedApp::OnRouted(UINT id)
{
    DocumentLog().push_back("application " + std::to_string(id));
}

void CRoutedApp::OnUpdateRouted(CCmdUI* update)
{
    DocumentLog().push_back("application update " + std::to_string(update->m_nID));
}
