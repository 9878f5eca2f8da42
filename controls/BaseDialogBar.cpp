/*
 * Translates a dialog bar's texts when it is initialized and takes over the window procedure of
 * the container that holds it. Each position change leads to a check of the bar's current parent.
 * The container's former procedure is stored as a property on that window, which also marks it as
 * taken over, so several bars can share one container.
 */
#include "controls/BaseDialogBar.h"

#include "controls/CtrlToolBar.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorAppThread.h"
#include "platform/mfc/DC.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/WindowTranslation.h"

#include <string_view>

IMPLEMENT_DYNCREATE(CBaseDialogBar, CDialogBar)

BEGIN_MESSAGE_MAP(CBaseDialogBar, CDialogBar)
    ON_MESSAGE(WM_INITDIALOG, &CBaseDialogBar::OnInitDialog)
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

void CBaseDialogBar::ApplyTexts()
{
    ApplyPhraseTexts(m_hWnd);
}

LRESULT CBaseDialogBar::OnInitDialog(WPARAM, LPARAM)
{
    // The base handling runs first, and its result is what the sender of the message gets back.
    const LRESULT result = Default();
    ApplyTexts();
    return result;
}

void CBaseDialogBar::OnWindowPosChanged(WINDOWPOS*)
{
    // Docking or floating moves a bar to another parent and repositions it, so the parent is
    // checked again here; an unchanged one costs only a comparison.
    Default();
    SubclassControlBarParent(m_hWnd, &m_subclassedParent);
}

void SubclassControlBarParent(HWND bar, HWND* subclassed)
{
    const HWND parent = ::GetParent(bar);
    if (parent == nullptr || parent == *subclassed || parent == GetThreadMainWnd())
        return;
    *subclassed = parent;
    // Without this test a second bar in the same container would store ControlBarParentWndProc as
    // its own predecessor, and forwarding a message would recurse without end.
    if (::GetProp(parent, kControlBarWndProcProperty) != nullptr)
        return;
    ::SetProp(parent, kControlBarWndProcProperty, reinterpret_cast<HANDLE>(::GetWindowLongPtr(parent, GWLP_WNDPROC)));
    ::SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlBarParentWndProc));
}

namespace {

// Whether the object is of the class of that name or derives from it: the resizable bars live in
// a library above this one.
bool IsKindOfClassNamed(const CObject* object, std::string_view name)
{
    // A null object starts the walk at null and gives false.
    for (const CRuntimeClass* kind = object != nullptr ? object->GetRuntimeClass() : nullptr; kind != nullptr;
         kind = kind->m_pBaseClass)
        if (name == kind->m_lpszClassName)
            return true;
    return false;
}

// The rows of a container's frame by its first child, in window coordinates.
void PaintControlBarContainer(HWND window)
{
    // A child without a permanent object comes back as null, fails both tests below and leaves the
    // frame unpainted.
    const CWnd* const child = CWnd::FromHandlePermanent(::GetWindow(window, GW_CHILD));
    const auto* const toolBar = dynamic_cast<const CCtrlToolBar*>(child);
    const bool resizableBar = IsKindOfClassNamed(child, "CCtrlBar");
    if (!toolBar && !resizableBar)
        return;
    CRect rect;
    ::GetWindowRect(window, &rect);
    // Only the size is taken from the screen rectangle, because a window DC has its origin at the
    // window's top left corner.
    const int width = rect.Width();
    const int height = rect.Height();
    CWindowDC dc(CWnd::FromHandle(window));
    if (toolBar && toolBar->IsMenuMode()) {
        dc.FillSolidRect(0, 0, width, 2, GetThemeColor(THEME_FRAME));
        return;
    }
    const COLORREF colour = GetThemeColor(THEME_WINDOW);
    // With a height of 30, a tool bar's container gets rows 0 to 2 and 28 to 29, a resizable bar's
    // rows 0 to 1 and 28 to 29.
    dc.FillSolidRect(0, 0, width, toolBar ? 3 : 2, colour);
    dc.FillSolidRect(0, height - 2, width, 2, colour);
}

}  // namespace

LRESULT ControlBarParentWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before the switch, since WM_NCDESTROY removes the property and the message must still
    // be forwarded afterwards.
    const auto previous = reinterpret_cast<WNDPROC>(::GetProp(window, kControlBarWndProcProperty));
    switch (message) {
    case WM_LBUTTONDBLCLK:
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_NCPAINT:
        // A dock bar's container, and every one whose bar paints no strips of it, keeps its frame
        // unpainted.
        PaintControlBarContainer(window);
        return 1;
    case WM_NCDESTROY:
        ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemoveProp(window, kControlBarWndProcProperty);
        break;
    default:
        break;
    }
    return previous != nullptr ? ::CallWindowProc(previous, window, message, wParam, lParam)
                               : ::DefWindowProc(window, message, wParam, lParam);
}
