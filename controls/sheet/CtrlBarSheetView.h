#pragma once
// A page of a bar sheet: a form view made from its template the first time the sheet needs it, with
// a resizer of its own for the page's controls.

#include "controls/views/BaseFormView.h"
#include "controls/views/CtrlResize.h"
#include "platform/mfc/values/String.h"

class CCtrlBarSheetView : public CBaseFormView {
    DECLARE_DYNCREATE(CCtrlBarSheetView)

public:
    CCtrlBarSheetView();
    explicit CCtrlBarSheetView(UINT templateId);

    // The window as a hidden child of the sheet, with the template id as control id.
    bool CreatePage(CWnd* sheet, const RECT& rect);

    // 0 refuses to become the active page, 1 is shown, 2 becomes active but stays hidden.
    virtual int OnSetActive();
    virtual void OnKillActive();
    virtual void OnSheetDestroy();
    virtual BOOL OnQueryPage();
    // What the page needs; owning dialogs ask the first page to size themselves.
    virtual void GetPageSize(SIZE& size);

    CCtrlResize m_resize;
    CString m_title;
    bool m_bCreated = false;
    int m_nPageIndex = 0;
    int m_nSideEntry = 0;

protected:
    // The sheet owns its pages, so a page outlives its window.
    void PostNcDestroy() override;
};
