/*
 * Writes a line to a per-thread log at the lifetime and creation steps of a test document, view
 * and two frames. Each override that has a base step to run notes its line first and then calls
 * the base, so an outer step stands before the steps it sets off. The frames share NoteFrameStep
 * for this, while the document and view push their lines directly. The log is not emptied here, so
 * lines gather over the life of the thread.
 */
#include "tests/support/mfc/TestDocument.h"

#include <sstream>
#include <string>

// The macros let CRuntimeClass::CreateObject make these classes, which a document template relies
// on; the view's and frames' constructors are protected. OnCreate is not virtual, so the message
// maps below are what bring WM_CREATE to it.
IMPLEMENT_DYNCREATE(CTestDocument, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CTestChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

std::vector<std::string>& DocumentLog()
{
    // One log per thread, so windows on different threads do not mix their lines and no lock is
    // needed.
    thread_local std::vector<std::string> log;
    return log;
}

CTestDocument::CTestDocument()
{
    DocumentLog().push_back("document made");
}

CTestDocument::~CTestDocument()
{
    DocumentLog().push_back("document gone");
}

BOOL CTestDocument::OnNewDocument()
{
    DocumentLog().push_back("document OnNewDocument");
    return CDocument::OnNewDocument();
}

CTestView::~CTestView()
{
    DocumentLog().push_back("view gone");
}

void CTestView::OnInitialUpdate()
{
    DocumentLog().push_back("view OnInitialUpdate");
    CView::OnInitialUpdate();
}

void CTestView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    DocumentLog().push_back(activate ? "view activated" : "view deactivated");
    CView::OnActivateView(activate, activated, deactivated);
}

// CView leaves OnDraw pure virtual, so the class needs a body to be creatable.
void CTestView::OnDraw(CDC*) {}

int CTestView::OnCreate(CREATESTRUCT* creation)
{
    std::ostringstream entry;
    // For a child window hMenu carries the control id: 0xE900 is logged as "view OnCreate 0xE900".
    entry << "view OnCreate 0x" << std::hex << std::uppercase << reinterpret_cast<UINT_PTR>(creation->hMenu);
    DocumentLog().push_back(entry.str());
    return CView::OnCreate(creation);
}

namespace {

// A frame's step, noted; then the step of its base.
template <class Step>
auto NoteFrameStep(const char* frame, const char* step, Step base)
{
    // Noted before the base runs: CFrameWnd::OnCreate calls OnCreateClient, whose line must come
    // second.
    DocumentLog().push_back(std::string(frame) + " " + step);
    return base();
}

}  // namespace

CTestFrame::~CTestFrame()
{
    DocumentLog().push_back("frame gone");
}

BOOL CTestFrame::PreCreateWindow(CREATESTRUCT& creation)
{
    // A fixed size keeps the window from depending on default placement.
    creation.cx = 400;
    creation.cy = 300;
    return NoteFrameStep("frame", "PreCreateWindow", [&] { return CFrameWnd::PreCreateWindow(creation); });
}

BOOL CTestFrame::OnCreateClient(CREATESTRUCT* creation, CCreateContext* context)
{
    return NoteFrameStep("frame", "OnCreateClient", [&] { return CFrameWnd::OnCreateClient(creation, context); });
}

int CTestFrame::OnCreate(CREATESTRUCT* creation)
{
    return NoteFrameStep("frame", "OnCreate", [&] { return CFrameWnd::OnCreate(creation); });
}

CTestChildFrame::~CTestChildFrame()
{
    DocumentLog().push_back("child frame gone");
}

BOOL CTestChildFrame::PreCreateWindow(CREATESTRUCT& creation)
{
    creation.cx = 200;
    creation.cy = 150;
    return NoteFrameStep("child frame", "PreCreateWindow", [&] { return CMDIChildWnd::PreCreateWindow(creation); });
}

BOOL CTestChildFrame::OnCreateClient(CREATESTRUCT* creation, CCreateContext* context)
{
    return NoteFrameStep(
        "child frame", "OnCreateClient", [&] { return CMDIChildWnd::OnCreateClient(creation, context); });
}

int CTestChildFrame::OnCreate(CREATESTRUCT* creation)
{
    return NoteFrameStep("child frame", "OnCreate", [&] { return CMDIChildWnd::OnCreate(creation); });
}
