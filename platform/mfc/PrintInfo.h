#pragma once
// The framework's record of one print job that a view prints page by page: the rectangle the page
// draws into, the page being printed, the number of pages the view found and its text of them.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

struct CPrintInfo {
    void SetMaxPage(UINT pages) { m_nMaxPage = pages; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    CRect m_rectDraw;
    UINT m_nCurPage = 1;
    // The pages' count as the view writes it after a page's number.
    CString m_strPageDesc;

private:
    UINT m_nMaxPage = 0;
};
