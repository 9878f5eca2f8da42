#pragma once
// The view of the document template until the timetable view registers its class: it keeps the page
// and the mode it is taken to, and a new view of its thread starts at those its last view showed, as
// the timetable view keeps its own; it answers the document as its thread's view and the frames as
// theirs, and paints the theme's background.

#include "app/VantorFrameView.h"
#include "platform/mfc/View.h"

class CVantorPlainView : public CView, public CVantorFrameView {
    DECLARE_DYNCREATE(CVantorPlainView)

public:
    void OnDraw(CDC* dc) override;

    int GetViewPage() const override { return m_nPage; }
    int GetScheduleMode() const override { return m_nMode; }
    bool HasReport() const override { return false; }
    bool GetShownReport(int&, int&) const override { return false; }
    int GetBrowseObjectType() const override { return -1; }
    void SetPageAndMode(int page, int mode) override;
    // It shows no browse, constraints, violations, toolbar or properties.
    void GoToBrowse(const CSchedBrowse&, const std::shared_ptr<const CGridCellRanges>&) override {}
    void ShowConstraintObjects(const CSchedBrowse&) override {}
    void ShowStepViolations(const CSchedUndoDepth&) override {}
    RECT GetBrowseRect(const CSchedBrowse&) const override { return {}; }
    RECT GetCommandButtonRect(UINT) const override { return {}; }
    CSchedPropBrowse GetPropertiesSelection() const override;
    void StoreViewState(CDataContainerFile&) override {}
    // It has no full-screen state, side pane, tab bar, notifications, wizard or windows of its own.
    bool IsFullScreen() const override { return false; }
    void OnFrameSize(UINT, int, int) override {}
    bool GetSidePaneRect(RECT&) const override { return false; }
    void ResizeSidePane(int, int) override {}
    void SetTabBarNotice(const CString&, const CString&) override {}
    void ShowTabBarMessage(const CString&, int) override {}
    bool HasUnreadNotifications() const override { return false; }
    void StartNewFileWizard() override {}
    void FillFramePopup(CMenu&, bool) override {}
    void HideDocumentWindows() override {}
    bool DeferCloseUntilRunEnds(HWND) override { return false; }

protected:
    CVantorPlainView();

    // The view becomes its thread's, and stops being it as it goes.
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    int m_nPage;
    int m_nMode;
};
