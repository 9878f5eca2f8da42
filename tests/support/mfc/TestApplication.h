#pragma once
// The framework's application as the tests run it: its profile in a scratch home of its own, the
// hidden main frame of the process (from resource 128, never shown), and the documents of its
// templates closed again when it goes.

#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <memory>
#include <vector>

class TestApplication {
public:
    // A plain application named "App" when none is given; the main frame of the class given.
    explicit TestApplication(
        std::unique_ptr<CWinApp> application = nullptr, const CRuntimeClass* mainFrameClass = RUNTIME_CLASS(CFrameWnd));
    ~TestApplication();
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;

    CWinApp& App() { return *m_application; }
    CFrameWnd& MainFrame() { return *m_mainFrame; }
    // Registered with the application, which owns it; by default of the test document, frame and view.
    CMultiDocTemplate& AddTemplate(const CRuntimeClass* document = nullptr, const CRuntimeClass* frame = nullptr,
        const CRuntimeClass* view = nullptr);
    void AddTemplate(CDocTemplate* docTemplate);

    // The document's first view, and the frame around it.
    static CView* ViewOf(CDocument* document);
    static CFrameWnd* FrameOf(CDocument* document);

private:
    ScratchFolder m_home;
    ScopedEnvironment m_environment;
    std::unique_ptr<CWinApp> m_application;
    CFrameWnd* m_mainFrame = nullptr;
    HWND m_mainWindow = nullptr;
    std::vector<CDocTemplate*> m_templates;
};
