#pragma once
// A small document, view and frame (a plain one and a multi-document child) of the kind that a
// document template makes, dynamically creatable as the program's are. Each notes its steps in the calling thread's log: the document
// made, new and gone; the frame's creation steps and its going; the view's creation (with its
// control id), first update, activation and going.

#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/View.h"

#include <string>
#include <vector>

// The calling thread's log of the steps, oldest first.
std::vector<std::string>& DocumentLog();

class CTestDocument : public CDocument {
    DECLARE_DYNCREATE(CTestDocument)

public:
    CTestDocument();
    ~CTestDocument() override;

    BOOL OnNewDocument() override;
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

public:
    ~CTestView() override;

    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void OnDraw(CDC* dc) override;

protected:
    CTestView() = default;

    int OnCreate(CREATESTRUCT* creation);

    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)

public:
    ~CTestFrame() override;

protected:
    CTestFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    BOOL OnCreateClient(CREATESTRUCT* creation, CCreateContext* context) override;
    int OnCreate(CREATESTRUCT* creation);

    DECLARE_MESSAGE_MAP()
};

// The same steps, noted as "child frame ...".
class CTestChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChildFrame)

public:
    ~CTestChildFrame() override;

protected:
    CTestChildFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    BOOL OnCreateClient(CREATESTRUCT* creation, CCreateContext* context) override;
    int OnCreate(CREATESTRUCT* creation);

    DECLARE_MESSAGE_MAP()
};
