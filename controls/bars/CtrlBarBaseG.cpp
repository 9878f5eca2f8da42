/*
 * Gives a resizable bar working caption buttons by way of hit-test codes. A point on a button's
 * square is reported as a non-client code, so presses, releases and moves come back as non-client
 * messages, and the code is mapped to its button again. The button objects hold the hot and
 * pressed state; a change of it by the pointer asks for a repaint, and a press and release on one
 * button runs its command. Minimise and maximise set no sizes of their own: they replay an edge
 * drag through the base class, which keeps the row's limits.
 */
#include "controls/bars/CtrlBarBaseG.h"

#include "platform/mfc/FrameWnd.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Redraw.h"

#include <utility>

IMPLEMENT_DYNAMIC(CCtrlBarBaseG, CCtrlBarBase)

BEGIN_MESSAGE_MAP(CCtrlBarBaseG, CCtrlBarBase)
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONUP()
    ON_WM_NCMOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// The hit-test codes of the buttons, in the order of CCtrlBarBaseG::Button.
constexpr LRESULT kButtonHits[] = {HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTCAPTION};

}  // namespace

CCtrlBarBaseG::CCtrlBarBaseG(UINT controlId) : CCtrlBarBase(controlId)
{
    // The close button is not set here, since "r" is already the default glyph.
    m_buttons[maximizeButton].SetGlyph(L"1");
    m_buttons[minimizeButton].SetGlyph(L"0");
    m_buttons[extraButton].SetGlyph(L"s");
}

void CCtrlBarBaseG::MinimizeInRow()
{
    CRect window;
    GetWindowRect(window);
    // A bar 30 pixels wide or less, or without height, leaves the last remembered size alone. This
    // comes before the row test, so the size is noted even when nothing is then collapsed.
    if (window.Width() > 30 && window.Height() > 0)
        m_rememberedSize = window.Size();
    std::vector<CCtrlBarBase*> bars;
    int index = -1;
    GetRowBars(bars, index);
    if (!IsVertDocked() || bars.size() < 2 || index < 0)
        return;
    // The first bar has no neighbour above, so it gives up its lower edge. With top 100, bottom
    // 400 and a collapsed height of 20, that edge goes from 400 to 120; any later bar's top goes
    // from 100 to 380.
    if (index == 0)
        DragEdge(HTBOTTOM, window.bottom, window.top + m_collapsedHeight);
    else
        DragEdge(HTTOP, window.top, window.bottom - m_collapsedHeight);
}

void CCtrlBarBaseG::MaximizeInRow()
{
    std::vector<CCtrlBarBase*> bars;
    int index = -1;
    GetRowBars(bars, index);
    if (!IsVertDocked() || bars.size() < 2 || index < 0 || m_pDockSite == nullptr)
        return;
    CRect frame;
    m_pDockSite->GetWindowRect(frame);
    CRect window;
    GetWindowRect(window);
    // Both drags aim at the frame's own edges and rely on the drag's limits to stop where the
    // other bars reach their minimum.
    if (index > 0) {
        DragEdge(HTTOP, window.top, frame.top);
        // The second drag starts from where the first left the bar.
        m_pDockSite->RecalcLayout();
        GetWindowRect(window);
    }
    if (index + 1 < static_cast<int>(bars.size()))
        DragEdge(HTBOTTOM, window.bottom, frame.bottom);
}

void CCtrlBarBaseG::DragEdge(UINT edge, int from, int to)
{
    CRect window;
    GetWindowRect(window);
    BeginResize(edge, CPoint(window.CenterPoint().x, from));
    TrackResize(CPoint(window.CenterPoint().x, to));
    EndResize();
}

void CCtrlBarBaseG::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CCtrlBarBase::OnUpdateCmdUI(target, disableIfNoHandler);
    // The pointer may have left a hot button without a message to the bar.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    const int under = ButtonAt(cursor);
    bool changed = false;
    for (int button = 0; button < kButtonCount; ++button) {
        if (m_buttons[button].m_hot && button != under) {
            m_buttons[button].m_hot = false;
            changed = true;
        }
    }
    if (changed)
        RepaintButtons();
}

int CCtrlBarBaseG::ButtonAt(CPoint point) const
{
    // The lowest index wins where squares overlap, as they all do until the owner places them.
    for (int button = 0; button < kButtonCount; ++button)
        if (m_buttons[button].GetScreenRect(this).PtInRect(point))
            return button;
    return -1;
}

void CCtrlBarBaseG::RepaintButtons()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

int CCtrlBarBaseG::ButtonOfHit(UINT hitTest)
{
    for (int button = 0; button < kButtonCount; ++button)
        if (kButtonHits[button] == hitTest)
            return button;
    return -1;
}

void CCtrlBarBaseG::Click(int button)
{
    switch (button) {
    case closeButton:
        if (m_pDockSite != nullptr)
            m_pDockSite->ShowControlBar(this, FALSE, FALSE);
        break;
    case maximizeButton:
        MaximizeInRow();
        // The layout is redone before the hook, so that an override finds the new sizes.
        if (m_pDockSite != nullptr)
            m_pDockSite->RecalcLayout();
        OnMaximizeInRow();
        break;
    case minimizeButton:
        MinimizeInRow();
        break;
    default:
        OnExtraButton();
        break;
    }
}

LRESULT CCtrlBarBaseG::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CCtrlBarBase::OnNcHitTest(point);
    // The base class answers first, so a sizing strip wins over a button lying on it.
    if (hit != HTCLIENT)
        return hit;
    const int button = ButtonAt(point);
    return button >= 0 ? kButtonHits[button] : HTCLIENT;
}

void CCtrlBarBaseG::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    const int button = ButtonOfHit(hitTest);
    // A press on a button is kept from the default handling, which for HTCAPTION would start
    // moving the window.
    if (button < 0) {
        CCtrlBarBase::OnNcLButtonDown(hitTest, point);
        return;
    }
    m_buttons[button].m_pressed = true;
    RepaintButtons();
}

void CCtrlBarBaseG::OnNcLButtonUp(UINT hitTest, CPoint point)
{
    const int button = ButtonOfHit(hitTest);
    // A click is a press and a release on the same button.
    const bool clicked = button >= 0 && m_buttons[button].m_pressed;
    // All pressed flags fall wherever the release lands, so sliding off a button cancels the
    // click. The click had to be read before this loop.
    bool released = false;
    for (CCtrlBarCaptionButton& each : m_buttons)
        released |= std::exchange(each.m_pressed, false);
    if (released)
        RepaintButtons();
    if (clicked)
        Click(button);
    else if (button < 0)
        CCtrlBarBase::OnNcLButtonUp(hitTest, point);
}

void CCtrlBarBaseG::OnNcMouseMove(UINT hitTest, CPoint point)
{
    const int under = ButtonOfHit(hitTest);
    bool changed = false;
    for (int button = 0; button < kButtonCount; ++button) {
        const bool hot = button == under;
        changed |= m_buttons[button].m_hot != hot;
        m_buttons[button].m_hot = hot;
    }
    if (changed)
        RepaintButtons();
    CCtrlBarBase::OnNcMouseMove(hitTest, point);
}
