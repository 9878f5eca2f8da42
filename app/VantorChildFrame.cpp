#include "app/VantorChildFrame.h"

#include "app/VantorFrameView.h"
#include "app/VantorMainFrame.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/View.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/messages/PostMessage.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVantorChildFrame, CMDIChildWnd)

namespace {

constexpr DWORD kChildFrameStyle = 0x42CF0000;
// The hot zone lies this far inside the frame's edge on the side pane's side.
constexpr int kHotZoneNear = 4;
constexpr int kHotZoneFar = 14;
// The drag keeps this far from the frames' edges.
constexpr int kDragMargin = 10;
constexpr int kDragHalfWidth = 3;
constexpr int kDragTopInset = 31;
constexpr int kDragBottomInset = 5;
constexpr int kPaneResizeGap = 6;

// Each document thread closes its own frames and follows its own menus.
thread_local bool t_closingChildFrame = false;
thread_local bool t_lastSelectionHadMenu = false;

}  // namespace

BOOL CVantorChildFrame::PreCreateWindow(CREATESTRUCT& creation)
{
    creation.style = static_cast<LONG>(kChildFrameStyle);
    creation.cx = 1;
    creation.cy = 1;
    return CMDIChildWnd::PreCreateWindow(creation);
}

bool CVantorChildFrame::IsClosingOnThisThread()
{
    return t_closingChildFrame;
}

CVantorMainFrame* CVantorChildFrame::MainFrame() const
{
    return dynamic_cast<CVantorMainFrame*>(GetMDIFrame());
}

CView* CVantorChildFrame::PaneView() const
{
    return dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
}

LRESULT CVantorChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CMDIChildWnd::WindowProc(message, wParam, lParam);
        // The tab's caption comes with the tabs bar's next idle update.
        if (CView* const view = PaneView(); result != -1 && view != nullptr && MainFrame() != nullptr)
            MainFrame()->GetViewManager().AddView(CString(), view);
        return result;
    }
    case WM_DESTROY:
        if (CView* const view = PaneView(); view != nullptr && MainFrame() != nullptr)
            MainFrame()->GetViewManager().RemoveView(view);
        break;
    case WM_SETTEXT:
        // The main frame draws the caption: the system's title stays as it is.
        m_strText = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : L"";
        SendMessage(WM_NCPAINT);
        return 0;
    case WM_GETTEXT:
        return GetText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        return m_strText.GetLength();
    case WM_PAINT:
        // The view covers the client area.
        ValidateRect(nullptr);
        return 0;
    case WM_NCPAINT:
        PaintNonClient();
        return 0;
    case WM_NCCALCSIZE: {
        const LRESULT result = CMDIChildWnd::WindowProc(message, wParam, lParam);
        TakeSplitterStrip(wParam, lParam);
        return result;
    }
    case WM_NCHITTEST:
        // The strip's mouse messages come as the non-client ones.
        if (IsZoomed())
            return HTCAPTION;
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (IsZoomed())
            TrackSplitter();
        break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        if (IsZoomed())
            OnButtonDown();
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (IsZoomed())
            OnButtonUp();
        break;
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        ForwardMenuMessage(message, wParam, lParam);
        return 0;
    case WM_DRAWITEM:
        if (m_menu.DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_MEASUREITEM:
        if (m_menu.MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_CLOSE:
        // The frame may be gone afterwards.
        OnClose();
        return 0;
    default:
        break;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

LRESULT CVantorChildFrame::GetText(WPARAM capacity, LPARAM buffer) const
{
    if (capacity == 0 || buffer == 0)
        return 0;
    auto* const out = reinterpret_cast<LPTSTR>(buffer);
    const int count = std::min(m_strText.GetLength(), static_cast<int>(capacity) - 1);
    std::copy_n(static_cast<LPCTSTR>(m_strText), count, out);
    out[count] = L'\0';
    return count;
}

void CVantorChildFrame::PaintNonClient()
{
    CDC* const dc = GetWindowDC();
    if (dc == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    dc->ExcludeClipRect(&client);
    dc->FillSolidRect(&window, GetThemeColor(THEME_WINDOW));
    ReleaseDC(dc);
}

void CVantorChildFrame::TakeSplitterStrip(WPARAM calcRects, LPARAM params) const
{
    if (!IsZoomed() || params == 0)
        return;
    RECT& client = calcRects != 0 ? reinterpret_cast<NCCALCSIZE_PARAMS*>(params)->rgrc[0]
                                  : *reinterpret_cast<RECT*>(params);
    // The side pane stands at the right, or at the left in a right-to-left language.
    if (g_bRightToLeft)
        client.left += kSplitterWidth;
    else
        client.right -= kSplitterWidth;
}

void CVantorChildFrame::TrackSplitter()
{
    CVantorMainFrame* const main = MainFrame();
    CVantorFrameView* const view = main != nullptr ? main->GetFrameView() : nullptr;
    if (view == nullptr || view->IsFullScreen())
        return;
    const bool rightToLeft = g_bRightToLeft;
    CRect frame;
    GetWindowRect(&frame);
    const CRect hot = rightToLeft ? CRect(frame.left + kHotZoneNear, frame.top, frame.left + kHotZoneFar, frame.bottom)
                                  : CRect(frame.right - kHotZoneFar, frame.top, frame.right - kHotZoneNear, frame.bottom);
    CPoint cursor;
    GetCursorPos(&cursor);
    if (!m_bDragging) {
        if (m_bSplitterEnabled && hot.PtInRect(cursor)) {
            SetCapture();
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            m_bSplitterHover = true;
        } else if (m_bSplitterHover) {
            m_bSplitterHover = false;
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            if (GetCapture() == this)
                ReleaseCapture();
        }
        return;
    }
    CRect mainWindow;
    main->GetWindowRect(&mainWindow);
    RECT pane{};
    const bool paneShown = view->GetSidePaneRect(pane);
    int x = cursor.x;
    if (rightToLeft)
        x = std::max(std::min(x, frame.right - kDragMargin), paneShown ? pane.right : mainWindow.left + kDragMargin);
    else
        x = std::min(std::max(x, frame.left + kDragMargin), paneShown ? pane.left : mainWindow.right - kDragMargin);
    if (GetKeyState(VK_LBUTTON) >= 0) {
        m_dragRect.SetRectEmpty();
        return;
    }
    m_dragRect = CRect(x - kDragHalfWidth, hot.top + kDragTopInset, x + kDragHalfWidth, hot.bottom - kDragBottomInset);
    m_dragRect.OffsetRect(-mainWindow.left, -mainWindow.top);
    {
        CGrfxSetRedraw guard(main->m_hWnd);
        const int left = m_dragRect.left + mainWindow.left;
        const int right = m_dragRect.right + mainWindow.left;
        view->ResizeSidePane(rightToLeft ? left - frame.left - kPaneResizeGap : frame.right - right - kPaneResizeGap, -1);
    }
    main->RecalcLayout();
}

void CVantorChildFrame::OnButtonDown()
{
    // Without the splitter under it, the press is the dormant caption buttons', which do nothing.
    if (!m_bSplitterHover)
        return;
    m_bDragging = true;
    m_dragRect.SetRectEmpty();
    TrackSplitter();
}

void CVantorChildFrame::OnButtonUp()
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    m_dragRect.SetRectEmpty();
    TrackSplitter();
}

void CVantorChildFrame::ForwardMenuMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CMDIChildWnd::WindowProc(message, wParam, lParam);
    CVantorMainFrame* const main = MainFrame();
    if (message == WM_INITMENUPOPUP) {
        if (main != nullptr)
            main->PostMessage(message, wParam, lParam);
        if (HIWORD(lParam) == 0)
            m_menu.MakeOwnerDraw(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        return;
    }
    const bool hasMenu = lParam != 0;
    if (main != nullptr && (hasMenu || t_lastSelectionHadMenu))
        main->PostMessage(message, wParam, lParam);
    t_lastSelectionHadMenu = hasMenu;
}

void CVantorChildFrame::OnClose()
{
    if (GetCapture() == this)
        ReleaseCapture();
    CVantorMainFrame* const main = MainFrame();
    if (main != nullptr && main->GetFrameView() != nullptr && main->GetFrameView()->DeferCloseUntilRunEnds(m_hWnd))
        return;
    if (CVantorDoc* const document = GetCurrentDoc(); document != nullptr && document->CountViews() == 1
                                                     && !document->PrepareClose())
        return;
    if (main != nullptr && main->GetFrameView() != nullptr)
        main->GetFrameView()->HideDocumentWindows();
    t_closingChildFrame = true;
    if (main != nullptr && main->GetView() != nullptr)
        main->SetActiveView(main->GetView());
    // The framework's close deletes this frame.
    CMDIChildWnd::WindowProc(WM_CLOSE, 0, 0);
    t_closingChildFrame = false;
    if (main != nullptr && main->GetSafeHwnd() != nullptr && !main->IsClosing())
        main->ReturnToStartState();
}
