/*
 * Sets up an MFC application for a test and takes it down again. The constructor sets the
 * environment, adopts or makes the application, then loads the main frame and hands it to the
 * application. Templates added through AddTemplate are also remembered here, because the
 * destructor walks them to close their documents. Only after that does it destroy the main window.
 */
#include "tests/support/mfc/TestApplication.h"

#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "tests/support/mfc/TestDocument.h"

// Members are built in the order of the class: scratch folder, environment, application.
// VANTOR_HOME is therefore set before the default CWinApp is made; an application passed in was
// constructed earlier.
TestApplication::TestApplication(std::unique_ptr<CWinApp> application, const CRuntimeClass* mainFrameClass)
    : m_environment{{"VANTOR_HOME", m_home.Path().c_str()}}
    , m_application(application != nullptr ? std::move(application) : std::make_unique<CWinApp>(L"App"))
    , m_mainFrame(static_cast<CFrameWnd*>(mainFrameClass->CreateObject()))
{
    m_application->SetRegistryKey(L"Merova");
    if (!m_mainFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW)) {
        delete m_mainFrame;
        m_mainFrame = nullptr;
        return;
    }
    m_mainWindow = m_mainFrame->m_hWnd;
    m_application->m_pMainWnd = m_mainFrame;
}

TestApplication::~TestApplication()
{
    // The main window of the thread ends the thread's loop as it goes: it is let go first.
    m_application->m_pMainWnd = nullptr;
    // A closed document leaves its template's list, so the first position is asked for afresh each
    // time, and GetNextDoc advances only a copy.
    for (CDocTemplate* const docTemplate : m_templates)
        while (const POSITION position = docTemplate->GetFirstDocPosition()) {
            POSITION next = position;
            docTemplate->GetNextDoc(next)->OnCloseDocument();
        }
    // A frame object deletes itself with its window, so the kept handle is tested, not
    // m_mainFrame.
    if (IsWindow(m_mainWindow))
        DestroyWindow(m_mainWindow);
    // The thread's idle work frees the temporary objects that the run made, as its loop would.
    m_application->OnIdle(1);
}

CMultiDocTemplate& TestApplication::AddTemplate(
    const CRuntimeClass* document, const CRuntimeClass* frame, const CRuntimeClass* view)
{
    auto* const docTemplate = new CMultiDocTemplate(128, document != nullptr ? document : RUNTIME_CLASS(CTestDocument),
        frame != nullptr ? frame : RUNTIME_CLASS(CTestFrame), view != nullptr ? view : RUNTIME_CLASS(CTestView));
    AddTemplate(docTemplate);
    return *docTemplate;
}

// The vector holds plain pointers for closing documents; a template registered straight through
// App() is not in it.
void TestApplication::AddTemplate(CDocTemplate* docTemplate)
{
    m_application->AddDocTemplate(docTemplate);
    m_templates.push_back(docTemplate);
}

CView* TestApplication::ViewOf(CDocument* document)
{
    POSITION position = document->GetFirstViewPosition();
    return position != nullptr ? document->GetNextView(position) : nullptr;
}

CFrameWnd* TestApplication::FrameOf(CDocument* document)
{
    CView* const view = ViewOf(document);
    return view != nullptr ? view->GetParentFrame() : nullptr;
}
