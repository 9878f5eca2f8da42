#pragma once
// The grid kit's record of one tab of a tab control. The control makes it through CreateNewTab
// (a derived control makes its own derived record) and deletes it when the tab is deleted or the
// window destroyed.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class SECTab {
public:
    SECTab() = default;
    virtual ~SECTab() = default;
    SECTab(const SECTab&) = delete;
    SECTab& operator=(const SECTab&) = delete;

    // The text that is measured and drawn.
    CString m_strLabel;
    // In pixels, as CalcTabWidth gave it.
    int m_nWidth = 0;
    // Kept for a derived control; the kit itself never reads it.
    DWORD m_dwReserved = 0;
    BOOL m_bSelected = FALSE;
    // Two pointers and the user data that the owner keeps with the tab.
    void* m_pClient = nullptr;
    void* m_pExtra = nullptr;
    void* m_pData = nullptr;
};
