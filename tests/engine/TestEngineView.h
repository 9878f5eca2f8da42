#pragma once
// The engine's view for the tests and the benchmark: the document and browse it is given, a fixed
// engine bar and message window, the solver texts it was shown, the flags with which the pane took the
// engine over, and what the run asked of the lists.

#include "engine/AutoEngineView.h"
#include "schedule/browse/SchedBrowse.h"

#include <functional>
#include <vector>

namespace test {

class TestEngineView final : public CAutoEngineView {
public:
    explicit TestEngineView(CVantorDoc* document) : m_document(document) {}

    CVantorDoc* GetDoc() override { return m_document; }
    const CSchedBrowse& GetBrowse() override { return m_browse; }
    RECT GetEngineBarRect() override { return m_engineBar; }
    void ShowSolverText(const CString& text, bool /*redraw*/, bool /*scroll*/) override
    {
        m_texts.push_back(text);
        if (m_onText)
            m_onText(text);
    }
    void AttachEngine(CAutoEngine* /*engine*/, int flag) override { m_attached.push_back(flag); }
    HWND GetSolverWindow() override { return m_solverWindow; }
    RECT GetSolverTextRect() override { return m_solverText; }
    void RefreshSideLists() override { ++m_sideListRefreshes; }
    void RebuildViolations() override { ++m_violationRebuilds; }
    void SelectViolationRow(int row) override { m_selectedRows.push_back(row); }

    CVantorDoc* m_document;
    CSchedBrowse m_browse;
    RECT m_engineBar{10, 20, 300, 60};
    std::vector<CString> m_texts;
    // Called with each text as it is shown.
    std::function<void(const CString&)> m_onText;
    std::vector<int> m_attached;
    HWND m_solverWindow = nullptr;
    RECT m_solverText{40, 50, 240, 150};
    int m_sideListRefreshes = 0;
    int m_violationRebuilds = 0;
    std::vector<int> m_selectedRows;
};

}  // namespace test
