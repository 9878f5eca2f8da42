#include "tests/support/mfc/TestDocument.h"

#include <sstream>

IMPLEMENT_DYNCREATE(CTestDocument, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

std::vector<std::string>& DocumentLog()
{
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

void CTestView::OnDraw(CDC*) {}

int CTestView::OnCreate(CREATESTRUCT* creation)
{
    std::ostringstream entry;
    entry << "view OnCreate 0x" << std::hex << std::uppercase << reinterpret_cast<UINT_PTR>(creation->hMenu);
    DocumentLog().push_back(entry.str());
    return CView::OnCreate(creation);
}

CTestFrame::~CTestFrame()
{
    DocumentLog().push_back("frame gone");
}

BOOL CTestFrame::PreCreateWindow(CREATESTRUCT& creation)
{
    DocumentLog().push_back("frame PreCreateWindow");
    creation.cx = 400;
    creation.cy = 300;
    return CFrameWnd::PreCreateWindow(creation);
}

BOOL CTestFrame::OnCreateClient(CREATESTRUCT* creation, CCreateContext* context)
{
    DocumentLog().push_back("frame OnCreateClient");
    return CFrameWnd::OnCreateClient(creation, context);
}

int CTestFrame::OnCreate(CREATESTRUCT* creation)
{
    DocumentLog().push_back("frame OnCreate");
    return CFrameWnd::OnCreate(creation);
}
