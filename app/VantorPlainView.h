#pragma once
// The view of the document template until the timetable view registers its class: it keeps the page
// and the mode it is taken to, answers the document as its thread's view, and paints the theme's
// background.

#include "document/VantorAppThread.h"
#include "platform/mfc/View.h"

class CVantorPlainView : public CView, public CVantorThreadView {
    DECLARE_DYNCREATE(CVantorPlainView)

public:
    void OnDraw(CDC* dc) override;

    int GetViewPage() const override { return m_nPage; }
    int GetScheduleMode() const override { return m_nMode; }
    bool HasReport() const override { return false; }
    void SetPageAndMode(int page, int mode) override;
    // It shows no browse, constraints, violations, toolbar or properties.
    void GoToBrowse(const CSchedBrowse&, const std::shared_ptr<const CGridCellRanges>&) override {}
    void ShowConstraintObjects(const CSchedBrowse&) override {}
    void ShowStepViolations(const CSchedUndoDepth&) override {}
    RECT GetBrowseRect(const CSchedBrowse&) const override { return {}; }
    RECT GetCommandButtonRect(UINT) const override { return {}; }
    CSchedPropBrowse GetPropertiesSelection() const override;
    void StoreViewState(CDataContainerFile&) override {}

protected:
    CVantorPlainView() = default;

    // The view becomes its thread's, and stops being it as it goes.
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    int m_nPage = kPageTimetable;
    int m_nMode = kModeInteractive;
};
