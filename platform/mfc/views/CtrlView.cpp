#include "platform/mfc/views/CtrlView.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR className, DWORD defaultStyle)
    : m_strClass(className)
    , m_dwDefaultStyle(defaultStyle)
{
}

BOOL CCtrlView::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    CCreateContext* context)
{
    CREATESTRUCT creation;
    creation.lpszClass = m_strClass;
    creation.lpszName = windowName;
    creation.style = static_cast<LONG>(style | m_dwDefaultStyle | WS_CHILD);
    creation.x = rect.left;
    creation.y = rect.top;
    creation.cx = rect.right - rect.left;
    creation.cy = rect.bottom - rect.top;
    creation.hwndParent = parent != nullptr ? parent->m_hWnd : nullptr;
    creation.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    if (m_hWnd != nullptr || !PreCreateWindow(creation))
        return FALSE;
    const HWND window = ::CreateWindowEx(creation.dwExStyle, creation.lpszClass, creation.lpszName,
        static_cast<DWORD>(creation.style), creation.x, creation.y, creation.cx, creation.cy, creation.hwndParent,
        creation.hMenu, nullptr, nullptr);
    if (window == nullptr)
        return FALSE;
    if (!SubclassWindow(window)) {
        ::DestroyWindow(window);
        return FALSE;
    }
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CCtrlView::OnDraw(CDC*) {}

void CCtrlView::OnPaint()
{
    Default();
}
