#pragma once
// The framework's view: a child window of a frame that shows its document. It joins its document
// as it is made (from the frame's CCreateContext) and leaves it as it is deleted, which it is when
// its window goes. Painting draws through OnDraw; a click makes it the frame's active view, and
// commands it gets go to its own map, then to its document (and so to the template).

#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowStyles.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // FALSE leaves the object, without a window, to the caller instead of deleting itself.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        CCreateContext* context = nullptr) override;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // The first update of a view in a new frame: the base runs OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed: the base repaints the view.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // The view becomes, or stops being, its frame's active view; the one activated takes the
    // focus when its top-level window is active.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // Sets up the context before OnDraw.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnDraw(CDC* dc) = 0;

protected:
    CView() = default;

    // A border becomes the client edge, and the view clips its siblings.
    BOOL PreCreateWindow(CREATESTRUCT& creation) override;
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnPaint();
    // Makes the view its frame's active view, unless it is already active and holds the focus.
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;

    BOOL m_bCreating = FALSE;
};

// The style of the views that frames make.
inline constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;
