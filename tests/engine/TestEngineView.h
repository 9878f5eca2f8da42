#pragma once
// The engine's view for the tests and the benchmark: the document and browse it is given, a fixed
// engine bar, the solver texts it was shown, and the flags with which the pane took the engine over.

#include "engine/AutoEngineView.h"
#include "schedule/browse/SchedBrowse.h"

#include <vector>

namespace test {

class TestEngineView final : public CAutoEngineView {
public:
    explicit TestEngineView(CVantorDoc* document) : m_document(document) {}

    CVantorDoc* GetDoc() override { return m_document; }
    const CSchedBrowse& GetBrowse() override { return m_browse; }
    RECT GetEngineBarRect() override { return m_engineBar; }
    void ShowSolverText(const CString& text, bool /*redraw*/, bool /*scroll*/) override { m_texts.push_back(text); }
    void AttachEngine(CAutoEngine* /*engine*/, int flag) override { m_attached.push_back(flag); }

    CVantorDoc* m_document;
    CSchedBrowse m_browse;
    RECT m_engineBar{10, 20, 300, 60};
    std::vector<CString> m_texts;
    std::vector<int> m_attached;
};

}  // namespace test
